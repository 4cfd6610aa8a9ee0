// Angel Seal's page, put together: the terminal, the line discipline between it and
// the game, the save kept in this browser and its lock, the replays, the music, the
// page's controls, and the game itself (angelseal.js + angelseal.wasm).
// The address may take ?seed=N and ?music=off, and #replay=... to watch a replay;
// ?test=1 opens the page to the browser tests (test_hooks.js), which a player's page
// never loads.
import { PageTerminal } from './terminal.js';
import { LineDiscipline } from './line_discipline.js';
import { Music, MUSIC_WAITS } from './music.js';
import { StoredSave, takeSaveLock } from './stored_save.js';
import { Replays } from './replay.js';
import { StatusLine, setUpControls } from './controls.js';
import { Game } from './game.js';

const params = new URLSearchParams(window.location.search);
const testing = params.has('test');

// The tests may fix the terminal's size (?test=1&size=80x24) to compare whole screens.
const fixedSize = testing && /^\d+x\d+$/.test(params.get('size') || '')
  ? params.get('size').split('x').map(Number) : null;

const terminal = new PageTerminal(document.getElementById('terminal'),
  document.getElementById('more-above'), fixedSize);
const discipline = new LineDiscipline(terminal);
const status = new StatusLine(document.getElementById('status'));
const music = new Music(() => status.show(MUSIC_WAITS, 'key'));
const save = new StoredSave((problem) => status.show(problem));
const replays = new Replays(window.location, (problem) => status.show(problem));
const game = new Game({ discipline, music, save, replays, status });
terminal.onData(() => music.startRefused());
setUpControls({ terminal, status, save, replays, game });

if (testing) {
  const { openToTests } = await import('./test_hooks.js');
  // The transcript keeps the last few megabytes unless the address says.
  openToTests({ terminal, discipline, music, game,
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
  return replays.gameArguments(args);
}

// One tab per save; a replay being watched never touches the save, so it takes no lock.
const play = replays.watching || await takeSaveLock();
if (!play) {
  game.notStarted('Not started: another game is playing with this save, in ' +
    'another tab or window of this browser.\nClose it, then reload this page.\n');
  status.show('Not started: another game is playing with this save.');
}
game.load(play, gameArguments());
