// The game on a phone: Chromium emulating a 390x844 touch screen at three device pixels to a CSS
// pixel. Taps are clicks at their place, a swipe or a touch the browser cancels leaves no press
// behind, no arrow is drawn for a finger nor before a mouse moves, and a tap ends the victory
// screen.
import assert from 'node:assert/strict';
import {beforeEach, describe, test} from 'node:test';

import {browserSession, pagePerTest} from './browser.mjs';
import {checkTileSlides, kAside, kPlayAll, kScramble, kSearchTimeoutMs, kSolve,
  loadGame, playBoardOnScreen, pointerTip, reachTheGoal, waitForInputWait, waitForMainScreen,
  waitForVictoryScreen} from './game_screen.mjs';

const kPhone = {
  viewport: {width: 390, height: 844},
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};

describe('the game on a phone', () => {
  const session = browserSession();
  const state = pagePerTest(session, kPhone, loadGame);
  let page;
  let screen;
  beforeEach(() => {
    ({page, ready: screen} = state);
  });

  // One finger through the browser's own touch input: down at `from`, along `path`, then up,
  // or cancelled by the browser instead.
  async function touch(from, path, end = 'touchEnd') {
    const devtools = await state.context.newCDPSession(page);
    const at = (point) => [{x: point[0], y: point[1], id: 1}];
    await devtools.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: at(from)});
    for (const point of path) {
      await devtools.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: at(point)});
    }
    await devtools.send('Input.dispatchTouchEvent', {type: end, touchPoints: []});
    await devtools.detach();
  }

  test('the display is whole and nearly the phone\'s width; a tap slides a tile', async () => {
    const box = screen.box;
    assert.ok(box.width >= 380, `${box.width} CSS pixels wide`);
    assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= 390 && box.y + box.height <= 844,
              JSON.stringify(box));
    await checkTileSlides(page, (point) => screen.tap(point));
    assert.equal(await pointerTip(page), null, 'no arrow drawn for a finger');
  });

  // The program shows its pointer from the start, but on a touch screen the page draws it only
  // once a mouse moves.
  test('no arrow drawn until a mouse moves', async () => {
    await page.waitForFunction(() => game?.sprite && game.driver.shown);
    assert.equal(await pointerTip(page), null, 'no arrow before a mouse moved');
    await screen.moveTo(kAside);
    assert.deepEqual(await pointerTip(page), kAside, 'the arrow where the mouse went');
  });

  test('Shuffle and Solve by taps, the solution played back into the goal', async () => {
    await screen.tap(kScramble);
    const scrambled = await playBoardOnScreen(page);
    assert.notDeepEqual(scrambled, [1, 2, 3, 4, 5, 6, 7, 8, 0]);
    await screen.tap(kSolve, kSearchTimeoutMs);
    const printed = (await page.textContent('#console')).trim().split(/\s+/).map(Number);
    assert.deepEqual(printed, scrambled);
    await screen.tap(kPlayAll, kSearchTimeoutMs);
    assert.deepEqual(await playBoardOnScreen(page), [1, 2, 3, 4, 5, 6, 7, 8, 0]);
  });

  test('a tap on the victory screen brings the main screen back', async () => {
    await reachTheGoal((point) => page.touchscreen.tap(...screen.at(point)));
    await waitForVictoryScreen(page);
    await page.touchscreen.tap(...screen.at(kAside));
    await waitForMainScreen(page);
    // The game goes on: the tap left nothing pressed.
    await checkTileSlides(page, (point) => screen.tap(point));
  });

  // A swipe that starts on the display and leaves it, and a touch the browser cancels.
  for (const end of ['touchEnd', 'touchCancel']) {
    test(`after a swipe ended by ${end}, the next tap slides the tile`, async () => {
      const from = screen.at(kAside);
      const path = [[from[0] - 40, from[1] + 60], [from[0] - 80, from[1] + 200],
                    [from[0] - 120, 700]];
      await touch(from, path, end);
      await waitForInputWait(page);
      await checkTileSlides(page, (point) => screen.tap(point));
    });
  }

  // The lower part of Step lights it up while the pointer is over it, and does nothing else.
  test('a tap leaves no button lit up once the finger is gone', async () => {
    const stepLower = {x: 285, y: 205};
    const area = [240, 185, 90, 33];
    const unlit = await page.evaluate((box) => document.getElementById('frame')
        .getContext('2d').getImageData(...box).data.join(','), area);
    const shows = (lit) => page.waitForFunction(([box, picture, wanted]) => {
      const now = document.getElementById('frame').getContext('2d').getImageData(...box).data;
      return (now.join(',') !== picture) === wanted;
    }, [area, unlit, lit], {timeout: 5_000});
    await page.touchscreen.tap(...screen.at(stepLower));
    await shows(true);
    await shows(false);
  });
});
