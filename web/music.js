// The page's music: one looping tune at a time, as the game's player asks. Browsers
// play sound only after the visitor's first key or click; a tune they refused starts
// at the next one (onRefused says so first).
export const MUSIC_WAITS = 'The music starts at your first key: browsers play sound only after one.';

export class Music {
  constructor(onRefused) {
    this.onRefused = onRefused;
    this.audio = null;
    this.refused = false;
    window.addEventListener('pointerdown', () => this.startRefused(), true);
    window.addEventListener('keydown', () => this.startRefused(), true);
  }

  halt() {
    if (this.audio) {
      this.audio.pause();
    }
    this.audio = null;
    this.refused = false;
  }

  // The game's tunes are WAV files; the page has them as MP3.
  start(fileName) {
    this.halt();
    const audio = new Audio('music/' + fileName.replace(/\.wav$/i, '.mp3'));
    audio.loop = true;
    this.audio = audio;
    audio.play().catch((error) => {
      if (this.audio === audio && error.name === 'NotAllowedError') {
        this.refused = true;
        this.onRefused();
      }
    });
    return true;
  }

  startRefused() {
    if (this.refused && this.audio) {
      this.refused = false;
      this.audio.play().catch(() => {});
    }
  }

  // The tune playing (its address), or null.
  get playing() {
    return this.audio ? this.audio.src : null;
  }

  get paused() {
    return this.audio ? this.audio.paused : null;
  }
}
