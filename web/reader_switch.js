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

// The same page with the mode of the next start: without the address's word on it when
// the browser remembers the choice, else with the choice in the address.
function addressForNextStart(wanted, remembered) {
  const address = new URL(window.location.href);
  if (remembered) {
    address.searchParams.delete('reader');
  } else {
    address.searchParams.set('reader', wanted ? '1' : '0');
  }
  return address.href;
}

function restart(address) {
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
    // A browser that keeps nothing for the page still has the address: the choice goes
    // there, and holds for this tab.
    const address = addressForNextStart(wanted, rememberChoice(STORED, wanted));
    if (game.unsaved && !window.confirm('Restart the game with the screen reader mode ' +
        named + '? What you did since you last saved would be lost.')) {
      // The address is what a reload starts from: it says the new choice from now on.
      window.history.replaceState(window.history.state, '', address);
      status.show('The screen reader mode will be ' + named + ' from the next start of the ' +
        'game. Save (6 at the main menu), then reload the page to have it now.');
      focusGame();
      return;
    }
    game.unsaved = false;
    status.show('Restarting with the screen reader mode ' + named + '.');
    restart(address);
  });
}
