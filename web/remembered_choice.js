// A switch of the page that this browser remembers (localStorage), where the browser
// lets the page keep anything: '1', '0', or null when nothing is remembered.

export function rememberedChoice(name) {
  try {
    return window.localStorage.getItem(name);
  } catch {
    return null;
  }
}

// False when the browser keeps nothing for the page (the switch then holds for this
// page alone).
export function rememberChoice(name, on) {
  try {
    window.localStorage.setItem(name, on ? '1' : '0');
    return true;
  } catch {
    return false;
  }
}
