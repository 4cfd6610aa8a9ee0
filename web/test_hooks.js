// What the browser tests read of the page, as window.angelseal: the bytes the game
// wrote (at most the last `transcriptLimit` of them), the lines typed, whether the game
// waits for a line or a key and how often it has, how often it cleared the screen, the
// game's state, the screen and its cursor, and the game's file system. Only an address
// with ?test=1 loads this module; a player's page never does.
import { encodeReplay } from './replay.js';

export function openToTests({ terminal, discipline, music, replays, game, transcriptLimit }) {
  const hooks = {
    transcript: [],
    transcriptBytes: 0,
    typedLines: [],
    waiting: null,
    waits: 0,
    clears: 0,
    firstPromptAt: null,
    lastKeyAt: null,
    lastEchoAt: null,
    lastWaitAt: null,
    get runtimeReady() {
      return game.runtimeReady;
    },
    get started() {
      return game.started;
    },
    get ended() {
      return game.ended;
    },
    // How far a watched replay was inflated before it was played or refused.
    get inflatedBytes() {
      return replays.inflatedBytes;
    },
    get replayReadMs() {
      return replays.readMs;
    },
    get FS() {
      return game.runtime ? game.runtime.FS : null;
    },
    transcriptText() {
      let text = '';
      for (const chunk of hooks.transcript) {
        for (const byte of chunk) {
          text += String.fromCharCode(byte);
        }
      }
      return text;
    },
    screenText: () => terminal.screenText(),
    visibleRows: () => terminal.visibleRows(),
    rowWidths: () => terminal.rowWidths(),
    wordsBrokenAtTheEdge: () => terminal.wordsBrokenAtTheEdge(),
    cursor: () => terminal.cursor(),
    moreAboveShown: () => terminal.moreAboveShown(),
    scrolledBack: () => terminal.scrolledBack(),
    terminalSize: () => terminal.size(),
    resizeTerminal: (cols, rows) => terminal.resizeTo(cols, rows),
    settled: () => terminal.settled(),
    playingMusic: () => music.playing,
    musicPaused: () => music.paused,
    encodeReplay,
  };

  game.addEventListener('text', ({ detail: bytes }) => {
    hooks.transcript.push(bytes);
    hooks.transcriptBytes += bytes.length;
    while (hooks.transcriptBytes > transcriptLimit) {
      const extra = hooks.transcriptBytes - transcriptLimit;
      const first = hooks.transcript[0];
      if (first.length <= extra) {
        hooks.transcript.shift();
        hooks.transcriptBytes -= first.length;
      } else {
        hooks.transcript[0] = first.subarray(extra);
        hooks.transcriptBytes -= extra;
      }
    }
  });
  game.addEventListener('control', ({ detail: bytes }) => {
    if (String.fromCharCode(...bytes).includes('\x1b[2J')) {
      hooks.clears += 1;
    }
  });
  discipline.addEventListener('wait', ({ detail: mode }) => {
    hooks.waiting = mode;
    hooks.waits += 1;
    hooks.lastWaitAt = performance.now();
    if (hooks.firstPromptAt === null) {
      hooks.firstPromptAt = hooks.lastWaitAt;
    }
  });
  discipline.addEventListener('served', () => {
    hooks.waiting = null;
  });
  discipline.addEventListener('line', ({ detail: line }) => hooks.typedLines.push(line));
  discipline.addEventListener('echo', () => {
    hooks.lastEchoAt = performance.now();
  });
  window.addEventListener('keydown', () => {
    hooks.lastKeyAt = performance.now();
  }, true);
  window.angelseal = hooks;
}
