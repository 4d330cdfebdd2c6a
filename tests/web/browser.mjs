// The system's Chromium, headless, driven by Playwright, with the built page served locally.
import assert from 'node:assert/strict';
import {accessSync, constants} from 'node:fs';
import {delimiter, join, resolve} from 'node:path';
import {after, afterEach, before, beforeEach} from 'node:test';
import {fileURLToPath} from 'node:url';

import {chromium} from 'playwright-core';

import {serveSite} from './site_server.mjs';

export const kSiteDir = resolve(fileURLToPath(new URL('../../build/web/site', import.meta.url)));

export function findOnPath(name) {
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    const candidate = join(dir, name);
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {
      // not in this directory
    }
  }
  throw new Error(`${name} is not on PATH (make deps installs it)`);
}

// Quiet, offline Chromium: nothing of its own is fetched or updated.
export async function openBrowser() {
  return chromium.launch({
    executablePath: findOnPath('chromium'),
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}

export {serveSite};

// A page in a browser context of its own, by default without the page's service worker (which
// would answer requests a test's routes must see); script errors on it are kept in `errors`.
export async function openPage(browser, options = {}) {
  const context = await browser.newContext({serviceWorkers: 'block', ...options});
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  return {context, page, errors};
}

// For the tests of one file: the built site served and the browser open (`session.site`,
// `session.browser`) from before the first test until after the last.
export function browserSession() {
  const session = {};
  before(async () => {
    session.site = await serveSite(kSiteDir);
    session.browser = await openBrowser();
  });
  after(async () => {
    await session.browser?.close();
    await session.site?.close();
  });
  return session;
}

// Runs `body(page, context)` on a page of its own (openPage's `options`), which must show no
// script errors.
export async function withPage(session, options, body) {
  const {context, page, errors} = await openPage(session.browser, options);
  try {
    await body(page, context);
    assert.deepEqual(errors, [], 'no script errors on the page');
  } finally {
    await context.close();
  }
}

// A fresh page for each test (`state.page`, `state.context`), made ready by `prepare(page)`,
// whose answer is kept in `state.ready`; each test's page must show no script errors.
export function pagePerTest(session, options, prepare) {
  const state = {};
  beforeEach(async () => {
    Object.assign(state, await openPage(session.browser, options));
    state.ready = await prepare(state.page, session.site.url);
  });
  afterEach(async () => {
    await state.context.close();
    assert.deepEqual(state.errors, [], 'no script errors on the page');
  });
  return state;
}
