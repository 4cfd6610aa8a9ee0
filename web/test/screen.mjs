// The page's terminal as the player sees it: its visible rows, compared whole with a
// screen written out as text. A screen that differs is printed beside the one wanted.
import assert from 'node:assert/strict';

// Rows of an expected screen: the text between the first and the last line break of a
// template literal, each row's trailing blanks cut, filled with blank rows to `rows`.
export function grid(text, rows) {
  const lines = text.replace(/^\n/, '').replace(/\n$/, '').split('\n')
    .map((line) => line.replace(/\s+$/, ''));
  while (lines.length < rows) {
    lines.push('');
  }
  return lines;
}

export function sideBySide(seen, wanted) {
  const width = Math.max(10, ...seen.map((row) => row.length));
  const out = [`   ${'seen'.padEnd(width)} | wanted`];
  for (let row = 0; row < Math.max(seen.length, wanted.length); ++row) {
    const left = seen[row] ?? '';
    const right = wanted[row] ?? '';
    const mark = left === right ? '  ' : '!!';
    out.push(`${mark} ${left.padEnd(width)} | ${right}`);
  }
  return out.join('\n');
}

export async function visibleRows(page) {
  return page.evaluate(async () => {
    await window.angelseal.settled();
    return window.angelseal.visibleRows().map((row) => row.replace(/\s+$/, ''));
  });
}

export async function assertScreen(page, wanted, note = '') {
  const seen = await visibleRows(page);
  const wantedRows = Array.isArray(wanted) ? wanted : grid(wanted, seen.length);
  if (JSON.stringify(seen) !== JSON.stringify(wantedRows)) {
    assert.fail(`${note ? note + ': ' : ''}the screen differs\n${sideBySide(seen, wantedRows)}`);
  }
}
