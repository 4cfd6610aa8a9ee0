// Angel Seal's page: the terminal and its line discipline, the save folder kept in
// IndexedDB, the music, the save buttons, and the guard that lets one tab at a time
// play on this browser's save. The game itself is angelseal.js + angelseal.wasm.
// The address may take ?seed=N and ?music=off; ?test=1 opens the page to the browser
// tests (window.angelseal), which a player's page never does.
'use strict';

(function () {
  const params = new URLSearchParams(window.location.search);
  const testing = params.has('test');
  const SAVE_DIR = '/save';
  const SAVE_NAME = 'characters.txt';
  const UPLOAD_DIR = '/upload';

  // The classic console's sixteen colours (Windows' Campbell scheme), as the desktop
  // game shows them.
  const term = new Terminal({
    convertEol: true,
    cursorBlink: true,
    fontFamily: '"Cascadia Mono", Consolas, "DejaVu Sans Mono", "Liberation Mono", monospace',
    fontSize: 16,
    scrollback: 2000,
    theme: {
      background: '#0c0c0c', foreground: '#cccccc', cursor: '#cccccc',
      black: '#0c0c0c', red: '#c50f1f', green: '#13a10e', yellow: '#c19c00',
      blue: '#0037da', magenta: '#881798', cyan: '#3a96dd', white: '#cccccc',
      brightBlack: '#767676', brightRed: '#e74856', brightGreen: '#16c60c',
      brightYellow: '#f9f1a5', brightBlue: '#3b78ff', brightMagenta: '#b4009e',
      brightCyan: '#61d6d6', brightWhite: '#f2f2f2',
    },
  });
  const terminalBox = document.getElementById('terminal');
  term.open(terminalBox);
  term.focus();
  const wordWrap = new WordWrap(() => term.cols);

  // A screen taller than the terminal scrolls back by the wheel, a finger, the
  // scrollbar, and Page Up / Page Down (with or without Shift; the game uses neither).
  term.attachCustomKeyEventHandler((event) => {
    if (event.type === 'keydown' && (event.key === 'PageUp' || event.key === 'PageDown') &&
        !event.ctrlKey && !event.altKey && !event.metaKey) {
      term.scrollPages(event.key === 'PageUp' ? -1 : 1);
      event.preventDefault();
      return false;
    }
    return true;
  });

  // The mark over the terminal's top while lines of the screen are above the window.
  const moreAbove = document.getElementById('more-above');
  function showWhatIsAbove() {
    moreAbove.hidden = term.buffer.active.viewportY === 0;
  }
  term.onScroll(showWhatIsAbove);
  term.onWriteParsed(showWhatIsAbove);
  term.onResize(showWhatIsAbove);

  // Cell size as the terminal renders it; the public API does not give it.
  function cellSize() {
    const dimensions = term._core && term._core._renderService &&
      term._core._renderService.dimensions;
    if (dimensions && dimensions.css && dimensions.css.cell.width > 0) {
      return dimensions.css.cell;
    }
    return { width: term.options.fontSize * 0.6, height: term.options.fontSize * 1.2 };
  }

  // The tests may fix the terminal's size (?test=1&size=80x24) to compare whole screens.
  const fixedSize = testing && /^\d+x\d+$/.test(params.get('size') || '')
    ? params.get('size').split('x').map(Number) : null;

  function fitTerminal() {
    const style = window.getComputedStyle(terminalBox);
    const width = terminalBox.clientWidth - parseFloat(style.paddingLeft) -
      parseFloat(style.paddingRight);
    const height = terminalBox.clientHeight - parseFloat(style.paddingTop) -
      parseFloat(style.paddingBottom);
    const cell = cellSize();
    let cols = Math.max(20, Math.floor(width / cell.width));
    let rows = Math.max(5, Math.floor(height / cell.height));
    if (fixedSize) {
      [cols, rows] = fixedSize;
    }
    if (cols !== term.cols || rows !== term.rows) {
      term.resize(cols, rows);
    }
  }
  fitTerminal();
  // The window, and the status line under the terminal, change the room it has.
  if (window.ResizeObserver) {
    new ResizeObserver(fitTerminal).observe(terminalBox);
  } else {
    window.addEventListener('resize', fitTerminal);
  }

  // A page message lasts as long as it applies: 'key' ones until the player's next key,
  // 'load' ones until the game next reads the save, the others until replaced.
  const statusLine = document.getElementById('status');
  let statusLasts = null;
  function showStatus(text, lasts = null) {
    statusLine.textContent = text;
    statusLasts = lasts;
  }
  function statusNoLongerApplies(event) {
    if (statusLasts === event) {
      showStatus('');
    }
  }

  // What the page knows of the game; with ?test=1 also what the tests read: the bytes
  // the game wrote (at most the last `transcript` bytes of them, a few megabytes unless
  // the address says), the lines typed, and whether the game waits for a line or a key.
  const transcriptLimit = Number(params.get('transcript')) || (8 << 20);
  const hooks = {
    transcript: [],
    transcriptBytes: 0,
    typedLines: [],
    waiting: null,
    waits: 0,
    runtimeReady: false,
    started: false,
    ended: null,
    errorLines: 0,
    pendingWrites: 0,
    firstPromptAt: null,
    lastKeyAt: null,
    lastEchoAt: null,
    lastWaitAt: null,
  };
  if (testing) {
    window.angelseal = hooks;
  }

  function keepTranscript(bytes) {
    if (!testing) {
      return;
    }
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
  }

  hooks.transcriptText = function () {
    let text = '';
    for (const chunk of hooks.transcript) {
      for (const byte of chunk) {
        text += String.fromCharCode(byte);
      }
    }
    return text;
  };
  hooks.screenText = function () {
    const buffer = term.buffer.active;
    const lines = [];
    for (let row = 0; row < buffer.length; ++row) {
      lines.push(buffer.getLine(row).translateToString(true));
    }
    return lines.join('\n').replace(/\s+$/, '');
  };
  // The rows the player sees now, as drawn, trailing blanks cut.
  hooks.visibleRows = function () {
    const buffer = term.buffer.active;
    const rows = [];
    for (let row = 0; row < term.rows; ++row) {
      const line = buffer.getLine(buffer.viewportY + row);
      rows.push(line ? line.translateToString(true) : '');
    }
    return rows;
  };
  hooks.moreAboveShown = () => !moreAbove.hidden;
  hooks.scrolledBack = () => term.buffer.active.baseY - term.buffer.active.viewportY;
  hooks.terminalSize = () => ({ cols: term.cols, rows: term.rows });
  // Resolves once the terminal has drawn everything written so far.
  hooks.settled = function () {
    return new Promise((resolve) => term.write('', resolve));
  };

  const encoder = new TextEncoder();
  // Text for the terminal, broken between words at its width.
  function writeTerminal(text, after) {
    const bytes = typeof text === 'string' ? encoder.encode(text) : text;
    ++hooks.pendingWrites;
    term.write(wordWrap.text(bytes), () => {
      --hooks.pendingWrites;
      if (after) {
        after();
      }
    });
  }

  // ---- Music: one looping tune at a time, as the game's player asks. ----
  const music = { audio: null, refused: false };
  const MUSIC_WAITS = 'The music starts at your first key: browsers play sound only after one.';

  function haltMusic() {
    if (music.audio) {
      music.audio.pause();
    }
    music.audio = null;
    music.refused = false;
  }

  function startMusic(fileName) {
    haltMusic();
    const audio = new Audio('music/' + fileName.replace(/\.wav$/i, '.mp3'));
    audio.loop = true;
    music.audio = audio;
    audio.play().catch((error) => {
      // Browsers refuse sound before the visitor's first key or click.
      if (music.audio === audio && error.name === 'NotAllowedError') {
        music.refused = true;
        showStatus(MUSIC_WAITS, 'key');
      }
    });
    return true;
  }

  function startRefusedMusic() {
    if (music.refused && music.audio) {
      music.refused = false;
      music.audio.play().catch(() => {});
    }
  }
  hooks.playingMusic = () => (music.audio ? music.audio.src : null);
  hooks.musicPaused = () => (music.audio ? music.audio.paused : null);
  window.addEventListener('pointerdown', startRefusedMusic, true);
  window.addEventListener('keydown', (event) => {
    hooks.lastKeyAt = performance.now();
    startRefusedMusic();
    if (!['Shift', 'Control', 'Alt', 'Meta'].includes(event.key)) {
      statusNoLongerApplies('key');
    }
  }, true);

  // ---- The save folder: IndexedDB behind /save, stored again after each change. ----
  let storedSignature = '';

  function saveSignature() {
    return FS.readdir(SAVE_DIR)
      .filter((name) => name !== '.' && name !== '..')
      .map((name) => {
        const stat = FS.stat(SAVE_DIR + '/' + name);
        return name + ':' + stat.size + ':' + stat.mtime.getTime();
      })
      .join('|');
  }

  function syncSaveFolder(fromStore) {
    return new Promise((resolve) => {
      FS.syncfs(fromStore, (error) => {
        if (error) {
          showStatus('This browser would not keep the save (' + error + '); ' +
            'download characters.txt to keep it.');
        }
        resolve(!error);
      });
    });
  }

  // Every save is followed by a wait for the player, so storing at each wait keeps
  // the browser's copy as current as the game's.
  async function storeSaveFolder() {
    const signature = saveSignature();
    if (signature !== storedSignature && await syncSaveFolder(false)) {
      storedSignature = signature;
    }
  }

  // ---- The line discipline: echo, backspace, raw keys, typed-ahead keys. ----
  const keys = [];
  let waiter = null;
  let lineBuffer = '';

  function splitKeys(data) {
    return data.replace(/\r\n/g, '\r')
      .match(/\x1b\[[0-9;?]*[~A-Za-z]|\x1bO.|\x1b.?|[\s\S]/gu) || [];
  }

  function echo(text) {
    writeTerminal(text, () => {
      hooks.lastEchoAt = performance.now();
    });
  }

  function finishWait(value) {
    const resolve = waiter.resolve;
    waiter = null;
    hooks.waiting = null;
    resolve(value);
  }

  function serveKeys() {
    while (waiter && keys.length > 0) {
      const key = keys.shift();
      if (waiter.mode === 'key') {
        finishWait(1);
        return;
      }
      if (key === '\r' || key === '\n') {
        const line = lineBuffer + '\n';
        lineBuffer = '';
        echo('\r\n');
        if (testing) {
          hooks.typedLines.push(line);
        }
        finishWait(line);
        return;
      }
      if (key === '\x7f' || key === '\b') {
        if (lineBuffer.length > 0) {
          lineBuffer = Array.from(lineBuffer).slice(0, -1).join('');
          echo('\b \b');
        }
        continue;
      }
      if (key.length > 0 && (key[0] === '\x1b' || key < ' ')) {
        continue;
      }
      lineBuffer += key;
      echo(key);
    }
  }

  term.onData((data) => {
    startRefusedMusic();
    keys.push(...splitKeys(data));
    serveKeys();
  });

  async function waitFor(mode) {
    await storeSaveFolder();
    return new Promise((resolve) => {
      waiter = { mode, resolve };
      hooks.waiting = mode;
      hooks.waits += 1;
      hooks.lastWaitAt = performance.now();
      if (hooks.firstPromptAt === null) {
        hooks.firstPromptAt = hooks.lastWaitAt;
      }
      serveKeys();
    });
  }

  // ---- What the game calls (see src/platform/browser/). ----
  const gameHooks = {
    readLine: () => waitFor('line'),
    readKey: () => waitFor('key'),
    keyPending: () => keys.length > 0,
    writeText: (bytes) => {
      keepTranscript(bytes);
      writeTerminal(bytes);
    },
    writeControl: (bytes) => {
      // Clearing and colours; a clear takes the cursor home.
      if (/\x1b\[2J/.test(String.fromCharCode(...bytes))) {
        wordWrap.home();
      }
      ++hooks.pendingWrites;
      term.write(bytes, () => --hooks.pendingWrites);
    },
    startMusic,
    haltMusic,
    closed: () => gameClosed(),
  };

  // The game's main has ended (the player quit, won, or the save could not be read);
  // the runtime stays, so the buttons still work. The terminal says so where the key
  // prompt of the game's last wait stood (the game takes that line away).
  function gameClosed() {
    hooks.ended = hooks.errorLines > 0 ? 1 : 0;
    haltMusic();
    const words = window.angelsealReplay.closingWords() ?? (hooks.ended === 0
      ? 'The game has ended. Reload the page to play again.'
      : 'The game has stopped. Download characters.txt to look at it, or upload one ' +
        'the game can load, then reload the page.');
    writeTerminal('\x1b[0;97m' + words + '\x1b[0m\x1b[?25l');
    storeSaveFolder().then(() => showStatus(words));
  }

  function printLine(text) {
    writeTerminal(text + '\n');
  }

  // ---- The save buttons. ----
  function saveFileBytes() {
    try {
      return FS.readFile(SAVE_DIR + '/' + SAVE_NAME);
    } catch (error) {
      return null;
    }
  }

  // The tab that plays has the save as the game last wrote it; another tab reads what
  // the playing one last stored.
  document.getElementById('download').addEventListener('click', async () => {
    if (hooks.runtimeReady && !hooks.started) {
      await syncSaveFolder(true);
    }
    const bytes = hooks.runtimeReady ? saveFileBytes() : null;
    if (!bytes) {
      showStatus('There is no saved game in this browser yet.', 'key');
      term.focus();
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
    link.download = SAVE_NAME;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    term.focus();
  });

  const uploadInput = document.getElementById('upload-file');
  document.getElementById('upload').addEventListener('click', () => uploadInput.click());
  uploadInput.addEventListener('cancel', () => term.focus());
  uploadInput.addEventListener('change', async () => {
    const file = uploadInput.files[0];
    uploadInput.value = '';
    term.focus();
    if (!file) {
      return;
    }
    if (!hooks.started) {
      showStatus('The game is not running here; the upload was not taken.', 'key');
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    const [words, lasts] = uploadSave(bytes);
    showStatus(words, lasts);
    await storeSaveFolder();
  });

  // The game's own loader judges the file, under the save's own name so that its
  // message reads as it does when the game starts.
  function uploadSave(bytes) {
    FS.writeFile(UPLOAD_DIR + '/' + SAVE_NAME, bytes);
    FS.chdir(UPLOAD_DIR);
    let problem;
    try {
      const text = _angelseal_check_save(stringToNewUTF8(SAVE_NAME));
      problem = UTF8ToString(text);
      _free(text);
    } finally {
      FS.chdir(SAVE_DIR);
      FS.unlink(UPLOAD_DIR + '/' + SAVE_NAME);
    }
    if (problem !== '') {
      return ['Upload refused, your heroes are as they were: ' + problem, 'key'];
    }
    // Written beside the save and renamed over it, so the save is whole or untouched.
    const temporary = SAVE_DIR + '/' + SAVE_NAME + '.upload.tmp';
    FS.writeFile(temporary, bytes);
    FS.rename(temporary, SAVE_DIR + '/' + SAVE_NAME);
    return hooks.ended === null
      ? ['Uploaded ' + SAVE_NAME + '. Choose 7 (Load Game) at the main menu to play with it.',
        'load']
      : ['Uploaded ' + SAVE_NAME + '. Reload the page to play with it.', null];
  }

  // The game reading its save (Load Game, or a start) is what an upload waited for.
  function noticeSaveReads() {
    const open = FS.open;
    FS.open = function (path, flags, ...rest) {
      // The game opens it by its own name, in the save folder; the page by full path.
      const reading = typeof flags === 'number' && (flags & 3) === 0;
      if (reading && path === SAVE_NAME && FS.cwd() === SAVE_DIR) {
        statusNoLongerApplies('load');
      }
      return open.call(this, path, flags, ...rest);
    };
  }

  function stringToNewUTF8(text) {
    const size = lengthBytesUTF8(text) + 1;
    const pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
  }

  // ---- Start-up: one tab per save, then the save folder, then the game. ----
  function takeSaveLock() {
    if (!navigator.locks || window.angelsealReplay.watching) {
      // No Web Locks (a plain-http page on another host): nothing can guard the save.
      // A replay being watched never touches it, so it takes no lock.
      return Promise.resolve(true);
    }
    return new Promise((resolve) => {
      navigator.locks.request('angelseal-save', { ifAvailable: true }, (lock) => {
        resolve(lock !== null);
        // Held for as long as this page is open.
        return lock === null ? undefined : new Promise(() => {});
      });
    });
  }

  function gameArguments() {
    const args = [];
    if (params.has('seed')) {
      args.push('--seed', params.get('seed'));
    }
    if (params.get('music') === 'off') {
      args.push('--no-music');
    }
    return window.angelsealReplay.gameArguments(args);
  }

  // A click anywhere but on a button leaves the keys with the terminal (unless the
  // player is selecting text to copy).
  document.addEventListener('click', (event) => {
    if (!event.target.closest('button, input, a') && String(window.getSelection()) === '') {
      term.focus();
    }
  });

  // The runtime loads in every tab, so that Download works in one that does not play.
  function loadGame(play) {
    window.Module = gameModule(play);
    const script = document.createElement('script');
    script.src = 'angelseal.js';
    document.body.appendChild(script);
  }

  const gameModule = (play) => ({
    angelsealPage: gameHooks,
    print: (text) => printLine(text),
    printErr: (text) => {
      hooks.errorLines += 1;
      printLine(text);
    },
    preRun: [() => {
      FS.mkdir(SAVE_DIR);
      FS.mkdir(UPLOAD_DIR);
      FS.mount(FS.filesystems.IDBFS, {}, SAVE_DIR);
      FS.chdir(SAVE_DIR);
      addRunDependency('angelseal-save');
      syncSaveFolder(true).then(() => {
        storedSignature = saveSignature();
        removeRunDependency('angelseal-save');
      });
    }, () => window.angelsealReplay.preRun()],
    onRuntimeInitialized: () => {
      hooks.runtimeReady = true;
      if (play) {
        noticeSaveReads();
        hooks.started = true;
        callMain(gameArguments());
      }
    },
  });

  takeSaveLock().then((haveLock) => {
    if (!haveLock) {
      hooks.ended = -1;
      writeTerminal('\x1b[0;97mNot started: another game is playing with this save, in ' +
        'another tab or window of this browser.\nClose it, then reload this page.\n');
      showStatus('Not started: another game is playing with this save.');
    }
    loadGame(haveLock);
  });
})();
