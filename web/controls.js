// The page's controls under the terminal: the status line, the save's Download and
// Upload, the replay's Download, Copy link and Watch (or, while one is watched, its
// speed, Pause and Leave), and the keys going back to the game after a click.
import { SAVE_NAME } from './stored_save.js';
import { passesThrough } from './page_keys.js';
import { SPEEDS, linkFor, linkForFile, ownGameAddress, watchAddress } from './replay.js';

// A page message lasts as long as it applies: 'key' ones until the player's next key,
// 'load' ones until the game next reads the save, the others until replaced.
export class StatusLine {
  constructor(element) {
    this.element = element;
    this.lasts = null;
    window.addEventListener('keydown', (event) => {
      if (!['Shift', 'Control', 'Alt', 'Meta'].includes(event.key)) {
        this.noLongerApplies('key');
      }
    }, true);
  }

  show(text, lasts = null) {
    this.element.textContent = text;
    this.lasts = lasts;
  }

  // The text, then an address to open as a link, then a full stop.
  showWithLink(text, address) {
    const link = document.createElement('a');
    link.href = address;
    link.textContent = address;
    this.element.replaceChildren(text, link, '.');
    this.lasts = null;
  }

  noLongerApplies(event) {
    if (this.lasts === event) {
      this.show('');
    }
  }
}

// A button that gives the keys back to the game once it has done its work.
function button(label, onClick, focusGame) {
  const made = document.createElement('button');
  made.type = 'button';
  made.textContent = label;
  made.addEventListener('click', async () => {
    await onClick();
    focusGame();
  });
  return made;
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

// focusGame (gives the keys back to the game), status (a StatusLine), save (the
// StoredSave), replays, game (the Game).
export function setUpControls({ focusGame, status, save, replays, game }) {
  setUpSaveButtons({ focusGame, status, save, replays, game });
  const box = document.createElement('div');
  box.id = 'replay-buttons';
  if (replays.watching) {
    watchingButtons(box, replays, focusGame);
    document.getElementById('how-to-play').textContent =
      'Watching a replay: any key stops it, and goes on when it is paused; your heroes ' +
      'are not touched.';
  } else {
    playingButtons(box, status, replays, game, focusGame);
  }
  document.querySelector('footer').append(box);
  // A click anywhere but on a control leaves the keys with the game (unless the
  // player is selecting text to copy).
  document.addEventListener('click', (event) => {
    if (!event.target.closest('button, input, a, select, label') &&
        String(window.getSelection()) === '') {
      focusGame();
    }
  });
  // The page reads the address once: another replay in it is another page.
  window.addEventListener('hashchange', () => window.location.reload());
  // Closing or reloading the tab would lose what was played since the last save: the
  // browser asks first.
  window.addEventListener('beforeunload', (event) => {
    if (game.unsaved) {
      event.preventDefault();
      event.returnValue = '';
    }
  });
}

// ---- The save's buttons. ----
function setUpSaveButtons({ focusGame, status, save, replays, game }) {
  document.getElementById('download').addEventListener('click', async () => {
    const bytes = game.runtimeReady ? await save.storedBytes(game.started) : null;
    if (!bytes) {
      status.show('There is no saved game in this browser yet.', 'key');
    } else {
      download(bytes, SAVE_NAME);
    }
    focusGame();
  });

  const uploadInput = document.getElementById('upload-file');
  document.getElementById('upload').addEventListener('click', () => uploadInput.click());
  uploadInput.addEventListener('cancel', () => focusGame());
  uploadInput.addEventListener('change', async () => {
    const file = uploadInput.files[0];
    uploadInput.value = '';
    focusGame();
    if (!file) {
      return;
    }
    if (replays.watching) {
      status.show('Not taken: a replay is being watched. Leave it, then upload the save ' +
        'to your own game.', 'key');
      return;
    }
    if (!game.started) {
      status.show('The game is not running here; the upload was not taken.', 'key');
      return;
    }
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      status.show('Upload refused, your heroes are as they were: the file could not be read (' +
        error.message + ').', 'key');
      return;
    }
    const problem = save.replaceWith(bytes);
    if (problem !== '') {
      status.show('Upload refused, your heroes are as they were: ' + problem, 'key');
      return;
    }
    // Said once the browser keeps it, so that a reload finds it.
    await save.store();
    if (game.ended === null) {
      status.show('Uploaded ' + SAVE_NAME +
        '. Choose 7 (Load Game) at the main menu to play with it.', 'load');
    } else {
      status.show('Uploaded ' + SAVE_NAME + '. Reload the page to play with it.');
    }
  });
}

// ---- The replay's buttons. ----
function playingButtons(box, status, replays, game, focusGame) {
  const chooser = document.createElement('input');
  chooser.type = 'file';
  chooser.accept = '.replay,.txt,text/plain';
  chooser.hidden = true;
  chooser.id = 'replay-file';
  chooser.addEventListener('cancel', () => focusGame());
  // A file that is no replay, or too large for the address, leaves the game as it is.
  chooser.addEventListener('change', async () => {
    const file = chooser.files[0];
    chooser.value = '';
    if (file) {
      const link = await linkForFile(file);
      if (link.refused) {
        status.show(link.refused, 'key');
        focusGame();
      } else {
        window.location.assign(watchAddress(link.code, '1'));
      }
    }
  });
  box.append(
    button('Download replay', () => {
      const bytes = replays.recordedBytes(game.runtime);
      if (bytes) {
        download(bytes, 'angelseal.replay');
      } else {
        status.show('There is no replay of this game yet.');
      }
    }, focusGame),
    button('Copy replay link', async () => {
      const bytes = replays.recordedBytes(game.runtime);
      if (!bytes) {
        status.show('There is no replay of this game yet.');
        return;
      }
      const { code, refused } = await linkFor(bytes, (length) => 'This game\'s replay is ' +
        'too long for a link (' + length.toLocaleString('en') + ' characters); Download ' +
        'replay keeps it whole.');
      if (refused) {
        status.show(refused);
        return;
      }
      const link = watchAddress(code, '1');
      try {
        await navigator.clipboard.writeText(link);
        status.show('The link to this game\'s replay is copied (' + link.length + ' characters).');
      } catch (error) {
        window.prompt('The link to this game\'s replay:', link);
      }
    }, focusGame),
    button('Watch a replay', () => chooser.click(), () => {}),
    chooser);
}

function watchingButtons(box, replays, focusGame) {
  const label = document.createElement('label');
  label.textContent = 'Speed ';
  const select = document.createElement('select');
  for (const choice of SPEEDS) {
    const option = document.createElement('option');
    option.value = choice;
    option.textContent = choice === 'instant' ? 'instant' : choice + '\u00d7';
    option.selected = choice === replays.speed;
    select.append(option);
  }
  // A new speed plays the replay again from its start.
  select.addEventListener('change', () => {
    window.location.assign(watchAddress(replays.carried, select.value));
  });
  label.append(select);
  const pauseOrGoOn = () => {
    replays.setPaused(!replays.paused);
    pause.textContent = replays.paused ? 'Go on' : 'Pause';
  };
  const pause = button('Pause', pauseOrGoOn, focusGame);
  pause.id = 'replay-pause';
  // While paused, a key goes on (a key of the replay playing stops it); the key is
  // the page's, so it never reaches the game.
  window.addEventListener('keydown', (event) => {
    if (replays.paused && !passesThrough(event) && !event.target.closest?.('select')) {
      event.preventDefault();
      event.stopPropagation();
      pauseOrGoOn();
    }
  }, true);
  box.append(label, pause,
    button('Leave', () => window.location.assign(ownGameAddress()), focusGame));
}
