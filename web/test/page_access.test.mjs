// The page for every player: the game's text in a polite log a screen reader follows,
// Tab out of the terminal and the keys back with the game after a page button, the
// answer field and Continue on a phone, and the screen reader mode from the address
// and from its switch, which asks before a restart would lose answers.
//
// Environment: ANGELSEAL_SITE (the built site).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { deflateRawSync } from 'node:zlib';
import { HERO, SEED, nextWait, transcript } from './session.mjs';
import { siteAndBrowser } from './site.mjs';

const AXE = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

const site = siteAndBrowser();

function address(options = '') {
  return `http://127.0.0.1:${site.port}/?test=1&seed=${SEED}&music=off${options}`;
}

// A new player's page (its own save and stored choices).
async function freshPage(options = '', viewport = { width: 1000, height: 700 }) {
  const context = await site.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(address(options));
  await page.waitForFunction(() => window.angelseal && window.angelseal.transcript.length > 0);
  return { page, context };
}

// The texts of the accessibility tree's node of `role`, in order, and whether it is live.
async function accessibleTexts(page, role) {
  const tree = await page.accessibility.snapshot({ interestingOnly: false });
  const texts = [];
  let found = null;
  const collect = (node) => {
    if (node.role === 'StaticText' && node.name) {
      texts.push(node.name);
    }
    (node.children ?? []).forEach(collect);
  };
  const search = (node) => {
    if (found === null && node.role === role) {
      found = node;
      collect(node);
    }
    (node.children ?? []).forEach(search);
  };
  search(tree);
  assert.ok(found !== null, `no ${role} in the accessibility tree`);
  return texts;
}

function focusedIsTerminal(page) {
  return page.evaluate(() =>
    document.activeElement?.classList.contains('xterm-helper-textarea') ?? false);
}

test('the accessibility tree holds the game\'s text in a polite log, in whole lines, up to the prompt it waits at', async () => {
  const { page, context } = await freshPage();
  assert.deepEqual(await page.$eval('#game-text', (log) =>
    [log.getAttribute('role'), log.getAttribute('aria-live')]), ['log', 'polite']);
  await page.keyboard.press('Space');
  let wait = await nextWait(page, 0);
  assert.equal(wait.mode, 'line');
  let lines = await accessibleTexts(page, 'log');
  assert.equal(lines.at(-1), 'Enter a name for the Character:');
  // The intro is typed a character at a time; the log has it a line at a time.
  assert.ok(lines.some((line) => /The Angel Seal has been broken again/.test(line)),
    lines.join('\n'));
  assert.ok(lines.every((line) => !/[\x00-\x1f]/.test(line)), lines.join('\n'));

  await page.keyboard.type(`${HERO}\n`);
  wait = await nextWait(page, wait.waits);
  await page.keyboard.press('Space');
  wait = await nextWait(page, wait.waits);
  lines = await accessibleTexts(page, 'log');
  assert.deepEqual(lines.slice(-3), ['- (8) Select Character', '- (0) Quit', '- Choice:']);
  assert.deepEqual(await accessibleTexts(page, 'status'), []);
  await context.close();
});

test('Tab and Shift+Tab leave the terminal; after a page button the keys are the game\'s again', async () => {
  const { page, context } = await freshPage();
  await page.keyboard.press('Space');
  let wait = await nextWait(page, 0);
  await page.keyboard.type(`${HERO}\n`);
  wait = await nextWait(page, wait.waits);
  await page.keyboard.press('Space');
  wait = await nextWait(page, wait.waits);

  assert.equal(await focusedIsTerminal(page), true);
  await page.keyboard.press('Tab');
  assert.equal(await focusedIsTerminal(page), false);
  assert.match(await page.evaluate(() => document.activeElement.tagName), /^(BUTTON|INPUT)$/);
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  assert.equal(await focusedIsTerminal(page), true);
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  assert.equal(await focusedIsTerminal(page), false);

  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'deny' });
  for (const label of ['Download replay', 'Download characters.txt']) {
    await page.evaluate((text) => [...document.querySelectorAll('button')]
      .find((button) => button.textContent === text).focus(), label);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() =>
      document.activeElement?.classList.contains('xterm-helper-textarea'));
  }
  await page.keyboard.type('3\n');
  wait = await nextWait(page, wait.waits);
  assert.deepEqual(await page.evaluate(() => window.angelseal.typedLines), [`${HERO}\n`, '3\n']);
  await context.close();
});

// The sizes of the controls a player can see, each smaller than 44 px named.
function smallControls(page) {
  return page.evaluate(() => [...document.querySelectorAll('button, input, select, label')]
    .filter((control) => control.getClientRects().length > 0 && control.type !== 'checkbox')
    .map((control) => ({ control, box: control.getBoundingClientRect() }))
    .filter(({ box }) => box.width < 44 || box.height < 44)
    .map(({ control, box }) => `${control.id || control.textContent}: ${box.width}x${box.height}`));
}

test('on a phone, 390×844 by touch: a hero named and the main menu answered in the answer field, a key wait passed with Continue', async () => {
  const { page, context } = await freshPage('', {
    width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3,
  });
  assert.equal(await page.$eval('#answer-field', (toggle) => toggle.checked), true);
  // The footer is folded: its buttons show behind the page menu.
  assert.equal(await page.$eval('#download', (button) => button.getClientRects().length), 0);
  assert.deepEqual(await smallControls(page), []);

  // Continue hurries the intro and answers the wait after it.
  await page.tap('#continue');
  let wait = await nextWait(page, 0);
  assert.equal(wait.mode, 'line');
  // The keys go on to the field, which asks for letters.
  assert.deepEqual(await page.$eval('#answer', (field) =>
    [field.hidden, field.inputMode, document.activeElement === field]), [false, 'text', true]);
  await page.keyboard.type(HERO);
  await page.tap('#send');
  wait = await nextWait(page, wait.waits);
  assert.equal(wait.mode, 'key');
  assert.equal(await page.$eval('#answer', (field) => field.getClientRects().length), 0);
  await page.tap('#continue');
  wait = await nextWait(page, wait.waits);
  assert.equal(wait.mode, 'line');
  assert.deepEqual(await page.$eval('#answer', (field) =>
    [field.inputMode, field.placeholder, document.activeElement === field]),
  ['numeric', '0 to 9', true]);
  assert.match((await transcript(page)).toString(), /~~~ Main Menu ~~~/);
  await page.keyboard.type('3');
  await page.keyboard.press('Enter');
  wait = await nextWait(page, wait.waits);
  assert.equal(wait.mode, 'key');
  assert.deepEqual(await page.evaluate(() => window.angelseal.typedLines), [`${HERO}\n`, '3\n']);
  assert.deepEqual(await smallControls(page), []);

  await page.tap('#fold-footer');
  assert.ok(await page.$eval('#download', (button) => button.getClientRects().length > 0));
  assert.deepEqual(await smallControls(page), []);
  await context.close();
});

test('?reader=1 starts the game in the screen reader mode; its switch, turned off, restarts in the standard mode, and asks first when answers would be lost', async () => {
  const { page, context } = await freshPage('&reader=1');
  assert.equal(await page.$eval('#reader-mode', (box) => box.checked), true);
  let wait = await nextWait(page, 0);
  assert.equal(wait.mode, 'key');
  await page.keyboard.press('Space');
  wait = await nextWait(page, wait.waits);
  await page.keyboard.type(`${HERO}\n`);
  wait = await nextWait(page, wait.waits);
  await page.keyboard.press('Space');
  wait = await nextWait(page, wait.waits);
  const told = (await transcript(page)).toString();
  assert.match(told, /\n0 Quit\.\nChoice: $/);
  assert.equal(await page.evaluate(() => window.angelseal.clears), 0);

  // Nothing would be lost: the switch restarts the game at once, in the standard mode.
  await Promise.all([page.waitForNavigation(), page.click('#reader-mode')]);
  await page.waitForFunction(() => window.angelseal && window.angelseal.waits > 0);
  assert.doesNotMatch(await page.evaluate(() => window.location.search), /reader/);
  assert.equal(await page.$eval('#reader-mode', (box) => box.checked), false);
  await page.keyboard.press('Space');
  wait = await nextWait(page, (await page.evaluate(() => window.angelseal.waits)) - 1);
  assert.equal(wait.mode, 'line');
  assert.match((await transcript(page)).toString(), /- \(0\) Quit\n - Choice: $/);
  assert.ok(await page.evaluate(() => window.angelseal.clears) > 0);

  // A rest since the last save: the switch asks, and refused, the game goes on as it was.
  await page.keyboard.type('3\n');
  wait = await nextWait(page, wait.waits);
  const asked = [];
  page.once('dialog', (dialog) => {
    asked.push(dialog.message());
    dialog.dismiss();
  });
  await page.click('#reader-mode');
  assert.match(asked[0] ?? '', /^Restart the game with the screen reader mode on\?/);
  assert.match(await page.$eval('#status', (line) => line.textContent),
    /^The screen reader mode will be on from the next start of the game\./);
  assert.equal(await focusedIsTerminal(page), true);
  await page.keyboard.press('Space');
  await nextWait(page, wait.waits);
  assert.equal(await page.evaluate(() => localStorage.getItem('angelseal.screenReader')), '1');
  await context.close();
});

// A saved hero named with a hundred thousand blanks, as a save, an upload or the save a
// replay starts from may hold one: in either mode the page shows its screens, the log
// takes the lines that hold the name, and the game goes on to its end. (A rule that
// slowed with the square of a line's length shows as a wait that never ends.)
function blankNamedSave() {
  const empty = ['-1 Empty 0 -1 0 0 0 0 ', ...Array(4).fill('-1 Empty 0 -1 0 0 0 -1 ')];
  return `"${' '.repeat(100000)}" 0 100 1 0 5 10 6 5 35 14 0 ${empty.join('')}\n\n\n`;
}

test('a hero named with a hundred thousand blanks is shown and said, and the game goes on, in either mode', async () => {
  for (const [mode, options, said] of [
    ['screen reader', '&reader=1', /^Main menu, 0 to 8\. {100001}\.$/],
    ['standard', '&reader=0', /^-- Current Character: +\(Num\): 1 \/ 1 --$/],
  ]) {
    const context = await site.browser.createBrowserContext();
    const stored = await context.newPage();
    await stored.goto(address());
    await stored.waitForFunction(() => window.angelseal?.runtimeReady);
    await stored.evaluate((text) => new Promise((resolve) => {
      window.angelseal.FS.writeFile('/save/characters.txt', text);
      window.angelseal.FS.syncfs(false, resolve);
    }), blankNamedSave());
    await stored.close();

    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(address(options));
    let wait = await nextWait(page, 0);
    assert.equal(wait.mode, 'key', mode);
    await page.keyboard.press('Space');
    wait = await nextWait(page, wait.waits);
    assert.equal(wait.mode, 'line', mode);
    const lines = await page.$$eval('#game-text p', (shown) => shown.map((line) => line.textContent));
    assert.ok(lines.some((line) => (typeof said === 'string' ? line === said : said.test(line))),
      `${mode}: ${lines.map((line) => line.replace(/ {80,}/g, (run) => `<${run.length} blanks>`)).join('\n')}`);
    await page.keyboard.type('0\n');
    wait = await nextWait(page, wait.waits);
    await page.keyboard.press('Space');
    await page.waitForFunction(() => window.angelseal.ended !== null, { timeout: 30000 });
    assert.equal(await page.evaluate(() => window.angelseal.ended), 0, mode);
    assert.deepEqual(errors, [], mode);
    await context.close();
  }
});

// axe-core's rules over the page at the main menu, on a desk and on a phone. It sees the
// page's own markup only (the terminal's rows are hidden from it, as from a screen
// reader), so it is a floor, not the whole check: the tests above read the tree itself.
test('axe-core finds no violations at the main menu, on a desk and on a phone', async () => {
  for (const viewport of [
    { width: 1000, height: 700 },
    { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3 },
  ]) {
    const { page, context } = await freshPage('', viewport);
    await page.keyboard.press('Space');
    const named = await nextWait(page, 0);
    await page.keyboard.type(`${HERO}\n`);
    const saved = await nextWait(page, named.waits);
    await page.keyboard.press('Space');
    await nextWait(page, saved.waits);
    await page.addScriptTag({ path: AXE });
    const violations = await page.evaluate(async () =>
      (await window.axe.run(document)).violations.map((violation) =>
        `${violation.id}: ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`));
    assert.deepEqual(violations, [], `at ${viewport.width}×${viewport.height}`);
    await context.close();
  }
});

// ---- Why the page does not play, the screen reader switch, the keys after each control,
// a replay read out, a short window, and the install icons. ----
const CORPUS = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'tests', 'replays');

function replayCode(text) {
  return deflateRawSync(Buffer.from(text), { level: 9 }).toString('base64url');
}

const FIRST_RUN = readFileSync(join(CORPUS, 'first-run.replay')).toString();

// A page at `query` (after the site's root), in a context of its own.
async function pageAt(query, viewport = { width: 1000, height: 700 }) {
  const context = await site.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(`http://127.0.0.1:${site.port}/${query}`);
  return { page, context };
}

function liveLines(page) {
  return page.evaluate(() =>
    Array.from(document.getElementById('game-text').children, (line) => line.textContent));
}

const REFUSED_STARTS = [
  { why: 'a seed the game cannot take', query: '?test=1&music=off&seed=abc&reader=1',
    said: /^Not started: the address's seed: a seed is a whole number from 0 to 4294967295, not "abc"\./,
    link: '?test=1&music=off&reader=1' },
  { why: 'a damaged replay',
    query: `?test=1&music=off#replay=${replayCode(FIRST_RUN.replace('\nl Ann\n', '\nl Ann\nwhat\n'))}&speed=instant`,
    said: /^Not played: the replay's line 8: not a record of a replay \("l", "e", "k" or "h"\)\. Leave to play your own game\.$/ },
  { why: 'a replay that goes on after its game ends',
    query: `?test=1&music=off#replay=${replayCode(FIRST_RUN + 'l 1\n')}&speed=instant`,
    said: /^Not played: this replay does not fit the game: the game ends before line \d+ of the replay\. Leave to play your own game\.$/ },
];

for (const { why, query, said, link } of REFUSED_STARTS) {
  test(`why the page does not play ${why} is in the status and the live region, in the page's words`, async () => {
    const { page, context } = await pageAt(query);
    await page.waitForFunction(() => window.angelseal?.ended !== null &&
      document.getElementById('status').textContent !== '', { timeout: 60000 });
    const status = await page.$eval('#status', (line) => line.textContent);
    assert.match(status, said);
    const reason = status.split('. ')[0];
    const live = (await liveLines(page)).join(' ');
    assert.ok(live.includes(reason), `the live region: ${live}`);
    const screen = await page.evaluate(() => window.angelseal.screenText());
    for (const text of [status, live, screen]) {
      assert.doesNotMatch(text, /\/replay\/|angelseal --help|above/);
    }
    if (link) {
      const address = `http://127.0.0.1:${site.port}/${link}`;
      assert.deepEqual(await page.$$eval('#status a, #game-text a', (links) =>
        links.map((found) => found.href)), [address, address]);
    }
    await context.close();
  });
}

const SWITCH_TURNED = [
  { opened: '&reader=1', nowOn: false },
  { opened: '&reader=0', nowOn: true },
];

for (const { opened, nowOn } of SWITCH_TURNED) {
  test(`the screen reader switch turned on a page opened with ${opened.slice(1)}, not restarted, is what the next start does`, async () => {
    const { page, context } = await freshPage(opened);
    let wait = await toMainMenu(page);
    // A rest since the last save: the restart is declined.
    await page.keyboard.type('3\n');
    wait = await nextWait(page, wait.waits);
    page.once('dialog', (dialog) => dialog.dismiss());
    await page.click('#reader-mode');
    assert.doesNotMatch(await page.evaluate(() => window.location.search), /reader/);
    page.on('dialog', (dialog) => dialog.accept());
    await page.reload();
    await page.waitForFunction(() => window.angelseal?.waits > 0);
    assert.equal(await page.$eval('#reader-mode', (box) => box.checked), nowOn);
    await context.close();
  });
}

// Plays from the start to the main menu: a key hurries the story, keys answer the key
// waits, and the hero's name the line.
async function toMainMenu(page, answerKey = () => page.keyboard.press('Space'),
  answerLine = (line) => page.keyboard.type(line)) {
  await answerKey();
  let wait = await nextWait(page, 0);
  while (!/Choice[^\n]*: $/.test((await transcript(page)).toString())) {
    if (wait.mode === 'key') {
      await answerKey();
    } else {
      await answerLine(`${HERO}\n`);
    }
    wait = await nextWait(page, wait.waits);
  }
  return wait;
}

test('the Answer field switch turned on and off leaves the keys with the game', async () => {
  const { page, context } = await freshPage();
  let wait = await toMainMenu(page);
  await page.click('#answer-field');
  await page.click('#answer-field');
  assert.equal(await focusedIsTerminal(page), true);
  await page.keyboard.type('4\n');
  wait = await nextWait(page, wait.waits);
  assert.deepEqual(await page.evaluate(() => window.angelseal.typedLines), [`${HERO}\n`, '4\n']);
  await context.close();
});

test('with the Answer field on, any key answers "Press any key" on Continue', async () => {
  const { page, context } = await freshPage();
  await page.click('#answer-field');
  await page.keyboard.press('x');
  let wait = await nextWait(page, 0);
  assert.equal(wait.mode, 'line');
  await page.keyboard.type(HERO);
  await page.keyboard.press('Enter');
  wait = await nextWait(page, wait.waits);
  assert.equal(wait.mode, 'key');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'continue');
  await page.keyboard.press('x');
  wait = await nextWait(page, wait.waits);
  assert.equal(wait.mode, 'line');
  assert.match((await transcript(page)).toString(), /~~~ Main Menu ~~~/);
  await context.close();
});

test('a key goes on with a paused replay, and a key stops it while it plays', async () => {
  const replay = readFileSync(join(CORPUS, 'death-and-reload.replay'));
  const { page, context } = await pageAt(`?test=1&music=off#replay=${replayCode(replay)}&speed=8`);
  await page.waitForFunction(() => window.angelseal?.transcriptBytes > 200, { timeout: 30000 });
  await page.click('#replay-pause');
  assert.equal(await page.$eval('#replay-pause', (button) => button.textContent), 'Go on');
  const pausedAt = await page.evaluate(() => window.angelseal.transcriptBytes);
  await page.keyboard.press('x');
  assert.equal(await page.$eval('#replay-pause', (button) => button.textContent), 'Pause');
  await page.waitForFunction((at) => window.angelseal.transcriptBytes > at, { timeout: 30000 },
    pausedAt);
  assert.equal(await page.evaluate(() => window.angelseal.ended), null);
  await page.keyboard.press('x');
  await page.waitForFunction(() => window.angelseal.ended !== null, { timeout: 30000 });
  // The terminal draws what it was given a moment after the game has ended.
  await page.waitForFunction(() => /The replay was stopped\./.test(window.angelseal.screenText()),
    { timeout: 10000 }).catch(() => {});
  assert.match(await page.evaluate(() => window.angelseal.screenText()), /The replay was stopped\./);
  await context.close();
});

test('a replay watched in the screen reader mode reads each prompt with its answer, as one line', async () => {
  const { page, context } = await pageAt(
    `?test=1&music=off&reader=1#replay=${replayCode(FIRST_RUN)}&speed=instant`);
  // The tests' module may still be on its way when the page has loaded.
  await page.waitForFunction(() => window.angelseal !== undefined &&
    window.angelseal.ended !== null, { timeout: 60000 });
  const lines = await liveLines(page);
  const answered = lines.filter((line) => /Choice|name for the character/.test(line));
  assert.deepEqual(answered.map((line) => line.replace(/^.*: /, '')),
    ['Ann', '3', '4', '1', '3', '6', '0'], lines.join('\n'));
  await context.close();
});

// The prompt's row and the answer field, where they are on the page.
function promptAndField(page) {
  return page.evaluate(async () => {
    await window.angelseal.settled();
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    const screen = document.querySelector('#terminal .xterm-screen').getBoundingClientRect();
    const box = document.getElementById('terminal').getBoundingClientRect();
    const { rows } = window.angelseal.terminalSize();
    const { row } = window.angelseal.cursor();
    const rowHeight = screen.height / rows;
    const field = document.getElementById('answer').getBoundingClientRect();
    return {
      text: window.angelseal.visibleRows()[row] ?? '',
      top: screen.top + row * rowHeight,
      bottom: screen.top + (row + 1) * rowHeight,
      boxTop: box.top,
      barTop: document.getElementById('answer-bar').getBoundingClientRect().top,
      field: { top: field.top, bottom: field.bottom, height: field.height },
      height: window.innerHeight,
    };
  });
}

test('on a phone held sideways, at every visible height down to 150 px, the prompt row and the answer field are in view', async () => {
  const phone = { width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 3 };
  const { page, context } = await freshPage('', phone);
  await toMainMenu(page, () => page.tap('#continue'), async (line) => {
    await page.keyboard.type(line.trim());
    await page.tap('#send');
  });
  for (const height of [390, 250, 190, 170, 150]) {
    await page.setViewport({ ...phone, height });
    const seen = await promptAndField(page);
    const at = `at 844×${height}: ${JSON.stringify(seen)}`;
    assert.match(seen.text, /Choice:/, at);
    assert.ok(seen.top >= seen.boxTop - 1 && seen.bottom <= seen.barTop + 1, at);
    assert.ok(seen.field.height > 0 && seen.field.top >= 0 && seen.field.bottom <= seen.height, at);
  }
  await context.close();
});

// An icon's size, and whether its corner is painted, as the browser draws it.
function iconDrawn(page, source) {
  return page.evaluate(async (url) => {
    const image = new Image();
    image.src = url;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.naturalWidth;
    canvas.height = image.naturalHeight;
    const drawing = canvas.getContext('2d');
    drawing.drawImage(image, 0, 0);
    return { width: image.naturalWidth, height: image.naturalHeight,
      cornerAlpha: drawing.getImageData(0, 0, 1, 1).data[3] };
  }, source);
}

test('the page installs with PNG icons at 192 and 512 px, a maskable one and an apple-touch-icon', async () => {
  const { page, context } = await pageAt('?test=1&music=off');
  const manifest = await page.evaluate(async () =>
    (await fetch(document.querySelector('link[rel=manifest]').href)).json());
  const png = (purpose, size) => manifest.icons.find((icon) => icon.type === 'image/png' &&
    icon.purpose === purpose && icon.sizes === `${size}x${size}`);
  const icons = [
    [png('any', 192), 192, false],
    [png('any', 512), 512, false],
    [png('maskable', 512), 512, true],
    [{ src: await page.$eval('link[rel=apple-touch-icon]', (link) => link.href) }, 180, true],
  ];
  for (const [icon, size, opaque] of icons) {
    assert.ok(icon, `an icon of ${size} px in ${JSON.stringify(manifest.icons)}`);
    const drawn = await iconDrawn(page, new URL(icon.src, page.url()).href);
    assert.deepEqual([drawn.width, drawn.height], [size, size], icon.src);
    if (opaque) {
      assert.equal(drawn.cornerAlpha, 255, `${icon.src}: a corner left clear`);
    }
  }
  await context.close();
});
