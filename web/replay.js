// Replays on the page: every game played here is recorded (the game's --record), so its
// replay can be downloaded or shared as a link; a replay from a file or from the address
// (#replay=..., the file deflated and in base64url) is watched at a chosen speed, with a
// pause and a way out. The game itself plays the replay (--replay), as on the desktop,
// and never touches this browser's save while it does.
'use strict';

(function () {
  const REPLAY_DIR = '/replay';
  const RECORDED = REPLAY_DIR + '/session.replay';
  const WATCHED = REPLAY_DIR + '/watched.replay';
  const SPEEDS = ['0.5', '1', '2', '4', '8', 'instant'];

  const address = new URLSearchParams(window.location.hash.slice(1));
  const carried = address.get('replay');
  const speed = SPEEDS.includes(address.get('speed')) ? address.get('speed') : '1';
  let watchedBytes = null;
  let paused = false;
  const held = [];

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

  async function encodeReplay(bytes) {
    return toBase64Url(await streamThrough(bytes, new CompressionStream('deflate-raw')));
  }

  async function decodeReplay(code) {
    return streamThrough(fromBase64Url(code), new DecompressionStream('deflate-raw'));
  }

  function watchAddress(code, atSpeed) {
    const base = window.location.href.replace(/#.*$/, '');
    return base + '#replay=' + code + (atSpeed && atSpeed !== '1' ? '&speed=' + atSpeed : '');
  }

  // ---- Watching: the page's timers are the game's waits, so holding them pauses it. ----
  function holdTimersWhilePaused() {
    const setTimer = window.setTimeout.bind(window);
    window.setTimeout = function (callback, delay, ...rest) {
      return setTimer(function run() {
        if (paused) {
          held.push(run);
          return;
        }
        callback(...rest);
      }, delay);
    };
    return setTimer;
  }

  function setPaused(now, button) {
    paused = now;
    button.textContent = paused ? 'Go on' : 'Pause';
    if (!paused) {
      held.splice(0).forEach((run) => run());
    }
  }

  // ---- The page's buttons. ----
  function button(label, onClick) {
    const made = document.createElement('button');
    made.type = 'button';
    made.textContent = label;
    made.addEventListener('click', onClick);
    return made;
  }

  function status(text) {
    document.getElementById('status').textContent = text;
  }

  function recordedBytes() {
    try {
      return window.FS ? FS.readFile(RECORDED) : null;
    } catch (error) {
      return null;
    }
  }

  function download(bytes, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  function playingButtons(box) {
    const chooser = document.createElement('input');
    chooser.type = 'file';
    chooser.accept = '.replay,.txt,text/plain';
    chooser.hidden = true;
    chooser.addEventListener('change', async () => {
      const file = chooser.files[0];
      chooser.value = '';
      if (file) {
        const code = await encodeReplay(new Uint8Array(await file.arrayBuffer()));
        window.location.assign(watchAddress(code, '1'));
      }
    });
    box.append(
      button('Download replay', () => {
        const bytes = recordedBytes();
        if (bytes) {
          download(bytes, 'angelseal.replay');
        } else {
          status('There is no replay of this game yet.');
        }
      }),
      button('Copy replay link', async () => {
        const bytes = recordedBytes();
        if (!bytes) {
          status('There is no replay of this game yet.');
          return;
        }
        const link = watchAddress(await encodeReplay(bytes), '1');
        try {
          await navigator.clipboard.writeText(link);
          status('The link to this game\'s replay is copied (' + link.length + ' characters).');
        } catch (error) {
          window.prompt('The link to this game\'s replay:', link);
        }
      }),
      button('Watch a replay', () => chooser.click()),
      chooser);
  }

  function watchingButtons(box) {
    const label = document.createElement('label');
    label.textContent = 'Speed ';
    const select = document.createElement('select');
    for (const choice of SPEEDS) {
      const option = document.createElement('option');
      option.value = choice;
      option.textContent = choice === 'instant' ? 'instant' : choice + '\u00d7';
      option.selected = choice === speed;
      select.append(option);
    }
    // A new speed plays the replay again from its start.
    select.addEventListener('change', () => {
      window.location.assign(watchAddress(carried, select.value));
    });
    label.append(select);
    const pause = button('Pause', () => setPaused(!paused, pause));
    pause.id = 'replay-pause';
    box.append(label, pause, button('Leave', () => {
      window.location.assign(window.location.href.replace(/#.*$/, ''));
    }));
  }

  // ---- What page.js asks. ----
  window.angelsealReplay = {
    watching: carried !== null,
    speed,
    encode: encodeReplay,
    decode: decodeReplay,
    watchAddress,
    // The command line of the game: recording, or watching instead of playing.
    gameArguments(args) {
      if (carried === null) {
        return [...args, '--record', RECORDED];
      }
      return [...args.filter((word, index) => word !== '--seed' && args[index - 1] !== '--seed'),
        '--replay', WATCHED, '--replay-speed', speed];
    },
    // Before the game starts: the folder of replays, and the watched one in it.
    preRun() {
      FS.mkdir(REPLAY_DIR);
      if (carried === null) {
        return;
      }
      addRunDependency('angelseal-replay');
      const written = (bytes) => {
        FS.writeFile(WATCHED, bytes);
        removeRunDependency('angelseal-replay');
      };
      (watchedBytes ?? decodeReplay(carried)).then(written, () => {
        status('This address does not carry a whole replay; check that it was copied whole.');
        written(new Uint8Array());
      });
    },
    // The words the page says when the game is over, or null for its own.
    closingWords() {
      return carried === null ? null : 'The replay is over. Leave to play your own game.';
    },
  };

  if (carried !== null) {
    watchedBytes = decodeReplay(carried);
    holdTimersWhilePaused();
  }

  window.addEventListener('DOMContentLoaded', () => {
    const box = document.createElement('div');
    box.id = 'replay-buttons';
    (carried === null ? playingButtons : watchingButtons)(box);
    document.querySelector('footer').append(box);
    if (carried !== null) {
      const help = document.getElementById('how-to-play');
      if (help) {
        help.textContent = 'Watching a replay: any key stops it; your heroes are not touched.';
      }
    }
  });
  // The page reads the address once: another replay in it is another page.
  window.addEventListener('hashchange', () => window.location.reload());
})();
