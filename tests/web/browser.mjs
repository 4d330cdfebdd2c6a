// The system's Chromium, headless, driven by Playwright, with the built page served locally.
import {accessSync, constants} from 'node:fs';
import {delimiter, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

import {chromium} from 'playwright-core';

import {serveSite} from './site_server.mjs';

export const kSiteDir = resolve(fileURLToPath(new URL('../../build/web/site', import.meta.url)));

function findOnPath(name) {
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
