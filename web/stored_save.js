// The save as this browser keeps it: the game's save folder (/save in the game's file
// system) is an IndexedDB file system, loaded before the game starts and stored again
// whenever it changed; the lock that lets one tab at a time play on it; and an upload,
// taken only when the game's own loader can load it.
export const SAVE_DIR = '/save';
export const SAVE_NAME = 'characters.txt';
const UPLOAD_DIR = '/upload';
const LOCK_NAME = 'angelseal-save';

// The save's lock, once this tab holds it (it keeps it while it is open, unless it lets
// it go), or null when another tab or window holds it. Without Web Locks (a plain-http
// page on another host) nothing can guard the save, and the tab plays.
export function takeSaveLock() {
  if (!navigator.locks) {
    return Promise.resolve({ release() {} });
  }
  return new Promise((resolve) => {
    navigator.locks.request(LOCK_NAME, { ifAvailable: true }, (lock) => {
      if (lock === null) {
        resolve(null);
        return undefined;
      }
      return new Promise((released) => resolve({ release: released }));
    });
  });
}

export class StoredSave {
  // onProblem(text): the browser would not store the folder. keeps: whether this tab
  // stores the folder; a tab that watches a replay only reads it.
  constructor(onProblem, keeps) {
    this.onProblem = onProblem;
    this.keeps = keeps;
    this.runtime = null;
    this.storedSignature = '';
  }

  // Before the game's main runs: the folder mounted and filled from the store. The
  // game's working folder is the save folder.
  mount(runtime) {
    this.runtime = runtime;
    const { FS } = runtime;
    FS.mkdir(SAVE_DIR);
    FS.mkdir(UPLOAD_DIR);
    FS.mount(FS.filesystems.IDBFS, {}, SAVE_DIR);
    FS.chdir(SAVE_DIR);
    runtime.addRunDependency('angelseal-save');
    this.takeOpenedStore(FS.filesystems.IDBFS)
      .then(() => this.sync(true))
      .then(() => {
        this.storedSignature = this.signature();
        runtime.removeRunDependency('angelseal-save');
      });
  }

  // The page opened the save's store as it loaded (index.html): the file system takes
  // that connection when it is the one it would open itself.
  async takeOpenedStore(IDBFS) {
    const opened = await (globalThis.angelsealSaveStore ?? null);
    if (opened === null || IDBFS.dbs[SAVE_DIR] !== undefined) {
      return;
    }
    if (opened.version === IDBFS.DB_VERSION && opened.objectStoreNames.contains(IDBFS.DB_STORE_NAME)) {
      IDBFS.dbs[SAVE_DIR] = opened;
    } else {
      opened.close();
    }
  }

  signature() {
    const { FS } = this.runtime;
    return FS.readdir(SAVE_DIR)
      .filter((name) => name !== '.' && name !== '..')
      .map((name) => {
        const stat = FS.stat(SAVE_DIR + '/' + name);
        return name + ':' + stat.size + ':' + stat.mtime.getTime();
      })
      .join('|');
  }

  // fromStore: the store into the folder (else the folder into the store).
  sync(fromStore) {
    return new Promise((resolve) => {
      this.runtime.FS.syncfs(fromStore, (error) => {
        if (error) {
          this.onProblem('This browser would not keep the save (' + error + '); ' +
            'download characters.txt to keep it.');
        }
        resolve(!error);
      });
    });
  }

  // Stores the folder if the game changed it since it was last stored; true when it
  // did.
  async store() {
    if (!this.keeps) {
      return false;
    }
    const signature = this.signature();
    if (signature !== this.storedSignature && await this.sync(false)) {
      this.storedSignature = signature;
      return true;
    }
    return false;
  }

  // The save's bytes as this browser keeps them, or null when there are none. The tab
  // that plays has them as the game last wrote them; another reads what was stored.
  async storedBytes(playing) {
    if (!this.keeps || !playing) {
      await this.sync(true);
    }
    return this.fileBytes();
  }

  fileBytes() {
    try {
      return this.runtime.FS.readFile(SAVE_DIR + '/' + SAVE_NAME);
    } catch (error) {
      return null;
    }
  }

  // The game's own loader judges the bytes, under the save's own name so that its
  // message reads as it does when the game starts: its message when it cannot load
  // them, else '' and the bytes are the save (written beside it and renamed over it,
  // so the save is whole or untouched).
  replaceWith(bytes) {
    const { FS } = this.runtime;
    FS.writeFile(UPLOAD_DIR + '/' + SAVE_NAME, bytes);
    // The game's working folder is the game's: it is given back as it was.
    const gameFolder = FS.cwd();
    FS.chdir(UPLOAD_DIR);
    let problem;
    try {
      problem = this.checkSave(SAVE_NAME);
    } finally {
      FS.chdir(gameFolder);
      FS.unlink(UPLOAD_DIR + '/' + SAVE_NAME);
    }
    if (problem === '') {
      const temporary = SAVE_DIR + '/' + SAVE_NAME + '.upload.tmp';
      FS.writeFile(temporary, bytes);
      FS.rename(temporary, SAVE_DIR + '/' + SAVE_NAME);
    }
    return problem;
  }

  checkSave(path) {
    const runtime = this.runtime;
    const size = runtime.lengthBytesUTF8(path) + 1;
    const pathBytes = runtime._malloc(size);
    runtime.stringToUTF8(path, pathBytes, size);
    try {
      const text = runtime._angelseal_check_save(pathBytes);
      const problem = runtime.UTF8ToString(text);
      runtime._free(text);
      return problem;
    } finally {
      runtime._free(pathBytes);
    }
  }

  // onRead() whenever the game opens the save to read it (Load Game, or a start).
  noticeReads(onRead) {
    const { FS } = this.runtime;
    const open = FS.open;
    FS.open = function (path, flags, ...rest) {
      // The game opens it by its own name, in the save folder; the page by full path.
      const reading = typeof flags === 'number' && (flags & 3) === 0;
      if (reading && path === SAVE_NAME && FS.cwd() === SAVE_DIR) {
        onRead();
      }
      return open.call(this, path, flags, ...rest);
    };
  }
}
