// The page's line breaking, byte by byte: what it hands the terminal for a text.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { WordWrap } from '../word_wrap.js';

function drawn(width, ...pieces) {
  const wrap = new WordWrap(() => width);
  const encoder = new TextEncoder();
  return pieces.map((piece) => new TextDecoder().decode(wrap.text(encoder.encode(piece))))
    .join('');
}

test('a word that does not fit is erased where it began and written on the next line', () => {
  const cases = [
    // [width, pieces, drawn]
    [10, ['hello world'], 'hello worl\r\x1b[6C\x1b[K\r\nworld'],
    // Typed one character at a time, as the intro is.
    [10, [...'hello world'], 'hello worl\r\x1b[6C\x1b[K\r\nworld'],
    // Colour escapes take no room.
    [10, ['\x1b[0;97mhello world'], '\x1b[0;97mhello worl\r\x1b[6C\x1b[K\r\nworld'],
    // A space where the line is full ends it; nothing is moved.
    [5, ['hello world'], 'hello\r\nworld'],
    // A word as wide as the line is cut at the edge.
    [4, ['abcdefg'], 'abcd\r\nefg'],
    // Line ends start afresh; text that fits is as it was.
    [10, ['a b\nhello world'], 'a b\nhello worl\r\x1b[6C\x1b[K\r\nworld'],
    [20, ['Rarity: 3 | WepDam'], 'Rarity: 3 | WepDam'],
    // Letters outside ASCII take one cell each.
    [6, ['ab ééé'], 'ab ééé'],
    [6, ['ab éééé'], 'ab ééé\r\x1b[3C\x1b[K\r\néééé'],
  ];
  for (const [width, pieces, wanted] of cases) {
    assert.equal(drawn(width, ...pieces), wanted, JSON.stringify(pieces));
  }
});
