// The game's screen in the page: where its buttons and cells are, what its boards show, and the
// mouse and the wait for input in the emulated screen's coordinates. What the program drew is
// read from the page's frame canvas (#frame), at the screen's own 640x480 pixels whatever size
// the screen is shown at.
import assert from 'node:assert/strict';

export const kWidth = 640;
export const kHeight = 480;
// How long the page may take: to load and show the main screen; to answer input (a slide, a
// button, Play's steps); to finish a search of a 60-step scramble or of a board 31 moves from
// the goal (a few seconds at most in each engine); and to take input it was sent, which the
// program does within a frame or two when it is not searching (at most 26 ms in Chromium with
// the machine's load at three times its cores). Each many times what it takes on a loaded
// machine, and short enough that a page that stopped taking input fails each test in seconds.
const kLoadMs = 20_000;
export const kAnswerMs = 10_000;
export const kSearchTimeoutMs = 60_000;
const kInputTakenMs = 2_000;
// From the move that reaches the goal to the victory screen: the program's own 4-second wait
// and an answer's time.
export const kGoalReachedMs = 4_000 + kAnswerMs;

// Click places of the buttons and the close box.
export const kScramble = {x: 285, y: 95};
export const kSolve = {x: 285, y: 125};
export const kPlayAll = {x: 285, y: 155};
export const kStep = {x: 285, y: 185};
export const kCloseBox = {x: 540, y: 48};
// A place that is no button, cell or close box, where the pointer covers nothing looked at.
export const kAside = {x: 600, y: 320};

// Until the program has taken every input sent to it.
export async function waitForInputTaken(page, timeout = kInputTakenMs) {
  await page.waitForSelector('#screen[data-input-taken="yes"]', {timeout});
}

// Until the program has taken the input sent and then sits waiting for more, everything it drew
// shown, within `timeout`: what the input starts may take. Input that starts long work (a
// search) may be taken only after it, a click's release say.
export async function waitForInputWait(page, timeout = kAnswerMs) {
  await waitForInputTaken(page, timeout > kAnswerMs ? timeout : kInputTakenMs);
  await page.waitForSelector('#screen[data-waiting="yes"]', {timeout});
}

export class Screen {
  constructor(page, box) {
    this.page = page;
    this.box = box;
  }

  static async of(page) {
    return new Screen(page, await page.locator('#screen').boundingBox());
  }

  // The middle of the screen pixel (x, y) in page coordinates.
  at({x, y}) {
    return [this.box.x + (x + 0.5) * this.box.width / kWidth,
            this.box.y + (y + 0.5) * this.box.height / kHeight];
  }

  // The screen pixel under page coordinates (x, y).
  pixelUnder(x, y) {
    return {x: Math.floor((x - this.box.x) * kWidth / this.box.width),
            y: Math.floor((y - this.box.y) * kHeight / this.box.height)};
  }

  async moveTo(point) {
    await this.page.mouse.move(...this.at(point));
    await waitForInputWait(this.page);
  }

  async click(point, timeout = kAnswerMs) {
    await this.page.mouse.click(...this.at(point));
    await waitForInputWait(this.page, timeout);
  }

  // A finger's tap (the page needs a touch screen).
  async tap(point, timeout = kAnswerMs) {
    await this.page.touchscreen.tap(...this.at(point));
    await waitForInputWait(this.page, timeout);
  }
}

// Both boards' grids: cells 60 pixels apart, tiles one pixel inside the lines.
export const kPlayBoardLeft = 30;
export const kGoalBoardLeft = 360;
const kBoardTop = 80;
const kCell = 60;
// Points on the white grid lines of both boards.
export const kGridPoints = [
  [kPlayBoardLeft, 170], [kPlayBoardLeft + 180, 170], [120, kBoardTop], [120, kBoardTop + 180],
  [kGoalBoardLeft, 170], [kGoalBoardLeft + 180, 170], [450, kBoardTop], [450, kBoardTop + 180],
];

export function cellCentre(left, cell) {
  const column = (cell - 1) % 3;
  const row = Math.floor((cell - 1) / 3);
  return {x: left + kCell * column + kCell / 2, y: kBoardTop + kCell * row + kCell / 2};
}

// What the program drew inside the grid lines of each cell of a board, as strings of bytes.
export async function cellPictures(page, left) {
  return page.evaluate(({left, top, cell}) => {
    const context = document.getElementById('frame').getContext('2d');
    const pictures = [];
    for (let c = 0; c < 9; ++c) {
      const x = left + cell * (c % 3) + 1;
      const y = top + cell * Math.floor(c / 3) + 1;
      pictures.push(context.getImageData(x, y, cell - 1, cell - 1).data.join(','));
    }
    return pictures;
  }, {left, top: kBoardTop, cell: kCell});
}

// The tiles of the play board as the screen shows them, read by matching each cell's picture
// against the goal board, which holds the ordered arrangement: tile t in cell t, the blank in 9.
export async function playBoardOnScreen(page) {
  const goal = await cellPictures(page, kGoalBoardLeft);
  assert.equal(new Set(goal).size, 9, 'the nine tile pictures differ');
  const play = await cellPictures(page, kPlayBoardLeft);
  return play.map((picture) => {
    const cell = goal.indexOf(picture);
    assert.notEqual(cell, -1, 'every play board cell shows a tile picture');
    return (cell + 1) % 9;
  });
}

function isMainScreenScript(points) {
  if (document.getElementById('screen').dataset.waiting !== 'yes') return false;
  const context = document.getElementById('frame').getContext('2d');
  return points.every(([x, y]) => context.getImageData(x, y, 1, 1).data.slice(0, 3)
      .every((level) => level === 255));
}

export async function waitForMainScreen(page) {
  await page.waitForFunction(isMainScreenScript, kGridPoints, {timeout: kLoadMs});
}


export async function loadGame(page, url) {
  await page.goto(url);
  await waitForMainScreen(page);
  return Screen.of(page);
}

// At the start tile 8 stands beside the blank: `press` (a click or a tap) on it slides it into
// the blank, and nothing else changes.
export async function checkTileSlides(page, press) {
  assert.deepEqual(await playBoardOnScreen(page), [1, 2, 3, 4, 5, 6, 7, 8, 0]);
  const before = await cellPictures(page, kPlayBoardLeft);
  await press(cellCentre(kPlayBoardLeft, 8));
  const after = await cellPictures(page, kPlayBoardLeft);
  assert.equal(after[8], before[7], 'tile 8 now shows in cell 9');
  assert.equal(after[7], before[8], 'the blank now shows in cell 8');
  assert.deepEqual(after.slice(0, 7), before.slice(0, 7), 'the other cells are unchanged');
}

// The pointer layer over the canvas: where the arrow's tip (its black top-left pixel, with
// nothing drawn left of it or above it) is, or null when no arrow is drawn.
export async function pointerTip(page) {
  return page.evaluate(([width, height]) => {
    const pixels = document.getElementById('pointer').getContext('2d')
        .getImageData(0, 0, width, height).data;
    for (let i = 3; i < pixels.length; i += 4) {
      if (pixels[i] !== 0) return {x: ((i - 3) / 4) % width, y: Math.floor((i - 3) / 4 / width)};
    }
    return null;
  }, [kWidth, kHeight]);
}

// At the start both boards agree, so a press on a cell that moves nothing reaches the goal.
export async function reachTheGoal(press) {
  await press(cellCentre(kPlayBoardLeft, 1));
}

// Until the victory picture covers the main screen's grid, once the program has taken the input
// that reached the goal.
export async function waitForVictoryScreen(page) {
  await waitForInputTaken(page);
  await page.waitForFunction(
      ([x, y]) => document.getElementById('frame').getContext('2d').getImageData(x, y, 1, 1)
          .data[0] !== 255,
      kGridPoints[0], {timeout: kGoalReachedMs});
}

// The cells to press, one after another, that take the play board from the goal's arrangement
// to `board` (cells in reading order, 0 the blank): each press slides the tile beside the blank
// into it. Found breadth first, so the presses are as few as can be.
export function pressesToReach(board) {
  const start = '123456780';
  const target = board.join('');
  const came = new Map([[start, null]]);
  const queue = [start];
  for (let head = 0; head < queue.length && !came.has(target); ++head) {
    const now = queue[head];
    const blank = now.indexOf('0');
    const [row, column] = [Math.floor(blank / 3), blank % 3];
    for (const [dr, dc] of [[-1, 0], [1, 0], [0, -1], [0, 1]]) {
      if (row + dr < 0 || row + dr > 2 || column + dc < 0 || column + dc > 2) continue;
      const cell = 3 * (row + dr) + column + dc;
      const next = [...now];
      [next[blank], next[cell]] = [next[cell], next[blank]];
      const key = next.join('');
      if (!came.has(key)) {
        came.set(key, {from: now, cell: cell + 1});
        queue.push(key);
      }
    }
  }
  const presses = [];
  for (let at = target; came.get(at); at = came.get(at).from) presses.unshift(came.get(at).cell);
  return presses;
}

// The status picture's place (x, y, width, height): "cari.bmp" while a search runs,
// "blank .bmp" otherwise.
export const kStatusArea = [250, 240, 80, 24];

export async function statusPicture(page) {
  return page.evaluate((area) => document.getElementById('frame').getContext('2d')
      .getImageData(...area).data.join(','), kStatusArea);
}

// Takes the page's screenshot and leaves its pixels, with the program's picture as it drew it,
// where a function evaluated in the page next finds them: window.screenshotPixels, {shown,
// width, drawn} (RGBA levels; `shown` the screenshot, `width` wide; `drawn` kWidth wide).
export async function screenshotIntoPage(page) {
  const png = `data:image/png;base64,${(await page.screenshot()).toString('base64')}`;
  await page.evaluate(async ({url, width, height}) => {
    const image = new Image();
    image.src = url;
    await image.decode();
    const shot = document.createElement('canvas');
    shot.width = image.width;
    shot.height = image.height;
    const shotContext = shot.getContext('2d');
    shotContext.drawImage(image, 0, 0);
    window.screenshotPixels = {
      shown: shotContext.getImageData(0, 0, shot.width, shot.height).data,
      width: shot.width,
      drawn: document.getElementById('frame').getContext('2d')
          .getImageData(0, 0, width, height).data,
    };
  }, {url: png, width: kWidth, height: kHeight});
}
