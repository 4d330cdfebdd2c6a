// The longest gap between the page's animation frames right after Solve, in each engine: the
// program draws its searching picture, prints the board it starts from and searches 31 moves in
// its worker, and the page must go on drawing meanwhile. For ROUNDS rounds (3 by default) of
// each engine, the longest gap in the first 100 ms after the press and over the whole search;
// then the median and range of each. WITHOUT_CONSOLE=1: the same with the page showing nothing
// of what the program prints, which shows the console's part in those gaps.
//   node bench/page_frame_gaps.mjs [ENGINE...]   (after make web; engines: chromium firefox
//   webkit; SITE_DIR: another build of the site)
import {loadavg} from 'node:os';

import {kSiteDir, serveSite} from '../tests/web/browser.mjs';
import {kEngines, launchEngine} from '../tests/web/engines.mjs';
import {cellCentre, kPlayBoardLeft, kSolve, loadGame, pressesToReach, waitForInputWait} from
  '../tests/web/game_screen.mjs';

const kRounds = Number(process.env.ROUNDS ?? 3);
const kFarBoard = [8, 6, 7, 2, 5, 4, 3, 0, 1];
const kFirstMs = 100;
const kSearchTimeoutMs = 300_000;
const kWithoutConsole = process.env.WITHOUT_CONSOLE === '1';

// In the page: from the press on the screen, every animation frame's time, until the program
// waits for input again.
function recordFrames() {
  const canvas = document.getElementById('screen');
  const record = {frames: [], pressed: null, done: false};
  window.frameRecord = record;
  const frame = (now) => {
    if (record.done) return;
    record.frames.push(now);
    requestAnimationFrame(frame);
  };
  canvas.addEventListener('pointerdown', () => {
    record.pressed = performance.now();
    requestAnimationFrame(frame);
  }, {capture: true, once: true});
}

function longestGap(times) {
  let longest = 0;
  for (let i = 1; i < times.length; ++i) longest = Math.max(longest, times[i] - times[i - 1]);
  return longest;
}

async function oneRound(engine, url) {
  const page = await engine.newPage({width: 1280, height: 720});
  try {
    const screen = await loadGame(page, url);
    for (const cell of pressesToReach(kFarBoard)) {
      await screen.click(cellCentre(kPlayBoardLeft, cell));
    }
    await page.evaluate(recordFrames);
    if (kWithoutConsole) {
      await page.evaluate(() => {
        window.appendConsole = () => {};
      });
    }
    await page.mouse.click(...screen.at(kSolve));
    await waitForInputWait(page, kSearchTimeoutMs);
    const {frames, pressed} = await page.evaluate(() => {
      window.frameRecord.done = true;
      return window.frameRecord;
    });
    if (kWithoutConsole && !await page.evaluate(() => document.getElementById('console').hidden)) {
      throw new Error('the console showed what the program printed');
    }
    // The gap the press falls in counts from the press.
    const times = [pressed, ...frames];
    return {
      first: longestGap(times.filter((time) => time <= pressed + kFirstMs)
          .concat(frames.find((time) => time > pressed + kFirstMs) ?? [])),
      search: longestGap(times),
    };
  } finally {
    await page.close();
  }
}

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  return `median ${median.toFixed(0)} ms, range ${sorted[0].toFixed(0)}` +
         `..${sorted.at(-1).toFixed(0)} ms`;
}

const engines = process.argv.length > 2 ? process.argv.slice(2) : kEngines;
const site = await serveSite(process.env.SITE_DIR ?? kSiteDir);
try {
  for (const name of engines) {
    const engine = await launchEngine(name);
    try {
      const rounds = [];
      for (let round = 0; round < kRounds; ++round) rounds.push(await oneRound(engine, site.url));
      const load = loadavg().map((value) => value.toFixed(1));
      const what = kWithoutConsole ? `${name} without the console` : name;
      console.log(`${what}: longest frame gap in the first ${kFirstMs} ms after Solve ` +
                  `${summary(rounds.map((r) => r.first))}; over the whole search ` +
                  `${summary(rounds.map((r) => r.search))} (load average ${load.join(' ')})`);
    } finally {
      await engine.close();
    }
  }
} finally {
  await site.close();
}
