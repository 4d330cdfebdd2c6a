// The display on windows of every size, in each of the three engines (engines.mjs): whole, as
// large as its room lets it be, sharp above one device pixel per screen pixel (each one-pixel
// line a solid block of the screen's whole number of device pixels, in the line's full colour)
// and averaged below, the console panel taking room only once it holds something, the whole
// pixels button, and the mouse mapped to the right screen pixel. Left out in WebKit are the
// windows narrower than MiniBrowser's narrowest, 447 pixels, and those with a fraction of a
// device pixel to a CSS pixel.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {driverCanMake, engineSession, inEachEngine, withEnginePage} from './engines.mjs';
import {checkTileSlides, kHeight, kScramble, kSearchTimeoutMs, kSolve, kWidth, loadGame,
  pointerTip, Screen, screenshotIntoPage, waitForInputWait} from './game_screen.mjs';

// The room between the display and the panel (page.css: #page's gap).
const kGap = 8;

// Each window, `ratio` device pixels to a CSS pixel; `shrunk`: less than a device pixel per
// screen pixel.
const kWindows = [
  // A 1080p monitor with the browser's bars, a 1366x768 one's, a laptop's, and a laptop's at
  // two device pixels to a CSS pixel.
  {width: 1920, height: 930, ratio: 1},
  {width: 1366, height: 650, ratio: 1},
  {width: 1280, height: 800, ratio: 1},
  {width: 1280, height: 800, ratio: 2},
  {width: 800, height: 600, ratio: 1},
  {width: 1400, height: 1300, ratio: 1},
  // Narrower than the screen: the whole width, the page averaging what it shrinks.
  {width: 390, height: 844, ratio: 1, shrunk: true},
  {width: 100, height: 200, ratio: 1, shrunk: true},
  {width: 447, height: 800, ratio: 1, shrunk: true},
  // Narrower than the screen in CSS pixels, but with three device pixels to each.
  {width: 390, height: 844, ratio: 3},
];

// One-pixel lines of the main screen, where a white grid line runs between two grey ones: a
// screen pixel on each and the way it runs.
const kThinLines = [{x: 90, y: 110, runs: 'down'}, {x: 60, y: 140, runs: 'across'}];

async function displayBox(page) {
  return page.locator('#screen').boundingBox();
}

function assertWhollyInside(box, width, height) {
  assert.ok(box.x >= 0 && box.y >= 0, `the display starts inside: ${JSON.stringify(box)}`);
  assert.ok(box.x + box.width <= width + 0.01 && box.y + box.height <= height + 0.01,
            `the display ends inside ${width}x${height}: ${JSON.stringify(box)}`);
}

// The room the layout leaves the display: the viewport but for the panel and the gap beside or
// below it.
async function displayRoom(page, gap) {
  return page.evaluate((between) => {
    const panel = document.getElementById('panel').getBoundingClientRect();
    const display = document.getElementById('screen').getBoundingClientRect();
    const {clientWidth: width, clientHeight: height} = document.documentElement;
    return panel.left >= display.right ? {width: width - between - panel.width, height}
                                       : {width, height: height - between - panel.height};
  }, gap);
}

// In the page: across each of `lines` (kThinLines), at the middle of its screen pixel, the
// longest run of device pixels of the screenshot (screenshotIntoPage) that show the line's own colour as the
// program drew it, within two levels; and whether the program drew it as a one-pixel line,
// other colours either side. The screen's box is `box` in CSS pixels.
function thinLineRuns({box, ratio, lines}) {
  const {shown, width: shotWidth, drawn} = window.screenshotPixels;
  const colour = (pixels, width, x, y) => {
    const at = 4 * (y * width + x);
    return [...pixels.slice(at, at + 3)];
  };
  const alike = (a, b) => a.every((level, i) => Math.abs(level - b[i]) <= 2);
  const device = {x: (at) => (box.x + at * box.width / 640) * ratio,
                  y: (at) => (box.y + at * box.height / 480) * ratio};
  return lines.map(({x, y, runs}) => {
    const line = colour(drawn, 640, x, y);
    const [before, after] = runs === 'down' ? [[x - 1, y], [x + 1, y]] : [[x, y - 1], [x, y + 1]];
    const thin = !alike(colour(drawn, 640, ...before), line) &&
        !alike(colour(drawn, 640, ...after), line);
    // Device pixels from the middle of the screen pixel before the line to that after it.
    const along = runs === 'down' ? device.y : device.x;
    const across = runs === 'down' ? device.x : device.y;
    const at = Math.floor(along((runs === 'down' ? y : x) + 0.5));
    const middle = runs === 'down' ? x : y;
    let run = 0;
    let longest = 0;
    for (let i = Math.floor(across(middle - 0.5)); i <= Math.ceil(across(middle + 1.5)); ++i) {
      const pixel = runs === 'down' ? colour(shown, shotWidth, i, at)
                                    : colour(shown, shotWidth, at, i);
      run = alike(pixel, line) ? run + 1 : 0;
      longest = Math.max(longest, run);
    }
    return {thin, longest};
  });
}

// Every thin line shows as a solid block at least `block` device pixels across.
async function assertThinLinesSolid(page, box, ratio, block) {
  await screenshotIntoPage(page);
  const runs = await page.evaluate(thinLineRuns, {box, ratio, lines: kThinLines});
  runs.forEach(({thin, longest}, i) => {
    assert.ok(thin, `a one-pixel line at ${JSON.stringify(kThinLines[i])}`);
    assert.ok(longest >= block,
              `the line at ${JSON.stringify(kThinLines[i])}: ${longest} device pixels in its ` +
              `colour, not ${block}`);
  });
}

const consoleShown = (page) => page.evaluate(() => !document.getElementById('output').hidden);

inEachEngine('the display fits the window', (engineName) => {
  const session = engineSession(engineName);
  const windows = kWindows.filter((window) => driverCanMake(engineName, window));

  for (const window of windows) {
    const name = `${window.width}x${window.height} at ratio ${window.ratio}`;
    test(`${name}: whole, filling its room, ${window.shrunk ? 'averaged' : 'sharp'}, and ` +
         'clicks land', async () => {
      await withEnginePage(session, window, async (page) => {
        const screen = await loadGame(page, session.site.url);
        const box = await displayBox(page);
        assertWhollyInside(box, window.width, window.height);
        assert.ok(Math.abs(box.height - box.width * kHeight / kWidth) <= 1 / window.ratio,
                  `kept at 4:3: ${JSON.stringify(box)}`);
        const room = await displayRoom(page, kGap);
        const filled = Math.max(box.width / room.width, box.height / room.height);
        assert.ok(filled >= 0.95, `${JSON.stringify(box)} fills ${filled} of ` +
                  `${JSON.stringify(room)}'s limiting side`);
        const {rendering, canvasSize} = await page.evaluate(() => {
          const canvas = document.getElementById('screen');
          return {rendering: getComputedStyle(canvas).imageRendering,
                  canvasSize: [canvas.width, canvas.height]};
        });
        assert.equal(rendering, window.shrunk ? 'auto' : 'pixelated');
        const deviceSize = [box.width, box.height].map((extent) => extent * window.ratio);
        assert.ok(canvasSize.every((pixels, i) => Math.abs(pixels - deviceSize[i]) < 1),
                  `the screen's canvas ${canvasSize} has the ${deviceSize} device pixels it ` +
                  'covers');
        if (!window.shrunk) {
          await screen.moveTo({x: 600, y: 320});
          await assertThinLinesSolid(page, box, window.ratio,
                                     Math.floor(deviceSize[0] / kWidth));
        }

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
          const under = screen.pixelUnder(x, y);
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
        await page.waitForFunction((width) => document.getElementById('screen').width > width,
                                   kWidth);
        // The device pixel at the middle of each screen pixel shows that pixel as drawn.
        const shownAsDrawn = await page.evaluate(([width, height]) => {
          const canvas = document.getElementById('screen');
          const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height)
              .data;
          const drawn = document.getElementById('frame').getContext('2d')
              .getImageData(0, 0, width, height).data;
          for (let y = 0; y < height; ++y) {
            const row = Math.floor((y + 0.5) * canvas.height / height);
            for (let x = 0; x < width; ++x) {
              const column = Math.floor((x + 0.5) * canvas.width / width);
              const [at, from] = [4 * (row * canvas.width + column), 4 * (y * width + x)];
              if ([0, 1, 2].some((i) => shown[at + i] !== drawn[from + i])) return false;
            }
          }
          return true;
        }, [kWidth, kHeight]);
        assert.ok(shownAsDrawn, 'the display shows the program\'s picture');
        const screen = await Screen.of(page);
        assert.ok(screen.box.width > kWidth, `${screen.box.width} wide`);
        await checkTileSlides(page, (point) => screen.click(point));
      });
    });
  }

  test('with the console panel shown, a wide window keeps the display\'s size', async () => {
    await withEnginePage(session, {width: 1920, height: 1080}, async (page) => {
      const screen = await loadGame(page, session.site.url);
      assert.equal(await consoleShown(page), false, 'no room for an empty console');
      await screen.click(kScramble);
      await screen.click(kSolve, kSearchTimeoutMs);
      assert.equal(await consoleShown(page), true);
      const box = await displayBox(page);
      assert.deepEqual(box, screen.box);
      assertWhollyInside(box, 1920, 1080);
      const panel = await page.locator('#console').boundingBox();
      assert.ok(panel.x >= box.x + box.width, 'the console sits beside the display');
      assertWhollyInside(panel, 1920, 1080);
    });
  });

  // At 1280x800 the display fills its room by a fraction of a screen pixel more than a whole
  // number of device pixels per screen pixel: Whole pixels takes it down to that number, every
  // screen pixel the same square block, and back.
  test('the whole pixels button: whole multiples only, and back to filling', async () => {
    const ratio = driverCanMake(engineName, {width: 1280, ratio: 2}) ? 2 : 1;
    await withEnginePage(session, {width: 1280, height: 800, ratio}, async (page) => {
      await loadGame(page, session.site.url);
      const filling = await displayBox(page);
      const block = Math.floor(filling.width * ratio / kWidth);
      const press = async () => {
        const button = await page.locator('#whole-pixels').boundingBox();
        await page.mouse.click(button.x + button.width / 2, button.y + button.height / 2);
      };
      await press();
      await page.waitForFunction((width) => document.getElementById('screen').width === width,
                                 block * kWidth);
      const whole = await displayBox(page);
      assert.equal(whole.width * ratio, block * kWidth);
      assert.equal(whole.height * ratio, block * kHeight);
      assert.equal(await page.evaluate(() =>
        document.getElementById('whole-pixels').getAttribute('aria-pressed')), 'true');
      const screen = await Screen.of(page);
      await screen.moveTo({x: 600, y: 320});
      await assertThinLinesSolid(page, whole, ratio, block);
      await checkTileSlides(page, (point) => screen.click(point));
      await press();
      await page.waitForFunction((width) => document.getElementById('screen').width === width,
                                 Math.round(filling.width * ratio));
      assert.deepEqual(await displayBox(page), filling);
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
        // The page lays itself out again on the resize that the change brings, which on a busy
        // machine can come a moment after the change itself.
        await page.waitForFunction(() => {
          const box = document.getElementById('screen').getBoundingClientRect();
          return box.right <= innerWidth + 0.01 && box.bottom <= innerHeight + 0.01;
        });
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
