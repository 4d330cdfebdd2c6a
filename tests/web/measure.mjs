// Figures of the built page, for the record: its files' sizes, the bytes a first and a repeat
// visit transfer from a server set up for the site, the time from loading the page to the main
// screen waiting for input in headless Chromium, the CPU the browser uses while the game idles,
// and, for a 31-move search, how long it takes from the click until the game waits for input
// again, the longest task on the page's main thread meanwhile and the longest gap between
// animation frames; and how long one step of its solution (a move and a 100 ms wait) takes.
//   node tests/web/measure.mjs [SITE_DIR]
// (after make web; SITE_DIR, build/web/site by default, may be an older build to compare.)
import {readdir, readFile, stat} from 'node:fs/promises';
import {join, resolve} from 'node:path';

import {kSiteDir, openBrowser, openPage, serveSite} from './browser.mjs';
import {cellCentre, kPlayBoardLeft, kSolve, kStep, pressesToReach, Screen, waitForInputWait,
  waitForMainScreen} from './game_screen.mjs';

const kLoads = 5;
const kIdleSeconds = 10;
const kSearches = 3;
const kFarBoard = [8, 6, 7, 2, 5, 4, 3, 0, 1];
const kClockTicksPerSecond = 100;

const siteDir = resolve(process.argv[2] ?? kSiteDir);

async function fileSizes() {
  const sizes = {};
  for (const name of (await readdir(siteDir)).sort()) {
    sizes[name] = (await stat(join(siteDir, name))).size;
  }
  return sizes;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function untilQuiet(page) {
  await page.waitForLoadState('networkidle');
  await page.waitForTimeout(1000);
}

// Bytes the server sent for a first visit (with the service worker filling its cache) and for
// a repeat visit in the same browser profile.
async function visitBytes(browser, site) {
  const {context, page} = await openPage(browser, {serviceWorkers: 'allow'});
  site.counts.bytes = 0;
  site.counts.requests = 0;
  await page.goto(site.url);
  await waitForMainScreen(page);
  // A build with a service worker: until it has filled its cache.
  await page.evaluate(() => document.querySelector('link[rel="manifest"]') &&
      navigator.serviceWorker.ready);
  await untilQuiet(page);
  const first = {...site.counts};
  site.counts.bytes = 0;
  site.counts.requests = 0;
  await page.reload();
  await waitForMainScreen(page);
  await untilQuiet(page);
  const repeat = {...site.counts};
  await context.close();
  return {first, repeat};
}

// Milliseconds from the start of navigation until the program first waits for input.
async function loadTime(browser, url) {
  const {context, page} = await openPage(browser);
  await page.goto(url);
  await waitForInputWait(page, 60_000);
  const ms = await page.evaluate(() => performance.now());
  await context.close();
  return ms;
}

// CPU seconds used so far by every process below this one: the browser and its helpers.
async function browserCpuSeconds() {
  const parents = new Map();
  const ticks = new Map();
  for (const name of await readdir('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const line = await readFile(`/proc/${name}/stat`, 'utf8');
      const fields = line.slice(line.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(name), Number(fields[1]));
      ticks.set(Number(name), Number(fields[11]) + Number(fields[12]));
    } catch {
      // the process ended meanwhile
    }
  }
  let total = 0;
  for (const [pid, used] of ticks) {
    if (pid === process.pid) continue;
    for (let at = pid; at > 1; at = parents.get(at) ?? 0) {
      if (at === process.pid) {
        total += used;
        break;
      }
    }
  }
  return total / kClockTicksPerSecond;
}

// The share of one core the browser uses, and the page's main thread is busy, while the game
// waits for input.
async function idleLoad(browser, url) {
  const {context, page} = await openPage(browser);
  const devtools = await context.newCDPSession(page);
  await devtools.send('Performance.enable');
  await page.goto(url);
  await waitForInputWait(page, 60_000);
  await page.waitForTimeout(1000);
  const busy = async () => (await devtools.send('Performance.getMetrics')).metrics
      .find((metric) => metric.name === 'TaskDuration').value;
  const startBusy = await busy();
  const startCpu = await browserCpuSeconds();
  const startedAt = performance.now();
  await page.waitForTimeout(kIdleSeconds * 1000);
  const seconds = (performance.now() - startedAt) / 1000;
  const mainThread = (await busy() - startBusy) / seconds;
  const processes = (await browserCpuSeconds() - startCpu) / seconds;
  await context.close();
  return {mainThread, processes};
}

// Milliseconds from pressing the button at `point` until the program next waits for input, as
// the page's own clock sees it, with the longest main-thread task (of those over 50 ms, which
// the browser reports) and the longest gap between animation frames meanwhile.
async function pressUntilWaiting(screen, point) {
  const {page} = screen;
  await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const times = {longestTask: 0, longestGap: 0};
    window.pressTimes = times;
    new PerformanceObserver((list) => {
      for (const task of list.getEntries()) {
        if (task.startTime >= times.pressed) {
          times.longestTask = Math.max(times.longestTask, task.duration);
        }
      }
    }).observe({type: 'longtask'});
    let last = null;
    const frame = (now) => {
      if (times.waiting !== undefined) return;
      if (last !== null) times.longestGap = Math.max(times.longestGap, now - last);
      last = now;
      requestAnimationFrame(frame);
    };
    canvas.addEventListener('pointerdown', () => {
      times.pressed = performance.now();
      requestAnimationFrame(frame);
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
  await page.waitForTimeout(200);
  return page.evaluate(() => {
    const times = window.pressTimes;
    return {ms: times.waiting - times.pressed, longestTask: times.longestTask,
            longestGap: times.longestGap};
  });
}

// A search of 31 moves, and one step of its solution.
async function farSearchAndStep(browser, url) {
  const {context, page} = await openPage(browser, {viewport: {width: 1920, height: 1080}});
  await page.goto(url);
  await waitForMainScreen(page);
  const screen = await Screen.of(page);
  for (const cell of pressesToReach(kFarBoard)) {
    await screen.click(cellCentre(kPlayBoardLeft, cell));
  }
  const search = await pressUntilWaiting(screen, kSolve);
  const step = await pressUntilWaiting(screen, kStep);
  await context.close();
  return {search, step};
}

const site = await serveSite(siteDir, {asDeployed: true});
const browser = await openBrowser();
try {
  console.log(`site ${siteDir}`);
  console.log('files (bytes):', await fileSizes());
  const bytes = await visitBytes(browser, site);
  for (const [visit, {bytes: sent, requests}] of Object.entries(bytes)) {
    console.log(`${visit} visit: ${sent} bytes in ${requests} requests`);
  }
  const loads = [];
  for (let i = 0; i < kLoads; ++i) loads.push(await loadTime(browser, site.url));
  console.log(`page load to main screen: median ${median(loads).toFixed(0)} ms of`,
              loads.map((ms) => Math.round(ms)));
  const idle = await idleLoad(browser, site.url);
  console.log(`idle over ${kIdleSeconds} s: main thread ${(100 * idle.mainThread).toFixed(2)} %` +
              ` of a core, all browser processes ${(100 * idle.processes).toFixed(2)} %`);
  for (let i = 0; i < kSearches; ++i) {
    const {search, step} = await farSearchAndStep(browser, site.url);
    console.log(`31-move search: ${search.ms.toFixed(0)} ms, longest main-thread task ` +
                `${search.longestTask ? `${search.longestTask.toFixed(0)} ms` : 'under 50 ms'}` +
                `, longest frame gap ${search.longestGap.toFixed(0)} ms; ` +
                `one step: ${step.ms.toFixed(0)} ms`);
  }
} finally {
  await browser.close();
  await site.close();
}
