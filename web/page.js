// Angel Seal's page, put together: the terminal, the keys typed there for the game,
// the save kept in this browser and its lock, the replays, the music, the
// page's controls, and the game itself (angelseal.js + angelseal.wasm).
// The address may take ?seed=N, ?music=off and ?reader=1 (or 0: the screen reader
// mode, which a switch at the top remembers), and #replay=... to watch a replay;
// ?test=1 opens the page to the browser tests (test_hooks.js), which a player's page
// never loads.
import { PageTerminal } from './terminal.js';
import { PageKeys } from './page_keys.js';
import { Music, MUSIC_WAITS } from './music.js';
import { StoredSave, takeSaveLock } from './stored_save.js';
import { Replays, ownGameAddress } from './replay.js';
import { StatusLine, setUpControls } from './controls.js';
import { Game } from './game.js';
import { keepForOffline } from './offline.js';
import { LiveTranscript } from './live_transcript.js';
import { readerModeWanted, setUpReaderSwitch } from './reader_switch.js';
import { AnswerBar } from './answer_bar.js';
import { fitToVisualViewport, setUpFootFold } from './phone_layout.js';

const NEW_VERSION_READY = 'A new version of the game is ready: it starts when you next ' +
  'open or reload this page.';

const params = new URLSearchParams(window.location.search);
const testing = params.has('test');

// The tests may fix the terminal's size (?test=1&size=80x24) to compare whole screens.
const fixedSize = testing && /^\d+x\d+$/.test(params.get('size') || '')
  ? params.get('size').split('x').map(Number) : null;

const terminal = new PageTerminal(document.getElementById('terminal'),
  document.getElementById('more-above'), fixedSize);
const keys = new PageKeys(terminal);
const status = new StatusLine(document.getElementById('status'));
const music = new Music(() => status.show(MUSIC_WAITS, 'key'));
const replays = new Replays(window.location);
const save = new StoredSave((problem) => status.show(problem), !replays.watching);
const game = new Game({ keys, music, save, replays, status });
terminal.onData(() => music.startRefused());
new LiveTranscript(document.getElementById('game-text')).follow(game, keys);
const answerBar = new AnswerBar({ form: document.getElementById('answer-bar'),
  toggle: document.getElementById('answer-field'), terminal, game, discipline: keys,
  watching: replays.watching });
// The keys go back to the answer field when it is in use, to the terminal otherwise.
const focusGame = () => answerBar.focusHome() || terminal.focus();
const readerMode = readerModeWanted(params);
setUpReaderSwitch({ box: document.getElementById('reader-mode'), on: readerMode, game, status,
  focusGame });
setUpControls({ focusGame, status, save, replays, game });
setUpFootFold(document.getElementById('fold-footer'), document.querySelector('footer'),
  focusGame);
fitToVisualViewport(terminal);
// The first text the game or the page shows in the terminal.
const firstText = new Promise((shown) => {
  game.addEventListener('text', shown, { once: true });
  game.addEventListener('said', shown, { once: true });
});
keepForOffline({ firstText,
  onProblem: (error) => status.show('This browser will not keep the game for playing ' +
    'offline (' + error.message + ').'),
  onNewVersion: () => status.show(NEW_VERSION_READY) });

if (testing) {
  const { openToTests } = await import('./test_hooks.js');
  // The transcript keeps the last few megabytes unless the address says.
  openToTests({ terminal, discipline: keys, music, replays, game,
    transcriptLimit: Number(params.get('transcript')) || (8 << 20) });
}

function gameArguments() {
  const args = [];
  if (params.has('seed')) {
    args.push('--seed', params.get('seed'));
  }
  if (params.get('music') === 'off') {
    args.push('--no-music');
  }
  if (readerMode) {
    args.push('--screen-reader');
  }
  return replays.gameArguments(args);
}

function notStarted(words, terminalWords = words) {
  game.notStarted(terminalWords + '\n');
  status.show(words);
}

// One tab plays on the save at a time (its lock is asked for while the game loads); a
// replay being watched never touches the save, so it takes no lock, and starts only
// once its replay has been read whole.
async function start() {
  let lock = null;
  let play;
  if (replays.watching) {
    const refused = await replays.readWatched();
    if (refused !== null) {
      notStarted(refused, refused + '\nLeave to play your own game.');
    }
    play = Promise.resolve(refused === null);
  } else {
    play = takeSaveLock().then((taken) => {
      lock = taken;
      if (lock === null) {
        notStarted('Not started: another game is playing with this save.',
          'Not started: another game is playing with this save, in another tab or window ' +
          'of this browser.\nClose it, then reload this page.');
      }
      return lock !== null;
    });
  }
  if (await game.load(play, gameArguments())) {
    lock?.release();
    // The game has said why, in the page's words; the status line says it too.
    const why = game.errorWords.join(' ');
    const address = ownGameAddress();
    game.say('\nTo play normally, open ' + address + '\n');
    status.showWithLink(why + ' To play normally, open ', address);
  }
}

start().catch((error) => {
  status.show('The game could not be loaded (' + error.message + '); reload the page to ' +
    'try again.');
});
