// The game's line editor on the page: a few of the line editor's cases typed at the
// name prompt, key by key, on a 40-column terminal. What the terminal shows and the name
// the game takes must agree.
//
// Environment: ANGELSEAL_SITE (the built site).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { assertScreen, visibleRows } from './screen.mjs';
import { SEED, nextWait } from './session.mjs';
import { siteAndBrowser } from './site.mjs';

const PROMPT = 'Enter a name for the Character: ';
const NAMED_KEYS = ['ArrowLeft', 'ArrowRight', 'Backspace', 'Delete', 'Home', 'End'];

const site = siteAndBrowser();

// Each case: the keys typed at the name prompt (puppeteer's key names, or text), the
// rows the terminal shows from the prompt's on, where the cursor stands then (row and
// column, in cells), and the name the game takes. The prompt takes 32 of the 40 columns.
const CASES = [
  {
    what: 'ASCII: Left, Left, Backspace, a letter, End',
    keys: ['Bob', 'ArrowLeft', 'ArrowLeft', 'Backspace', 'X', 'End', '!'],
    rows: [`${PROMPT}Xob!`],
    cursor: { row: 0, column: 36 },
    name: 'Xob!',
  },
  {
    what: 'Latin with a combining mark, and CJK: Left, Left, Backspace',
    keys: ['Zoe\u0308\u65e5\u672c\u8a9e', 'ArrowLeft', 'ArrowLeft', 'Backspace'],
    rows: [`${PROMPT}Zoe\u0308\u672c\u8a9e`],
    cursor: { row: 0, column: 35 },
    name: 'Zoe\u0308\u672c\u8a9e',
  },
  {
    // The last wide character finds one column left on the prompt's row: it goes whole
    // to the next, as a terminal puts it.
    what: 'an emoji and CJK across the edge: Left, Backspace, Home, a letter',
    keys: ['Zo\u00eb\u{1f600}\u65e5\u672c', 'ArrowLeft', 'Backspace', 'Home', 'X'],
    rows: [`${PROMPT}XZo\u00eb\u{1f600}\u672c`],
    cursor: { row: 0, column: 33 },
    name: 'XZo\u00eb\u{1f600}\u672c',
  },
  {
    what: 'the same, before the editing',
    keys: ['Zo\u00eb\u{1f600}\u65e5\u672c'],
    rows: [`${PROMPT}Zo\u00eb\u{1f600}\u65e5`, '\u672c'],
    cursor: { row: 1, column: 2 },
    name: 'Zo\u00eb\u{1f600}\u65e5\u672c',
  },
  {
    what: 'Ctrl-D on the empty line, which ends no input on a page',
    keys: ['Ctrl+D', 'Bo'],
    rows: [`${PROMPT}Bo`],
    cursor: { row: 0, column: 34 },
    name: 'Bo',
  },
  {
    what: 'a line longer than the window: Home and a letter',
    keys: ['abcdefghijklmnopqrst', 'Home', 'X'],
    rows: [`${PROMPT}Xabcdefg`, 'hijklmnopqrst'],
    cursor: { row: 0, column: 33 },
    name: 'Xabcdefghijklmnopqrst',
  },
  {
    what: 'emoji longer than the window: Home and a letter',
    keys: ['\u{1f600}'.repeat(10), 'Home', 'X'],
    rows: [`${PROMPT}X${'\u{1f600}'.repeat(3)}`, '\u{1f600}'.repeat(7)],
    cursor: { row: 0, column: 33 },
    name: `X${'\u{1f600}'.repeat(10)}`,
  },
];

for (const { what, keys, rows, cursor, name } of CASES) {
  test(`the name prompt at 40 columns, ${what}`, async () => {
    const context = await site.browser.createBrowserContext();
    const page = await context.newPage();
    page.on('pageerror', (error) => console.error('page error:', error.message));
    await page.goto(`http://127.0.0.1:${site.port}/` +
      `?test=1&seed=${SEED}&size=40x24&music=off`);
    await page.waitForFunction(() => window.angelseal && window.angelseal.transcript.length > 3);
    await page.keyboard.press('Space');
    const wait = await nextWait(page, 0);
    assert.equal(wait.mode, 'line');
    for (const key of keys) {
      if (key === 'Ctrl+D') {
        await page.keyboard.down('Control');
        await page.keyboard.press('KeyD');
        await page.keyboard.up('Control');
      } else if (NAMED_KEYS.includes(key)) {
        await page.keyboard.press(key);
      } else {
        await page.keyboard.type(key);
      }
    }
    await assertScreen(page, [...rows, ...Array(24 - rows.length).fill('')], what);
    assert.deepEqual(await page.evaluate(() => window.angelseal.cursor()), cursor,
      `${what}: the cursor`);
    await page.keyboard.press('Enter');
    await nextWait(page, wait.waits);
    assert.deepEqual(await page.evaluate(() => window.angelseal.typedLines), [`${name}\n`]);
    await context.close();
  });
}

// Each case: the terminal's width before and after it changes, the keys typed at the
// name prompt before the change, and the rows from the prompt's on after it, then after
// Home and a letter.
const NOTHING_ENTERED = "You're not actually entering anything!";
const RESIZES = [
  {
    what: 'wider',
    before: 40,
    after: 60,
    keys: ['abcdefghijklmnopqrst'],
    resized: [`${PROMPT}abcdefghijklmnopqrst`],
    edited: [`${PROMPT}Xabcdefghijklmnopqrst`],
  },
  {
    what: 'narrower',
    before: 60,
    after: 30,
    keys: ['abcdefghijklmnopqrst'],
    resized: ['Enter a name for the Character', ': abcdefghijklmnopqrst'],
    edited: ['Enter a name for the Character', ': Xabcdefghijklmnopqrst'],
  },
  {
    what: 'wider, below the answer to an empty line',
    before: 40,
    after: 60,
    keys: ['Enter', 'abcdefghijklmnopqrst'],
    resized: [PROMPT.trimEnd(), NOTHING_ENTERED, `${PROMPT}abcdefghijklmnopqrst`],
    edited: [PROMPT.trimEnd(), NOTHING_ENTERED, `${PROMPT}Xabcdefghijklmnopqrst`],
  },
];

for (const { what, before, after, keys, resized, edited } of RESIZES) {
  test(`a name being typed is drawn again when the terminal's width changes: ${what}`, async () => {
    const context = await site.browser.createBrowserContext();
    const page = await context.newPage();
    page.on('pageerror', (error) => console.error('page error:', error.message));
    await page.goto(`http://127.0.0.1:${site.port}/` +
      `?test=1&seed=${SEED}&size=${before}x24&music=off`);
    await page.waitForFunction(() => window.angelseal && window.angelseal.transcript.length > 3);
    await page.keyboard.press('Space');
    const wait = await nextWait(page, 0);
    assert.equal(wait.mode, 'line');
    for (const key of keys) {
      if (NAMED_KEYS.includes(key) || key === 'Enter') {
        await page.keyboard.press(key);
      } else {
        await page.keyboard.type(key);
      }
    }
    // The line drawn again is an echo of its own, after every echo of the typing.
    const resizedAt = await page.evaluate(async (cols) => {
      await window.angelseal.settled();
      const now = performance.now();
      window.angelseal.resizeTerminal(cols, 24);
      return now;
    }, after);
    await page.waitForFunction((since) => window.angelseal.lastEchoAt > since,
      { timeout: 10000 }, resizedAt);
    await assertScreen(page, [...resized, ...Array(24 - resized.length).fill('')],
      `${what}, resized`);
    await page.keyboard.press('Home');
    await page.keyboard.type('X');
    await assertScreen(page, [...edited, ...Array(24 - edited.length).fill('')],
      `${what}, edited`);
    await page.keyboard.press('Enter');
    await nextWait(page, wait.waits);
    const lines = await page.evaluate(() => window.angelseal.typedLines);
    assert.equal(lines[lines.length - 1], 'Xabcdefghijklmnopqrst\n');
    await context.close();
  });
}

// An empty line at a menu leaves its prompt where it is, its line end held back: the menu
// painted again at the new width keeps it there, and the answer typed on shows after it.
test("an answer typed after an empty line keeps its place when the terminal's width changes", async () => {
  const context = await site.browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(`http://127.0.0.1:${site.port}/?test=1&seed=${SEED}&size=40x24&music=off`);
  await page.waitForFunction(() => window.angelseal && window.angelseal.transcript.length > 3);
  await page.keyboard.press('Space');
  let wait = await nextWait(page, 0);
  await page.keyboard.type('Bob\n');
  wait = await nextWait(page, wait.waits);
  assert.equal(wait.mode, 'key');
  await page.keyboard.press('Space');
  wait = await nextWait(page, wait.waits);
  assert.equal(wait.mode, 'line');
  await page.keyboard.press('Enter');
  await page.keyboard.type('12');
  const menu = await visibleRows(page);
  const cursor = await page.evaluate(() => window.angelseal.cursor());
  assert.equal(menu[cursor.row], ' - Choice: 12');
  const resizedAt = await page.evaluate(async () => {
    await window.angelseal.settled();
    const now = performance.now();
    window.angelseal.resizeTerminal(60, 24);
    return now;
  });
  await page.waitForFunction((since) => window.angelseal.lastEchoAt > since,
    { timeout: 10000 }, resizedAt);
  await assertScreen(page, menu, 'resized');
  await page.keyboard.press('Backspace');
  await assertScreen(page, menu.map((row, at) => (at === cursor.row ? ' - Choice: 1' : row)),
    'edited');
  assert.deepEqual(await page.evaluate(() => window.angelseal.cursor()),
    { row: cursor.row, column: cursor.column - 1 });
  await context.close();
});
