// The page's terminal: xterm.js in the colours of the classic console, fitted to the
// room the page gives it, scrolled back by the wheel, a finger, the scrollbar and
// Page Up / Page Down, with a mark over its top while part of the screen is above the
// window. It draws what it is given; what the game's text becomes on the way (line
// breaking, line editing, echo) is the game's.

// xterm.js and its Unicode 11 addon are classic scripts (they have no module build):
// their globals are read here.
const { Terminal } = globalThis;
const { Unicode11Addon } = globalThis.Unicode11Addon;

// The classic console's sixteen colours (Windows' Campbell scheme), as the desktop
// game shows them, but for a lighter bright magenta: Campbell's reads at 3.2:1 on the
// black, below the 4.5:1 text needs (the boss fight is written in it).
const THEME = {
  background: '#0c0c0c', foreground: '#cccccc', cursor: '#cccccc',
  black: '#0c0c0c', red: '#c50f1f', green: '#13a10e', yellow: '#c19c00',
  blue: '#0037da', magenta: '#881798', cyan: '#3a96dd', white: '#cccccc',
  brightBlack: '#767676', brightRed: '#e74856', brightGreen: '#16c60c',
  brightYellow: '#f9f1a5', brightBlue: '#3b78ff', brightMagenta: '#d670d6',
  brightCyan: '#61d6d6', brightWhite: '#f2f2f2',
};

export class PageTerminal {
  // box: the element the terminal fills; moreAbove: the mark shown while lines are
  // above the window; fixedSize: [cols, rows] to keep whatever the room, or null.
  constructor(box, moreAbove, fixedSize = null) {
    this.box = box;
    this.moreAbove = moreAbove;
    this.fixedSize = fixedSize;
    this.term = new Terminal({
      // The Unicode addon is reached through the proposed part of xterm's API.
      allowProposedApi: true,
      convertEol: true,
      cursorBlink: true,
      fontFamily: '"Cascadia Mono", Consolas, "DejaVu Sans Mono", "Liberation Mono", monospace',
      fontSize: 16,
      scrollback: 2000,
      theme: THEME,
    });
    this.measureByUnicode11();
    this.term.open(box);
    this.term.focus();
    this.scrollByPageKeys();
    const showWhatIsAbove = () => {
      moreAbove.hidden = this.term.buffer.active.viewportY === 0;
    };
    this.term.onScroll(showWhatIsAbove);
    this.term.onWriteParsed(() => {
      this.keepScrollBarInStep();
      showWhatIsAbove();
    });
    this.term.onResize(showWhatIsAbove);
    this.fit();
    // The window, and the status line under the terminal, change the room it has.
    if (window.ResizeObserver) {
      new ResizeObserver(() => this.fit()).observe(box);
    } else {
      window.addEventListener('resize', () => this.fit());
    }
  }

  // The game's line editor and word wrap give emoji and the other wide characters of
  // newer Unicode two cells; xterm's own Unicode 6 table would draw them in one, and
  // the cursor would stand apart from the text the player edits.
  measureByUnicode11() {
    this.term.loadAddon(new Unicode11Addon());
    this.term.unicode.activeVersion = '11';
  }

  get cols() {
    return this.term.cols;
  }

  focus() {
    this.term.focus();
  }

  // listener() runs when the terminal's size (columns, rows) has changed.
  onResize(listener) {
    this.term.onResize(listener);
  }

  // What the player types or pastes, as the terminal's data (keys as their bytes).
  onData(listener) {
    this.term.onData(listener);
  }

  // Keys typed somewhere else (the answer field), as if typed into the terminal.
  type(data) {
    this.term.input(data);
  }

  scrollToBottom() {
    this.term.scrollToBottom();
  }

  // Bytes or a string to draw; after() runs once they are drawn.
  write(data, after) {
    this.term.write(data, after);
  }

  // A screen taller than the terminal scrolls back by Page Up / Page Down too (with or
  // without Shift; the game uses neither). Tab and Shift+Tab are the page's: they move
  // to its other controls.
  scrollByPageKeys() {
    this.term.attachCustomKeyEventHandler((event) => {
      if (event.key === 'Tab' && !event.ctrlKey && !event.altKey && !event.metaKey) {
        return false;
      }
      if (event.type === 'keydown' && (event.key === 'PageUp' || event.key === 'PageDown') &&
          !event.ctrlKey && !event.altKey && !event.metaKey) {
        this.term.scrollPages(event.key === 'PageUp' ? -1 : 1);
        event.preventDefault();
        return false;
      }
      return true;
    });
  }

  // xterm brings its scroll bar to the buffer's height and place only at the next
  // frame. A clear takes the scroll-back with it and shortens the scroll bar, which the
  // browser answers with a scroll event of its own; were a screen taller than the window
  // drawn before that event came, xterm would take it for the player scrolling back, and
  // the new screen would show scrolled back by the lines it has above the window. So the
  // scroll bar follows every write at once; the public API has no call for it.
  keepScrollBarInStep() {
    const viewport = this.term._core && this.term._core.viewport;
    if (viewport) {
      viewport.syncScrollArea(true);
    }
  }

  // Cell size as the terminal renders it; the public API does not give it.
  cellSize() {
    const core = this.term._core;
    const dimensions = core && core._renderService && core._renderService.dimensions;
    if (dimensions && dimensions.css && dimensions.css.cell.width > 0) {
      return dimensions.css.cell;
    }
    const { fontSize } = this.term.options;
    return { width: fontSize * 0.6, height: fontSize * 1.2 };
  }

  fit() {
    const style = window.getComputedStyle(this.box);
    const width = this.box.clientWidth - parseFloat(style.paddingLeft) -
      parseFloat(style.paddingRight);
    const height = this.box.clientHeight - parseFloat(style.paddingTop) -
      parseFloat(style.paddingBottom);
    const cell = this.cellSize();
    let cols = Math.max(20, Math.floor(width / cell.width));
    // However short the room, the row the game waits at stays in it.
    let rows = Math.max(1, Math.floor(height / cell.height));
    if (this.fixedSize) {
      [cols, rows] = this.fixedSize;
    }
    if (cols !== this.term.cols || rows !== this.term.rows) {
      this.term.resize(cols, rows);
    }
  }

  // ---- What is on the screen. ----
  // Every line the terminal holds, scroll-back included, trailing blanks cut.
  screenText() {
    const buffer = this.term.buffer.active;
    const lines = [];
    for (let row = 0; row < buffer.length; ++row) {
      lines.push(buffer.getLine(row).translateToString(true));
    }
    return lines.join('\n').trimEnd();
  }

  // The rows the player sees now, as drawn, trailing blanks cut.
  visibleRows() {
    const buffer = this.term.buffer.active;
    const rows = [];
    for (let row = 0; row < this.term.rows; ++row) {
      const line = buffer.getLine(buffer.viewportY + row);
      rows.push(line ? line.translateToString(true) : '');
    }
    return rows;
  }

  // How many cells of each row the player sees are drawn, up to its last mark: a wide
  // character counts its two.
  rowWidths() {
    const buffer = this.term.buffer.active;
    const blank = (cell) => cell.getWidth() === 1 && cell.getChars().trim() === '';
    return Array.from({ length: this.term.rows }, (_, row) => {
      const line = buffer.getLine(buffer.viewportY + row);
      let width = line ? line.length : 0;
      while (width > 0 && blank(line.getCell(width - 1))) {
        width -= 1;
      }
      return width;
    });
  }

  // Where the terminal itself broke a line at its edge inside a run of words: each such
  // break as the two rows around it. A word longer than a row breaks at the edge by
  // right, alone on its rows.
  wordsBrokenAtTheEdge() {
    const buffer = this.term.buffer.active;
    const breaks = [];
    for (let row = 1; row < buffer.length; ++row) {
      const before = buffer.getLine(row - 1).translateToString(true);
      if (buffer.getLine(row).isWrapped && before.trim().includes(' ')) {
        breaks.push(before + ' / ' + buffer.getLine(row).translateToString(true));
      }
    }
    return breaks;
  }

  // Where the cursor stands in the rows the player sees: { row, column }, in cells.
  cursor() {
    const buffer = this.term.buffer.active;
    return { row: buffer.baseY + buffer.cursorY - buffer.viewportY, column: buffer.cursorX };
  }

  moreAboveShown() {
    return !this.moreAbove.hidden;
  }

  scrolledBack() {
    return this.term.buffer.active.baseY - this.term.buffer.active.viewportY;
  }

  size() {
    return { cols: this.term.cols, rows: this.term.rows };
  }

  // The tests change the terminal's size as a window's resize would.
  resizeTo(cols, rows) {
    this.fixedSize = [cols, rows];
    this.fit();
  }

  // Resolves once the terminal has drawn everything written so far.
  settled() {
    return new Promise((resolve) => this.term.write('', resolve));
  }
}
