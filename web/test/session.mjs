// Playing the page as a player does: waiting until the game waits, reading what it
// wrote, and the answers of the seeded session the tests play.
export const SEED = 12;
export const HERO = 'Aria';
// The main-menu choices of the session: trips, a rest, more trips, then the save.
export const MENU_PLAN = ['1', '1', '1', '3', '1', '1', '1', '3', '1', '1', '1', '6'];

// The prompts of the session, named; each answer is given the session's state.
export const PROMPTS = [
  { kind: 'main menu', prompt: /- \(0\) Quit\n - Choice: $/,
    answer: (state) => MENU_PLAN[state.menuTurn++] ?? null },
  { kind: 'yes or no', prompt: /\(1\) Yes \| \(2\) No \n\n? - Choice: $/, answer: () => '1' },
  { kind: 'fight target', prompt: /Select which enemy: \n\n(- \(\d+\) [^\n]*\n+)+ - Choice: $/,
    answer: () => '0' },
  { kind: 'battle action', prompt: /1\) Attack\n2\) Escape\n\n - Choice: $/, answer: () => '1' },
  { kind: 'store menu', prompt: /1\) Buy an Item\n2\) Sell an Item\n3\) Leave\n\n - Choice: $/,
    answer: (state) => (state.shopped++ === 0 ? '1' : '3') },
  { kind: 'buy question', prompt: /1 \(Yes\) \| 2 \(No\) \n\n: $/,
    answer: (state) => (state.buyAsked++ === 0 ? '1' : '2') },
  { kind: 'item index', prompt: /\(You can press -1 to cancel\)\n - Item Index: $/,
    answer: () => '0' },
  { kind: 'confirm', prompt: /\(1\) Yes \| \(2\) No \n: $/, answer: () => '1' },
];

export function newSessionState() {
  return { menuTurn: 0, shopped: 0, buyAsked: 0 };
}

// The prompt that ends the transcript so far.
export function promptAt(tail) {
  const found = PROMPTS.find(({ prompt }) => prompt.test(tail));
  if (!found) {
    throw new Error(`no answer for the prompt at the end of:\n${tail.slice(-600)}`);
  }
  return found;
}

// Waits until the game waits for the player again (after `waitsBefore` waits), and
// the terminal has drawn all it was given.
export async function nextWait(onPage, waitsBefore) {
  await onPage.waitForFunction((count) => window.angelseal &&
    window.angelseal.waiting !== null && window.angelseal.waits > count,
  { timeout: 30000 }, waitsBefore);
  return onPage.evaluate(async () => {
    await window.angelseal.settled();
    return { mode: window.angelseal.waiting, waits: window.angelseal.waits };
  });
}

export function waitCount(onPage) {
  return onPage.evaluate(() => (window.angelseal ? window.angelseal.waits : 0));
}

export async function transcript(onPage) {
  return Buffer.from(await onPage.evaluate(() => window.angelseal.transcriptText()), 'latin1');
}
