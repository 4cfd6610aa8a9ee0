// The game's line editor on the page: a few of the line editor's cases typed at the
// name prompt, key by key, on a 40-column terminal. What the terminal shows and the name
// the game takes must agree.
//
// Environment: ANGELSEAL_SITE (the built site).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { assertScreen } from './screen.mjs';
import { SEED, nextWait } from './session.mjs';
import { siteAndBrowser } from './site.mjs';

const PROMPT = 'Enter a name for the Character: ';
const NAMED_KEYS = ['ArrowLeft', 'ArrowRight', 'Backspace', 'Delete', 'Home', 'End'];

const site = siteAndBrowser();

// Each case: the keys typed at the name prompt (puppeteer's key names, or text), the
// rows the terminal shows from the prompt's on, and the name the game takes.
const CASES = [
  {
    what: 'ASCII: Left, Left, Backspace, a letter, End',
    keys: ['Bob', 'ArrowLeft', 'ArrowLeft', 'Backspace', 'X', 'End', '!'],
    rows: [`${PROMPT}Xob!`],
    name: 'Xob!',
  },
  {
    what: 'Latin with a combining mark, and CJK: Left, Left, Backspace',
    keys: ['Zoe\u0308\u65e5\u672c\u8a9e', 'ArrowLeft', 'ArrowLeft', 'Backspace'],
    rows: [`${PROMPT}Zoe\u0308\u672c\u8a9e`],
    name: 'Zoe\u0308\u672c\u8a9e',
  },
  {
    what: 'Ctrl-D on the empty line, which ends no input on a page',
    keys: ['Ctrl+D', 'Bo'],
    rows: [`${PROMPT}Bo`],
    name: 'Bo',
  },
  {
    what: 'a line longer than the window: Home and a letter',
    keys: ['abcdefghijklmnopqrst', 'Home', 'X'],
    rows: [`${PROMPT}Xabcdefg`, 'hijklmnopqrst'],
    name: 'Xabcdefghijklmnopqrst',
  },
];

for (const { what, keys, rows, name } of CASES) {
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
    await page.keyboard.press('Enter');
    await nextWait(page, wait.waits);
    assert.deepEqual(await page.evaluate(() => window.angelseal.typedLines), [`${name}\n`]);
    await context.close();
  });
}
