// The "Screen reader mode" switch at the top of the page: the game started with
// --screen-reader (whole lines, nothing cleared, prompts that name their numbers). The
// choice is remembered in this browser; ?reader=1 or ?reader=0 in the address decides
// for that page alone. The game takes the mode when it starts, so a change restarts it:
// at once when nothing would be lost, after asking when answers since the last save
// would be, and otherwise from the next start, which the page says.

import { rememberChoice, rememberedChoice } from './remembered_choice.js';

const STORED = 'angelseal.screenReader';

// Whether this page plays in the mode: the address first, then the remembered choice.
export function readerModeWanted(params) {
  const asked = params.get('reader');
  if (asked === '1' || asked === '0') {
    return asked === '1';
  }
  return rememberedChoice(STORED) === '1';
}

// The same page without the address's word on the mode, so the remembered one holds.
function addressWithoutReader() {
  const address = new URL(window.location.href);
  address.searchParams.delete('reader');
  return address.href;
}

function restart() {
  const address = addressWithoutReader();
  if (address === window.location.href) {
    window.location.reload();
  } else {
    window.location.assign(address);
  }
}

// box: the switch's checkbox; on: whether the game plays in the mode; game: the Game;
// status: the StatusLine; focusGame: gives the keys back to the game.
export function setUpReaderSwitch({ box, on, game, status, focusGame }) {
  box.checked = on;
  box.addEventListener('change', () => {
    const wanted = box.checked;
    const named = wanted ? 'on' : 'off';
    if (!rememberChoice(STORED, wanted)) {
      status.show('This browser does not let the page remember the screen reader mode; ' +
        'open the page with ?reader=' + (wanted ? '1' : '0') + ' instead.');
      box.checked = !wanted;
      focusGame();
      return;
    }
    if (game.unsaved && !window.confirm('Restart the game with the screen reader mode ' +
        named + '? What you did since you last saved would be lost.')) {
      status.show('The screen reader mode will be ' + named + ' from the next start of the ' +
        'game. Save (6 at the main menu), then reload the page to have it now.');
      focusGame();
      return;
    }
    game.unsaved = false;
    status.show('Restarting with the screen reader mode ' + named + '.');
    restart();
  });
}
