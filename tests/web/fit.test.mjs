// The display on windows of every size: shown whole, at a whole-number scale where one fits
// (each pixel a sharp square) and at the largest size that fits otherwise, the console panel
// taking room only once it holds something, and the mouse mapped to the right screen pixel.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {browserSession, withPage} from './browser.mjs';
import {checkTileSlides, kHeight, kScramble, kSolve, kWidth, loadGame, pointerTip, Screen} from
  './game_screen.mjs';

const kSearchTimeoutMs = 240_000;

// Each window and the display's width in CSS pixels there; `sharp`: pixels shown as squares.
const kWindows = [
  // Narrower than the screen: the whole width, the page averaging what it shrinks.
  {width: 390, height: 844, ratio: 1, displayWidth: 390, sharp: false},
  {width: 100, height: 200, ratio: 1, displayWidth: 100, sharp: false},
  // Narrower than the screen but with three device pixels to a CSS pixel: the whole width.
  {width: 390, height: 844, ratio: 3, displayWidth: 390, sharp: true},
  {width: 800, height: 600, ratio: 1, displayWidth: kWidth, sharp: true},
  {width: 1280, height: 720, ratio: 1, displayWidth: kWidth, sharp: true},
  {width: 1920, height: 1080, ratio: 1, displayWidth: 2 * kWidth, sharp: true},
  {width: 1400, height: 1300, ratio: 1, displayWidth: 2 * kWidth, sharp: true},
  // 1.5 CSS pixels fit, 3 device pixels too: the larger of the whole numbers.
  {width: 1000, height: 800, ratio: 2, displayWidth: 1.5 * kWidth, sharp: true},
];

async function displayBox(page) {
  return page.locator('#screen').boundingBox();
}

function assertWhollyInside(box, width, height) {
  assert.ok(box.x >= 0 && box.y >= 0, `the display starts inside: ${JSON.stringify(box)}`);
  assert.ok(box.x + box.width <= width + 0.01 && box.y + box.height <= height + 0.01,
            `the display ends inside ${width}x${height}: ${JSON.stringify(box)}`);
}

describe('the display fits the window', () => {
  const session = browserSession();

  for (const window of kWindows) {
    const name = `${window.width}x${window.height} at ratio ${window.ratio}`;
    test(`${name}: ${window.displayWidth} pixels wide, whole, and clicks land`, async () => {
      const options = {
        viewport: {width: window.width, height: window.height},
        deviceScaleFactor: window.ratio,
      };
      await withPage(session, options, async (page) => {
        const screen = await loadGame(page, session.site.url);
        const box = await displayBox(page);
        assertWhollyInside(box, window.width, window.height);
        assert.ok(Math.abs(box.width - window.displayWidth) < 0.5,
                  `${box.width} wide, not ${window.displayWidth}`);
        assert.ok(Math.abs(box.height - box.width * kHeight / kWidth) < 0.5, 'kept at 4:3');
        const rendering = await page.$eval('#screen',
                                           (canvas) => getComputedStyle(canvas).imageRendering);
        assert.equal(rendering, window.sharp ? 'pixelated' : 'auto');

        // The mouse over a screen pixel puts the pointer's tip on that pixel.
        for (const point of [{x: 0, y: 0}, {x: 321, y: 239}, {x: kWidth - 1, y: kHeight - 1}]) {
          await screen.moveTo(point);
          assert.deepEqual(await pointerTip(page), point);
        }
        await checkTileSlides(page, (point) => screen.click(point));
      });
    });
  }

  // Below the panel, 100x40 leaves no room at all: the page shows no display and lives on, and
  // once the window grows the display comes back showing the program's picture.
  test('100x40 at ratio 1: no display, and once the window grows it comes back', async () => {
    await withPage(session, {viewport: {width: 100, height: 40}}, async (page) => {
      await loadGame(page, session.site.url);
      assert.deepEqual(await page.$eval('#screen', (canvas) => [canvas.width, canvas.height]),
                       [0, 0], 'no pixels for the display');
      await page.setViewportSize({width: 1280, height: 720});
      await page.waitForFunction((width) => document.getElementById('screen').width === width,
                                 kWidth);
      const shownAsDrawn = await page.evaluate(([width, height]) => {
        const pixels = (id) => document.getElementById(id).getContext('2d')
            .getImageData(0, 0, width, height).data;
        const [shown, drawn] = [pixels('screen'), pixels('frame')];
        return shown.every((level, i) => level === drawn[i]);
      }, [kWidth, kHeight]);
      assert.ok(shownAsDrawn, 'the display shows the program\'s picture');
      const screen = await Screen.of(page);
      assert.equal(screen.box.width, kWidth);
      await checkTileSlides(page, (point) => screen.click(point));
    });
  });

  test('with the console panel shown, a wide window keeps twice the size', async () => {
    await withPage(session, {viewport: {width: 1920, height: 1080}}, async (page) => {
      const screen = await loadGame(page, session.site.url);
      assert.equal(await page.isHidden('#console'), true, 'no room for an empty console');
      await screen.click(kScramble);
      await screen.click(kSolve, kSearchTimeoutMs);
      assert.equal(await page.isVisible('#console'), true);
      const box = await displayBox(page);
      assert.equal(box.width, 2 * kWidth);
      assertWhollyInside(box, 1920, 1080);
      const panel = await page.locator('#console').boundingBox();
      assert.ok(panel.x >= box.x + box.width, 'the console sits beside the display');
      assertWhollyInside(panel, 1920, 1080);
    });
  });

  test('the full-screen button puts the page in full screen and takes it back out', async () => {
    await withPage(session, {viewport: {width: 1280, height: 720}}, async (page) => {
      await loadGame(page, session.site.url);
      // The button's label follows the page in and out of full screen.
      const shown = (element, label) => page.waitForFunction(([name, text]) =>
        (document.fullscreenElement?.localName ?? null) === name &&
            document.getElementById('full-screen').textContent === text, [element, label]);
      await page.click('#full-screen');
      await shown('html', 'Leave full screen');
      await page.click('#full-screen');
      await shown(null, 'Full screen');
    });
  });
});
