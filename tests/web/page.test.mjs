// The game's page in a real browser: the main screen comes up, tiles slide under the mouse, a
// search prints its board to the console panel, keys reach the victory screen, and the program's
// end (the close box, a runtime error) shows on the page with its exit code.
import assert from 'node:assert/strict';
import {beforeEach, describe, test} from 'node:test';

import {browserSession, pagePerTest} from './browser.mjs';
import {checkTileSlides, kAnswerMs, kAside, kCloseBox, kGoalReachedMs, kPlayAll, kScramble,
  kSearchTimeoutMs, kSolve, kStatusArea, loadGame as loadGameAt, playBoardOnScreen, reachTheGoal,
  statusPicture, waitForInputTaken, waitForMainScreen, waitForVictoryScreen} from
  './game_screen.mjs';



// Keeps the status picture of every frame the page shows from now on in window.statusPictures.
async function recordStatusPictures(page) {
  await page.evaluate((area) => {
    const context = document.getElementById('frame').getContext('2d');
    const show = context.putImageData.bind(context);
    window.statusPictures = [];
    context.putImageData = (...frame) => {
      show(...frame);
      window.statusPictures.push(context.getImageData(...area).data.join(','));
    };
  }, kStatusArea);
}

describe('the game in the browser', () => {
  const session = browserSession();
  const state = pagePerTest(session, {viewport: {width: 1400, height: 1300}}, async () => {});
  let page;
  beforeEach(() => {
    page = state.page;
  });

  const loadGame = () => loadGameAt(page, session.site.url);

  test('a click on the tile beside the blank slides it into the blank', async () => {
    const screen = await loadGame();
    await checkTileSlides(page, (point) => screen.click(point));
  });

  test('a search after a scramble prints the board it starts from', async () => {
    const screen = await loadGame();
    await screen.click(kScramble);
    await screen.moveTo(kAside);
    const scrambled = await playBoardOnScreen(page);

    const statusBefore = await statusPicture(page);
    await recordStatusPictures(page);
    await screen.click(kSolve, kSearchTimeoutMs);
    // The searching picture was shown before the search, which blocks the page, and the status
    // picture of the rest is back after it.
    const shown = await page.evaluate(() => window.statusPictures);
    assert.equal(await statusPicture(page), statusBefore);
    assert.ok(shown.some((picture) => picture !== statusBefore), 'a searching picture was shown');

    // The panel says what it shows; in it three rows of three numbers right-aligned in four
    // characters, and nothing else but line breaks.
    assert.equal(await page.isVisible('#output-title'), true);
    assert.match(await page.textContent('#output-title'), /Solve prints the board it starts/);
    const lines = (await page.textContent('#console')).split('\n').filter((line) => line !== '');
    assert.equal(lines.length, 3, `three rows in ${JSON.stringify(lines)}`);
    for (const line of lines) assert.match(line, /^( {3}[0-8]){3}$/);
    const board = lines.join('').trim().split(/ +/).map(Number);
    assert.deepEqual(board, scrambled);

    // The solution found plays the board back into the goal's arrangement.
    await screen.click(kPlayAll, kSearchTimeoutMs);
    await screen.moveTo(kAside);
    assert.deepEqual(await playBoardOnScreen(page), [1, 2, 3, 4, 5, 6, 7, 8, 0]);
  });

  // An ordinary key and an extended one (two codes in the keyboard buffer).
  for (const key of ['Enter', 'ArrowUp']) {
    test(`${key} on the victory screen brings the main screen back`, async () => {
      const screen = await loadGame();
      await reachTheGoal((point) => page.mouse.click(...screen.at(point)));
      await waitForVictoryScreen(page);
      await page.keyboard.press(key);
      await waitForMainScreen(page);
    });
  }

  test('a runtime error ends the program: the page shows its report and exit code', async () => {
    // The page's package without the victory picture: its file renamed in the file list, whose
    // keys Emscripten quotes in some versions (3.1.6) and not in others (3.1.69).
    let renamed = false;
    await page.route('**/eightpuzzle.js', async (route) => {
      const response = await route.fetch();
      const script = await response.text();
      const changed = script.replace(/(\bfilename"?\s*:\s*)(["'])\/menang\.bmp\2/,
                                     '$1$2/menang.off$2');
      renamed = changed !== script;
      await route.fulfill({response, body: changed});
    });
    const screen = await loadGame();
    assert.ok(renamed, 'the package lists the victory picture');
    await reachTheGoal((point) => page.mouse.click(...screen.at(point)));

    await waitForInputTaken(page);
    await page.waitForSelector('#ending:not([hidden])', {timeout: kGoalReachedMs});
    // Runtime error 2, file not found, ends the program with exit code 2.
    assert.equal(await page.getAttribute('#ending', 'data-exit-code'), '2');
    const errors = await page.$$eval('#console .error',
                                     (pieces) => pieces.map((piece) => piece.textContent));
    assert.match(errors.join(''), /^Runtime error 002 at [0-9A-F]{4}:[0-9A-F]{4}\.\n$/);
  });

  test('the close box ends the program with exit code 0, the cursor back; the page starts anew',
       async () => {
    const screen = await loadGame();
    const cursor = () => page.$eval('#screen', (canvas) => getComputedStyle(canvas).cursor);
    assert.equal(await cursor(), 'none', 'the program draws its own pointer');
    await page.mouse.click(...screen.at(kCloseBox));
    // The program ends before it takes the click's release.
    await page.waitForSelector('#ending:not([hidden])', {timeout: kAnswerMs});
    assert.notEqual(await cursor(), 'none', 'the browser\'s cursor is back over the screen');
    assert.equal(await page.getAttribute('#ending', 'data-exit-code'), '0');
    assert.match(await page.textContent('#ending-text'), /exit code 0\b/);

    await page.click('#restart');
    await waitForMainScreen(page);
    assert.equal(await page.isHidden('#ending'), true);
  });
});
