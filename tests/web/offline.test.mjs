// After one visit the page opens and plays with the network gone: its service worker keeps
// every file of the site. The page also names its manifest and icons, so it can be installed.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {kSiteDir, openBrowser, openPage, serveSite} from './browser.mjs';
import {checkTileSlides, loadGame} from './game_screen.mjs';

describe('the page offline', () => {
  let site;
  let browser;

  before(async () => {
    site = await serveSite(kSiteDir);
    browser = await openBrowser();
  });

  after(async () => {
    await browser?.close();
    await site?.close();
  });

  test('after one visit it reloads and plays with the network gone', async () => {
    const {context, page, errors} = await openPage(browser, {
      viewport: {width: 1280, height: 720},
      serviceWorkers: 'allow',
    });
    try {
      await loadGame(page, site.url);
      // Until the service worker has kept the files and answers for the page.
      await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller) {
          await new Promise((resolve) => navigator.serviceWorker.addEventListener(
              'controllerchange', resolve, {once: true}));
        }
      });
      await context.setOffline(true);
      await assert.rejects(page.evaluate(() => fetch('/offline-probe')), 'the network is gone');

      const screen = await loadGame(page, site.url);
      await checkTileSlides(page, (point) => screen.click(point));
      assert.deepEqual(errors, [], 'no script errors on the page');
    } finally {
      await context.close();
    }
  });

  test('the manifest names the game and its icons, which the site holds', async () => {
    const {context, page, errors} = await openPage(browser);
    try {
      await page.goto(site.url);
      const href = await page.getAttribute('link[rel="manifest"]', 'href');
      const manifestUrl = new URL(href, site.url);
      const manifest = await (await page.request.get(manifestUrl.href)).json();
      assert.equal(manifest.name, 'eightpuzzle');
      assert.equal(manifest.display, 'standalone');
      const sizes = manifest.icons.map((icon) => icon.sizes);
      assert.ok(sizes.includes('192x192') && sizes.includes('512x512'), sizes.join(' '));
      for (const icon of manifest.icons) {
        const response = await page.request.get(new URL(icon.src, manifestUrl).href);
        assert.equal(response.status(), 200, icon.src);
        const png = await response.body();
        // A PNG of the size the manifest gives: the width and height in its header.
        assert.equal(png.subarray(1, 4).toString(), 'PNG');
        assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes);
      }
      assert.deepEqual(errors, [], 'no script errors on the page');
    } finally {
      await context.close();
    }
  });
});
