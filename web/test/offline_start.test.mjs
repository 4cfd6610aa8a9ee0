// How the page starts: everything the game needs asked for with the page, a start from
// the worker's cache that asks the server for nothing, a new build found in the
// background and announced, and no tune downloaded while the music is off.
//
// Environment: ANGELSEAL_SITE (the built site).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serveSite } from '../serve.mjs';
import { SITE, siteAndBrowser } from './site.mjs';
import { SEED } from './session.mjs';

const site = siteAndBrowser();

// The site served by a server of its own, which notes every file it sends (path, bytes
// of the body), and a fresh browser context; stop() ends both.
async function ownSite(root = SITE) {
  const sent = [];
  const server = await serveSite(root, 0, (path, bytes) => sent.push({ path, bytes }));
  const context = await site.browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  return {
    sent, page, errors,
    address: (options) => `http://127.0.0.1:${server.address().port}/?test=1${options}`,
    closeServer: async () => {
      server.closeAllConnections();
      await new Promise((resolve) => server.close(resolve));
    },
    stop: async () => {
      await context.close();
      if (server.listening) {
        server.closeAllConnections();
        await new Promise((resolve) => server.close(resolve));
      }
    },
  };
}

const firstText = (page) => page.waitForFunction(() => window.angelseal &&
  window.angelseal.transcript.length > 3);

// Loaded once: the worker keeps the site and takes over this page.
async function installed(page) {
  await firstText(page);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
}

test('the page asks for its modules, the game\'s script and its WebAssembly at once', () => {
  const page = readFileSync(join(SITE, 'index.html'), 'utf8');
  const preloaded = new Set([...page.matchAll(/<link rel="(?:modulepreload|preload)" href="([^"]+)"/g)]
    .map((found) => found[1]));
  const graph = new Set(['angelseal.js', 'angelseal.wasm']);
  const toRead = ['page.js'];
  while (toRead.length > 0) {
    const module = toRead.pop();
    graph.add(module);
    const source = readFileSync(join(SITE, module), 'utf8');
    for (const [, imported] of source.matchAll(/^import [^;]*? from '\.\/([^']+)';/gms)) {
      if (!graph.has(imported)) {
        toRead.push(imported);
      }
    }
  }
  assert.deepEqual([...preloaded].sort(), [...graph].sort());
});

test('a start under the worker is served from its cache: not one of the site\'s files is downloaded', async () => {
  const own = await ownSite();
  await own.page.goto(own.address(`&music=off&seed=${SEED}`));
  await installed(own.page);
  // The tests' module comes with the first start under the worker.
  await own.page.reload();
  await firstText(own.page);
  own.sent.length = 0;
  const fromNetwork = [];
  own.page.on('response', (response) => {
    if (!response.fromServiceWorker()) {
      fromNetwork.push(response.url());
    }
  });
  await own.page.reload();
  await firstText(own.page);
  assert.deepEqual(fromNetwork, []);
  // The browser may ask whether the worker changed: it did not, so nothing is sent.
  assert.deepEqual(own.sent.filter(({ path, bytes }) => path !== '/service_worker.js' || bytes > 0), []);
  assert.deepEqual(own.errors, []);
  await own.stop();
});

test('a new build is found in the background and announced; the next start is the new one', async () => {
  const root = mkdtempSync(join(tmpdir(), 'angelseal-site-'));
  cpSync(SITE, root, { recursive: true });
  const own = await ownSite(root);
  await own.page.goto(own.address(`&music=off&seed=${SEED}`));
  await installed(own.page);

  // The next build: its page has another title, and its worker says so.
  const index = join(root, 'index.html');
  const nextPage = readFileSync(index, 'utf8').replace('<title>', '<title>Next: ');
  writeFileSync(index, nextPage);
  const worker = join(root, 'service_worker.js');
  const pageHash = createHash('sha256').update(nextPage).digest('hex').slice(0, 16);
  writeFileSync(worker, readFileSync(worker, 'utf8')
    .replace(/const VERSION = '([^']*)'/, "const VERSION = '$1-next'")
    .replace(/"\.\/": "[0-9a-f]+"/, `"./": "${pageHash}"`));
  await own.page.reload();
  await firstText(own.page);
  assert.equal(await own.page.title(), 'Angel Seal');
  await own.page.waitForFunction(() => /^A new version of the game is ready/.test(
    document.getElementById('status').textContent), { timeout: 20000 });
  await own.page.reload();
  await firstText(own.page);
  assert.equal(await own.page.title(), 'Next: Angel Seal');
  assert.deepEqual(own.errors, []);
  await own.stop();
  rmSync(root, { recursive: true, force: true });
});

test('no tune is downloaded while the music is off; one heard is kept, and plays offline', async () => {
  const own = await ownSite();
  await own.page.goto(own.address(`&music=off&seed=${SEED}`));
  await installed(own.page);
  // Every file the worker keeps at once is kept by now.
  await own.page.evaluate(() => navigator.serviceWorker.ready);
  assert.deepEqual(own.sent.filter(({ path }) => path.startsWith('/music/')), []);

  await own.page.goto(own.address(`&seed=${SEED}`));
  await firstText(own.page);
  const tune = await own.page.evaluate(() => window.angelseal.playingMusic());
  assert.match(tune, /\/music\/PimIntro\.mp3$/);
  await own.page.waitForFunction(async (url) => (await caches.match(url)) !== undefined, {},
    tune);
  // The server gone, the tune heard is there for the page's audio, from the worker.
  await own.closeServer();
  await own.page.reload();
  await firstText(own.page);
  const playable = await own.page.evaluate((url) => new Promise((answer) => {
    const audio = new Audio(url);
    audio.addEventListener('canplaythrough', () => answer('plays'), { once: true });
    audio.addEventListener('error', () => answer(`refused: ${audio.error?.message}`), { once: true });
  }), tune);
  assert.equal(playable, 'plays');
  assert.deepEqual(own.errors, []);
  await own.stop();
});
