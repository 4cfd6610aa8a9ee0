// Replays on the page: every game played here is recorded (the game's --record), so its
// replay can be downloaded or shared as a link; a replay from a file or from the address
// (#replay=..., the file deflated and in base64url) is watched at a chosen speed, with a
// pause. The game itself plays the replay (--replay), as on the desktop, and never
// touches this browser's save while it does.
const REPLAY_DIR = '/replay';
const RECORDED = REPLAY_DIR + '/session.replay';
const WATCHED = REPLAY_DIR + '/watched.replay';
export const SPEEDS = ['0.5', '1', '2', '4', '8', 'instant'];

// ---- The replay's bytes as an address and back: deflate-raw, then base64url. ----
async function streamThrough(bytes, transform) {
  const stream = new Blob([bytes]).stream().pipeThrough(transform);
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

function toBase64Url(bytes) {
  let binary = '';
  for (let index = 0; index < bytes.length; index += 0x8000) {
    binary += String.fromCharCode(...bytes.subarray(index, index + 0x8000));
  }
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64Url(text) {
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(binary, (character) => character.charCodeAt(0));
}

export async function encodeReplay(bytes) {
  return toBase64Url(await streamThrough(bytes, new CompressionStream('deflate-raw')));
}

export async function decodeReplay(code) {
  return streamThrough(fromBase64Url(code), new DecompressionStream('deflate-raw'));
}

// The page's address that watches the replay `code` at a speed.
export function watchAddress(code, atSpeed) {
  const base = window.location.href.replace(/#.*$/, '');
  return base + '#replay=' + code + (atSpeed && atSpeed !== '1' ? '&speed=' + atSpeed : '');
}

export class Replays {
  // onProblem(text): what the page says when the address carries no whole replay.
  constructor(location, onProblem) {
    const address = new URLSearchParams(location.hash.slice(1));
    this.carried = address.get('replay');
    this.speed = SPEEDS.includes(address.get('speed')) ? address.get('speed') : '1';
    this.onProblem = onProblem;
    this.paused = false;
    this.held = [];
    this.watchedBytes = null;
    if (this.watching) {
      this.watchedBytes = decodeReplay(this.carried);
      this.holdTimersWhilePaused();
    }
  }

  // A replay in the address is watched instead of a game played.
  get watching() {
    return this.carried !== null;
  }

  // ---- Watching: the page's timers are the game's waits, so holding them pauses it. ----
  holdTimersWhilePaused() {
    const setTimer = window.setTimeout.bind(window);
    const replays = this;
    window.setTimeout = function (callback, delay, ...rest) {
      return setTimer(function run() {
        if (replays.paused) {
          replays.held.push(run);
          return;
        }
        callback(...rest);
      }, delay);
    };
  }

  setPaused(now) {
    this.paused = now;
    if (!now) {
      this.held.splice(0).forEach((run) => run());
    }
  }

  // ---- What the game is given. ----
  // The command line of the game: recording, or watching instead of playing.
  gameArguments(args) {
    if (!this.watching) {
      return [...args, '--record', RECORDED];
    }
    return [...args.filter((word, index) => word !== '--seed' && args[index - 1] !== '--seed'),
      '--replay', WATCHED, '--replay-speed', this.speed];
  }

  // Before the game starts: the folder of replays, and the watched one in it.
  prepare(runtime) {
    runtime.FS.mkdir(REPLAY_DIR);
    if (!this.watching) {
      return;
    }
    runtime.addRunDependency('angelseal-replay');
    const written = (bytes) => {
      runtime.FS.writeFile(WATCHED, bytes);
      runtime.removeRunDependency('angelseal-replay');
    };
    this.watchedBytes.then(written, () => {
      this.onProblem('This address does not carry a whole replay; check that it was copied whole.');
      written(new Uint8Array());
    });
  }

  // The game's record of the game being played, or null before there is one.
  recordedBytes(runtime) {
    try {
      return runtime ? runtime.FS.readFile(RECORDED) : null;
    } catch (error) {
      return null;
    }
  }

  // The words the page says when the game is over, or null for its own.
  closingWords() {
    return this.watching ? 'The replay is over. Leave to play your own game.' : null;
  }
}
