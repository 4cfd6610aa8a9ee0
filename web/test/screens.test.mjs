// What the player sees in the page's terminal, row by row, at 80×24 and at a phone's
// 40 columns: the intro's hurrying key, a name typed among other keys, answers the game
// refuses at each kind of prompt, a screen taller than the window, lines broken between
// words, and the end of the game. Each screen is compared whole with the one written
// here; a screen that differs is printed beside the wanted one.
//
// Environment: ANGELSEAL_SITE (the built site).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { deflateRawSync } from 'node:zlib';
import { assertScreen, grid, visibleRows } from './screen.mjs';
import { HERO, SEED, newSessionState, nextWait, promptAt, transcript } from './session.mjs';
import { siteAndBrowser } from './site.mjs';


const site = siteAndBrowser();

// A new player's page (its own save), the terminal at the given size.
async function freshGame(size) {
  const context = await site.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1000, height: 700 });
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(`http://127.0.0.1:${site.port}/` +
    `?test=1&seed=${SEED}&size=${size}&music=off`);
  await page.waitForFunction(() => window.angelseal && window.angelseal.transcript.length > 3);
  return { page, context, waits: 0 };
}

// Types the keys (puppeteer's names, Shift+ one of them, or text), then waits until the
// game waits again.
async function keys(game, ...pressed) {
  for (const key of pressed) {
    if (key.startsWith('Shift+')) {
      await game.page.keyboard.down('Shift');
      await game.page.keyboard.press(key.slice('Shift+'.length));
      await game.page.keyboard.up('Shift');
    } else if (key.length > 1 && !key.includes('\n')) {
      await game.page.keyboard.press(key);
    } else {
      await game.page.keyboard.type(key);
    }
  }
  const wait = await nextWait(game.page, game.waits);
  game.waits = wait.waits;
  return wait.mode;
}

const ERROR_SCREEN = `
Not a valid input.  Try again
Press any key to continue . . .
`;

const MAIN_MENU = `
~~~ Main Menu ~~~

-- Current Character: Aria (Num): 1 / 1 --

------------------------------

- (1) Exploring
- (2) Level Up
- (3) Rest
- (4) Character Menu
- (5) Create New Characters
- (6) Save Game
- (7) Load Game
- (8) Select Character
- (0) Quit
 - Choice:
`;

// A refused answer: the error stays until a key; then an empty line, the screen text
// and its prompt again (`shownAgain`, or the screen before the answer one row lower).
async function refusedThenShownAgain(game, answer, screenBefore, note, shownAgain = null) {
  assert.equal(await keys(game, answer), 'key', `${note}: ${JSON.stringify(answer)} waits for a key`);
  await assertScreen(game.page, ERROR_SCREEN, `${note}, ${JSON.stringify(answer)}`);
  assert.equal(await keys(game, 'q'), 'line');
  const again = shownAgain ??
    (screenBefore.at(-1) === '' ? ['', ...screenBefore.slice(0, -1)] : screenBefore);
  await assertScreen(game.page, again, `${note}, after the key`);
}

// A key pressed `times` times as fast as the page takes it, as a key held down repeats;
// then waits until the game has had all of them and waits again.
async function heldDown(game, key, times) {
  const linesBefore = await game.page.evaluate(() => window.angelseal.typedLines.length);
  for (let count = 0; count < times; ++count) {
    await game.page.keyboard.press(key);
  }
  await game.page.waitForFunction((lines) => window.angelseal.typedLines.length >= lines &&
    window.angelseal.waiting !== null, {}, linesBefore + times);
  game.waits = (await nextWait(game.page, 0)).waits;
}

// The lines of the log a screen reader follows.
function liveLines(page) {
  return page.evaluate(() =>
    Array.from(document.getElementById('game-text').children, (line) => line.textContent));
}

let menuGame;

// Resolves once the page has drawn two more frames: what the player sees now is what
// the browser hit-tests a wheel or a finger against.
async function framesDrawn(page) {
  await page.evaluate(() => new Promise((resolve) =>
    requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

test('80×24: the key that hurries the intro answers its wait, and a name typed straight after, among arrows, Escape, F1, Home, End, and Tab out of the terminal and Shift+Tab back, is the name', async () => {
  menuGame = await freshGame('80x24');
  const mode = await keys(menuGame, 'Space', 'ArrowLeft', 'Escape', 'F1', 'Home', 'End', 'Tab',
    'Shift+Tab', 'ArrowUp', `${HERO}\n`);
  assert.equal(mode, 'key');
  await assertScreen(menuGame.page, `
Enter a name for the Character: ${HERO}

Game has been saved succesfully.
Press any key to continue . . .
`);
  const saved = await menuGame.page.evaluate(() =>
    new TextDecoder().decode(window.angelseal.FS.readFile('/save/characters.txt')));
  assert.match(saved, new RegExp(`^${HERO} `));
  assert.equal(await keys(menuGame, 'Space'), 'line');
  await assertScreen(menuGame.page, MAIN_MENU);
});

test('80×24: a refused answer at the main menu stays until a key, the menu comes back, and what is typed after the key is the next answer', async () => {
  const menu = grid(MAIN_MENU, 24);
  for (const answer of ['12\n', '-1\n', 'abc\n', '99999999999\n']) {
    await refusedThenShownAgain(menuGame, answer, menu, 'main menu');
  }
  // An empty line, and Escape with Enter (Escape never enters the answer), are no answer:
  // the prompt waits on where it is, for Enter held down too, and the log a screen reader
  // follows gains nothing.
  const { page } = menuGame;
  const spoken = await liveLines(page);
  assert.equal(await keys(menuGame, '\n'), 'line');
  assert.equal(await keys(menuGame, 'Escape', '\n'), 'line');
  await heldDown(menuGame, 'Enter', 12);
  const shownAgain = ['', ...menu.slice(0, -1)];
  await assertScreen(page, shownAgain);
  assert.deepEqual(await page.evaluate(() => window.angelseal.cursor()),
    { row: shownAgain.indexOf(' - Choice:'), column: ' - Choice: '.length });
  assert.deepEqual(await liveLines(page), spoken);
  // The key and the next answer typed in one go: the key answers the error's wait,
  // the answer the menu.
  await page.keyboard.type('12\n');
  assert.equal(await keys(menuGame, 'x', '4\n'), 'key');
  await assertScreen(page, grid(`
${MAIN_MENU.replace(/ - Choice:\n$/, ' - Choice: 4')}
Press any key to continue . . .
`, 24));
});

const CHARACTER_MENU = `
~~~ Character Menu ~~~

What would you like to do?

1) Character Sheet
2) Inventory/Equip Items
3) Back to the Menu
 - Choice:
`;

const SHEET_TOP = `
= Character Sheet =
- Name: Aria
- Level: 1
- Current Exp: 0
- Exp til the next level: 100
- Stat Points: 0

- Strength: 5
- Vitality: 10
- Dexterity: 6
- Intelligence: 5

- HP: 35/35
- Stamina: 14/14
= Damage: 6( +0 ) - 8( +0 )
- Defence: 13 ( +0 )
- Accuracy: 8
- Luck: 5

- Distance: 0
- Gold: 100

- Weapon: Empty - Lvl: 0 = Dam: 0 - 0
- Head Armor: Empty - Lvl: 0 - Def: 0
`;

const SHEET_BOTTOM = `
- Stat Points: 0

- Strength: 5
- Vitality: 10
- Dexterity: 6
- Intelligence: 5

- HP: 35/35
- Stamina: 14/14
= Damage: 6( +0 ) - 8( +0 )
- Defence: 13 ( +0 )
- Accuracy: 8
- Luck: 5

- Distance: 0
- Gold: 100

- Weapon: Empty - Lvl: 0 = Dam: 0 - 0
- Head Armor: Empty - Lvl: 0 - Def: 0
- Chest Armor: Empty - Lvl: 0 - Def: 0
- Arms Armor: Empty - Lvl: 0 - Def: 0
- Legs Armor: Empty - Lvl: 0 - Def: 0

Press any key to continue . . .
`;

function scrolledBack(page) {
  return page.evaluate(() => window.angelseal.scrolledBack());
}

test('80×24: a refused answer at the character menu, then a character sheet taller than the window: marked, and scrolled back by Page Up, the wheel and a finger', async () => {
  const { page } = menuGame;
  assert.equal(await keys(menuGame, 'Space'), 'line');
  await assertScreen(page, CHARACTER_MENU);
  for (const answer of ['4\n', 'x\n']) {
    // The character menu gives the prompt no screen text: it comes back alone.
    await refusedThenShownAgain(menuGame, answer, null, 'character menu',
      grid('\n\n - Choice:\n', 24));
  }
  assert.equal(await keys(menuGame, '1\n'), 'key');
  await assertScreen(page, SHEET_BOTTOM);
  assert.equal(await page.evaluate(() => window.angelseal.moreAboveShown()), true);
  // The mark covers none of the game's rows.
  assert.deepEqual(await page.evaluate(() => {
    const mark = document.getElementById('more-above').getBoundingClientRect();
    const rows = document.querySelector('#terminal .xterm-screen').getBoundingClientRect();
    return mark.bottom <= rows.top || mark.top >= rows.bottom || mark.right <= rows.left ||
      mark.left >= rows.right ? [] : [mark.toJSON(), rows.toJSON()];
  }), []);

  await page.keyboard.press('PageUp');
  await assertScreen(page, SHEET_TOP, 'after Page Up');
  // At the top nothing is above.
  assert.equal(await page.evaluate(() => window.angelseal.moreAboveShown()), false);
  await page.keyboard.press('PageDown');
  await assertScreen(page, SHEET_BOTTOM, 'after Page Down');
  assert.equal(await page.evaluate(() => window.angelseal.moreAboveShown()), true);

  const box = await (await page.$('#terminal')).boundingBox();
  // The wheel goes to whatever the page shows under the terminal's middle, as the player's
  // would. It is sent there through the page itself: the browser's own input routing
  // hit-tests against the last frame its compositor drew, which under load can still be
  // one from before the sheet, and then the wheel scrolls nothing.
  const wheel = (deltaY) => page.evaluate(({ x, y, deltaY }) => {
    const target = document.elementFromPoint(x, y);
    target.dispatchEvent(new WheelEvent('wheel', {
      deltaY, deltaMode: WheelEvent.DOM_DELTA_PIXEL, clientX: x, clientY: y,
      bubbles: true, cancelable: true, composed: true,
    }));
  }, { x: box.x + box.width / 2, y: box.y + box.height / 2, deltaY });
  // The terminal's scroll area takes the sheet's height a frame after the sheet is drawn;
  // a wheel turned before that finds nothing to scroll, as it would for a player.
  await page.waitForFunction(() => {
    const viewport = document.querySelector('#terminal .xterm-viewport');
    return viewport.scrollHeight > viewport.clientHeight &&
      viewport.scrollTop + viewport.clientHeight >= viewport.scrollHeight - 1;
  });
  await framesDrawn(page);
  await wheel(-2000);
  await page.waitForFunction(() => window.angelseal.scrolledBack() > 0);
  await assertScreen(page, SHEET_TOP, 'after the wheel');
  await wheel(2000);
  await page.waitForFunction(() => window.angelseal.scrolledBack() === 0);

  const x = box.x + box.width / 2;
  await framesDrawn(page);
  await page.touchscreen.touchStart(x, box.y + 50);
  for (let y = 100; y <= 350; y += 50) {
    await page.touchscreen.touchMove(x, box.y + y);
  }
  await page.touchscreen.touchEnd();
  assert.ok(await scrolledBack(page) > 0, 'a finger drawn down scrolls back');

  // The key wait is answered as ever, and the screen after it is whole.
  assert.equal(await keys(menuGame, 'Space'), 'line');
  await assertScreen(page, CHARACTER_MENU);
});

test('80×24: a refused answer at the character selection; the end of the game is said in the terminal, where the last key prompt stood', async () => {
  const { page } = menuGame;
  assert.equal(await keys(menuGame, '3\n'), 'key');
  assert.equal(await keys(menuGame, 'Space'), 'line');
  await assertScreen(page, MAIN_MENU);
  assert.equal(await keys(menuGame, '8\n'), 'line');
  await assertScreen(page, grid(`${MAIN_MENU.replace(/ - Choice:\n$/, ' - Choice: 8')}
=== Select a Character ===

0)  Aria - Level: 1
 - Choice:
`, 24));
  // Like the character menu, the selection's prompt comes back alone.
  await refusedThenShownAgain(menuGame, '1\n', null, 'character selection',
    grid('\n\n - Choice:\n', 24));
  assert.equal(await keys(menuGame, '0\n'), 'key');
  assert.equal(await keys(menuGame, 'Space'), 'line');
  await assertScreen(page, MAIN_MENU);

  assert.equal(await keys(menuGame, '0\n'), 'key');
  await page.keyboard.press('Space');
  await page.waitForFunction(() => window.angelseal.ended === 0);
  await assertScreen(page, grid(`${MAIN_MENU.replace(/ - Choice:\n$/, ' - Choice: 0')}
Thank you for playing the game

The game has ended. Reload the page to play again.
`, 24));
  await menuGame.context.close();
});

// The store's item list at a phone's width: no word is cut at the edge.
const STORE_INDEX_AT_40 = `
Zendyr Armor | Type: Arms | Lvl: 5 |
Rarity: 2 | Def: 20
4:  = Buy Value: 86 =
Chaos Armor | Type: Legs | Lvl: 4 |
Rarity: 2 | Def: 25
5:  = Buy Value: 2 =
Long Sword | Lvl: 2 | Rarity: 0 |
WepDam: 2 - 5
6:  = Buy Value: 5 =
Short Sword | Lvl: 5 | Rarity: 0 |
WepDam: 2 - 5
7:  = Buy Value: 6 =
Calamity Edge | Lvl: 6 | Rarity: 0 |
WepDam: 2 - 5

Do you wish to buy an item?
1 (Yes) | 2 (No)

: 1

Current Gold: 100

(You can press -1 to cancel)
 - Item Index:
`;

// A wrong answer for each kind of prompt the session refuses once, and the screen that
// comes back after the error: the store gives its prompts no screen text, so they come
// back alone; the battle menu comes back without the turn's header.
const promptAlone = (prompt) => () => grid(`\n\n${prompt}\n`, 24);
const REFUSED = new Map([
  ['store menu', { answer: '7\n', shownAgain: promptAlone(' - Choice:') }],
  ['item index', { answer: '-5\n', shownAgain: promptAlone(' - Item Index:') }],
  ['battle action', { answer: '0\n', shownAgain: (before) => ['', ...before.slice(2), ''] }],
  ['fight target', { answer: '9\n', shownAgain: () => null }],
]);

test('40 columns: a seeded session breaks lines between words, refuses an answer once at the store, its item index, the battle menu and the fight target, and ends', async () => {
  const game = await freshGame('40x24');
  assert.equal(await keys(game, 'Space', `${HERO}\n`), 'key');
  let mode = await keys(game, 'Space');
  const state = newSessionState();
  const refused = [];
  for (let turns = 0; turns < 200 && refused.length < REFUSED.size; ++turns) {
    if (mode === 'key') {
      mode = await keys(game, 'Space');
      continue;
    }
    const prompt = promptAt((await transcript(game.page)).toString('latin1'));
    if (prompt.kind === 'item index' && !refused.includes(prompt.kind)) {
      await assertScreen(game.page, STORE_INDEX_AT_40, 'the store list at 40 columns');
      assert.equal(await game.page.evaluate(() => window.angelseal.moreAboveShown()), true);
    }
    if (REFUSED.has(prompt.kind) && !refused.includes(prompt.kind)) {
      refused.push(prompt.kind);
      const { answer, shownAgain } = REFUSED.get(prompt.kind);
      const before = await visibleRows(game.page);
      await refusedThenShownAgain(game, answer, before, prompt.kind, shownAgain(before));
    }
    const answer = prompt.answer(state);
    assert.notEqual(answer, null, 'the session ended before every prompt was met');
    mode = await keys(game, `${answer}\n`);
  }
  assert.deepEqual(refused.sort(), [...REFUSED.keys()].sort());

  // Then back to the main menu, and quit: the end is said in the terminal, in whole words.
  for (let turns = 0; turns < 100; ++turns) {
    if (mode === 'key') {
      mode = await keys(game, 'Space');
      continue;
    }
    const prompt = promptAt((await transcript(game.page)).toString('latin1'));
    if (prompt.kind === 'main menu') {
      break;
    }
    mode = await keys(game, `${prompt.answer(state)}\n`);
  }
  assert.equal(await keys(game, '0\n'), 'key');
  await game.page.keyboard.press('Space');
  await game.page.waitForFunction(() => window.angelseal.ended === 0);
  const rows = (await visibleRows(game.page)).filter((row) => row !== '');
  assert.deepEqual(rows.slice(-4), [' - Choice: 0', 'Thank you for playing the game',
    'The game has ended. Reload the page to', 'play again.']);
  await game.context.close();
});

test('40 columns: a hero named in emoji past the window\'s width shows in the main menu broken where the game breaks it, each emoji two cells wide', async () => {
  const game = await freshGame('40x24');
  const name = '\u{1f600}'.repeat(30);
  assert.equal(await keys(game, 'Space', `${name}\n`), 'key');
  assert.equal(await keys(game, 'Space'), 'line');
  const { page } = game;
  await assertScreen(page, grid(MAIN_MENU, 24).toSpliced(2, 1, '-- Current Character:',
    name.slice(0, 40), `${name.slice(40)} (Num): 1 / 1 --`).slice(0, 24));
  const widths = await page.evaluate(() => window.angelseal.rowWidths());
  assert.deepEqual(widths.slice(2, 5), [21, 40, 36]);
  await game.context.close();
});

// The page's terminal alone, beside the game's: a screen taller than the window, a
// clear, and a frame drawn; then, before the next frame, a screen taller than the window
// again. Frames are the only clock here, so the order is the same on any machine.
test('a clear and a screen taller than the window drawn between two frames leave the terminal at its bottom', async () => {
  const { page, context } = await freshGame('40x24');
  const seen = await page.evaluate(async () => {
    const { PageTerminal } = await import('./terminal.js');
    const box = document.createElement('div');
    box.style.cssText = 'position: fixed; left: 0; top: 0; width: 600px; height: 500px';
    const mark = document.createElement('div');
    document.body.append(box, mark);
    const terminal = new PageTerminal(box, mark, [40, 24]);
    const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
    const write = (text) => new Promise((resolve) => terminal.write(text, resolve));
    const screen = Array.from({ length: 28 }, (_, row) => `row ${row}`).join('\n');
    await write(screen);
    await frame();
    await frame();
    await write('\x1b[H\x1b[2J\x1b[3JNot a valid input.');
    await frame();
    await write(`\x1b[H\x1b[2J\x1b[3J\n${screen}`);
    await frame();
    await frame();
    return { scrolledBack: terminal.scrolledBack(), lastRow: terminal.visibleRows().at(-1) };
  });
  assert.deepEqual(seen, { scrolledBack: 0, lastRow: 'row 27' });
  await context.close();
});

// Every line on the page, the game's and the page's own, broken between words by the one
// word wrap, never by the terminal at its edge.
const WHOLE_WORDS = [
  { shows: 'the screen reader mode\'s story and main menu', query: '&reader=1', keys: ['Space', `${HERO}\n`, 'Space'] },
  { shows: 'the refusal of a seed', query: '&seed=abc' },
  { shows: 'the refusal of a damaged replay',
    query: '#replay=' + deflateRawSync(Buffer.from('angelseal replay 1\ngame 1.0.0\nseed 7\nsave none\nwhat\n'))
      .toString('base64url') + '&speed=instant' },
];

for (const { shows, query, keys: pressed = [] } of WHOLE_WORDS) {
  test(`40 columns: ${shows} shows whole words on every row`, async () => {
    const context = await site.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 1000, height: 700 });
    page.on('pageerror', (error) => console.error('page error:', error.message));
    const [search, hash = ''] = query.split('#');
    const seed = search.includes('seed=') ? '' : `&seed=${SEED}`;
    await page.goto(`http://127.0.0.1:${site.port}/?test=1&size=40x24&music=off${seed}${search}` +
      (hash ? `#${hash}` : ''));
    const game = { page, waits: 0 };
    if (pressed.length > 0) {
      await page.waitForFunction(() => window.angelseal?.transcript.length > 0);
      for (const key of pressed) {
        await keys(game, key);
      }
    } else {
      await page.waitForFunction(() => window.angelseal?.ended !== null &&
        document.getElementById('status').textContent !== '', { timeout: 60000 });
    }
    await page.evaluate(() => window.angelseal.settled());
    assert.deepEqual(await page.evaluate(() => window.angelseal.wordsBrokenAtTheEdge()), [],
      await page.evaluate(() => window.angelseal.screenText()));
    await context.close();
  });
}
