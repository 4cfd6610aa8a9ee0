// The page on a phone: it fits the part of the window the on-screen keyboard leaves
// (the visual viewport), so the game's prompt and last lines stay in view while the
// player types; the footer's help and buttons fold away behind a "Menu" button on
// small or touch screens (the style sheet decides where the button shows).

// terminal: the PageTerminal, kept scrolled to its last line as the room changes.
export function fitToVisualViewport(terminal) {
  const viewport = window.visualViewport;
  if (!viewport) {
    return;
  }
  let keyboardUp = false;
  const fit = () => {
    // Zoomed in by the player's fingers, the page keeps the window's height.
    const height = viewport.scale > 1.01 ? window.innerHeight : viewport.height;
    document.documentElement.style.setProperty('--page-height', `${height}px`);
    // A keyboard that takes a quarter of the window is up: the page's top row goes, and
    // the terminal shows its last lines, where the prompt is.
    const up = height < window.innerHeight * 0.75;
    document.body.classList.toggle('keyboard-up', up);
    window.scrollTo(0, 0);
    if (up && !keyboardUp) {
      requestAnimationFrame(() => terminal.scrollToBottom());
    }
    keyboardUp = up;
  };
  viewport.addEventListener('resize', fit);
  fit();
}

// button: the "Menu" button; footer: what it folds; focusGame: gives the keys back to
// the game once it is pressed (Tab reaches the footer's buttons from there).
export function setUpFootFold(button, footer, focusGame) {
  const fold = (folded) => {
    footer.classList.toggle('folded', folded);
    button.setAttribute('aria-expanded', String(!folded));
  };
  button.addEventListener('click', () => {
    fold(!footer.classList.contains('folded'));
    focusGame();
  });
  fold(true);
}
