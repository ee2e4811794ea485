// Input from the visitor: the keyboard, the key pad, and clicks and the wheel on the picture.
import {
  NAMED_KEYS,
  POINTER_ACTION_SHIFT,
  POINTER_CODE,
  POINTER_PRESS,
  POINTER_WHEEL_DOWN,
  POINTER_WHEEL_UP,
  POINTER_Y_SHIFT,
} from './program_codes.js';
import { padPasteKey } from './clipboard.js';
import { useTouchHints } from './hints.js';
import { keyCode } from './keys.js';
import { fitCanvas, HEIGHT, WIDTH } from './layout.js';
import { sendKey, takesKeys } from './state.js';
import { toggleFullscreen } from './tools.js';

const canvas = document.getElementById('screen');
const pad = document.getElementById('pad');
const padButton = document.getElementById('pad-button');

// The picture pixel under a pointer event, or null off the picture.
function picturePoint(event) {
  const box = canvas.getBoundingClientRect();
  if (!box.width || !box.height) return null;
  const x = Math.floor(((event.clientX - box.left) * WIDTH) / box.width);
  const y = Math.floor(((event.clientY - box.top) * HEIGHT) / box.height);
  return x >= 0 && y >= 0 && x < WIDTH && y < HEIGHT ? { x, y } : null;
}

// The program finds the keys the action stands for on the screen it shows.
function sendPointer(action, event) {
  const point = picturePoint(event);
  if (!point) return;
  sendKey(POINTER_CODE + (action << POINTER_ACTION_SHIFT) + (point.y << POINTER_Y_SHIFT) + point.x);
}

// The wheel moves a menu's highlight a step a notch, counted by distance: a notch is 100 px,
// 3 lines or a page, however many events bring it (a touchpad sends many small ones).
const NOTCH_PX = 100;
const NOTCH_LINES = 3;
let notchesTurned = 0;
function turnWheel(event) {
  event.preventDefault();
  const notches =
    event.deltaMode === WheelEvent.DOM_DELTA_PIXEL
      ? event.deltaY / NOTCH_PX
      : event.deltaMode === WheelEvent.DOM_DELTA_LINE
        ? event.deltaY / NOTCH_LINES
        : event.deltaY;
  // A turn the other way starts a new count; what is left of the turn before is dropped.
  if (notches * notchesTurned < 0) notchesTurned = 0;
  notchesTurned += notches;
  while (Math.abs(notchesTurned) >= 1 - 1e-9) {
    const down = notchesTurned > 0;
    notchesTurned -= down ? 1 : -1;
    sendPointer(down ? POINTER_WHEEL_DOWN : POINTER_WHEEL_UP, event);
  }
}

// The pad shows itself on a touch screen until a keyboard is seen, unless the visitor has
// touched it, or shown or hidden it with the button.
let keyboardSeen = false;
let padShownByItself = false;
function showPad(open) {
  padShownByItself = false;
  document.body.classList.toggle('pad-open', open);
  padButton.setAttribute('aria-pressed', String(open));
  fitCanvas();
}
function showPadByItself() {
  if (keyboardSeen || document.body.classList.contains('pad-open')) return;
  showPad(true);
  padShownByItself = true;
}

// Keys go to the program while the picture (or nothing) has the focus; the page's own
// buttons take theirs.
function keyDown(event) {
  if (event.altKey && !event.ctrlKey && event.key === 'Enter') {
    event.preventDefault();
    toggleFullscreen();
    return;
  }
  keyboardSeen = true;
  if (padShownByItself) showPad(false);
  if (!event.repeat && event.key !== 'Tab') useTouchHints(false);
  const focus = document.activeElement;
  if (focus !== canvas && focus !== document.body && focus !== null) return;
  if (!takesKeys()) return;
  const code = keyCode(event);
  if (code === null) return;
  event.preventDefault();
  sendKey(code);
}

// The pad's keys: a label, the code, and the name a screen reader says where the label is a
// sign.
const PAD_KEYS = [
  ['Esc', NAMED_KEYS.Esc],
  ['\u2191', NAMED_KEYS.Up, 'Up'],
  ['Enter', NAMED_KEYS.Enter],
  ['\u232b', NAMED_KEYS.Backspace, 'Backspace'],
  ['\u2190', NAMED_KEYS.Left, 'Left'],
  ['\u2193', NAMED_KEYS.Down, 'Down'],
  ['\u2192', NAMED_KEYS.Right, 'Right'],
  ...'0123456789ABCDEF'.split('').map((digit) => [digit, digit.charCodeAt(0)]),
  ['\u2212', '-'.charCodeAt(0), 'Minus'],
  ['Space', NAMED_KEYS.Space],
];

function setUpPad() {
  for (const [label, code, name] of PAD_KEYS) {
    const button = document.createElement('button');
    button.type = 'button';
    button.tabIndex = -1;
    if (label.length > 1) {
      // A word is scaled to its key where the browser's type is too large for it (fitPad).
      const word = document.createElement('span');
      word.textContent = label;
      button.appendChild(word);
      button.classList.add('word');
    } else {
      button.textContent = label;
    }
    button.dataset.key = name || label;
    if (name) button.setAttribute('aria-label', name);
    button.addEventListener('click', () => sendKey(code));
    pad.appendChild(button);
  }
  // A click on the pad or on a tool leaves the focus where it was, so that the keyboard goes
  // on typing into the program; a keyboard user reaches the tools with Tab.
  for (const button of document.querySelectorAll('#pad button, #tools button')) {
    button.addEventListener('mousedown', (event) => event.preventDefault());
  }
  pad.appendChild(padPasteKey());
  padButton.addEventListener('click', () => showPad(!document.body.classList.contains('pad-open')));
  pad.addEventListener('pointerdown', () => {
    padShownByItself = false;
  });
  if (matchMedia('(pointer: coarse)').matches) showPadByItself();
  window.addEventListener(
    'pointerdown',
    (event) => {
      if (event.pointerType !== 'touch') return;
      showPadByItself();
      useTouchHints(true);
    },
    { once: true, capture: true },
  );
}

export function setUpInput() {
  document.addEventListener('keydown', keyDown);
  setUpPad();
  // A click or tap on the picture is handed to the program as a pointer action.
  canvas.addEventListener('click', (event) => {
    canvas.focus();
    sendPointer(POINTER_PRESS, event);
  });
  canvas.addEventListener('wheel', turnWheel, { passive: false });
}
