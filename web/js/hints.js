// Hints: the keys of the screen in front, as a keyboard or a touch screen has them.
import { olt } from './state.js';

const hint = document.getElementById('hint');
const toolHint = document.querySelector('#tool-list .tool-hint');

const KEYBOARD_HINTS = {
  loading: '',
  opening:
    'Press any key or click the picture to go on \u00b7 Esc ends the program \u00b7' +
    ' Ctrl+Pause (Ctrl+Break) ends it anywhere',
  languages: 'Left and Right move \u00b7 Enter chooses the language \u00b7 Esc ends the program',
  menu:
    'Up and Down move \u00b7 Enter chooses \u00b7 Esc does nothing in menus (choose the last item to leave)' +
    ' \u00b7 Ctrl+Pause (Ctrl+Break) ends the program',
  line:
    'Type the number and press Enter \u00b7 hexadecimal digits are capital A\u2013F \u00b7' +
    ' Backspace or Ctrl+S removes a character \u00b7 Esc or Ctrl+A clears the line \u00b7' +
    ' Ctrl+D and Ctrl+F bring back the last line, a character or all of it',
  result: 'Esc leaves \u00b7 any other key goes on to the next number',
  page: 'Any key goes back to the menu',
  ended: '',
};
const TOUCH_HINTS = {
  loading: '',
  opening: 'Tap the picture to go on',
  languages: '\u2190 and \u2192 move \u00b7 Enter chooses the language \u00b7 Esc ends the program',
  menu: '\u2191 and \u2193 move \u00b7 Enter chooses \u00b7 choose the last item to leave',
  line:
    'Type the number with the pad and tap Enter \u00b7 \u232b removes a character \u00b7' +
    ' Esc clears the line',
  result: 'Esc leaves \u00b7 any other key goes on to the next number',
  page: 'Any key goes back to the menu',
  ended: '',
};
let touchSeen = matchMedia('(pointer: coarse)').matches;

// What kind of screen is in front, from what the program waits for, which screen runs, and
// whether a menu item is highlighted.
export function screenKindNow() {
  const mode = olt.mode;
  if (mode === 'loading' || mode === 'opening' || mode === 'line' || mode === 'ended') return mode;
  if (olt.kind === 'title') return 'languages';
  if (olt.kind === 'help' || olt.kind === 'about') return 'page';
  return olt.texts.some((text) => text.selected) ? 'menu' : 'result';
}

export function showHint() {
  const said = (touchSeen ? TOUCH_HINTS : KEYBOARD_HINTS)[screenKindNow()] || '';
  if (hint.textContent !== said) hint.textContent = said;
  toolHint.textContent = said;
}

// The hints follow the last thing used: a touch, or a key of a keyboard.
export function useTouchHints(touch) {
  if (touchSeen === touch) return;
  touchSeen = touch;
  showHint();
}
