// The game's page in a real browser: the main screen comes up, tiles slide under the mouse, a
// search prints its board to the console panel, keys reach the victory screen, and the program's
// end (the close box, a runtime error) shows on the page with its exit code.
import assert from 'node:assert/strict';
import {after, afterEach, before, beforeEach, describe, test} from 'node:test';

import {kSiteDir, openBrowser, serveSite} from './browser.mjs';
import {kAside, kCloseBox, kHeight, kPlayAll, kScramble, kSolve, kWidth, Screen} from
  './game_screen.mjs';

// Long enough for any search of a 60-step scramble in WebAssembly.
const kSearchTimeoutMs = 240_000;
const kTimeoutMs = 30_000;

// Both boards' grids: cells 60 pixels apart, tiles one pixel inside the lines.
const kPlayBoardLeft = 30;
const kGoalBoardLeft = 360;
const kBoardTop = 80;
const kCell = 60;
// Points on the white grid lines of both boards.
const kGridPoints = [
  [kPlayBoardLeft, 170], [kPlayBoardLeft + 180, 170], [120, kBoardTop], [120, kBoardTop + 180],
  [kGoalBoardLeft, 170], [kGoalBoardLeft + 180, 170], [450, kBoardTop], [450, kBoardTop + 180],
];

function cellCentre(left, cell) {
  const column = (cell - 1) % 3;
  const row = Math.floor((cell - 1) / 3);
  return {x: left + kCell * column + kCell / 2, y: kBoardTop + kCell * row + kCell / 2};
}

// What the canvas shows inside the grid lines of each cell of a board, as strings of bytes.
async function cellPictures(page, left) {
  return page.evaluate(({left, top, cell}) => {
    const context = document.getElementById('screen').getContext('2d');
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
async function playBoardOnScreen(page) {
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
  const canvas = document.getElementById('screen');
  if (canvas.dataset.waiting !== 'yes') return false;
  const context = canvas.getContext('2d');
  return points.every(([x, y]) => context.getImageData(x, y, 1, 1).data.slice(0, 3)
      .every((level) => level === 255));
}

async function waitForMainScreen(page) {
  await page.waitForFunction(isMainScreenScript, kGridPoints, {timeout: kTimeoutMs});
}

// The status picture's place (x, y, width, height): "cari.bmp" while a search runs,
// "blank .bmp" otherwise.
const kStatusArea = [250, 240, 80, 24];

async function statusPicture(page) {
  return page.evaluate((area) => document.getElementById('screen').getContext('2d')
      .getImageData(...area).data.join(','), kStatusArea);
}

// Keeps the status picture of every frame the page shows from now on in window.statusPictures.
async function recordStatusPictures(page) {
  await page.evaluate((area) => {
    const context = document.getElementById('screen').getContext('2d');
    const show = context.putImageData.bind(context);
    window.statusPictures = [];
    context.putImageData = (...frame) => {
      show(...frame);
      window.statusPictures.push(context.getImageData(...area).data.join(','));
    };
  }, kStatusArea);
}

// At the start both boards agree, so a click on a cell that moves nothing reaches the goal.
async function reachTheGoal(screen) {
  await screen.page.mouse.click(...screen.at(cellCentre(kPlayBoardLeft, 1)));
}

describe('the game in the browser', () => {
  let site;
  let browser;
  let page;
  let pageErrors;

  before(async () => {
    site = await serveSite(kSiteDir);
    browser = await openBrowser();
  });

  after(async () => {
    await browser?.close();
    await site?.close();
  });

  beforeEach(async () => {
    // Without the page's service worker, which would answer requests the routes must see.
    page = await browser.newPage({viewport: {width: 1400, height: 1300}, serviceWorkers: 'block'});
    pageErrors = [];
    page.on('pageerror', (error) => pageErrors.push(String(error)));
  });

  afterEach(async () => {
    await page.close();
    assert.deepEqual(pageErrors, [], 'no script errors on the page');
  });

  async function loadGame() {
    await page.goto(site.url);
    await waitForMainScreen(page);
    return Screen.of(page);
  }

  test('shows the screen scaled by a whole number, each pixel sharp', async () => {
    const screen = await loadGame();
    // 1400 x 1300 leaves room for twice 640 x 480 beside the console panel, not for three times.
    assert.equal(screen.box.width, 2 * kWidth);
    assert.equal(screen.box.height, 2 * kHeight);
    const rendering = await page.$eval('#screen',
                                       (canvas) => getComputedStyle(canvas).imageRendering);
    assert.equal(rendering, 'pixelated');
  });

  test('a click on the tile beside the blank slides it into the blank', async () => {
    const screen = await loadGame();
    assert.deepEqual(await playBoardOnScreen(page), [1, 2, 3, 4, 5, 6, 7, 8, 0]);
    const before = await cellPictures(page, kPlayBoardLeft);

    await screen.click(cellCentre(kPlayBoardLeft, 8));
    await screen.moveTo(kAside);

    const after = await cellPictures(page, kPlayBoardLeft);
    assert.equal(after[8], before[7], 'tile 8 now shows in cell 9');
    assert.equal(after[7], before[8], 'the blank now shows in cell 8');
    assert.deepEqual(after.slice(0, 7), before.slice(0, 7), 'the other cells are unchanged');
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

    // Three rows of three numbers right-aligned in four characters, and nothing else but line
    // breaks.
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
      await reachTheGoal(screen);
      await page.waitForFunction(
          ([x, y]) => document.getElementById('screen').getContext('2d').getImageData(x, y, 1, 1)
              .data[0] !== 255,
          kGridPoints[0], {timeout: kTimeoutMs});
      await page.keyboard.press(key);
      await waitForMainScreen(page);
    });
  }

  test('a runtime error ends the program: the page shows its report and exit code', async () => {
    // The page's package without the victory picture: its file renamed in the file list.
    let renamed = false;
    await page.route('**/eightpuzzle.js', async (route) => {
      const response = await route.fetch();
      const script = await response.text();
      const changed = script.replace('"filename":"/menang.bmp"', '"filename":"/menang.off"');
      renamed = changed !== script;
      await route.fulfill({response, body: changed});
    });
    const screen = await loadGame();
    assert.ok(renamed, 'the package lists the victory picture');
    await reachTheGoal(screen);

    await page.waitForSelector('#ending:not([hidden])', {timeout: kTimeoutMs});
    // Runtime error 2, file not found, ends the program with exit code 2.
    assert.equal(await page.getAttribute('#ending', 'data-exit-code'), '2');
    const errors = await page.$$eval('#console .error',
                                     (pieces) => pieces.map((piece) => piece.textContent));
    assert.match(errors.join(''), /^Runtime error 002 at [0-9A-F]{4}:[0-9A-F]{4}\.\n$/);
  });

  test('the close box ends the program with exit code 0; the page starts it again', async () => {
    const screen = await loadGame();
    await page.mouse.click(...screen.at(kCloseBox));
    await page.waitForSelector('#ending:not([hidden])', {timeout: kTimeoutMs});
    assert.equal(await page.getAttribute('#ending', 'data-exit-code'), '0');
    assert.match(await page.textContent('#ending-text'), /exit code 0\b/);

    await page.click('#restart');
    await waitForMainScreen(page);
    assert.equal(await page.isHidden('#ending'), true);
  });
});
