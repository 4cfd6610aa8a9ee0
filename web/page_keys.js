// The page's keys and the terminal's bytes, between the terminal and the game: what the
// player types is kept as the terminal gives it (xterm's data: text and escape
// sequences) until the game asks for it; the game's own line editor makes keys and
// lines of it and sends its echo back here (src/platform/browser/).
//
// Events, for whoever listens: 'wait' (detail: 'line' or 'key') when the game starts
// waiting, 'served' when the wait is answered, 'line' (detail: the line) for every line
// given to the game, 'echo' once an echo is drawn.
//
// A wait for keys ends with none when the terminal's width has changed since the game
// last heard of it, so that a line being typed is drawn again at the new width.
const encoder = new TextEncoder();

// A key the page keeps for moving between its controls (Tab), or one that is only held
// with another (Shift, Control, Alt, Meta): never a key for the game.
export function passesThrough(event) {
  return event.key === 'Tab' || ['Shift', 'Control', 'Alt', 'Meta', 'AltGraph', 'CapsLock']
    .includes(event.key);
}

export class PageKeys extends EventTarget {
  constructor(terminal) {
    super();
    this.terminal = terminal;
    // What was typed and the game has not taken yet.
    this.typed = '';
    // The game's request for keys while it waits for them.
    this.reader = null;
    // The terminal's width the game last knew of.
    this.columns = terminal.cols;
    terminal.onData((data) => {
      this.typed += data;
      this.handOver();
    });
    terminal.onResize(() => this.handOver());
  }

  // Text (bytes or a string) for the terminal.
  writeText(text, after) {
    const bytes = typeof text === 'string' ? encoder.encode(text) : text;
    this.terminal.write(bytes, after);
  }

  // Clearing and colours.
  writeControl(bytes) {
    this.terminal.write(bytes);
  }

  // The game's line editor has sent its echo of the player's typing (with the game's
  // text, in order): 'echo' follows once the terminal has drawn it.
  echoSent() {
    this.terminal.write('', () => this.dispatchEvent(new Event('echo')));
  }

  keyPending() {
    return this.typed.length > 0;
  }

  // The game waits for a line or a key.
  waitStarts(mode) {
    this.dispatchEvent(new CustomEvent('wait', { detail: mode }));
  }

  // The game has its answer: the line (ending in "\n"), or null for a key.
  served(line) {
    if (line !== null) {
      this.dispatchEvent(new CustomEvent('line', { detail: line }));
    }
    this.dispatchEvent(new Event('served'));
  }

  // Resolves with what was typed since the game last asked, once there is some.
  read() {
    return new Promise((resolve) => {
      this.reader = resolve;
      this.handOver();
    });
  }

  handOver() {
    if (this.reader && this.terminal.cols !== this.columns) {
      const resolve = this.reader;
      this.reader = null;
      this.columns = this.terminal.cols;
      resolve('');
    } else if (this.reader && this.typed.length > 0) {
      const resolve = this.reader;
      const keys = this.typed;
      this.reader = null;
      this.typed = '';
      resolve(keys);
    }
  }
}
