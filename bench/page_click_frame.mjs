// How soon the page shows a click while the game sits idle, its worker asleep: from the press
// (the pointer event's own time) to the animation frame that first shows the picture the
// program drew for it, over CLICKS clicks (10 by default) that slide tile 5 down into the blank
// and back up, each once the game waits for input again (tile 8 slid aside first, so that no
// click reaches the goal). For each engine the median and the longest of those times, and the
// engine's frame period. One round; bench/three_rounds.sh runs three.
//   node bench/page_click_frame.mjs [ENGINE...]   (after make web; engines: chromium firefox
//   webkit; chromium by default)
import {setTimeout as sleep} from 'node:timers/promises';

import {cellCentre, kPlayBoardLeft, loadGame, waitForInputWait} from
  '../tests/web/game_screen.mjs';
import {measureInEachEngine} from './page_engines.mjs';

const kClicks = Number(process.env.CLICKS ?? 10);
// Long enough after the wait for input began for the worker to sleep until input.
const kAsleepMs = 300;

// In the page: for the next press on the screen, its time, and the time of the animation frame
// after the first picture the page is sent from then on.
function watchNextClick() {
  const canvas = document.getElementById('screen');
  const frame = document.getElementById('frame').getContext('2d');
  const record = {pressed: null, shown: null};
  window.clickRecord = record;
  if (!window.showPicture) {
    window.showPicture = frame.putImageData.bind(frame);
    frame.putImageData = (...picture) => {
      window.showPicture(...picture);
      const current = window.clickRecord;
      if (current.pressed !== null && current.shown === null) {
        current.shown = 0;
        requestAnimationFrame((now) => {
          current.shown = now;
        });
      }
    };
  }
  canvas.addEventListener('pointerdown', (event) => {
    record.pressed = event.timeStamp;
  }, {capture: true, once: true});
}

// In the page: the time between animation frames, over ten. Measured apart from the clicks: a
// page that asks for frames is no longer idle, and Chromium then answers input a frame later.
function framePeriod() {
  return new Promise((resolve) => {
    const times = [];
    const next = (now) => {
      times.push(now);
      if (times.length < 11) requestAnimationFrame(next);
      else resolve((times.at(-1) - times[0]) / 10);
    };
    requestAnimationFrame(next);
  });
}

function median(values) {
  return [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
}

async function clickToFrame(engine, name, url) {
  const page = await engine.newPage({width: 1280, height: 720});
  const screen = await loadGame(page, url);
  await screen.click(cellCentre(kPlayBoardLeft, 8));
  const period = await page.evaluate(framePeriod);
  const delays = [];
  for (let click = 0; click < kClicks; ++click) {
    await sleep(kAsleepMs);
    await page.evaluate(watchNextClick);
    const cell = click % 2 === 0 ? 5 : 8;
    await page.mouse.click(...screen.at(cellCentre(kPlayBoardLeft, cell)));
    await waitForInputWait(page);
    await page.waitForFunction(() => window.clickRecord.shown > 0);
    const {pressed, shown} = await page.evaluate(() => window.clickRecord);
    delays.push(shown - pressed);
  }
  await page.close();
  console.log(`${name}: press to the frame that shows it: median ` +
              `${median(delays).toFixed(1)} ms, longest ${Math.max(...delays).toFixed(1)} ms; ` +
              `frame period ${period.toFixed(1)} ms`);
}

await measureInEachEngine(clickToFrame);
