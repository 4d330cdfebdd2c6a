// What the page's main thread spends on a whole new picture from the program, enlarged the sharp
// way to the screen's device pixels (page.js: showScreen, as for every frame of the victory
// screen's colour cycling): the median of TIMES pictures (20 by default) on windows of the most
// common sizes, in each engine. One round; bench/three_rounds.sh runs three.
//   node bench/page_sharp_scale.mjs [ENGINE...]   (after make web; engines: chromium firefox
//   webkit; chromium by default)
import {driverCanMake} from '../tests/web/engines.mjs';
import {loadGame} from '../tests/web/game_screen.mjs';
import {measureInEachEngine} from './page_engines.mjs';

const kTimes = Number(process.env.TIMES ?? 20);
const kWindows = [
  {width: 1920, height: 930, ratio: 1},
  {width: 1366, height: 650, ratio: 1},
  {width: 1280, height: 800, ratio: 1},
  {width: 1280, height: 800, ratio: 2},
];

// In the page: the median time of `times` runs of showScreen, and the screen's size.
function timeShowScreen(times) {
  const took = [];
  for (let i = 0; i < times; ++i) {
    const start = performance.now();
    showScreen();
    took.push(performance.now() - start);
  }
  took.sort((a, b) => a - b);
  const canvas = document.getElementById('screen');
  return {median: took[Math.floor(times / 2)], width: canvas.width, height: canvas.height};
}

async function sharpScaleTimes(engine, name, url) {
  for (const window of kWindows.filter((each) => driverCanMake(name, each))) {
    const page = await engine.newPage(window);
    await loadGame(page, url);
    const {median, width, height} = await page.evaluate(timeShowScreen, kTimes);
    await page.close();
    console.log(`${name} ${window.width}x${window.height} at ${window.ratio} ` +
                `(${width}x${height} device pixels): ${median.toFixed(2)} ms`);
  }
}

await measureInEachEngine(sharpScaleTimes);
