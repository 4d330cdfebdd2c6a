// The display on windows of every size, in each of the three engines (engines.mjs): shown
// whole, at a whole-number scale where one fits (each pixel a sharp square) and at the largest
// size that fits otherwise, the console panel taking room only once it holds something, and the
// mouse mapped to the right screen pixel. Left out in WebKit are the windows with more than
// one device pixel to a CSS pixel, as its driver sets no device pixel ratio, and those narrower
// than MiniBrowser's narrowest window, 447 pixels.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {driverCanMake, engineSession, inEachEngine, withEnginePage} from './engines.mjs';
import {checkTileSlides, kHeight, kScramble, kSolve, kWidth, loadGame, pointerTip, Screen,
  waitForInputWait} from './game_screen.mjs';

const kSearchTimeoutMs = 240_000;

// Each window and the display's width in CSS pixels there; `sharp`: pixels shown as squares.
const kWindows = [
  // Narrower than the screen: the whole width, the page averaging what it shrinks.
  {width: 390, height: 844, ratio: 1, displayWidth: 390, sharp: false},
  {width: 100, height: 200, ratio: 1, displayWidth: 100, sharp: false},
  {width: 447, height: 800, ratio: 1, displayWidth: 447, sharp: false},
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

const consoleShown = (page) => page.evaluate(() => !document.getElementById('console').hidden);

inEachEngine('the display fits the window', (engineName) => {
  const session = engineSession(engineName);
  const windows = kWindows.filter((window) => driverCanMake(engineName, window));

  for (const window of windows) {
    const name = `${window.width}x${window.height} at ratio ${window.ratio}`;
    test(`${name}: ${window.displayWidth} pixels wide, whole, and clicks land`, async () => {
      await withEnginePage(session, window, async (page) => {
        const screen = await loadGame(page, session.site.url);
        const box = await displayBox(page);
        assertWhollyInside(box, window.width, window.height);
        assert.ok(Math.abs(box.width - window.displayWidth) < 0.5,
                  `${box.width} wide, not ${window.displayWidth}`);
        assert.ok(Math.abs(box.height - box.width * kHeight / kWidth) < 0.5, 'kept at 4:3');
        const rendering = await page.evaluate(() =>
          getComputedStyle(document.getElementById('screen')).imageRendering);
        assert.equal(rendering, window.sharp ? 'pixelated' : 'auto');

        // The mouse over a screen pixel puts the pointer's tip on that pixel. Firefox's and
        // WebKit's drivers put the mouse on whole CSS pixels only, so it goes to the whole
        // pixel at or before the middle of each screen pixel, on the display, and the tip must
        // be on the screen pixel under that one.
        const whole = (at, start, length) =>
          Math.min(Math.max(Math.floor(at), Math.ceil(start)), Math.ceil(start + length) - 1);
        for (const point of [{x: 321, y: 239}, {x: 0, y: 0}, {x: kWidth - 1, y: kHeight - 1}]) {
          const [atX, atY] = screen.at(point);
          const [x, y] = [whole(atX, box.x, box.width), whole(atY, box.y, box.height)];
          await page.mouse.move(x, y);
          await waitForInputWait(page);
          const under = {x: Math.floor((x - box.x) / screen.scale),
                         y: Math.floor((y - box.y) / screen.scale)};
          assert.deepEqual(await pointerTip(page), under, `the mouse at ${x}, ${y}`);
        }
        await checkTileSlides(page, (point) => screen.click(point));
      });
    });
  }

  // Below the panel, 100x40 leaves no room at all: the page shows no display and lives on, and
  // once the window grows the display comes back showing the program's picture.
  if (driverCanMake(engineName, {width: 100})) {
    test('100x40 at ratio 1: no display, and once the window grows it comes back', async () => {
      await withEnginePage(session, {width: 100, height: 40}, async (page) => {
        await loadGame(page, session.site.url);
        const size = () => page.evaluate(() => {
          const canvas = document.getElementById('screen');
          return [canvas.width, canvas.height];
        });
        assert.deepEqual(await size(), [0, 0], 'no pixels for the display');
        await page.setViewport(1280, 720);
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
  }

  test('with the console panel shown, a wide window keeps twice the size', async () => {
    await withEnginePage(session, {width: 1920, height: 1080}, async (page) => {
      const screen = await loadGame(page, session.site.url);
      assert.equal(await consoleShown(page), false, 'no room for an empty console');
      await screen.click(kScramble);
      await screen.click(kSolve, kSearchTimeoutMs);
      assert.equal(await consoleShown(page), true);
      const box = await displayBox(page);
      assert.equal(box.width, 2 * kWidth);
      assertWhollyInside(box, 1920, 1080);
      const panel = await page.locator('#console').boundingBox();
      assert.ok(panel.x >= box.x + box.width, 'the console sits beside the display');
      assertWhollyInside(panel, 1920, 1080);
    });
  });

  test('the full-screen button puts the page in full screen and takes it back out',
       async () => {
    await withEnginePage(session, {width: 1280, height: 720}, async (page) => {
      await loadGame(page, session.site.url);
      const press = async () => {
        const button = await page.locator('#full-screen').boundingBox();
        await page.mouse.click(button.x + button.width / 2, button.y + button.height / 2);
      };
      // The button's label follows the page in and out of full screen, and the display fits
      // the window the page has then.
      const shown = async (element, label) => {
        await page.waitForFunction(([name, text]) =>
          (document.fullscreenElement?.localName ?? null) === name &&
              document.getElementById('full-screen').textContent === text, [element, label]);
        const [width, height] = await page.evaluate(() => [innerWidth, innerHeight]);
        assertWhollyInside(await displayBox(page), width, height);
      };
      await press();
      await shown('html', 'Leave full screen');
      await press();
      await shown(null, 'Full screen');
    });
  });
});
