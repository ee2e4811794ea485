// The program's code for a browser key press. Key codes as the program takes them: a
// character's code point, or the code of a named key from NAMED_KEYS (written from the
// program's table at build time).
import { NAMED_KEYS } from './program_codes.js';
import { olt } from './state.js';

const CHARACTER_KEYS = {
  Enter: NAMED_KEYS.Enter,
  Escape: NAMED_KEYS.Esc,
  Backspace: NAMED_KEYS.Backspace,
};
// The only keys without a character that the program acts on; the function keys, Home, End,
// the page keys, Insert and Delete stay the browser's.
const SCAN_KEYS = {
  ArrowUp: NAMED_KEYS.Up,
  ArrowDown: NAMED_KEYS.Down,
  ArrowLeft: NAMED_KEYS.Left,
  ArrowRight: NAMED_KEYS.Right,
};
// The line editor's control keys, taken only while a line is typed; every other Ctrl
// shortcut, and these anywhere else (select all, save, bookmark, find), is the browser's.
const CONTROL_LETTERS = new Set(['A', 'S', 'D', 'F']);
// A key typed while the program has not yet taken the ones before it goes in their turn.
const lineBeingTyped = () => olt.mode === 'line' || olt.keys.queue.length > 0;

// The program's code for a key press, or null when the key is the browser's.
export function keyCode(event) {
  if (event.isComposing || event.metaKey) return null;
  const key = event.key;
  if (event.ctrlKey && !event.altKey) {
    if (key === 'Pause' || key === 'Cancel') return NAMED_KEYS['Ctrl-Break'];
    if (event.shiftKey) return null;
    // Control codes go by the key's place, so Ctrl+A is 1 on any layout.
    const place = /^Key([A-Z])$/.exec(event.code);
    const letter = place ? place[1] : /^[a-z]$/i.test(key) ? key.toUpperCase() : null;
    return CONTROL_LETTERS.has(letter) && lineBeingTyped() ? NAMED_KEYS['Ctrl-' + letter] : null;
  }
  if (event.altKey && !event.ctrlKey) return null; // the browser's own shortcuts
  if (key in CHARACTER_KEYS) return CHARACTER_KEYS[key];
  if (key in SCAN_KEYS) return SCAN_KEYS[key];
  if ([...key].length === 1) return key.codePointAt(0); // AltGr characters included
  return null;
}
