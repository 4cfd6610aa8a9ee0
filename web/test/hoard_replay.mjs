// A replay made to ask the game for far more work than its size: its starting save gives
// the hero a hoard of weapons, and its answers open the inventory again and again, each
// time listing the whole hoard. Written as the game writes a replay (its starting save in
// escaped parts, its size and FNV-1a check), so that the game reads it as a recorded one.

const HERO = 'Hoarder 30 500 20 0 400 400 400 400 9999 14 0 -1 Empty 0 -1 0 0 0 0' +
  ' -1 Empty 0 -1 0 0 0 -1'.repeat(4) + ' \n';
// A weapon record: its type, name, level, rarity, buy and sell values, least and most damage.
const DAGGER = '0 Dagger 1 0 3 1 1 6 ';
const SAVE_PART_BYTES = 4096;

function checksum(text) {
  let hash = 2166136261;
  for (let index = 0; index < text.length; index += 1) {
    hash = Math.imul(hash ^ text.charCodeAt(index), 16777619) >>> 0;
  }
  return hash.toString(16).padStart(8, '0');
}

// A part of the save as a replay's line holds it (the save is ASCII): line ends escaped,
// and a blank at its end spelt out, which a reader could take for trailing space.
function escapePart(part) {
  return part.replace(/\\/g, '\\\\').replace(/\n/g, '\\n').replace(/ $/, '\\x20');
}

function saveLines(save) {
  const lines = [`save ${save.length} ${checksum(save)}`];
  for (let start = 0; start < save.length;) {
    const end = save.indexOf('\n', start);
    const next = Math.min(end === -1 ? save.length : end + 1, start + SAVE_PART_BYTES);
    lines.push('s ' + escapePart(save.slice(start, next)));
    start = next;
  }
  return lines;
}

// The hero with `weapons` daggers; the Character Menu's inventory opened `rounds` times,
// each time declining to equip; then back, and quit.
export function hoardReplay(weapons, rounds) {
  const save = HERO + DAGGER.repeat(weapons) + '\n\n';
  const answers = ['k', 'l 4'];
  for (let round = 0; round < rounds; round += 1) {
    answers.push('k', 'l 2', 'l 2');
  }
  answers.push('k', 'l 3', 'k', 'l 0', 'k');
  return Buffer.from(['angelseal replay 1', 'game 1.0.0', 'seed 1', ...saveLines(save),
    ...answers, ''].join('\n'), 'latin1');
}
