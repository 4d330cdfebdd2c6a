// What the page costs while the game sits idle on its main screen, in headless Chromium: the CPU
// time of every browser process (the browser, its renderer with the page and the game's worker,
// its helpers) over MEASURE_SECONDS (10 by default) of wall time, in percent of one core, and
// their threads' context switches a second: first for an empty page, the browser's own cost,
// then for the game just started, and again once nobody has been at the page for a minute. One
// round; bench/three_rounds.sh runs three.
//   node bench/page_idle_cpu.mjs   (after make web; SITE_DIR: another build of the site)
import {setTimeout as sleep} from 'node:timers/promises';

import {kSiteDir, openBrowser, openPage, serveSite} from '../tests/web/browser.mjs';
import {loadGame} from '../tests/web/game_screen.mjs';
import {descendants, usage} from '../tests/web/processes.mjs';

const kMeasureMs = Number(process.env.MEASURE_SECONDS ?? 10) * 1000;
// Time for the page to settle after it first waits for input (its start, the first pictures).
const kSettleMs = 2000;
const kTicksPerSecond = 100;  // Linux's USER_HZ
const kPadListenMs = 60_000;  // page.js

// The browser's own cost, with an empty page, and then the game's, each over the same time.
async function measure(what, page) {
  await sleep(kSettleMs);
  const pids = descendants(process.pid);
  const before = usage(pids);
  const start = performance.now();
  await sleep(kMeasureMs);
  const seconds = (performance.now() - start) / 1000;
  const after = usage(pids);
  const percent = (100 * (after.ticks - before.ticks)) / kTicksPerSecond / seconds;
  const wakeups = (after.switches - before.switches) / seconds;
  console.log(`chromium, ${what}, all ${pids.length} browser processes: ` +
              `${percent.toFixed(2)} % of a core, ${wakeups.toFixed(0)} switches a second`);
}

const site = await serveSite(process.env.SITE_DIR ?? kSiteDir);
const browser = await openBrowser();
try {
  const {page} = await openPage(browser, {viewport: {width: 1280, height: 720}});
  await page.goto('about:blank');
  await measure('an empty page', page);
  await loadGame(page, site.url);
  await measure('the game idle on its main screen, listening for gamepads', page);
  // The page listens for gamepads for a minute after the last sign of a player (page.js:
  // kPadListenMs), and Chromium polls them on a thread of its own meanwhile.
  await sleep(kPadListenMs);
  await measure('the game idle on its main screen a minute on', page);
} finally {
  await browser.close();
  await site.close();
}
