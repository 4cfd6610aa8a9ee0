// Line breaking for the page's terminal: a word that would run past the right edge
// moves whole to the next line, as a book breaks lines, instead of being cut where the
// terminal wraps ("Ra" / "rity"). The game's text arrives a character at a time while
// it is typed out, so the break cannot be chosen ahead: when a character does not fit,
// the beginning of its word already shown is erased and written again on the next
// line. Only what the terminal draws changes; the game's own bytes stay as they are.
// A word as wide as the terminal is cut at the edge, as before.
const SPACE = 0x20;
const NEWLINE = 0x0a;
const RETURN = 0x0d;
const BACKSPACE = 0x08;
const TAB = 0x09;
const ESCAPE = 0x1b;

function isContinuation(byte) {
  return (byte & 0xc0) === 0x80;
}

function ascii(text) {
  return Array.from(text, (character) => character.charCodeAt(0));
}

export class WordWrap {
  // columns(): the terminal's width now.
  constructor(columns) {
    this.columns = columns;
    this.column = 0;
    // The bytes of the word that ends the current line, and how many cells it takes.
    this.word = [];
    this.wordCells = 0;
    // Inside an escape sequence: 'escape' after ESC, 'csi' after ESC [.
    this.escape = null;
  }

  // The cursor went home or to a line start the text cannot see (a clear).
  home() {
    this.column = 0;
    this.endWord();
  }

  endWord() {
    this.word = [];
    this.wordCells = 0;
  }

  // The bytes to draw for `bytes` of text (UTF-8; colour escapes take no room).
  text(bytes) {
    const out = [];
    const width = this.columns();
    for (const byte of bytes) {
      if (this.escape !== null || byte === ESCAPE) {
        out.push(byte);
        this.followEscape(byte);
      } else if (isContinuation(byte)) {
        this.word.push(byte);
        out.push(byte);
      } else if (byte === NEWLINE || byte === RETURN) {
        out.push(byte);
        this.home();
      } else if (byte === BACKSPACE) {
        out.push(byte);
        this.column = Math.max(0, this.column - 1);
        this.endWord();
      } else if (byte === SPACE && this.column >= width) {
        // A space where the line is full is the line's end.
        out.push(RETURN, NEWLINE);
        this.home();
      } else if (byte === SPACE || byte === TAB) {
        this.breakBefore(out, width, []);
        out.push(byte);
        this.column = byte === TAB ? Math.min(width, (Math.floor(this.column / 8) + 1) * 8)
          : this.column + 1;
        this.endWord();
      } else if (byte < SPACE) {
        out.push(byte);
      } else {
        this.breakBefore(out, width, this.word);
        this.word.push(byte);
        this.wordCells += 1;
        out.push(byte);
        this.column += 1;
      }
    }
    return Uint8Array.from(out);
  }

  // An escape sequence ends at its final byte: the one after ESC, or after ESC [ and
  // its parameters, one from '@' to '~'.
  followEscape(byte) {
    if (byte === ESCAPE) {
      this.escape = 'escape';
    } else if (this.escape === 'escape') {
      this.escape = byte === 0x5b ? 'csi' : null;
    } else if (byte >= 0x40 && byte <= 0x7e) {
      this.escape = null;
    }
  }

  // A character goes where the line is full: it starts the next line, with the part
  // of its word already shown (`word`), unless that part fills the line itself.
  breakBefore(out, width, word) {
    if (this.column < width) {
      return;
    }
    const wordStart = this.column - this.wordCells;
    if (word.length > 0 && wordStart > 0) {
      // Back to where the word began, erase it there, and write it on a new line.
      out.push(RETURN);
      out.push(...ascii(`\x1b[${wordStart}C\x1b[K`));
      out.push(RETURN, NEWLINE);
      out.push(...word);
      this.column = this.wordCells;
      return;
    }
    out.push(RETURN, NEWLINE);
    this.column = 0;
    this.endWord();
  }
}
