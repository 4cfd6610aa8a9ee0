// Replays on the page, in headless Chromium: the shared corpus of tests/replays plays
// from the address to the transcripts the desktop games must print too; a game played
// on the page is recorded, and its replay plays byte for byte the same in the Linux
// game (and in the Windows game under wine, when one is given); watching can pause and
// a key stops it; a damaged replay is refused at its line.
//
// Environment: ANGELSEAL_SITE (the built site), ANGELSEAL_LINUX_GAME (the Linux game),
// ANGELSEAL_WINDOWS_GAME and ANGELSEAL_WINE_PREFIX (optional: the Windows game, played
// under wine in that prefix).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import {
  existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { randomBytes } from 'node:crypto';
import { deflateRawSync } from 'node:zlib';
import { siteAndBrowser } from './site.mjs';
import { hoardReplay } from './hoard_replay.mjs';

const LINUX_GAME = process.env.ANGELSEAL_LINUX_GAME;
const WINDOWS_GAME = process.env.ANGELSEAL_WINDOWS_GAME;
const WINE_PREFIX = process.env.ANGELSEAL_WINE_PREFIX;
const SOURCES = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const CORPUS = join(SOURCES, 'tests', 'replays');
const WINE_START = join(SOURCES, 'tests', 'platform', 'windows', 'scripts', 'wine-start.sh');

before(() => {
  assert.ok(LINUX_GAME && existsSync(LINUX_GAME), 'ANGELSEAL_LINUX_GAME: the Linux game');
});
const site = siteAndBrowser();
const scratch = [];

function linkCode(bytes) {
  return deflateRawSync(bytes, { level: 9 }).toString('base64url');
}

function replayUrl(code, speed) {
  return `http://127.0.0.1:${site.port}/?test=1&music=off#replay=${code}` +
    `&speed=${speed}`;
}

async function openPage(url) {
  const opened = await site.browser.newPage();
  await opened.setViewport({ width: 1000, height: 700 });
  opened.on('pageerror', (error) => console.error('page error:', error.message));
  await opened.goto(url);
  return opened;
}

async function transcriptOf(onPage) {
  return Buffer.from(await onPage.evaluate(() => window.angelseal.transcriptText()), 'latin1');
}

function gameEnded(onPage) {
  return onPage.waitForFunction(() => window.angelseal && window.angelseal.ended !== null,
    { timeout: 60000 });
}

function scratchFolder() {
  const folder = mkdtempSync(join(tmpdir(), 'angelseal-replay-'));
  scratch.push(folder);
  return folder;
}

// The desktop game playing a replay, instantly, in a folder of its own; its output with
// the Windows C library's CR LF line ends as LF.
function replayedBy(command, replayFile, env = process.env) {
  const run = spawnSync(command[0], [...command.slice(1), '--no-music', '--replay', replayFile,
    '--replay-speed', 'instant'], { cwd: scratchFolder(), env, maxBuffer: 64 << 20 });
  assert.equal(run.status, 0, run.stderr.toString());
  return Buffer.from(run.stdout.toString('latin1').replace(/\r\n/g, '\n'), 'latin1');
}

after(() => {
  for (const folder of scratch) {
    if (folder) {
      rmSync(folder, { recursive: true, force: true });
    }
  }
});

for (const name of readdirSync(CORPUS).filter((file) => file.endsWith('.replay')).sort()) {
  test(`the replay ${name} plays from the address to its transcript`, async () => {
    const replay = readFileSync(join(CORPUS, name));
    const onPage = await openPage(replayUrl(linkCode(replay), 'instant'));
    await gameEnded(onPage);
    const expected = readFileSync(join(CORPUS, name.replace(/\.replay$/, '.out')));
    assert.ok((await transcriptOf(onPage)).equals(expected),
      `the page printed:\n${(await transcriptOf(onPage)).toString('latin1').slice(-600)}`);
    await onPage.close();
  });
}

test('a replay shows each answer where the game takes it, as the player\'s typing shows', async () => {
  const replay = readFileSync(join(CORPUS, 'first-run.replay'));
  const onPage = await openPage(replayUrl(linkCode(replay), 'instant'));
  await gameEnded(onPage);
  // The terminal draws what it was given a moment after the game has ended.
  const answered = / - Choice: 0\nThank you for playing the game/;
  await onPage.waitForFunction((pattern) => new RegExp(pattern).test(
    window.angelseal.screenText()), { timeout: 10000 }, answered.source).catch(() => {});
  const screen = await onPage.evaluate(() => window.angelseal.screenText());
  assert.match(screen, answered, screen.slice(-800));
  await onPage.close();
});

test('a game played on the page plays the same from its replay on Linux and Windows', async () => {
  const onPage = await openPage(
    `http://127.0.0.1:${site.port}/?test=1&music=off`);
  const waitFor = async (count) => {
    await onPage.waitForFunction((before) => window.angelseal.waiting !== null &&
      window.angelseal.waits > before, { timeout: 30000 }, count);
    return onPage.evaluate(() => window.angelseal.waits);
  };
  await onPage.waitForFunction(() => window.angelseal && window.angelseal.transcript.length > 3);
  // The intro hurried by a key, a name, the character sheet, back, and the end; every
  // key wait gets a key.
  await onPage.focus('#terminal textarea');
  await onPage.keyboard.press('Space');
  let waits = await waitFor(0);
  const answers = ['Ann', '4', '1', '3', '0'];
  while (await onPage.evaluate(() => window.angelseal.ended) === null) {
    if (await onPage.evaluate(() => window.angelseal.waiting) === 'key') {
      await onPage.keyboard.press('Space');
    } else {
      await onPage.keyboard.type(answers.shift() + '\n');
    }
    await onPage.waitForFunction((before) => window.angelseal.ended !== null ||
      (window.angelseal.waiting !== null && window.angelseal.waits > before),
    { timeout: 30000 }, waits);
    waits = await onPage.evaluate(() => window.angelseal.waits);
  }
  await gameEnded(onPage);
  const played = await transcriptOf(onPage);
  const replay = Buffer.from(await onPage.evaluate(
    () => Array.from(window.angelseal.FS.readFile('/replay/session.replay'))));
  assert.match(replay.toString(), /^angelseal replay 2\ngame [^\n]+\nseed \d+\nsave none\n/);
  assert.match(replay.toString(), /\nl Ann\n/);
  const file = join(scratchFolder(), 'browser.replay');
  writeFileSync(file, replay);

  assert.ok(replayedBy([LINUX_GAME], file).equals(played), 'Linux printed another game');
  if (WINDOWS_GAME && WINE_PREFIX) {
    const wine = { ...process.env, WINEPREFIX: WINE_PREFIX, WINEDEBUG: '-all' };
    assert.ok(replayedBy([WINE_START, WINDOWS_GAME], file, wine).equals(played),
      'Windows printed another game');
  }
  // The page's own link carries it too.
  const code = await onPage.evaluate(async () => window.angelseal.encodeReplay(
    window.angelseal.FS.readFile('/replay/session.replay')));
  const watched = await openPage(replayUrl(code, 'instant'));
  await gameEnded(watched);
  assert.ok((await transcriptOf(watched)).equals(played), 'the link played another game');
  await watched.close();
  await onPage.close();
});

test('a save uploaded and loaded during a game is in its replay, which shows what the player saw', async () => {
  const onPage = await openPage(`http://127.0.0.1:${site.port}/?test=1&music=off`);
  await onPage.waitForFunction(() => window.angelseal && window.angelseal.transcript.length > 3);
  // A key hurries a first run's story, or answers the wait after a kept save's load.
  await onPage.focus('#terminal textarea');
  await onPage.keyboard.press('Space');
  await onPage.waitForFunction(() => window.angelseal.waiting !== null && window.angelseal.waits > 0,
    { timeout: 30000 });
  const hero = 'Ann 0 9999 1 0 5 10 6 5 20 14 0 -1 Empty 0 -1 0 0 0 0 ' +
    '-1 Empty 0 -1 0 0 0 -1 '.repeat(4) + '\n\n\n';
  const upload = join(scratchFolder(), 'characters.txt');
  writeFileSync(upload, hero);
  // Whatever the browser kept from the tests before: a first run names a hero; at the
  // main menu the save is uploaded, loaded, and the rich hero rests.
  const answers = ['7', '3', '1', '0'];
  let uploaded = false;
  let waits = await onPage.evaluate(() => window.angelseal.waits);
  while (await onPage.evaluate(() => window.angelseal.ended) === null) {
    const shown = await onPage.evaluate(() => window.angelseal.screenText());
    if (await onPage.evaluate(() => window.angelseal.waiting) === 'key') {
      await onPage.keyboard.press('Space');
    } else if (/Enter a name for the Character: $/.test(shown.trimEnd() + ' ')) {
      await onPage.keyboard.type('Cy\n');
    } else {
      if (!uploaded) {
        await (await onPage.$('#upload-file')).uploadFile(upload);
        await onPage.waitForFunction(
          () => /^Uploaded/.test(document.getElementById('status').textContent));
        uploaded = true;
        await onPage.focus('#terminal textarea');
      }
      await onPage.keyboard.type(answers.shift() + '\n');
    }
    await onPage.waitForFunction((before) => window.angelseal.ended !== null ||
      (window.angelseal.waiting !== null && window.angelseal.waits > before),
    { timeout: 30000 }, waits);
    waits = await onPage.evaluate(() => window.angelseal.waits);
  }
  await gameEnded(onPage);
  const played = await transcriptOf(onPage);
  assert.match(played.toString('latin1'), /Current Gold: 9999\n/);
  const replay = Buffer.from(await onPage.evaluate(
    () => Array.from(window.angelseal.FS.readFile('/replay/session.replay'))));
  assert.match(replay.toString('latin1'), /\nl 7\nload 149 [0-9a-f]{8}\ns Ann 0 9999 /);
  const code = await onPage.evaluate(async () => window.angelseal.encodeReplay(
    window.angelseal.FS.readFile('/replay/session.replay')));
  const watched = await openPage(replayUrl(code, 'instant'));
  await gameEnded(watched);
  assert.ok((await transcriptOf(watched)).equals(played),
    `the link played another game:\n${(await transcriptOf(watched)).toString('latin1').slice(-600)}`);
  await watched.close();
  const file = join(scratchFolder(), 'uploaded.replay');
  writeFileSync(file, replay);
  assert.ok(replayedBy([LINUX_GAME], file).equals(played), 'Linux printed another game');
  await onPage.close();
});

test('watching pauses, goes on, and stops at a key without touching the save', async () => {
  const replay = readFileSync(join(CORPUS, 'death-and-reload.replay'));
  const onPage = await openPage(replayUrl(linkCode(replay), '8'));
  const saveFolder = () => onPage.evaluate(() => window.angelseal.FS.readdir('/save')
    .filter((name) => !name.startsWith('.'))
    .map((name) => name + ':' + Array.from(window.angelseal.FS.readFile('/save/' + name)).join(',')).join('|'));
  await onPage.waitForFunction(() => window.angelseal && window.angelseal.transcriptBytes > 200,
    { timeout: 30000 });
  const saveBefore = await saveFolder();
  await onPage.click('#replay-pause');
  await new Promise((resolve) => setTimeout(resolve, 300));
  const pausedAt = await onPage.evaluate(() => window.angelseal.transcriptBytes);
  await new Promise((resolve) => setTimeout(resolve, 1500));
  assert.equal(await onPage.evaluate(() => window.angelseal.transcriptBytes), pausedAt);
  await onPage.click('#replay-pause');
  await onPage.waitForFunction((at) => window.angelseal.transcriptBytes > at,
    { timeout: 30000 }, pausedAt);
  await onPage.focus('#terminal textarea');
  await onPage.keyboard.press('x');
  await gameEnded(onPage);
  assert.match(await onPage.evaluate(() => window.angelseal.screenText()),
    /The replay was stopped\./);
  const expected = readFileSync(join(CORPUS, 'death-and-reload.out'));
  const shown = await transcriptOf(onPage);
  assert.ok(shown.length < expected.length && expected.subarray(0, shown.length).equals(shown),
    'a stopped replay shows the start of its game');
  assert.equal(await saveFolder(), saveBefore);
  assert.deepEqual(await onPage.evaluate(() => window.angelseal.FS.readdir('/tmp')
    .filter((name) => name.startsWith('angelseal-replay'))), []);
  await onPage.close();
});

test('a damaged replay in the address is refused at its line', async () => {
  const replay = readFileSync(join(CORPUS, 'first-run.replay')).toString()
    .replace('\nl Ann\n', '\nl Ann\nwhat\n');
  const onPage = await openPage(replayUrl(linkCode(Buffer.from(replay)), 'instant'));
  await gameEnded(onPage);
  assert.match(await onPage.evaluate(() => window.angelseal.screenText()).then((screen) =>
    screen.replace(/\s+/g, ' ')), /Not played: the replay's line 8: not a record of a replay/);
  assert.equal((await transcriptOf(onPage)).length, 0);
  await onPage.close();
});

// The page's errors, uncaught exceptions and unhandled rejections alike.
function collectErrors(onPage) {
  const errors = [];
  onPage.on('pageerror', (error) => errors.push(error.message));
  return errors;
}

const statusText = (onPage) => onPage.evaluate(() => document.getElementById('status').textContent);

// The starting save a replay carries, as the save file it was.
function startingSave(replay) {
  return replay.toString().split('\n').filter((line) => line.startsWith('s '))
    .map((line) => line.slice(2).replace(/\\n/g, '\n')).join('');
}

test('a watched replay refuses an upload and leaves the browser\'s stored save as it was', async () => {
  const context = await site.browser.createBrowserContext();
  const stored = 'Keep 1 2 3 (the stored save, as the player left it)\n';
  const player = await context.newPage();
  await player.goto(`http://127.0.0.1:${site.port}/?test=1&music=off`);
  await player.waitForFunction(() => window.angelseal?.runtimeReady);
  await player.evaluate((text) => new Promise((resolve) => {
    window.angelseal.FS.writeFile('/save/characters.txt', text);
    window.angelseal.FS.syncfs(false, resolve);
  }), stored);
  await player.close();

  // The replay creates a hero, which saves, after the upload is tried.
  const replay = readFileSync(join(CORPUS, 'first-run.replay'));
  const watched = await context.newPage();
  const errors = collectErrors(watched);
  await watched.goto(replayUrl(linkCode(replay), '8'));
  await watched.waitForFunction(() => window.angelseal?.transcriptBytes > 0, { timeout: 30000 });
  await watched.click('#replay-pause');
  const upload = join(scratchFolder(), 'characters.txt');
  writeFileSync(upload, startingSave(readFileSync(join(CORPUS, 'boss-victory.replay'))));
  await (await watched.$('#upload-file')).uploadFile(upload);
  await watched.waitForFunction(() => document.getElementById('status').textContent !== '');
  assert.equal(await statusText(watched), 'Not taken: a replay is being watched. Leave it, ' +
    'then upload the save to your own game.');
  await watched.click('#replay-pause');
  await gameEnded(watched);
  assert.ok((await transcriptOf(watched)).equals(readFileSync(join(CORPUS, 'first-run.out'))),
    'the watched game went otherwise');
  const kept = await watched.evaluate(() => new Promise((resolve) => {
    window.angelseal.FS.syncfs(true, () => resolve(
      new TextDecoder().decode(window.angelseal.FS.readFile('/save/characters.txt'))));
  }));
  assert.equal(kept, stored);
  assert.deepEqual(errors, []);
  await context.close();
});

// 200 MB of key records behind a replay's header: a link of a few hundred kilobytes.
function hugeReplayCode() {
  const header = Buffer.from('angelseal replay 1\ngame 1.0.0\nseed 1\nsave none\n');
  const body = Buffer.alloc(200 * 1000 * 1000, 'k\n');
  return deflateRawSync(Buffer.concat([header, body]), { level: 9 }).toString('base64url');
}

test('a link that is cut short, too long, or inflates past 8 MiB is refused with its reason, unplayed', async () => {
  const whole = linkCode(readFileSync(join(CORPUS, 'first-run.replay')));
  const cases = [
    [whole.slice(0, Math.floor(whole.length / 2)),
      'This address does not carry a whole replay; check that it was copied whole.'],
    ['A'.repeat(500001), 'This address\'s replay is longer than any replay link may be ' +
      '(over 500,000 characters); it was not played.'],
    [hugeReplayCode(), 'This address\'s replay is larger than 8 MiB, more than any replay ' +
      'may be; it was not played.'],
  ];
  for (const [code, refusal] of cases) {
    const onPage = await site.browser.newPage();
    const errors = collectErrors(onPage);
    const started = Date.now();
    await onPage.goto(replayUrl(code, 'instant'));
    await onPage.waitForFunction(() => window.angelseal && window.angelseal.ended !== null, { timeout: 60000 });
    const refusedMs = Date.now() - started;
    // From the page's start (the address given to it) to the refusal shown.
    const pageMs = Math.round(await onPage.evaluate(() => performance.now()));
    await onPage.waitForFunction(() => window.angelseal.runtimeReady);
    assert.equal(await onPage.evaluate(() => window.angelseal.ended), -1, refusal);
    assert.equal(await statusText(onPage), refusal);
    // The terminal breaks the lines at its width.
    const screen = (await onPage.evaluate(() => window.angelseal.screenText()))
      .replace(/\s+/g, ' ');
    assert.ok(screen.endsWith(`${refusal} Leave to play your own game.`), screen);
    // Inflating stops within a step of the cap.
    const inflated = await onPage.evaluate(() => window.angelseal.inflatedBytes);
    const readMs = Math.round(await onPage.evaluate(() => window.angelseal.replayReadMs));
    assert.ok(inflated <= 10 * 1024 * 1024, `${inflated} bytes inflated`);
    assert.deepEqual(errors, []);
    console.log(`refused ${refusedMs} ms after the address was given (${pageMs} ms after ` +
      `the page began, ${readMs} ms reading the link), ${inflated} bytes inflated: ${refusal}`);
    await onPage.close();
  }
});

// Asks the page, again and again until the game has ended, for a trivial answer: how many
// it gave while the game ran, and the longest it kept one waiting then.
async function answersWhileRunning(onPage) {
  let answered = 0;
  let longestMs = 0;
  for (;;) {
    const asked = Date.now();
    const { started, ended } = await onPage.evaluate(() => ({
      started: window.angelseal?.started ?? false, ended: window.angelseal?.ended ?? null }));
    if (ended !== null) {
      return { answered, longestMs };
    }
    if (started) {
      answered += 1;
      longestMs = Math.max(longestMs, Date.now() - asked);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

const liveText = (onPage) => onPage.evaluate(() =>
  document.getElementById('game-text').textContent.replace(/\s+/g, ' '));

test('a replay that asks far more of the game than its size is refused in one line while the page answers', async () => {
  // 6,000 daggers listed 300 times: some 90 MB of the game's text from a link of a few
  // hundred characters.
  const replay = hoardReplay(6000, 300);
  const file = join(scratchFolder(), 'hoard.replay');
  writeFileSync(file, replay);
  const linux = spawnSync(LINUX_GAME, ['--no-music', '--replay', file], { cwd: scratchFolder() });
  assert.equal(linux.status, 2, 'the Linux game did not refuse it');
  assert.match(linux.stderr.toString(), /its game shows more than \d+ MiB/);
  const onPage = await site.browser.newPage();
  const errors = collectErrors(onPage);
  const started = Date.now();
  await onPage.goto(replayUrl(linkCode(replay), '1'));
  const { answered, longestMs } = await answersWhileRunning(onPage);
  const refusedMs = Date.now() - started;
  const refusal = /^Not played: its game shows more than \d+ MiB, far more than a replay of \d+ KiB may show\.$/;
  const said = await statusText(onPage);
  assert.match(said.replace(/ Leave to play your own game\.$/, ''), refusal);
  assert.ok((await liveText(onPage)).includes(said.replace(/ Leave.*$/, '')), await liveText(onPage));
  assert.equal(await onPage.evaluate(() => window.angelseal.ended), 1);
  assert.equal((await transcriptOf(onPage)).length, 0);
  assert.ok(answered > 0, 'the page did not answer while the replay was checked');
  assert.deepEqual(errors, []);
  console.log(`refused ${refusedMs} ms after the address was given; the page answered ` +
    `${answered} times meanwhile, the slowest after ${longestMs} ms: ${said}`);
  await onPage.close();
});

test('a key stops a replay while it is checked, before anything shows', async () => {
  // 40,000 daggers listed 200 times: within what the replay may show, and long to check.
  const onPage = await site.browser.newPage();
  const errors = collectErrors(onPage);
  await onPage.goto(replayUrl(linkCode(hoardReplay(40000, 200)), '1'));
  await onPage.waitForFunction(() => window.angelseal?.started, { timeout: 30000 });
  assert.equal(await onPage.evaluate(() => window.angelseal.ended), null);
  await onPage.focus('#terminal textarea');
  const pressed = Date.now();
  await onPage.keyboard.press('x');
  await gameEnded(onPage);
  const stoppedMs = Date.now() - pressed;
  await onPage.waitForFunction(() => /The replay was stopped\./.test(
    window.angelseal.screenText()), { timeout: 10000 }).catch(() => {});
  assert.match(await onPage.evaluate(() => window.angelseal.screenText()),
    /The replay was stopped\./);
  assert.equal((await transcriptOf(onPage)).length, 0, 'the checked game was shown');
  assert.deepEqual(errors, []);
  console.log(`a key stopped the check ${stoppedMs} ms after it was pressed`);
  await onPage.close();
});

test('a file to watch that is no replay, or too large, is refused and the game played goes on', async () => {
  const context = await site.browser.createBrowserContext();
  const onPage = await context.newPage();
  const errors = collectErrors(onPage);
  const address = `http://127.0.0.1:${site.port}/?test=1&music=off&seed=3`;
  await onPage.goto(address);
  await onPage.waitForFunction(() => window.angelseal?.transcript.length > 3);
  await onPage.focus('#terminal textarea');
  await onPage.keyboard.press('Space');
  await onPage.waitForFunction(() => window.angelseal.waiting === 'line', { timeout: 30000 });
  const shown = await transcriptOf(onPage);

  const random = randomBytes(3500 * 1000);
  const cases = [
    [random, 'Not watched: that file is not a replay of this game (a replay begins ' +
      '"angelseal replay").'],
    [Buffer.concat([Buffer.from('angelseal replay 1\n'), random]), new RegExp('^Not watched: ' +
      'that replay is too long for the page\'s address \\([\\d,]+ characters as a link; at ' +
      'most 500,000\\)\\.$')],
    [Buffer.alloc(8 * 1024 * 1024 + 1, 'k\n'), 'Not watched: that file is larger than ' +
      '8 MiB, more than any replay may be.'],
  ];
  for (const [bytes, refusal] of cases) {
    const file = join(scratchFolder(), 'chosen.replay');
    writeFileSync(file, bytes);
    await (await onPage.$('#replay-file')).uploadFile(file);
    await onPage.waitForFunction(() => document.getElementById('status').textContent !== '',
      { timeout: 30000 });
    const said = await statusText(onPage);
    if (refusal instanceof RegExp) {
      assert.match(said, refusal);
    } else {
      assert.equal(said, refusal);
    }
    assert.equal(onPage.url(), address);
    assert.ok((await transcriptOf(onPage)).equals(shown), 'the game was disturbed');
    // The message lasts until the next key (here one the name prompt ignores).
    await onPage.focus('#terminal textarea');
    await onPage.keyboard.press('Backspace');
    assert.equal(await statusText(onPage), '');
  }
  // The game goes on: the name prompt takes a name.
  const waits = await onPage.evaluate(() => window.angelseal.waits);
  await onPage.keyboard.type('Ivo\n');
  await onPage.waitForFunction((before) => window.angelseal.waits > before, { timeout: 30000 },
    waits);
  assert.deepEqual(await onPage.evaluate(() => window.angelseal.typedLines), ['Ivo\n']);
  assert.deepEqual(errors, []);
  await context.close();
});

test('Leave goes from a shared link to the player\'s own game, without the sharer\'s seed', async () => {
  const replay = readFileSync(join(CORPUS, 'first-run.replay'));
  const onPage = await site.browser.newPage();
  const port = site.port;
  await onPage.goto(`http://127.0.0.1:${port}/?test=1&music=off&seed=77#replay=${linkCode(replay)}`);
  await onPage.waitForFunction(() => window.angelseal && window.angelseal.transcriptBytes > 0);
  await Promise.all([onPage.waitForNavigation(),
    onPage.evaluate(() => [...document.querySelectorAll('#replay-buttons button')]
      .find((button) => button.textContent === 'Leave').click())]);
  assert.equal(onPage.url(), `http://127.0.0.1:${port}/?test=1&music=off`);
  // The player's own game waits for its player.
  await onPage.waitForFunction(() => window.angelseal && window.angelseal.waiting !== null);
  assert.equal(await onPage.evaluate(() => window.angelseal.ended), null);
  assert.equal(await onPage.evaluate(() => document.getElementById('replay-pause')), null);
  await onPage.close();
});
