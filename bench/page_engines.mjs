// For the page's figures scripts: runs `measure(engine, name, url)` in each engine named on the
// command line (chromium firefox webkit; chromium by default), the engine started before and
// closed after, with the built site (SITE_DIR, build/web/site by default) served at `url`.
import {kSiteDir, serveSite} from '../tests/web/browser.mjs';
import {launchEngine} from '../tests/web/engines.mjs';

export async function measureInEachEngine(measure) {
  const names = process.argv.length > 2 ? process.argv.slice(2) : ['chromium'];
  const site = await serveSite(process.env.SITE_DIR ?? kSiteDir);
  try {
    for (const name of names) {
      const engine = await launchEngine(name);
      try {
        await measure(engine, name, site.url);
      } finally {
        await engine.close();
      }
    }
  } finally {
    await site.close();
  }
}
