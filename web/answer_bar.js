// The answer field, for touch screens and for anyone who prefers it to typing into the
// terminal: a real text field (a number pad at a number prompt, letters at a name),
// sent whole by Enter or Send as the keys of the line and Enter, and a large Continue
// button while the game waits for a key or tells a text (which a key hurries). It is on by default where the pointer is a
// finger; its switch at the top of the page turns it on or off, and is remembered.

import { rememberChoice, rememberedChoice } from './remembered_choice.js';
import { passesThrough } from './page_keys.js';

const STORED = 'angelseal.answerField';

export class AnswerBar {
  // form: the bar (#answer-bar, holding #answer, #send and #continue); toggle: its
  // switch; terminal: the PageTerminal keys are typed into; game, discipline: whose
  // events say what the game waits for; watching: a replay plays, which takes no answers
  // (any key stops it), so the bar stays away.
  constructor({ form, toggle, terminal, game, discipline, watching }) {
    this.form = form;
    this.field = form.querySelector('#answer');
    this.send = form.querySelector('#send');
    this.continueButton = form.querySelector('#continue');
    this.terminal = terminal;
    this.discipline = discipline;
    this.waiting = null;
    // The kind of wait the bar was last set for: Continue also hurries a text being told.
    this.shownFor = 'key';
    this.asking = null;
    const stored = rememberedChoice(STORED);
    this.on = stored === null ? window.matchMedia('(pointer: coarse)').matches : stored === '1';
    if (watching) {
      this.on = false;
      toggle.disabled = true;
    }
    toggle.checked = this.on;
    // Once turned, on or off, the keys are the game's: the bar's, or the terminal's.
    toggle.addEventListener('change', () => {
      rememberChoice(STORED, toggle.checked);
      this.turn(toggle.checked);
      if (!this.focusHome()) {
        terminal.focus();
      }
    });
    game.addEventListener('asking', ({ detail }) => {
      this.asking = detail;
    });
    discipline.addEventListener('wait', ({ detail: mode }) => this.waitFor(mode));
    discipline.addEventListener('served', () => this.served());
    form.addEventListener('submit', (event) => {
      event.preventDefault();
      this.submit();
    });
    this.continueButton.addEventListener('click', () => this.goOn());
    // Any key answers "Press any key" here too, as in the terminal: Enter and Space
    // press the button, Tab moves on, and every other key goes on.
    this.continueButton.addEventListener('keydown', (event) => {
      if (!passesThrough(event) && event.key !== 'Enter' && event.key !== ' ') {
        event.preventDefault();
        this.goOn();
      }
    });
    this.turn(this.on);
  }

  turn(on) {
    this.on = on;
    this.form.hidden = !on;
    document.body.classList.toggle('answering', on);
    this.show();
  }

  // At a key wait only Continue shows (and the on-screen keyboard may go down).
  show() {
    const key = this.shownFor === 'key';
    this.field.hidden = key;
    this.send.hidden = key;
    this.continueButton.hidden = !key;
  }

  waitFor(mode) {
    const hadFocus = this.form.contains(document.activeElement);
    this.waiting = mode;
    this.shownFor = mode;
    if (mode === 'line') {
      // A number pad has no minus on some phones: a range below 0 gets the letters.
      const numbers = this.asking !== null && this.asking.low >= 0;
      this.field.inputMode = numbers ? 'numeric' : 'text';
      this.field.placeholder = this.asking === null ? 'Your answer'
        : `${this.asking.low} to ${this.asking.high}`;
    }
    this.show();
    if (this.on && hadFocus) {
      this.focusHome();
    }
  }

  // What shows stays until the next wait, so that the focus stays in the bar.
  served() {
    if (this.waiting === 'line') {
      this.asking = null;
    }
    this.waiting = null;
  }

  // The line as typed keys, then Enter; an empty field at a key wait goes on.
  submit() {
    const line = this.field.value;
    this.field.value = '';
    if (line === '' && this.waiting === 'key') {
      this.goOn();
      return;
    }
    this.terminal.type(line + '\r');
  }

  // A key for a key wait, or to hurry the text the game is telling; never one for a
  // line, nor a second one while the first is not taken yet.
  goOn() {
    if (this.waiting !== 'line' && !this.discipline.keyPending()) {
      this.terminal.type('\r');
    }
  }

  // Gives the keys to the bar's control in use; false when the bar is off.
  focusHome() {
    if (!this.on) {
      return false;
    }
    (this.shownFor === 'key' ? this.continueButton : this.field).focus();
    return true;
  }
}
