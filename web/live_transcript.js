// The game's text for assistive technology: a polite log beside the visual terminal
// (whose rows a screen reader does not read), given whole lines without escape bytes.
// The game writes a typed text a few characters at a time, so the pieces are gathered
// into lines; the prompt the game waits at, which has no line end yet, is given as soon
// as the game waits. Only the last lines are kept, so a long game stays light.

const decoder = new TextDecoder();

// Escape sequences: CSI with its parameters, OSC up to its end, any other two-byte one.
const ESCAPES = /\x1b\[[0-9;?<=>]*[ -/]*[@-~]|\x1b\][^\x07\x1b]*(?:\x07|\x1b\\)?|\x1b[@-_]?/g;

// The text as nodes, each address in it a link.
function withLinks(text) {
  const nodes = [];
  let from = 0;
  for (const found of text.matchAll(/https?:\/\/[^\s]+[^\s.,;:)]/g)) {
    const link = document.createElement('a');
    link.href = found[0];
    link.textContent = found[0];
    nodes.push(text.slice(from, found.index), link);
    from = found.index + found[0].length;
  }
  nodes.push(text.slice(from));
  return nodes;
}

export class LiveTranscript {
  // element: the log (role="log", aria-live="polite"); keptLines: how many it holds.
  constructor(element, keptLines = 200) {
    this.element = element;
    this.keptLines = keptLines;
    // The characters of the line in progress, one string a character: a line end, a
    // return or a backspace costs the same however long the line.
    this.partLine = [];
    // Bytes of a character or an escape split between two writes.
    this.carried = '';
  }

  // Listens to the game's text and to its waits; a replayed answer goes on its prompt's
  // line, as the terminal shows it; the page's own words come as lines of their own.
  follow(game, discipline) {
    game.addEventListener('text', ({ detail: bytes }) => this.write(bytes));
    game.addEventListener('answer', ({ detail: text }) => this.write(text));
    game.addEventListener('said', ({ detail: text }) => this.sayPageWords(text));
    discipline.addEventListener('wait', () => this.showPartLine());
  }

  // The page's words, after whatever the game was saying; an address in them is a link.
  sayPageWords(text) {
    this.showPartLine();
    for (const line of text.replace(ESCAPES, '').split('\n')) {
      this.addLine(line);
    }
  }

  // Bytes or a string of the game's text.
  write(text) {
    let chunk = this.carried +
      (typeof text === 'string' ? text : decoder.decode(text, { stream: true }));
    // An escape cut short waits for the rest of it.
    const cut = chunk.match(/\x1b(?:\[[0-9;?<=>]*[ -/]*|\][^\x07\x1b]*)?$/);
    this.carried = cut ? cut[0] : '';
    if (cut) {
      chunk = chunk.slice(0, cut.index);
    }
    const clean = chunk.replace(ESCAPES, '');
    for (const character of clean) {
      this.take(character);
    }
  }

  take(character) {
    if (character === '\n') {
      this.addLine(this.partLine.join(''));
      this.partLine = [];
    } else if (character === '\r') {
      // A line drawn again from its start replaces what was shown of it.
      this.partLine = [];
    } else if (character === '\b') {
      this.partLine.pop();
    } else if (character === '\t') {
      this.partLine.push(' ');
    } else if (character >= ' ' && character !== '\x7f') {
      this.partLine.push(character);
    }
  }

  // The game waits: what it wrote of the line so far (its prompt) is read now.
  showPartLine() {
    const line = this.partLine.join('');
    if (line.trim() !== '') {
      this.addLine(line);
    }
    this.partLine = [];
  }

  // Blank lines are left out: a screen reader has nothing to say for them.
  // (trimEnd, not a regular expression: /\s+$/ tries every blank of a long run.)
  addLine(line) {
    const words = line.trimEnd();
    if (words.trim() === '') {
      return;
    }
    const shown = document.createElement('p');
    shown.append(...withLinks(words));
    this.element.append(shown);
    while (this.element.childElementCount > this.keptLines) {
      this.element.firstElementChild.remove();
    }
  }

  lines() {
    return Array.from(this.element.children, (line) => line.textContent);
  }
}
