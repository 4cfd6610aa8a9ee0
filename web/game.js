// The game on the page: angelseal.js and angelseal.wasm (the game compiled to
// WebAssembly) loaded as a module, given what it calls (src/platform/browser/: the
// terminal's text, the line and key waits, the music, the end of the game), and
// started with the page's command line. The runtime loads in every tab, so that
// Download works in one that does not play; it outlives the game's main, so the
// buttons still work after the game ends.
//
// Events, for whoever listens: 'text' (detail: the bytes) for every text the game writes,
// as it wrote it (the terminal gets it broken between words at its width), 'control'
// (detail: the bytes) for its clearing and colours, 'asking' (detail: { low, high })
// when the line it is about to read is a number in that range, 'answer' (detail: the
// text) for a replayed answer shown where the game takes it, and 'said' (detail: the
// text) for the page's own words.
import createAngelSeal from './angelseal.js';
import { pageWords, refusesReplay } from './page_words.js';

// The game's WebAssembly compiles while the page sets itself up: index.html started it
// (else it starts here). A browser that cannot compile it as it arrives leaves it to the
// runtime.
function compileGame() {
  if (globalThis.angelsealCompiling) {
    return globalThis.angelsealCompiling.catch(() => null);
  }
  return typeof WebAssembly.compileStreaming === 'function'
    ? WebAssembly.compileStreaming(fetch(new URL('angelseal.wasm', import.meta.url),
      { credentials: 'same-origin' })).catch(() => null)
    : Promise.resolve(null);
}
const compiling = compileGame();

export class Game extends EventTarget {
  // keys: the PageKeys; music: the Music; save: the StoredSave; replays:
  // the Replays; status: the StatusLine.
  constructor({ keys, music, save, replays, status }) {
    super();
    Object.assign(this, { keys, music, save, replays, status });
    this.runtime = null;
    this.runtimeReady = false;
    this.started = false;
    // null while it runs; 0 when it ended well, 1 when it stopped on an error, -1 when
    // it was not started, 2 when it refused its command line.
    this.ended = null;
    this.errorLines = 0;
    // The game's words on its error stream, as the page says them.
    this.errorWords = [];
    // The page's own words said before the runtime was there to break them.
    this.unsaid = [];
    // An answer was given since the game last saved or loaded its save (the answers
    // are what change a game; a key only goes on).
    this.unsaved = false;
    keys.addEventListener('line', () => {
      this.unsaved = this.started && this.ended === null && !replays.watching;
    });
  }

  // A line of the page's own, in the terminal, broken between words as the game's text
  // is: by the game's runtime, so words said before it is there wait for it.
  say(text) {
    const words = '\x1b[0;97m' + text;
    if (this.runtime) {
      this.keys.writeText(this.wrapped(words));
    } else {
      this.unsaid.push(words);
    }
    this.dispatchEvent(new CustomEvent('said', { detail: text }));
  }

  // A line of the game's error stream (its last words: why it did not start or did not
  // play a replay), said in the page's words.
  sayErrorLine(line) {
    this.errorLines += 1;
    const words = pageWords(line, this.replays.watchedFile);
    if (words !== '') {
      this.errorWords.push(words);
    }
    this.say(words + '\n');
  }

  // Why the replay watched was not played, or null.
  replayRefusal() {
    return this.errorWords.find(refusesReplay) ?? null;
  }

  // The text broken between words at the terminal's width, from a line's start.
  wrapped(text) {
    const { runtime } = this;
    const size = runtime.lengthBytesUTF8(text) + 1;
    const textBytes = runtime._malloc(size);
    runtime.stringToUTF8(text, textBytes, size);
    try {
      const shown = runtime._angelseal_wrap_page_text(textBytes, this.keys.terminal.cols);
      const lines = runtime.UTF8ToString(shown);
      runtime._free(shown);
      return lines;
    } finally {
      runtime._free(textBytes);
    }
  }

  // Not started: the runtime still loads, for Download.
  notStarted(text) {
    this.ended = -1;
    this.say(text);
  }

  // Loads the runtime, and when `play` (a promise of whether this tab plays, settled
  // while the runtime loads) says so, runs the game's main. True when the game refused
  // its command line.
  async load(play, args) {
    const compiled = await compiling;
    let failed;
    const failure = new Promise((resolve, reject) => {
      failed = reject;
    });
    const runtime = {
      angelsealPage: this.calls(),
      print: (text) => this.keys.writeText(text + '\n'),
      printErr: (text) => this.sayErrorLine(text),
      preRun: [() => this.save.mount(runtime), () => this.replays.prepare(runtime)],
      onRuntimeInitialized: () => {
        this.runtime = runtime;
        this.runtimeReady = true;
        for (const words of this.unsaid.splice(0)) {
          this.keys.writeText(this.wrapped(words));
        }
      },
    };
    if (compiled !== null) {
      runtime.instantiateWasm = (imports, receive) => {
        WebAssembly.instantiate(compiled, imports)
          .then((instance) => receive(instance, compiled), failed);
        return {};
      };
    }
    await Promise.race([createAngelSeal(runtime), failure]);
    if (await play) {
      this.save.noticeReads(() => {
        this.status.noLongerApplies('load');
        this.unsaved = false;
      });
      this.started = true;
      runtime.callMain(args);
      // The game's main gives the page back at its first wait; one that has already
      // returned, without a word of its console and with one on its error stream,
      // refused its command line.
      if (this.ended === null && this.errorLines > 0) {
        this.ended = 2;
      }
    }
    return this.ended === 2;
  }

  // What the game calls (see src/platform/browser/).
  calls() {
    return {
      waitStarts: async (mode) => {
        // Every save is followed by a wait for the player, so storing at each wait keeps
        // the browser's copy as current as the game's.
        if (await this.save.store()) {
          this.unsaved = false;
        }
        this.keys.waitStarts(mode);
      },
      readKeys: () => this.keys.read(),
      served: (line) => this.keys.served(line),
      echoSent: () => this.keys.echoSent(),
      keyPending: () => this.keys.keyPending(),
      columns: () => this.keys.terminal.cols,
      gameText: (bytes) => this.dispatchEvent(new CustomEvent('text', { detail: bytes })),
      writeText: (bytes) => this.keys.writeText(bytes),
      writeControl: (bytes) => {
        this.dispatchEvent(new CustomEvent('control', { detail: bytes }));
        this.keys.writeControl(bytes);
      },
      askingNumber: (low, high) => {
        this.dispatchEvent(new CustomEvent('asking', { detail: { low, high } }));
      },
      answerShown: (text) => this.dispatchEvent(new CustomEvent('answer', { detail: text })),
      startMusic: (fileName) => this.music.start(fileName),
      haltMusic: () => this.music.halt(),
      closed: () => this.closed(),
    };
  }

  // The game's main has ended (the player quit, won, or the save could not be read).
  // The terminal says so where the key prompt of the game's last wait stood (the game
  // takes that line away).
  closed() {
    this.ended = this.errorLines > 0 ? 1 : 0;
    this.unsaved = false;
    this.music.halt();
    const refusal = this.replayRefusal();
    const words = this.replays.closingWords(refusal) ?? (this.ended === 0
      ? 'The game has ended. Reload the page to play again.'
      : 'The game has stopped. Download characters.txt to look at it, or upload one ' +
        'the game can load, then reload the page.');
    this.say(words + '\x1b[0m\x1b[?25l');
    // The reason the replay was not played is said above the closing words; the status
    // line has both.
    this.save.store().then(() => this.status.show(refusal ? refusal + ' ' + words : words));
  }
}
