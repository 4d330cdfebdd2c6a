// A whole game on the page without a mouse, in each of the three engines (engines.mjs), by the
// keyboard alone and by a gamepad alone (navigator.getGamepads stubbed with a pad of the
// standard mapping once the page is up): Shuffle, Solve, Step, Play, a slide and back to reach
// the goal by hand, the victory screen ended by a key or button, the main screen again, a goal
// board tile slid, a mouse movement taking over, the close box, and Start again. The pointer
// layer shows where the keys put the pointer.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {setTimeout as sleep} from 'node:timers/promises';

import {browserSession, withPage} from './browser.mjs';
import {engineSession, inEachEngine, withEnginePage} from './engines.mjs';
import {cellCentre, cellPictures, kAnswerMs, kGoalBoardLeft, kPlayBoardLeft, kSearchTimeoutMs,
  loadGame, playBoardOnScreen, pointerTip, waitForInputWait, waitForMainScreen,
  waitForVictoryScreen} from './game_screen.mjs';
import {descendants, usage} from './processes.mjs';

const kOrdered = [1, 2, 3, 4, 5, 6, 7, 8, 0];

// The keyboard's way of doing each step, with the screen focused.
function byKeys(page) {
  const keys = {up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight',
                stickUp: 'ArrowUp', click: 'Enter', otherClick: 'Space', endVictory: 'Enter'};
  return {
    prepare: () => page.focus('#screen'),
    act: (what) => page.keyboard.press(keys[what]),
  };
}

// A gamepad's: a d-pad button, A or B pressed for a few frames and released, or the left stick
// pushed up and back. The pad is made known as a browser does once a button is pressed. The
// page looks navigator.getGamepads up each frame, so a stub put in once the page is up serves
// in every engine: WebKitGTK's driver has no way to run a script before the page's own.
function byPad(page) {
  const buttons = {up: 12, down: 13, left: 14, right: 15, click: 0, otherClick: 0, endVictory: 1};
  return {
    prepare: () => page.evaluate(stubAndConnectPad),
    act: (what) => page.evaluate(async ({button, stick}) => {
      const frames = async (count) => {
        for (let i = 0; i < count; ++i) await new Promise((done) => requestAnimationFrame(done));
      };
      const pad = window.testPad;
      if (stick) pad.axes[1] = -1; else pad.buttons[button].pressed = true;
      await frames(3);
      if (stick) pad.axes[1] = 0; else pad.buttons[button].pressed = false;
      await frames(3);
    }, {button: buttons[what], stick: what === 'stickUp'}),
  };
}

function stubAndConnectPad() {
  const pad = {
    index: 0, connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
    buttons: Array.from({length: 17}, () => ({pressed: false, value: 0})),
  };
  window.testPad = pad;
  navigator.getGamepads = () => [pad, null, null, null];
  window.dispatchEvent(new Event('gamepadconnected'));
}

async function playWholeGame(page, url, player) {
  const screen = await loadGame(page, url);
  await player.prepare();
  const act = async (what, timeout) => {
    await player.act(what);
    await waitForInputWait(page, timeout);
  };
  const board = () => playBoardOnScreen(page);

  // The first move goes to the blank, then up the right column (the stick once) to Shuffle.
  await act('right');
  assert.deepEqual(await pointerTip(page), cellCentre(kPlayBoardLeft, 9), 'on the blank');
  await act('up');
  await act('stickUp');
  await act('right');
  await act('click');
  assert.notDeepEqual(await board(), kOrdered, 'Shuffle scrambled the board');
  await act('down');
  await act('otherClick', kSearchTimeoutMs);
  assert.notEqual(await page.textContent('#console'), '', 'Solve printed its board');
  const solved = await board();
  await act('down');
  await act('down');
  await act('click');
  assert.notDeepEqual(await board(), solved, 'Step played a move');
  await act('up');
  await act('click');
  assert.deepEqual(await board(), kOrdered, 'Play reached the goal');

  // From Play to the middle row, down to the blank, left to tile 8: it slides, and back.
  await act('left');
  await act('down');
  await act('left');
  await act('click');
  assert.deepEqual(await board(), [1, 2, 3, 4, 5, 6, 7, 0, 8], 'tile 8 slid');
  await act('right');
  // The victory screen never sits waiting for input: it cycles its colours.
  await player.act('click');
  await waitForVictoryScreen(page);
  // The keys that played were the pointer's: none is left to end the victory screen.
  await page.waitForTimeout(1000);
  await waitForVictoryScreen(page);
  await player.act('endVictory');
  await waitForMainScreen(page);

  // The goal board by the same moves: from the bottom row over the last button to the goal
  // board, down and right to tile 8, which slides into the goal's blank.
  const goal = await cellPictures(page, kGoalBoardLeft);
  await act('right');
  await act('right');
  await act('down');
  await act('right');
  await act('click');
  assert.deepEqual(await cellPictures(page, kGoalBoardLeft),
                   [...goal.slice(0, 7), goal[8], goal[7]], 'goal tile 8 slid');

  // A mouse movement takes over: the pointer goes where the mouse went, onto goal cell 9, and a
  // click there slides tile 8 back. The mouse goes to a whole CSS pixel, where every engine's
  // driver puts it as asked.
  const [mouseX, mouseY] = screen.at(cellCentre(kGoalBoardLeft, 9)).map(Math.floor);
  await page.mouse.move(mouseX, mouseY);
  await waitForInputWait(page);
  const under = screen.pixelUnder(mouseX, mouseY);
  assert.deepEqual(await pointerTip(page), under, 'where the mouse went');
  await act('click');
  assert.deepEqual(await cellPictures(page, kGoalBoardLeft), goal, 'goal tile 8 slid back');

  // Up the goal board's right column to the close box.
  await act('up');
  await act('up');
  await act('up');
  await player.act('click');
  await page.waitForSelector('#ending[data-exit-code="0"]', {timeout: kAnswerMs});

  // The same click, the focus left on the screen, starts the game again.
  await page.focus('#screen');
  await player.act('click');
  await waitForMainScreen(page);
  assert.equal(await page.evaluate(() => document.getElementById('ending').hidden), true);
  assert.deepEqual(await board(), kOrdered, 'a new game');
}

// How long the page listens for a gamepad after the last sign of a player (page.js).
const kPadListenMs = 60_000;

// How often a second Chromium's gamepad polling thread wakes up, over half a second.
async function padPollsPerSecond() {
  const pids = descendants();
  const polls = () => usage(pids, (name) => name === 'Gamepad polling').switches;
  await sleep(250);
  const before = polls();
  await sleep(500);
  return (polls() - before) * 2;
}

inEachEngine('without a mouse', (engineName) => {
  const session = engineSession(engineName);
  const viewport = {width: 1280, height: 720};

  for (const [name, player] of [['the keyboard', byKeys], ['a gamepad', byPad]]) {
    test(`a whole game by ${name}`, async () => {
      await withEnginePage(session, viewport,
                           (page) => playWholeGame(page, session.site.url, player(page)));
    });
  }
});

// In Chromium only: the page's clock is Playwright's to move, and the polling counted is that
// of Chromium's own thread.
describe('a gamepad in Chromium', () => {
  const session = browserSession();
  const viewport = {viewport: {width: 1280, height: 720}};

  // Chromium polls the gamepads hundreds of times a second while a page listens for them. The
  // page's clock is moved on past the listening; a pointer move anywhere on the page renews it.
  test('a gamepad listened for only while someone is at the page', async () => {
    await withPage(session, viewport, async (page) => {
      await page.clock.install();
      await loadGame(page, session.site.url);
      assert.ok(await padPollsPerSecond() > 50, 'listening after the start');

      await page.clock.fastForward(kPadListenMs + 1000);
      assert.ok(await padPollsPerSecond() < 10, 'no polling after a quiet minute');
      const pad = byPad(page);
      const restingTip = await pointerTip(page);
      await pad.prepare();
      await pad.act('right');
      await waitForInputWait(page);
      assert.deepEqual(await pointerTip(page), restingTip, 'a pad unheard meanwhile');

      await page.mouse.move(1270, 710);
      assert.ok(await padPollsPerSecond() > 50, 'listening again after a pointer move');
      await pad.prepare();
      await pad.act('right');
      await waitForInputWait(page);
      assert.deepEqual(await pointerTip(page), cellCentre(kPlayBoardLeft, 9), 'the pad heard');
    });
  });
});
