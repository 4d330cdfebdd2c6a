// The page in each of the three engines (engines.mjs): the main screen, a click, Shuffle, Solve
// and Play, the victory screen and an extended key, and the screen shrunk below one device
// pixel per screen pixel with every one-pixel line still showing. Touch is left to the
// Chromium tests (phone.test.mjs): WebKitGTK's driver plays touch actions as mouse events.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {engineSession, inEachEngine, withEnginePage} from './engines.mjs';
import {cellCentre, checkTileSlides, kAside, kGoalReachedMs, kGridPoints, kPlayAll,
  kPlayBoardLeft, kScramble, kSearchTimeoutMs, kSolve, loadGame, playBoardOnScreen, reachTheGoal,
  screenshotIntoPage, waitForMainScreen, waitForVictoryScreen} from './game_screen.mjs';

const kOrdered = [1, 2, 3, 4, 5, 6, 7, 8, 0];

// Counts from now on the frames the page is sent that show the victory picture, which covers
// the main screen's grid.
async function countVictoryFrames(page) {
  await page.evaluate(([x, y]) => {
    const frame = document.getElementById('frame').getContext('2d');
    const show = frame.putImageData.bind(frame);
    window.victoryFrames = 0;
    frame.putImageData = (...picture) => {
      show(...picture);
      if (frame.getImageData(x, y, 1, 1).data[0] !== 255) window.victoryFrames += 1;
    };
  }, kGridPoints[0]);
}

// In the page: the one-pixel features of the program's picture (a light pixel on a dark ground
// both above and below it, or both beside it: the dotted leaders of the status rows, the dots
// of an "i", the frame's bottom line) that the screenshot (screenshotIntoPage) no longer shows,
// where the screen's box is `box` in CSS pixels; and how many such features there are. Shrunk
// by averaging, a feature can be as faint as an eighth of its own light in the device pixels it
// covers, but leaves a trace there; shrunk by sampling, it may leave none.
function lostThinFeatures({box, ratio}) {
  // Levels of the brightest of red, green and blue.
  const [kLight, kDark, kTrace] = [128, 48, 12];
  const {shown, width: shotWidth, drawn} = window.screenshotPixels;
  const level = (pixels, width, x, y) => {
    const at = 4 * (y * width + x);
    return Math.max(pixels[at], pixels[at + 1], pixels[at + 2]);
  };
  const scale = box.width * ratio / 640;
  const left = box.x * ratio;
  const top = box.y * ratio;
  let features = 0;
  const lost = [];
  // The outermost pixels are left out: the focus ring may cover them.
  for (let y = 3; y < 477; ++y) {
    for (let x = 3; x < 637; ++x) {
      const around = Math.min(
          Math.max(level(drawn, 640, x, y - 1), level(drawn, 640, x, y + 1)),
          Math.max(level(drawn, 640, x - 1, y), level(drawn, 640, x + 1, y)));
      if (level(drawn, 640, x, y) < kLight || around > kDark) continue;
      features += 1;
      // The device pixels the screen pixel covers: some part of it must stand out there.
      let brightest = 0;
      for (let row = Math.floor(top + y * scale); row < Math.ceil(top + (y + 1) * scale); ++row) {
        for (let column = Math.floor(left + x * scale);
             column < Math.ceil(left + (x + 1) * scale); ++column) {
          brightest = Math.max(brightest, level(shown, shotWidth, column, row));
        }
      }
      if (brightest < around + kTrace) lost.push({x, y});
    }
  }
  return {features, lost: lost.filter((p, i) => i % 25 === 0).slice(0, 40), lostCount: lost.length};
}

inEachEngine('the page', (engineName) => {
  const session = engineSession(engineName);
  const withPage = (viewport, body) => withEnginePage(session, viewport, body);

  test('the main screen comes up and a click slides the tile beside the blank', async () => {
    await withPage({width: 1280, height: 720}, async (page) => {
      const screen = await loadGame(page, session.site.url);
      await checkTileSlides(page, (point) => screen.click(point));
    });
  });

  test('Shuffle, Solve and Play bring the board to the goal', async () => {
    await withPage({width: 1280, height: 720}, async (page) => {
      const screen = await loadGame(page, session.site.url);
      await screen.click(kScramble);
      await screen.moveTo(kAside);
      assert.notDeepEqual(await playBoardOnScreen(page), kOrdered, 'scrambled');
      await screen.click(kSolve, kSearchTimeoutMs);
      await screen.click(kPlayAll, kSearchTimeoutMs);
      await screen.moveTo(kAside);
      assert.deepEqual(await playBoardOnScreen(page), kOrdered);
    });
  });

  // An arrow key gives the program two codes: the first ends the victory screen, the second
  // waits, and ends the next victory screen after its first step.
  test('an arrow key ends the victory screen and, with its second code, the next', async () => {
    await withPage({width: 1280, height: 720}, async (page) => {
      const screen = await loadGame(page, session.site.url);
      const press = (point) => page.mouse.click(...screen.at(point));
      await reachTheGoal(press);
      await waitForVictoryScreen(page);
      await page.focus('#screen');
      await page.keyboard.press('ArrowUp');
      await waitForMainScreen(page);

      await countVictoryFrames(page);
      await press(cellCentre(kPlayBoardLeft, 1));
      await page.waitForFunction(() => window.victoryFrames > 0, null, {timeout: kGoalReachedMs});
      await waitForMainScreen(page);
    });
  });

  test('shrunk to 447 pixels wide, every one-pixel line still shows', async () => {
    await withPage({width: 447, height: 800}, async (page) => {
      const screen = await loadGame(page, session.site.url);
      await screen.moveTo(kAside);
      const box = await page.locator('#screen').boundingBox();
      assert.equal(Math.round(box.width), 447);
      const ratio = await page.evaluate(() => window.devicePixelRatio);
      await screenshotIntoPage(page);
      const {features, lost, lostCount} = await page.evaluate(lostThinFeatures, {box, ratio});
      assert.ok(features > 200, `${features} one-pixel features on the main screen`);
      assert.equal(lostCount, 0, `${lostCount} lost of ${features}: ${JSON.stringify(lost)}`);
    });
  });
});
