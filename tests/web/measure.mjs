// Figures of the built page, for the record: its files' sizes, the time from loading the page to
// the main screen waiting for input in headless Chromium, the tab's CPU while the game idles,
// and how long a search and one step of its solution (a move and a 100 ms wait) take, from the
// click until the game waits for input again.
//   node tests/web/measure.mjs   (after make web)
import {readdir, stat} from 'node:fs/promises';
import {join} from 'node:path';

import {kSiteDir, openBrowser, serveSite} from './browser.mjs';
import {kScramble, kSolve, kStep, Screen, waitForInputWait} from './game_screen.mjs';

const kLoads = 5;
const kIdleSeconds = 10;
const kSearches = 5;

async function fileSizes() {
  const sizes = {};
  for (const name of (await readdir(kSiteDir)).sort()) {
    sizes[name] = (await stat(join(kSiteDir, name))).size;
  }
  return sizes;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// Milliseconds from the start of navigation until the program first waits for input.
async function loadTime(browser, url) {
  const page = await browser.newPage();
  await page.goto(url);
  await waitForInputWait(page, 60_000);
  const ms = await page.evaluate(() => performance.now());
  await page.close();
  return ms;
}

// The share of one core the tab's main thread is busy while the game waits for input.
async function idleLoad(browser, url) {
  const page = await browser.newPage();
  const devtools = await page.context().newCDPSession(page);
  await devtools.send('Performance.enable');
  await page.goto(url);
  await waitForInputWait(page, 60_000);
  const busy = async () => (await devtools.send('Performance.getMetrics')).metrics
      .find((metric) => metric.name === 'TaskDuration').value;
  const start = await busy();
  const startedAt = performance.now();
  await new Promise((resolve) => setTimeout(resolve, kIdleSeconds * 1000));
  const seconds = (performance.now() - startedAt) / 1000;
  const share = (await busy() - start) / seconds;
  await page.close();
  return share;
}

// Milliseconds from pressing the button at `point` until the program next waits for input, as
// the page's own clock sees it.
async function pressUntilWaiting(screen, point) {
  const {page} = screen;
  await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const times = {};
    window.pressTimes = times;
    canvas.addEventListener('pointerdown', () => {
      times.pressed = performance.now();
    }, {capture: true, once: true});
    new MutationObserver((changes, observer) => {
      if (times.pressed !== undefined && canvas.dataset.waiting === 'yes') {
        times.waiting = performance.now();
        observer.disconnect();
      }
    }).observe(canvas, {attributes: true, attributeFilter: ['data-waiting']});
  });
  await page.mouse.click(...screen.at(point));
  await page.waitForFunction(() => window.pressTimes.waiting !== undefined, null,
                             {timeout: 300_000});
  return page.evaluate(() => window.pressTimes.waiting - window.pressTimes.pressed);
}

// Milliseconds of a search after a fresh scramble, and of one step of its solution.
async function searchAndStep(browser, url) {
  const page = await browser.newPage();
  await page.goto(url);
  await waitForInputWait(page, 60_000);
  const screen = await Screen.of(page);
  await pressUntilWaiting(screen, kScramble);
  const search = await pressUntilWaiting(screen, kSolve);
  const board = (await page.textContent('#console')).trim().replace(/\s+/g, ' ');
  const step = await pressUntilWaiting(screen, kStep);
  await page.close();
  return {search, step, board};
}

const site = await serveSite(kSiteDir);
const browser = await openBrowser();
try {
  console.log('files (bytes):', await fileSizes());
  const loads = [];
  for (let i = 0; i < kLoads; ++i) loads.push(await loadTime(browser, site.url));
  console.log(`page load to main screen: median ${median(loads).toFixed(0)} ms of`,
              loads.map((ms) => Math.round(ms)));
  console.log(`idle main thread: ${(100 * await idleLoad(browser, site.url)).toFixed(2)} % ` +
              `of a core over ${kIdleSeconds} s`);
  for (let i = 0; i < kSearches; ++i) {
    const {search, step, board} = await searchAndStep(browser, site.url);
    console.log(`search from ${board}: ${search.toFixed(0)} ms; one step: ${step.toFixed(0)} ms`);
  }
} finally {
  await browser.close();
  await site.close();
}
