// The game takes keys only while its screen has the focus, which it shows, and never the
// browser's own: F5, F11, F12, Tab and anything with Ctrl, Alt or Meta.
import assert from 'node:assert/strict';
import {beforeEach, describe, test} from 'node:test';

import {browserSession, pagePerTest} from './browser.mjs';
import {loadGame, reachTheGoal, waitForInputWait, waitForMainScreen, waitForVictoryScreen} from
  './game_screen.mjs';

// Whether the browser was left to do what the key does: true when the page's own handlers did
// not prevent it.
async function pressAndSeeIfLeftAlone(page, key) {
  await page.evaluate(() => {
    window.keyLeftAlone = null;
    window.addEventListener('keydown', (event) => {
      window.keyLeftAlone = !event.defaultPrevented;
    }, {once: true});
  });
  await page.keyboard.press(key);
  return page.evaluate(() => window.keyLeftAlone);
}

describe('keys', () => {
  const session = browserSession();
  // Each test starts on the victory screen, which any key the game takes would end.
  const state = pagePerTest(session, {viewport: {width: 1280, height: 720}}, async (page, url) => {
    const screen = await loadGame(page, url);
    await reachTheGoal((point) => page.mouse.click(...screen.at(point)));
    await waitForVictoryScreen(page);
  });
  let page;
  beforeEach(() => {
    page = state.page;
  });

  test('with the focus outside the screen a key reaches the page, not the game', async () => {
    await page.focus('#full-screen');
    assert.equal(await pressAndSeeIfLeftAlone(page, 'ArrowUp'), true);
    await page.waitForTimeout(500);
    await waitForVictoryScreen(page);
    // Back on the screen the same key ends the victory screen.
    await page.focus('#screen');
    assert.equal(await pressAndSeeIfLeftAlone(page, 'ArrowUp'), false);
    await waitForMainScreen(page);
  });

  // Each left to the browser while the screen has the focus; none ends the victory screen.
  for (const key of ['F5', 'F11', 'F12', 'Control+r', 'Alt+ArrowLeft', 'Meta+q', 'Control+w']) {
    test(`${key} is the browser's`, async () => {
      await page.focus('#screen');
      // Hidden from the browser, as it would act on some of them (reload, close).
      await page.evaluate(() => window.addEventListener('keydown', (event) => {
        window.keyLeftAlone = !event.defaultPrevented;
        event.preventDefault();
      }, {once: true}));
      await page.keyboard.press(key);
      assert.equal(await page.evaluate(() => window.keyLeftAlone), true);
      await page.waitForTimeout(300);
      await waitForVictoryScreen(page);
    });
  }

  // The key that ends the victory screen, held: the keyboard repeats it once the main screen is
  // back, where the pointer stands on the play board's cell 1 (the goal's click). A repeat that
  // clicked there would count a step at the goal and draw the goal's picture, "final .bmp".
  test('a held Enter ends the victory screen and clicks nothing after it', async () => {
    const finalArea = () => page.evaluate(() => Array.from(document.getElementById('frame')
        .getContext('2d').getImageData(250, 400, 101, 41).data).join());
    await page.focus('#screen');
    await page.keyboard.down('Enter');
    await waitForMainScreen(page);
    const before = await finalArea();
    for (let i = 0; i < 5; ++i) await page.keyboard.down('Enter');  // each a repeat
    await page.keyboard.up('Enter');
    await waitForInputWait(page);
    assert.equal(await finalArea(), before, 'a repeat of Enter clicked on the main screen');
  });

  test('Tab moves the focus from the screen, which shows when it has it', async () => {
    // The first of the page's buttons after the screen.
    await page.focus('#whole-pixels');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    const ring = await page.$eval('#screen', (canvas) => getComputedStyle(canvas).outlineStyle);
    assert.equal(ring, 'solid', 'a focus ring');
    assert.equal(await pressAndSeeIfLeftAlone(page, 'Tab'), true);
    assert.notEqual(await page.evaluate(() => document.activeElement.id), 'screen');
    const none = await page.$eval('#screen', (canvas) => getComputedStyle(canvas).outlineStyle);
    assert.equal(none, 'none', 'no ring without the focus');
    await waitForVictoryScreen(page);
  });
});
