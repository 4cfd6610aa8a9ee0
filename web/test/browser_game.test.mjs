// Angel Seal in headless Chromium: a first run, a seeded session of trips, fights, the
// store and a save, a reload that resumes the hero, the save's download, the guard of
// a second tab and a refused upload. The session's transcript and save must equal
// what the Linux game writes for the same seed and the same typed lines.
//
// Environment: ANGELSEAL_SITE (the built site), ANGELSEAL_LINUX_GAME (the Linux game),
// ANGELSEAL_WEB_TEST_DIR (where the menu's screenshot and the measurements go).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import {
  existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { serveSite } from '../serve.mjs';
import { SITE, siteAndBrowser } from './site.mjs';
import {
  HERO, SEED, newSessionState, nextWait, promptAt, transcript, waitCount,
} from './session.mjs';

const LINUX_GAME = process.env.ANGELSEAL_LINUX_GAME;
const OUT_DIR = process.env.ANGELSEAL_WEB_TEST_DIR;

before(() => {
  assert.ok(LINUX_GAME && existsSync(LINUX_GAME), 'ANGELSEAL_LINUX_GAME: the Linux game');
  mkdirSync(OUT_DIR, { recursive: true });
});
const sent = new Map();
let page;
const site = siteAndBrowser({ browserArgs: ['--autoplay-policy=user-gesture-required'],
  onSent: (path, bytes) => sent.set(path, bytes), started: async () => {
    page = await openPage();
  } });
const measured = {};

// The page as the tests open it (?test=1 gives them window.angelseal), with more of
// the address's options.
function siteUrl(options = '') {
  return `http://127.0.0.1:${site.port}/?test=1${options}`;
}

async function openPage() {
  const opened = await site.browser.newPage();
  await opened.setViewport({ width: 1000, height: 700 });
  opened.on('pageerror', (error) => console.error('page error:', error.message));
  return opened;
}

function screen(onPage) {
  return onPage.evaluate(() => window.angelseal.screenText());
}

after(() => {
  if (OUT_DIR && Object.keys(measured).length > 0) {
    writeFileSync(join(OUT_DIR, 'measurements.json'), JSON.stringify(measured, null, 2) + '\n');
    console.log('measured in headless Chromium:', JSON.stringify(measured, null, 2));
  }
});

test('the whole site, music included, downloads in at most 1 MB as served', () => {
  const files = readdirSync(SITE, { recursive: true, withFileTypes: true })
    .filter((entry) => entry.isFile());
  let total = 0;
  for (const entry of files) {
    const body = readFileSync(join(entry.parentPath ?? entry.path, entry.name));
    total += ['.mp3', '.png'].includes(extname(entry.name)) ? body.length
      : gzipSync(body, { level: 9 }).length;
  }
  measured.wholeSiteAsServedBytes = total;
  assert.ok(total <= 1000000, `the site is ${total} bytes as served`);
});

test('a first run: the intro hurried by a key, which also answers the wait after it; a name; the main menu', async () => {
  sent.clear();
  await page.goto(siteUrl(`&seed=${SEED}`));
  await page.waitForFunction(() => window.angelseal && window.angelseal.transcript.length > 3);
  await page.keyboard.press('Space');
  let wait = await nextWait(page, 0);
  assert.equal(wait.mode, 'line');
  assert.match((await transcript(page)).toString(), /The Angel Seal has been broken again/);
  measured.firstVisitBytes = Object.fromEntries(sent);
  measured.firstVisitTotalBytes = [...sent.values()].reduce((sum, bytes) => sum + bytes, 0);

  assert.match(await screen(page), /Enter a name for the Character:\s*$/);
  await page.keyboard.type(`${HERO}\n`);
  wait = await nextWait(page, wait.waits);
  assert.equal(wait.mode, 'key');
  await page.keyboard.press('Space');
  wait = await nextWait(page, wait.waits);
  assert.equal(wait.mode, 'line');
  const shown = await screen(page);
  assert.match(shown, /~~~ Main Menu ~~~/);
  assert.match(shown, new RegExp(`-- Current Character: ${HERO} \\(Num\\): 1 / 1 --`));
  assert.match(await page.evaluate(() => window.angelseal.playingMusic()), /\/music\/Prelude\.mp3$/);
});

test('a seeded session of trips, fights, the store and a save plays as on Linux', async () => {
  const state = newSessionState();
  // The game already waits at the main menu.
  let handled = (await waitCount(page)) - 1;
  for (let turns = 0; ; ++turns) {
    const wait = await nextWait(page, handled);
    handled = wait.waits;
    if (turns > 400) {
      assert.fail(`the session went on too long:\n${(await transcript(page)).toString().slice(-800)}`);
    }
    if (wait.mode === 'key') {
      await page.keyboard.press('Space');
      continue;
    }
    const answer = promptAt((await transcript(page)).toString('latin1')).answer(state);
    if (answer === null) {
      break;
    }
    await page.keyboard.type(`${answer}\n`);
  }
  const played = await transcript(page);
  const text = played.toString('latin1');
  assert.match(text, /---- Battle Menu ----/);
  assert.match(text, /---- Gregor's Store ----/);
  assert.match(text, /Game has been saved succesfully\./);

  // The Linux game, given the same seed and the lines typed in the page. Its key
  // waits read nothing when input is not a terminal, so the keys are not given.
  const typed = await page.evaluate(() => window.angelseal.typedLines.join(''));
  const folder = mkdtempSync(join(tmpdir(), 'angelseal-linux-'));
  const linux = spawnSync(LINUX_GAME, ['--seed', String(SEED), '--no-music'],
    { cwd: folder, input: typed, maxBuffer: 64 << 20 });
  assert.match(linux.stderr.toString(), /Input ended/);
  writeFileSync(join(OUT_DIR, 'session-input.txt'), typed);
  writeFileSync(join(OUT_DIR, 'session-browser.txt'), played);
  writeFileSync(join(OUT_DIR, 'session-linux.txt'), linux.stdout);
  assert.equal(text, linux.stdout.toString('latin1'),
    'the transcripts differ: see session-browser.txt and session-linux.txt');
  measured.linuxSave = readFileSync(join(folder, 'characters.txt'));
  rmSync(folder, { recursive: true, force: true });
});

async function downloadedSave(onPage) {
  const downloads = mkdtempSync(join(tmpdir(), 'angelseal-downloads-'));
  const session = await onPage.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await onPage.click('#download');
  const saved = join(downloads, 'characters.txt');
  for (let tries = 0; tries < 100 && !existsSync(saved); ++tries) {
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  const bytes = existsSync(saved) ? readFileSync(saved, 'latin1') : null;
  rmSync(downloads, { recursive: true, force: true });
  return bytes;
}

test('the downloaded save equals the Linux game\'s', async () => {
  const saved = await downloadedSave(page);
  assert.ok(saved !== null, 'no characters.txt was downloaded');
  assert.equal(saved, measured.linuxSave.toString('latin1'));
  delete measured.linuxSave;
});

test('a reload resumes the saved hero', async () => {
  sent.clear();
  const started = Date.now();
  await page.reload();
  let wait = await nextWait(page, 0);
  measured.reloadToFirstPromptMs = Date.now() - started;
  measured.pageToFirstPromptMs = Math.round(await page.evaluate(() => window.angelseal.firstPromptAt));
  measured.reloadBytes = [...sent.values()].reduce((sum, bytes) => sum + bytes, 0);
  assert.equal(wait.mode, 'key');
  await page.keyboard.press('Space');
  wait = await nextWait(page, wait.waits);
  assert.equal(wait.mode, 'line');
  assert.match(await screen(page), new RegExp(`-- Current Character: ${HERO} \\(Num\\): 1 / 1 --`));
  await page.screenshot({ path: join(OUT_DIR, 'menu.png') });

  // Echo is the page's own; the next prompt is the game's answer to a whole line.
  const echoMs = [];
  for (const key of ['7', 'Backspace', '4']) {
    await page.keyboard.press(key);
    await page.waitForFunction(() => window.angelseal.lastEchoAt > window.angelseal.lastKeyAt);
    echoMs.push(await page.evaluate(() => window.angelseal.lastEchoAt - window.angelseal.lastKeyAt));
  }
  measured.keypressToEchoMs = echoMs.map((ms) => Math.round(ms * 10) / 10);
  await page.keyboard.press('Enter');
  const waitsAtMenu = wait.waits;
  wait = await nextWait(page, waitsAtMenu);
  measured.enterToNextPromptDrawnMs = Math.round(await page.evaluate(() =>
    performance.now() - window.angelseal.lastKeyAt));
  assert.ok(wait.waits > waitsAtMenu);
});

test('the terminal follows the size of the window', async () => {
  const wide = await page.evaluate(() => window.angelseal.terminalSize());
  await page.setViewport({ width: 700, height: 500 });
  await page.waitForFunction((cols) => window.angelseal.terminalSize().cols < cols, {}, wide.cols);
  const narrow = await page.evaluate(() => window.angelseal.terminalSize());
  assert.ok(narrow.rows < wide.rows, `rows ${narrow.rows} not below ${wide.rows}`);
  await page.setViewport({ width: 1000, height: 700 });
  await page.waitForFunction((cols) => window.angelseal.terminalSize().cols === cols, {}, wide.cols);
});

test('a second tab on the same save is told another game is playing there, and downloads the save', async () => {
  const second = await openPage();
  await second.goto(siteUrl());
  await second.waitForFunction(() => window.angelseal && window.angelseal.ended === -1);
  assert.match(await second.evaluate(() => document.getElementById('status').textContent),
    /^Not started: another game is playing with this save\./);
  // The page's own words are broken between words by the game's runtime, once it is there.
  await second.waitForFunction(() => window.angelseal.runtimeReady);
  await second.waitForFunction(() => window.angelseal.screenText()
    .startsWith('Not started: another game is playing with this save'));
  assert.equal(await second.evaluate(() => window.angelseal.started), false);
  assert.equal(await second.evaluate(() => window.angelseal.transcript.length), 0);
  const playing = await page.evaluate(() =>
    new TextDecoder('latin1').decode(window.angelseal.FS.readFile('/save/characters.txt')));
  assert.equal(await downloadedSave(second), playing);
  await second.close();
});

test('an upload the game cannot load is refused with its own message and keeps the save', async () => {
  const before = await page.evaluate(() => Array.from(window.angelseal.FS.readFile('/save/characters.txt')));
  const damaged = join(mkdtempSync(join(tmpdir(), 'angelseal-upload-')), 'characters.txt');
  writeFileSync(damaged, 'Aria 1 2 three\n');
  const input = await page.$('#upload-file');
  await input.uploadFile(damaged);
  await page.waitForFunction(() => document.getElementById('status').textContent !== '');
  assert.match(await page.evaluate(() => document.getElementById('status').textContent),
    /^Upload refused, your heroes are as they were: The save file "characters\.txt" is damaged at line 1: /);
  assert.deepEqual(await page.evaluate(() => Array.from(window.angelseal.FS.readFile('/save/characters.txt'))),
    before);
});

test('an upload the game can load replaces the save, for the Load Game of the menu; the page\'s messages go when they no longer apply; keys reach the terminal after a click anywhere', async () => {
  const status = () => page.evaluate(() => document.getElementById('status').textContent);
  // The refused upload's message goes at the next key (this one answers the game's wait).
  let wait = await nextWait(page, (await waitCount(page)) - 1);
  assert.equal(wait.mode, 'key');
  await page.keyboard.press('Space');
  wait = await nextWait(page, wait.waits);
  assert.equal(await status(), '');

  const roster = await page.evaluate(() =>
    new TextDecoder().decode(window.angelseal.FS.readFile('/save/characters.txt')));
  const renamed = roster.replace(/^Aria /, 'Bryn ');
  const upload = join(mkdtempSync(join(tmpdir(), 'angelseal-upload-')), 'characters.txt');
  writeFileSync(upload, renamed);
  const input = await page.$('#upload-file');
  await input.uploadFile(upload);
  await page.waitForFunction(() => /^Uploaded/.test(document.getElementById('status').textContent));
  assert.equal(await page.evaluate(() =>
    new TextDecoder().decode(window.angelseal.FS.readFile('/save/characters.txt'))), renamed);

  // A click on the help line, then the keys: they reach the game. The message about
  // the upload stays until the game loads the save.
  await page.click('#how-to-play');
  assert.match(await page.evaluate(() => document.getElementById('how-to-play').textContent),
    /any key continues, and\s+hurries the story at the start/);
  await page.keyboard.type('3\n');
  wait = await nextWait(page, wait.waits);
  assert.equal(wait.mode, 'key');
  await page.keyboard.press('Space');
  wait = await nextWait(page, wait.waits);
  assert.match(await screen(page), /~~~ Main Menu ~~~/);
  assert.match(await status(), /^Uploaded characters\.txt\. Choose 7 \(Load Game\)/);
  await page.keyboard.type('7\n');
  wait = await nextWait(page, wait.waits);
  assert.match(await screen(page), /Character -Bryn- loaded succesfully!/);
  assert.equal(await status(), '');
});

test('a damaged save stops the game with its own message, and an upload repairs it', async () => {
  const good = await page.evaluate(() => Array.from(window.angelseal.FS.readFile('/save/characters.txt')));
  await page.evaluate(() => new Promise((resolve) => {
    window.angelseal.FS.writeFile('/save/characters.txt', 'Bryn 1 2 three\n');
    window.angelseal.FS.syncfs(false, resolve);
  }));
  await page.reload();
  // The page's test hooks may come after the reload's load event; a wait that throws
  // until they do would never see them come.
  await page.waitForFunction(() => window.angelseal?.ended === 1);
  await page.evaluate(() => window.angelseal.settled());
  assert.match(await screen(page), /The save file "characters\.txt" is damaged at line 1: /);
  // The page says so once the save folder is stored.
  await page.waitForFunction(() => document.getElementById('status').textContent !== '');
  assert.match(await page.evaluate(() => document.getElementById('status').textContent),
    /^The game has stopped\./);

  const upload = join(mkdtempSync(join(tmpdir(), 'angelseal-upload-')), 'characters.txt');
  writeFileSync(upload, Buffer.from(good));
  await (await page.$('#upload-file')).uploadFile(upload);
  await page.waitForFunction(() =>
    /Reload the page to play with it/.test(document.getElementById('status').textContent));
  await page.reload();
  let wait = await nextWait(page, 0);
  await page.keyboard.press('Space');
  wait = await nextWait(page, wait.waits);
  assert.match(await screen(page), /-- Current Character: Bryn \(Num\): 1 \/ 1 --/);
});

test('music the browser refuses before the first key starts at that key', async () => {
  // A fresh profile: its own save, its own lock, no key pressed yet.
  const context = await site.browser.createBrowserContext();
  const fresh = await context.newPage();
  const tune = fresh.waitForResponse((response) => response.url().endsWith('/music/PimIntro.mp3'));
  await fresh.goto(siteUrl(`&seed=${SEED}`));
  await tune;
  await fresh.waitForFunction(() => /^The music starts at your first key/.test(
    document.getElementById('status').textContent));
  assert.equal(await fresh.evaluate(() => window.angelseal.musicPaused()), true);
  await fresh.keyboard.press('Space');
  await fresh.waitForFunction(() => window.angelseal.musicPaused() === false);
  assert.equal(await fresh.evaluate(() => document.getElementById('status').textContent), '');
  await context.close();
});

test('a player\'s page has no test hooks; the tests\' transcript keeps its last bytes only', async () => {
  const context = await site.browser.createBrowserContext();
  const player = await context.newPage();
  const requested = [];
  player.on('request', (request) => requested.push(new URL(request.url()).pathname));
  await player.goto(`http://127.0.0.1:${site.port}/?seed=${SEED}&music=off`);
  // The intro has begun to be typed.
  await player.waitForFunction(() =>
    /\S/.test(document.querySelector('.xterm-rows')?.textContent ?? ''));
  assert.equal(await player.evaluate(() => typeof window.angelseal), 'undefined');
  assert.ok(requested.includes('/page.js') && !requested.includes('/test_hooks.js'),
    `the player's page loaded ${requested.join(' ')}`);
  await context.close();

  const bounded = await (await site.browser.createBrowserContext()).newPage();
  await bounded.goto(siteUrl(`&seed=${SEED}&music=off&transcript=64`));
  await bounded.waitForFunction(() => window.angelseal && window.angelseal.transcript.length > 3);
  await bounded.keyboard.press('Space');
  await nextWait(bounded, 0);
  const kept = await bounded.evaluate(() => window.angelseal.transcriptText());
  assert.equal(kept.length, 64);
  assert.match(kept, /Enter a name for the Character: $/);
  await bounded.browserContext().close();
});

test('a seed the game refuses lets go of the save\'s lock and says how to play normally', async () => {
  const context = await site.browser.createBrowserContext();
  const refused = await context.newPage();
  const errors = [];
  refused.on('pageerror', (error) => errors.push(error.message));
  await refused.goto(siteUrl('&music=off&seed=twelve'));
  await refused.waitForFunction(() => window.angelseal && window.angelseal.ended !== null);
  assert.equal(await refused.evaluate(() => window.angelseal.ended), 2);
  const plain = siteUrl('&music=off');
  const why = 'Not started: the address\'s seed: a seed is a whole number from 0 to ' +
    '4294967295, not "twelve".';
  assert.equal(await refused.evaluate(() => document.getElementById('status').textContent),
    `${why} To play normally, open ${plain}.`);
  const shown = (await screen(refused)).replace(/\s+/g, ' ');
  assert.equal(shown, `${why} To play normally, open ${plain}`);

  // Another tab plays on the save.
  const second = await context.newPage();
  await second.goto(plain);
  await second.waitForFunction(() => window.angelseal?.transcript.length > 3);
  assert.equal(await second.evaluate(() => window.angelseal.ended), null);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the page installs as an app and plays offline: loaded once, the server gone, a reload plays', async () => {
  const own = await serveSite(SITE, 0);
  const context = await site.browser.createBrowserContext();
  const offline = await context.newPage();
  const errors = [];
  offline.on('pageerror', (error) => errors.push(error.message));
  const address = `http://127.0.0.1:${own.address().port}/?test=1&music=off&seed=${SEED}`;
  await offline.goto(address);
  const manifest = await offline.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    return (await fetch(link.href)).json();
  });
  assert.equal(manifest.display, 'standalone');
  assert.ok(manifest.name && manifest.theme_color && manifest.icons.length > 0);
  // Kept once the worker is active; a reload online brings the page under it.
  const version = await offline.evaluate(async () =>
    (await navigator.serviceWorker.ready).active.scriptURL);
  assert.match(version, /\/service_worker\.js$/);
  // Installable, but for this context's being a private one.
  const session = await offline.createCDPSession();
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors.filter(({ errorId }) => errorId !== 'in-incognito'), []);
  await offline.reload();
  await offline.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await offline.waitForFunction(() => window.angelseal && window.angelseal.transcript.length > 3);

  own.closeAllConnections();
  await new Promise((resolve) => own.close(resolve));
  await offline.reload();
  await offline.waitForFunction(() => window.angelseal && window.angelseal.transcript.length > 3);
  await offline.keyboard.press('Space');
  let wait = await nextWait(offline, 0);
  assert.equal(wait.mode, 'line');
  await offline.keyboard.type('Ode\n');
  wait = await nextWait(offline, wait.waits);
  await offline.keyboard.press('Space');
  wait = await nextWait(offline, wait.waits);
  assert.match(await screen(offline), /-- Current Character: Ode \(Num\): 1 \/ 1 --/);
  assert.deepEqual(errors, []);
  await context.close();
});

test('closing or reloading the tab asks first while answers since the last save would be lost', async () => {
  const context = await site.browser.createBrowserContext();
  const tab = await context.newPage();
  // The player refuses to leave when asked, unless `leave` says otherwise.
  const asked = [];
  let leave = false;
  let askedNow = null;
  tab.on('dialog', async (dialog) => {
    asked.push(dialog.type());
    await (leave ? dialog.accept() : dialog.dismiss());
    askedNow?.();
  });
  await tab.goto(siteUrl(`&music=off&seed=${SEED}`));
  await tab.waitForFunction(() => window.angelseal && window.angelseal.transcript.length > 3);
  await tab.keyboard.press('Space');
  let wait = await nextWait(tab, 0);
  // A new hero is saved as it is made: nothing to lose, nothing asked.
  await tab.keyboard.type(`${HERO}\n`);
  wait = await nextWait(tab, wait.waits);
  await tab.reload();
  wait = await nextWait(tab, 0);
  assert.deepEqual(asked, []);
  await tab.keyboard.press('Space');
  wait = await nextWait(tab, wait.waits);
  // A rest changes the hero: a reload is asked about, and the page stays when refused.
  await tab.keyboard.type('3\n');
  wait = await nextWait(tab, wait.waits);
  const dialogDone = new Promise((resolve) => {
    askedNow = resolve;
  });
  await tab.evaluate(() => {
    setTimeout(() => window.location.reload());
  });
  await dialogDone;
  assert.deepEqual(asked, ['beforeunload']);
  assert.equal(await tab.evaluate(() => window.angelseal.waits), wait.waits);
  leave = true;
  await tab.reload();
  assert.deepEqual(asked, ['beforeunload', 'beforeunload']);
  await context.close();
});
