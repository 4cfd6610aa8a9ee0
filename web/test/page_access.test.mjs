// The page for every player: the game's text in a polite log a screen reader follows,
// Tab out of the terminal and the keys back with the game after a page button, the
// answer field and Continue on a phone, and the screen reader mode from the address
// and from its switch, which asks before a restart would lose answers.
//
// Environment: ANGELSEAL_SITE (the built site).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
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
  assert.match(told, /\(0\) Quit\nChoice, 0 to 9: $/);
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
    ['screen reader', '&reader=1', 'Current Character: (Num): 1 of 1'],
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
