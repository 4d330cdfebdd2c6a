// After one visit the page opens and plays with the network gone, in each of the three engines
// (engines.mjs): its service worker keeps every file of the site. The page also names its
// manifest and icons, so it can be installed.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {browserSession, kSiteDir, serveSite, withPage} from './browser.mjs';
import {engineSession, inEachEngine, withEnginePage} from './engines.mjs';
import {checkTileSlides, loadGame} from './game_screen.mjs';

inEachEngine('the page offline', (engineName) => {
  const session = engineSession(engineName);

  // The network goes as the server does: it stops, and its port answers no more. Not every
  // driver can take a browser offline (WebKitGTK's cannot), and a server of this test's own,
  // on an origin of its own, leaves no service worker behind for the other tests.
  test('after one visit it reloads and plays with the network gone', async () => {
    const site = await serveSite(kSiteDir);
    try {
      await withEnginePage(session, {width: 1280, height: 720}, async (page) => {
        await loadGame(page, site.url);
        // Until the service worker has kept the files and answers for the page.
        await page.evaluate(async () => {
          await navigator.serviceWorker.ready;
          if (!navigator.serviceWorker.controller) {
            await new Promise((resolve) => navigator.serviceWorker.addEventListener(
                'controllerchange', resolve, {once: true}));
          }
        });
        await site.close();
        await assert.rejects(fetch(new URL('offline-probe', site.url)), 'the network is gone');

        const screen = await loadGame(page, site.url);
        await checkTileSlides(page, (point) => screen.click(point));
      });
    } finally {
      await site.close();
    }
  });
});

describe('the page installable', () => {
  const session = browserSession();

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
