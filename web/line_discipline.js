// The page's line discipline, between the terminal and the game: the keys the player
// types are split into keys, echoed, edited with Backspace and gathered into whole
// lines for the game, or given one at a time when it waits for a key. The game's text
// comes already broken between words at the terminal's width (the game does that).
// The job lives here alone, so that the game can take it over and this module go.
//
// Events, for whoever listens: 'wait' (detail: 'line' or 'key') when the game starts
// waiting, 'served' when the wait is answered, 'line' (detail: the line) for every line
// given to the game, 'echo' once an echo is drawn.
const encoder = new TextEncoder();

// The terminal's data as keys: an escape sequence is one key, CR LF one Enter.
function splitKeys(data) {
  return data.replace(/\r\n/g, '\r')
    .match(/\x1b\[[0-9;?]*[~A-Za-z]|\x1bO.|\x1b.?|[\s\S]/gu) || [];
}

export class LineDiscipline extends EventTarget {
  constructor(terminal) {
    super();
    this.terminal = terminal;
    this.keys = [];
    this.waiter = null;
    this.lineBuffer = '';
    terminal.onData((data) => {
      this.keys.push(...splitKeys(data));
      this.serveKeys();
    });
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

  keyPending() {
    return this.keys.length > 0;
  }

  // Resolves with the next line (ending in "\n") for 'line', with 1 for 'key'.
  wait(mode) {
    return new Promise((resolve) => {
      this.waiter = { mode, resolve };
      this.dispatchEvent(new CustomEvent('wait', { detail: mode }));
      this.serveKeys();
    });
  }

  echo(text) {
    this.writeText(text, () => this.dispatchEvent(new Event('echo')));
  }

  finishWait(value) {
    const { resolve } = this.waiter;
    this.waiter = null;
    this.dispatchEvent(new Event('served'));
    resolve(value);
  }

  // Echo, backspace, raw keys, typed-ahead keys.
  serveKeys() {
    while (this.waiter && this.keys.length > 0) {
      const key = this.keys.shift();
      if (this.waiter.mode === 'key') {
        this.finishWait(1);
        return;
      }
      if (key === '\r' || key === '\n') {
        const line = this.lineBuffer + '\n';
        this.lineBuffer = '';
        this.echo('\r\n');
        this.dispatchEvent(new CustomEvent('line', { detail: line }));
        this.finishWait(line);
        return;
      }
      if (key === '\x7f' || key === '\b') {
        if (this.lineBuffer.length > 0) {
          this.lineBuffer = Array.from(this.lineBuffer).slice(0, -1).join('');
          this.echo('\b \b');
        }
        continue;
      }
      if (key.length > 0 && (key[0] === '\x1b' || key < ' ')) {
        continue;
      }
      this.lineBuffer += key;
      this.echo(key);
    }
  }
}
