// The game's last words on its error stream, as the page says them: a visitor has no
// command line to ask for help, and the replay's file in the page's own file system means
// nothing to them, so each is said of the address or of the replay it carries.

// The game's name before each of its words of its own.
const GAME_PREFIX = 'angelseal: ';
const HELP_HINT = ' (angelseal --help shows the options)';
const NOT_PLAYED = '; the replay was not played';

// line: one line the game wrote to its error stream; watchedFile: the path the watched
// replay was given to the game at.
export function pageWords(line, watchedFile) {
  if (!line.startsWith(GAME_PREFIX)) {
    return line;
  }
  let words = line.slice(GAME_PREFIX.length);
  if (words.endsWith(HELP_HINT)) {
    // The command line was the address's: "--seed: …" is the address's seed.
    words = words.slice(0, -HELP_HINT.length)
      .replace(/^--([a-z-]+)(?=[: ])/, (_, option) => `the address's ${option}`);
    return `Not started: ${words}.`;
  }
  if (words.startsWith(watchedFile + ': ')) {
    words = words.slice(watchedFile.length + 2);
    if (words.endsWith(NOT_PLAYED)) {
      words = words.slice(0, -NOT_PLAYED.length);
    }
    return `Not played: ${words.replace(/^line (\d+):/, 'the replay\'s line $1:')}.`;
  }
  return words;
}

// Whether the page's words are a refusal to play the watched replay.
export function refusesReplay(words) {
  return words.startsWith('Not played: ');
}
