// The game's screen in the page: where its buttons are, and the mouse and the wait for input
// in the emulated screen's coordinates.

export const kWidth = 640;
export const kHeight = 480;
const kTimeoutMs = 30_000;

// Click places of the buttons and the close box.
export const kScramble = {x: 285, y: 95};
export const kSolve = {x: 285, y: 125};
export const kPlayAll = {x: 285, y: 155};
export const kStep = {x: 285, y: 185};
export const kCloseBox = {x: 540, y: 48};
// A place that is no button, cell or close box, where the pointer covers nothing looked at.
export const kAside = {x: 600, y: 320};

// Until the program sits waiting for input, everything it drew shown.
export async function waitForInputWait(page, timeout = kTimeoutMs) {
  await page.waitForSelector('#screen[data-waiting="yes"]', {timeout});
}

export class Screen {
  constructor(page, box) {
    this.page = page;
    this.box = box;
    this.scale = box.width / kWidth;
  }

  static async of(page) {
    return new Screen(page, await page.locator('#screen').boundingBox());
  }

  // The middle of the screen pixel (x, y) in page coordinates.
  at({x, y}) {
    return [this.box.x + (x + 0.5) * this.scale, this.box.y + (y + 0.5) * this.scale];
  }

  async moveTo(point) {
    await this.page.mouse.move(...this.at(point));
    await waitForInputWait(this.page);
  }

  async click(point, timeout = kTimeoutMs) {
    await this.page.mouse.click(...this.at(point));
    await waitForInputWait(this.page, timeout);
  }
}
