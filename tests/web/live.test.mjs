// The page stays live: input wakes the idle game at once, and the program runs in a worker, so
// during a search of 31 moves animation frames keep coming and the pointer follows the mouse.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {browserSession, withPage} from './browser.mjs';
import {cellCentre, checkTileSlides, kPlayBoardLeft, kSearchTimeoutMs, kSolve, kStatusArea,
  loadGame, playBoardOnScreen, pointerTip, pressesToReach, statusPicture, waitForInputWait} from
  './game_screen.mjs';

// One of the boards farthest from the goal: 31 moves.
const kFarBoard = [8, 6, 7, 2, 5, 4, 3, 0, 1];
// The longest the worker waits for input at a time when the program does not sleep on it.
const kLongestIdleWaitMs = 300;

describe('the page during a search', () => {
  const session = browserSession();

  // The idle game on the main screen sleeps until input comes, and input must end that sleep
  // at once. With the worker's timers of a tenth of a second or more never firing, only that
  // wake-up can bring a click in.
  test('input wakes the idle game at once', async () => {
    await withPage(session, {viewport: {width: 1280, height: 720}}, async (page) => {
      const screen = await loadGame(page, session.site.url);
      const [worker] = page.workers();
      await worker.evaluate(() => {
        const startTimer = self.setTimeout;
        self.setTimeout = (callback, ms, ...rest) =>
          (ms < 100 ? startTimer(callback, ms, ...rest) : 0);
      });
      // Long enough for a wait begun before the timers stopped to have ended.
      await page.waitForTimeout(kLongestIdleWaitMs);
      await checkTileSlides(page, (point) => screen.click(point));
    });
  });

  // Asleep means no timers and no turns given to the browser now and then: the worker does
  // nothing at all until input comes. A key the main screen does not read stays in the
  // keyboard buffer, and the game sleeps again.
  test('the idle game does nothing until input comes', async () => {
    await withPage(session, {viewport: {width: 1280, height: 720}}, async (page) => {
      const screen = await loadGame(page, session.site.url);
      const [worker] = page.workers();
      const count = () => worker.evaluate(() => self.turnsTaken);
      await worker.evaluate(() => {
        self.turnsTaken = 0;
        const startTimer = self.setTimeout;
        self.setTimeout = (...args) => {
          self.turnsTaken += 1;
          return startTimer(...args);
        };
        const Channel = self.MessageChannel;
        self.MessageChannel = class extends Channel {
          constructor() {
            super();
            self.turnsTaken += 1;
          }
        };
      });
      // A wait begun before the counting may end meanwhile, and start the sleep that follows.
      await page.waitForTimeout(kLongestIdleWaitMs);
      const turnsInASecond = async () => {
        const before = await count();
        await page.waitForTimeout(1000);
        return (await count()) - before;
      };
      assert.equal(await turnsInASecond(), 0, 'turns the idle worker took in a second');
      await page.focus('#screen');
      await page.keyboard.press('a');
      await waitForInputWait(page);
      assert.equal(await turnsInASecond(), 0, 'turns in a second with a key left in the buffer');
      await checkTileSlides(page, (point) => screen.click(point));
    });
  });

  // On a loaded machine the program's looks for input take long, the worker losing its core
  // now and then, and a turn given to the browser may last longer than a frame: neither is the
  // program waiting. The worker is slowed so in both ways, and every answer must be on the
  // screen once the page says the game waits.
  test('on a slow machine the game waits only once it has answered', async () => {
    await withPage(session, {viewport: {width: 1280, height: 720}}, async (page) => {
      const screen = await loadGame(page, session.site.url);
      const [worker] = page.workers();
      await worker.evaluate(([lookMs, turnMs]) => {
        const {takeInput} = page;
        page.takeInput = () => {
          const until = performance.now() + lookMs;
          while (performance.now() < until) { /* the worker off its core */ }
          return takeInput();
        };
        page.yieldToBrowser = () => new Promise((resolve) => setTimeout(resolve, turnMs));
      }, [3, 30]);
      await page.focus('#screen');
      const act = async (key) => {
        await page.keyboard.press(key);
        await waitForInputWait(page);
      };
      await act('ArrowRight');
      assert.deepEqual(await pointerTip(page), cellCentre(kPlayBoardLeft, 9), 'on the blank');
      await act('ArrowLeft');
      await act('Enter');
      assert.deepEqual(await playBoardOnScreen(page), [1, 2, 3, 4, 5, 6, 7, 0, 8], 'by a key');
      await screen.click(cellCentre(kPlayBoardLeft, 5));
      assert.deepEqual(await playBoardOnScreen(page), [1, 2, 3, 4, 0, 6, 7, 5, 8], 'by a click');
    });
  });

  test('frames keep coming and the pointer follows the mouse', async () => {
    await withPage(session, {viewport: {width: 1920, height: 1080}}, async (page) => {
      const screen = await loadGame(page, session.site.url);
      for (const cell of pressesToReach(kFarBoard)) {
        await screen.click(cellCentre(kPlayBoardLeft, cell));
      }
      assert.deepEqual(await playBoardOnScreen(page), kFarBoard);
      const idleStatus = await statusPicture(page);

      await page.evaluate(() => {
        window.frameGaps = {longest: 0, last: performance.now(), running: true};
        const next = (now) => {
          const gaps = window.frameGaps;
          gaps.longest = Math.max(gaps.longest, now - gaps.last);
          gaps.last = now;
          if (gaps.running) requestAnimationFrame(next);
        };
        requestAnimationFrame(next);
      });
      await page.mouse.click(...screen.at(kSolve));
      await page.waitForFunction(([area, idle]) => document.getElementById('frame')
          .getContext('2d').getImageData(...area).data.join(',') !== idle,
                                 [kStatusArea, idleStatus]);
      for (const point of [{x: 100, y: 400}, {x: 500, y: 300}, {x: 20, y: 30}]) {
        await page.mouse.move(...screen.at(point));
        await page.waitForFunction((wanted) => {
          const alpha = document.getElementById('pointer').getContext('2d')
              .getImageData(wanted.x, wanted.y, 1, 1).data[3];
          return alpha !== 0;
        }, point, {timeout: 5_000});
        assert.deepEqual(await pointerTip(page), point, 'the arrow is where the mouse is');
      }
      assert.notEqual(await statusPicture(page), idleStatus, 'the search is still going on');

      await waitForInputWait(page, kSearchTimeoutMs);
      const longest = await page.evaluate(() => {
        window.frameGaps.running = false;
        return window.frameGaps.longest;
      });
      // The suite's one bound on time, because a page that stays live is what this test is
      // about: with the search on the page's own thread the gap would last the whole search,
      // seconds; 100 ms is six frames, room enough for a loaded machine (it held on one core).
      assert.ok(longest <= 100, `the longest gap between animation frames: ${longest} ms`);
      const printed = (await page.textContent('#console')).trim().split(/\s+/).map(Number);
      assert.deepEqual(printed, kFarBoard);
      assert.equal(await statusPicture(page), idleStatus, 'the search is over');
    });
  });
});
