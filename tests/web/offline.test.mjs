// After one visit the page opens and plays with the network gone: its service worker keeps
// every file of the site. The page also names its manifest and icons, so it can be installed.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {browserSession, withPage} from './browser.mjs';
import {checkTileSlides, loadGame} from './game_screen.mjs';

describe('the page offline', () => {
  const session = browserSession();

  test('after one visit it reloads and plays with the network gone', async () => {
    const options = {viewport: {width: 1280, height: 720}, serviceWorkers: 'allow'};
    await withPage(session, options, async (page, context) => {
      await loadGame(page, session.site.url);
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

      const screen = await loadGame(page, session.site.url);
      await checkTileSlides(page, (point) => screen.click(point));
    });
  });

  test('the manifest names the game and its icons, which the site holds', async () => {
    await withPage(session, {}, async (page) => {
      const {url} = session.site;
      await page.goto(url);
      const href = await page.getAttribute('link[rel="manifest"]', 'href');
      const manifestUrl = new URL(href, url);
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
    });
  });
});
