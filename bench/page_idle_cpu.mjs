// What the page costs while the game sits idle on its main screen, in headless Chromium: the CPU
// time of every browser process (the browser, its renderer with the page and the game's worker,
// its helpers) over MEASURE_SECONDS (10 by default) of wall time, in percent of one core, and
// their threads' context switches a second; first the same for an empty page, the browser's own
// cost, and last for the game with no gamepad listener. One round; bench/three_rounds.sh runs
// three.
//   node bench/page_idle_cpu.mjs   (after make web; SITE_DIR: another build of the site)
import {readdirSync, readFileSync} from 'node:fs';
import {setTimeout as sleep} from 'node:timers/promises';

import {kSiteDir, openBrowser, openPage, serveSite} from '../tests/web/browser.mjs';
import {loadGame} from '../tests/web/game_screen.mjs';

const kMeasureMs = Number(process.env.MEASURE_SECONDS ?? 10) * 1000;
// Time for the page to settle after it first waits for input (its start, the first pictures).
const kSettleMs = 2000;
const kTicksPerSecond = 100;  // Linux's USER_HZ

function statFields(pid) {
  const text = readFileSync(`/proc/${pid}/stat`, 'utf8');
  // The fields after the command name, which may itself hold blanks and parentheses.
  return text.slice(text.lastIndexOf(')') + 2).split(' ');
}

// The processes started by this one, and theirs, down the whole tree.
function descendants(root) {
  const parents = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      parents.set(Number(name), Number(statFields(name)[1]));
    } catch {
      // it ended meanwhile
    }
  }
  const found = [];
  const look = [root];
  while (look.length > 0) {
    const parent = look.pop();
    for (const [pid, ppid] of parents) {
      if (ppid === parent) {
        found.push(pid);
        look.push(pid);
      }
    }
  }
  return found;
}

// CPU ticks (user and system) and context switches of all threads of the processes so far.
function usage(pids) {
  let ticks = 0;
  let switches = 0;
  for (const pid of pids) {
    try {
      const fields = statFields(pid);
      ticks += Number(fields[11]) + Number(fields[12]);
      for (const task of readdirSync(`/proc/${pid}/task`)) {
        const status = readFileSync(`/proc/${pid}/task/${task}/status`, 'utf8');
        for (const match of status.matchAll(/^(?:non)?voluntary_ctxt_switches:\s+(\d+)/gm)) {
          switches += Number(match[1]);
        }
      }
    } catch {
      // it ended meanwhile
    }
  }
  return {ticks, switches};
}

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
  await measure('the game idle on its main screen', page);
  await page.close();
  // Chromium polls the gamepads on a thread of its own while a page listens for them: the game
  // again with the page's gamepad listener kept from being added, which shows that thread's part.
  const {page: padless} = await openPage(browser, {viewport: {width: 1280, height: 720}});
  await padless.addInitScript(() => {
    const add = window.addEventListener;
    window.addEventListener = function addUnlessGamepad(type, ...rest) {
      if (type !== 'gamepadconnected') add.call(this, type, ...rest);
    };
  });
  await loadGame(padless, site.url);
  await measure('the game idle on its main screen, not listening for gamepads', padless);
} finally {
  await browser.close();
  await site.close();
}
