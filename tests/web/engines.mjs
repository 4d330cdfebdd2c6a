// The page in the three browser engines, each from Debian's packages: Chromium driven by
// Playwright, Firefox ESR by Puppeteer over WebDriver BiDi, and WebKitGTK (MiniBrowser) by its
// own WebDriver on an Xvfb screen of its own. Each engine's page offers the same few calls, as
// Playwright names them, so that one test runs on all three: goto, evaluate, waitForFunction,
// waitForSelector, waitForTimeout, textContent, locator(...).boundingBox, focus, mouse.move /
// click, keyboard.press (a character, Enter, Space or an arrow key), screenshot (PNG bytes of
// the viewport) and close; scriptErrors() lists the script errors the page has shown.
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {once} from 'node:events';
import {createServer} from 'node:net';
import {after, before, describe} from 'node:test';
import {setTimeout as sleep} from 'node:timers/promises';

import puppeteer from 'puppeteer-core';

import {findOnPath, kSiteDir, openBrowser, serveSite} from './browser.mjs';

export const kEngines = ['chromium', 'firefox', 'webkit'];

// What an engine's driver cannot do, by engine: `scriptErrors`, hear of script errors
// (WebKitGTK's driver has no events: its pages' scriptErrors() is always empty).
export const kCannot = {chromium: new Set(), firefox: new Set(),
                        webkit: new Set(['scriptErrors'])};
// MiniBrowser's window is never narrower than this, whatever its driver is asked for.
const kNarrowestWebKitWindow = 447;

// Whether the engine's driver can give a page the viewport `width` wide with `ratio` device
// pixels to a CSS pixel.
export function driverCanMake(engineName, {width, ratio = 1}) {
  return engineName !== 'webkit' || (width >= kNarrowestWebKitWindow && Number.isInteger(ratio));
}

const kMiniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const kPollMs = 25;
const kDefaultTimeoutMs = 30_000;
// How long MiniBrowser may take to start and answer its driver.
const kSessionStartMs = 60_000;
// How long one WebDriver command may take: a script may wait for a search.
const kCommandMs = 60_000;

// Polls `probe` until it answers something true, which it returns.
async function poll(probe, timeout, what) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const answer = await probe();
    if (answer) return answer;
    if (Date.now() > deadline) throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, kPollMs));
  }
}

// Under load WebKitGTK's driver now and then cannot read back what a script returned ("Could
// not parse script result"); to a wait for the page that is one more look to take.
function unreadAnswerAsNotYet(error) {
  if (error.message.includes('Could not parse script result')) return false;
  throw error;
}

async function launchChromium() {
  const browser = await openBrowser();
  return {
    async newPage({width, height, ratio = 1}) {
      const context = await browser.newContext({viewport: {width, height},
                                                deviceScaleFactor: ratio});
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(String(error)));
      page.scriptErrors = () => errors;
      page.setViewport = (newWidth, newHeight) =>
        page.setViewportSize({width: newWidth, height: newHeight});
      page.close = () => context.close();
      return page;
    },
    close: () => browser.close(),
  };
}

// Puppeteer's page behind Playwright's names where the two differ.
function playwrightStylePage(page, context) {
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  return {
    goto: (url) => page.goto(url),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    waitForFunction: (fn, arg, {timeout = kDefaultTimeoutMs} = {}) =>
      page.waitForFunction(fn, {timeout, polling: kPollMs}, arg),
    waitForSelector: (selector, {timeout = kDefaultTimeoutMs} = {}) =>
      page.waitForSelector(selector, {timeout}),
    waitForTimeout: (ms) => sleep(ms),
    textContent: (selector) => page.$eval(selector, (element) => element.textContent),
    locator: (selector) => ({boundingBox: async () => (await page.$(selector)).boundingBox()}),
    focus: (selector) => page.focus(selector),
    mouse: page.mouse,
    // Puppeteer names the space bar by its character.
    keyboard: {press: (key) => page.keyboard.press(key === 'Space' ? ' ' : key)},
    screenshot: async () => Buffer.from(await page.screenshot({type: 'png'})),
    scriptErrors: () => errors,
    setViewport: (width, height) => page.setViewport({width, height}),
    close: () => context.close(),
  };
}

async function launchFirefox() {
  const browser = await puppeteer.launch({
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: findOnPath('firefox-esr'),
    headless: true,
    // Nothing of its own fetched or updated.
    extraPrefsFirefox: {
      'app.update.enabled': false,
      'browser.safebrowsing.malware.enabled': false,
      'browser.safebrowsing.phishing.enabled': false,
      'network.captive-portal-service.enabled': false,
    },
  });
  return {
    async newPage({width, height, ratio = 1}) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({width, height, deviceScaleFactor: ratio});
      return playwrightStylePage(page, context);
    },
    close: () => browser.close(),
  };
}

async function freePort() {
  const server = createServer();
  server.listen(0, '127.0.0.1');
  await once(server, 'listening');
  const {port} = server.address();
  server.close();
  await once(server, 'close');
  return port;
}

// An X server of its own for MiniBrowser, room for a window of 1920x1200 CSS pixels at `ratio`
// device pixels each: the display number Xvfb chose. -noreset: by default the server resets
// itself whenever its last client leaves, and a browser connecting meanwhile finds no server.
async function startXvfb(ratio) {
  const size = `${1920 * ratio}x${1200 * ratio}x24`;
  const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', size, '-nolisten', 'tcp',
                              '-noreset'],
                     {stdio: ['ignore', 'pipe', 'ignore']});
  let text = '';
  for await (const chunk of xvfb.stdout) {
    text += chunk;
    if (text.includes('\n')) break;
  }
  const display = text.trim();
  if (!/^\d+$/.test(display)) throw new Error('Xvfb did not start');
  return {display: `:${display}`, stop: () => xvfb.kill()};
}

// WebDriver's key values for the keys the tests press.
const kWebDriverKeys = {ArrowUp: '\uE013', ArrowDown: '\uE015', ArrowLeft: '\uE012',
                        ArrowRight: '\uE014', Enter: '\uE007', Space: '\uE00D'};

// One MiniBrowser window driven over WebDriver's HTTP protocol. The window is sized so that
// its viewport is the one asked for. WebKitGTK's driver has no touch input of its own: a touch
// action reaches the page as mouse events, so the touch tests stay with Chromium.
class WebDriverPage {
  constructor(base, session) {
    this.base = base;
    this.session = session;
    this.mouse = {
      move: (x, y) => this.pointer([{type: 'pointerMove', x: Math.round(x), y: Math.round(y),
                                     origin: 'viewport', duration: 0}]),
      click: (x, y) => this.pointer([
        {type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport',
         duration: 0},
        {type: 'pointerDown', button: 0}, {type: 'pointerUp', button: 0}]),
    };
    this.keyboard = {
      press: (key) => {
        const value = kWebDriverKeys[key] ?? key;
        return this.actions([{type: 'key', id: 'keyboard',
                              actions: [{type: 'keyDown', value}, {type: 'keyUp', value}]}]);
      },
    };
  }

  async command(method, path, body) {
    const response = await fetch(`${this.base}/session/${this.session}${path}`, {
      method,
      headers: {'content-type': 'application/json'},
      body: body === undefined ? undefined : JSON.stringify(body),
      signal: AbortSignal.timeout(kCommandMs),
    });
    const answer = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${path}: ${JSON.stringify(answer.value)}`);
    return answer.value;
  }

  actions(sources) {
    return this.command('POST', '/actions', {actions: sources});
  }

  pointer(actions) {
    return this.actions([{type: 'pointer', id: 'mouse', parameters: {pointerType: 'mouse'},
                          actions}]);
  }

  // The window's viewport as the page sees it once it has kept one size for a moment: a new
  // size reaches the page a little after the driver answers.
  async settledViewport() {
    const size = () => this.evaluate(() => [innerWidth, innerHeight]);
    let before = await size();
    return poll(async () => {
      await sleep(100);
      const now = await size();
      const settled = now[0] === before[0] && now[1] === before[1];
      before = now;
      return settled && now;
    }, kDefaultTimeoutMs, 'the window to keep one size');
  }

  // The window sized so that its viewport is `width` by `height`: the window's frame and bars
  // take what they take, which the page's own size shows.
  async setViewport(width, height) {
    let rect = {width, height};
    for (let attempt = 0; attempt < 5; ++attempt) {
      await this.command('POST', '/window/rect', rect);
      const inner = await this.settledViewport();
      if (inner[0] === width && inner[1] === height) return;
      const outer = await this.command('GET', '/window/rect');
      rect = {width: outer.width + width - inner[0], height: outer.height + height - inner[1]};
    }
    throw new Error(`MiniBrowser gives no viewport of ${width}x${height}`);
  }

  goto(url) {
    return this.command('POST', '/url', {url});
  }

  // The function runs in the page with `arg`; a promise it returns is waited for.
  evaluate(fn, arg) {
    return this.command('POST', '/execute/sync',
                        {script: `return (${fn})(arguments[0]);`, args: [arg ?? null]});
  }

  waitForFunction(fn, arg, {timeout = kDefaultTimeoutMs} = {}) {
    return poll(() => this.evaluate(fn, arg).catch(unreadAnswerAsNotYet), timeout,
                String(fn).slice(0, 80));
  }

  waitForSelector(selector, {timeout = kDefaultTimeoutMs} = {}) {
    return poll(() => this.evaluate((wanted) => document.querySelector(wanted) !== null,
                                    selector).catch(unreadAnswerAsNotYet), timeout, selector);
  }

  waitForTimeout(ms) {
    return sleep(ms);
  }

  textContent(selector) {
    return this.evaluate((wanted) => document.querySelector(wanted).textContent, selector);
  }

  scriptErrors() {
    return [];
  }

  locator(selector) {
    return {
      boundingBox: () => this.evaluate((wanted) => {
        const box = document.querySelector(wanted).getBoundingClientRect();
        return {x: box.x, y: box.y, width: box.width, height: box.height};
      }, selector),
    };
  }

  focus(selector) {
    return this.evaluate((wanted) => document.querySelector(wanted).focus(), selector);
  }

  async screenshot() {
    return Buffer.from(await this.command('GET', '/screenshot'), 'base64');
  }

  close() {
    return this.command('DELETE', '');
  }
}

// WebKitWebDriver on an Xvfb screen of its own, starting MiniBrowsers with `ratio` device
// pixels to a CSS pixel (GTK's GDK_SCALE: whole numbers only).
async function startWebKitDriver(ratio) {
  const screen = await startXvfb(ratio);
  const port = await freePort();
  const driver = spawn(findOnPath('WebKitWebDriver'), [`--port=${port}`, '--host=127.0.0.1'],
                       {stdio: 'ignore',
                        env: {...process.env, DISPLAY: screen.display, GDK_SCALE: String(ratio)}});
  const base = `http://127.0.0.1:${port}`;
  await poll(() => fetch(`${base}/status`).then((r) => r.ok, () => false), 10_000,
             'WebKitWebDriver');
  const newSession = async () => {
    const response = await fetch(`${base}/session`, {
      method: 'POST',
      headers: {'content-type': 'application/json'},
      body: JSON.stringify({capabilities: {alwaysMatch: {
        'webkitgtk:browserOptions': {binary: kMiniBrowser, args: ['--automation']},
      }}}),
      signal: AbortSignal.timeout(kSessionStartMs),
    });
    const answer = await response.json();
    if (!response.ok) throw new Error(`no WebKit session: ${JSON.stringify(answer.value)}`);
    return answer.value.sessionId;
  };
  return {
    base,
    // Now and then, on a crowded machine, the driver never hears from the MiniBrowser it
    // started: a second one is started once instead.
    newSession: () => newSession().catch(newSession),
    async close() {
      driver.kill();
      await once(driver, 'exit');
      screen.stop();
    },
  };
}

// One driver for each device pixel ratio asked for, started when first needed.
async function launchWebKit() {
  const drivers = new Map();
  return {
    async newPage({width, height, ratio = 1}) {
      if (!Number.isInteger(ratio)) throw new Error(`WebKitGTK scales by whole numbers: ${ratio}`);
      if (!drivers.has(ratio)) drivers.set(ratio, startWebKitDriver(ratio));
      const driver = await drivers.get(ratio);
      const page = new WebDriverPage(driver.base, await driver.newSession());
      try {
        await page.setViewport(width, height);
      } catch (error) {
        await page.close().catch(() => {});
        throw error;
      }
      return page;
    },
    async close() {
      for (const driver of drivers.values()) await (await driver).close();
    },
  };
}

export function launchEngine(name) {
  return {chromium: launchChromium, firefox: launchFirefox, webkit: launchWebKit}[name]();
}

// For the tests of one file in one engine: the built site served and the engine started
// (`session.site`, `session.engine`) from before the first test until after the last.
export function engineSession(name) {
  const session = {name};
  before(async () => {
    session.site = await serveSite(kSiteDir);
    session.engine = await launchEngine(name);
  });
  after(async () => {
    await session.engine?.close();
    await session.site?.close();
  });
  return session;
}

// Runs `body(page)` on a page of its own, `viewport` big (width, height and ratio, the device
// pixel ratio), which must show no script errors.
export async function withEnginePage(session, viewport, body) {
  try {
    await onNewPage(session, viewport, body);
  } catch (error) {
    if (!browserWentAway(error)) throw error;
    // Now and then WebKitGTK's MiniBrowser is gone a second or two after it loaded the page, on
    // an idle machine too (why is not known); its driver then answers "session deleted because of
    // page crash or hang". The test runs once more in a new one; a second loss fails it.
    console.error(`${session.name}: the browser went away (${error.message}); once more`);
    await onNewPage(session, viewport, body);
  }
}

// The driver's answer once its browser has gone: the first command after says "session deleted
// because of page crash or hang", every later one only that there is no such session.
function browserWentAway(error) {
  return error.message.includes('invalid session id');
}

async function onNewPage(session, viewport, body) {
  const page = await session.engine.newPage(viewport);
  try {
    await body(page);
    assert.deepEqual(page.scriptErrors(), [], 'no script errors on the page');
  } finally {
    // A browser gone has no page left to close.
    await page.close().catch((error) => {
      if (!browserWentAway(error)) throw error;
    });
  }
}

// The suite `title` in each of the three engines, side by side: `body(engineName)` declares one
// engine's tests, which run one after another (a suite's concurrency is its suites' too unless
// they have one of their own), as a describe's body does.
export function inEachEngine(title, body) {
  describe(title, {concurrency: kEngines.length}, () => {
    for (const name of kEngines) {
      describe(`${title} in ${name}`, {concurrency: 1}, () => body(name));
    }
  });
}
