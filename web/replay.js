// Replays on the page: every game played here is recorded (the game's --record), so its
// replay can be downloaded or shared as a link; a replay from a file or from the address
// (#replay=..., the file deflated and in base64url) is watched at a chosen speed, with a
// pause. The game itself plays the replay (--replay), as on the desktop, in a folder of
// its own: a tab that watches never stores this browser's save.
//
// A replay is at most REPLAY_MAX_BYTES, as the game reads no longer one, and its link
// at most LINK_MAX_CHARACTERS (a long game's link is some thousands; an address of
// megabytes takes a browser seconds to load). Both are checked before anything is
// inflated, and inflating stops at the first byte past the cap.
const REPLAY_DIR = '/replay';
const RECORDED = REPLAY_DIR + '/session.replay';
const WATCHED = REPLAY_DIR + '/watched.replay';
export const SPEEDS = ['0.5', '1', '2', '4', '8', 'instant'];
export const REPLAY_MAX_BYTES = 8 * 1024 * 1024;
export const LINK_MAX_CHARACTERS = 500000;
const REPLAY_MAGIC = 'angelseal replay ';
// Deflated data inflates to at most about a thousand times its size, so a piece of this
// many bytes at a time keeps what one step inflates to about a megabyte.
const INFLATE_PIECE = 1024;

const LINK_NOT_WHOLE =
  'This address does not carry a whole replay; check that it was copied whole.';
const LINK_TOO_LONG = 'This address\'s replay is longer than any replay link may be (over ' +
  LINK_MAX_CHARACTERS.toLocaleString('en') + ' characters); it was not played.';
const LINK_TOO_LARGE = 'This address\'s replay is larger than 8 MiB, more than any replay ' +
  'may be; it was not played.';

class ReplayTooLarge extends Error {}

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

// The inflated bytes, fed to the inflater a piece at a time as its output is read;
// throws ReplayTooLarge at the first byte past `cap`, or the inflater's error for data
// that is not whole. onInflated(bytes so far) hears of each step.
async function inflateCapped(bytes, cap, onInflated) {
  const inflater = new DecompressionStream('deflate-raw');
  const writer = inflater.writable.getWriter();
  const reader = inflater.readable.getReader();
  const fed = (async () => {
    for (let at = 0; at < bytes.length; at += INFLATE_PIECE) {
      await writer.write(bytes.subarray(at, at + INFLATE_PIECE));
    }
    await writer.close();
  })();
  // A failure to feed shows as the reader's.
  fed.catch(() => {});
  const pieces = [];
  let total = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) {
        break;
      }
      total += value.length;
      onInflated(total);
      if (total > cap) {
        throw new ReplayTooLarge();
      }
      pieces.push(value);
    }
  } catch (error) {
    reader.cancel().catch(() => {});
    throw error;
  }
  const whole = new Uint8Array(total);
  let at = 0;
  for (const piece of pieces) {
    whole.set(piece, at);
    at += piece.length;
  }
  return whole;
}

// This page's address without a replay and without a seed: the player's own game.
export function ownGameAddress() {
  const address = new URL(window.location.href);
  address.searchParams.delete('seed');
  address.hash = '';
  return address.href;
}

// The page's address that watches the replay `code` at a speed (a replay carries its
// own seed).
export function watchAddress(code, atSpeed) {
  return ownGameAddress() + '#replay=' + code +
    (atSpeed && atSpeed !== '1' ? '&speed=' + atSpeed : '');
}

// The link (base64url) that carries a replay file to watch, or why there is none.
export async function linkForFile(file) {
  if (file.size > REPLAY_MAX_BYTES) {
    return { refused: 'Not watched: that file is larger than 8 MiB, more than any replay may be.' };
  }
  let bytes;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch (error) {
    return { refused: 'Not watched: the file could not be read (' + error.message + ').' };
  }
  const magic = new TextDecoder('latin1').decode(bytes.subarray(0, REPLAY_MAGIC.length));
  if (magic !== REPLAY_MAGIC) {
    return { refused: 'Not watched: that file is not a replay of this game (a replay ' +
      'begins "angelseal replay").' };
  }
  return linkFor(bytes, (length) => 'Not watched: that replay is too long for the page\'s ' +
    'address (' + length.toLocaleString('en') + ' characters as a link; at most ' +
    LINK_MAX_CHARACTERS.toLocaleString('en') + ').');
}

// The link for the replay `bytes`, or tooLong(its length) as the refusal.
export async function linkFor(bytes, tooLong) {
  const code = await encodeReplay(bytes);
  return code.length > LINK_MAX_CHARACTERS ? { refused: tooLong(code.length) } : { code };
}

export class Replays {
  constructor(location) {
    const address = new URLSearchParams(location.hash.slice(1));
    this.carried = address.get('replay');
    this.speed = SPEEDS.includes(address.get('speed')) ? address.get('speed') : '1';
    this.paused = false;
    this.held = [];
    this.watchedBytes = null;
    // How far the watched replay was inflated, and how long reading it took.
    this.inflatedBytes = 0;
    this.readMs = null;
  }

  // Where the game is given the watched replay.
  get watchedFile() {
    return WATCHED;
  }

  // A replay in the address is watched instead of a game played.
  get watching() {
    return this.carried !== null;
  }

  // Reads the replay of the address: null once it can be played, else why not.
  async readWatched() {
    const started = performance.now();
    const refused = await this.refusalOfWatched();
    this.readMs = performance.now() - started;
    return refused;
  }

  async refusalOfWatched() {
    if (this.carried.length > LINK_MAX_CHARACTERS) {
      return LINK_TOO_LONG;
    }
    let deflated;
    try {
      deflated = fromBase64Url(this.carried);
    } catch (error) {
      return LINK_NOT_WHOLE;
    }
    try {
      this.watchedBytes = await inflateCapped(deflated, REPLAY_MAX_BYTES, (bytes) => {
        this.inflatedBytes = bytes;
      });
    } catch (error) {
      return error instanceof ReplayTooLarge ? LINK_TOO_LARGE : LINK_NOT_WHOLE;
    }
    this.holdTimersWhilePaused();
    return null;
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
    if (this.watchedBytes !== null) {
      runtime.FS.writeFile(WATCHED, this.watchedBytes);
    }
  }

  // The game's record of the game being played, or null before there is one.
  recordedBytes(runtime) {
    try {
      return runtime ? runtime.FS.readFile(RECORDED) : null;
    } catch (error) {
      return null;
    }
  }

  // The words the page says when the game is over, or null for its own; `refusal`
  // (or null) is why the game did not play the watched replay, said before them.
  closingWords(refusal) {
    if (!this.watching) {
      return null;
    }
    const leave = 'Leave to play your own game.';
    return refusal ? leave : 'The replay is over. ' + leave;
  }
}
