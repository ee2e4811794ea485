// Copy and paste: the keyboard's shortcuts, the Copy button and the pad's Paste key. The
// program takes a paste only at a number prompt, and cleans its text up there.
import { LARGEST_PASTE, PASTE_CODE } from './program_codes.js';
import { showMessage, showMessageWith } from './messages.js';
import { olt, sendKey, takesKeys } from './state.js';

const canvas = document.getElementById('screen');
const copyButton = document.getElementById('copy-button');

function pasteText(text) {
  if (!takesKeys()) return;
  if (new TextEncoder().encode(text).length > LARGEST_PASTE) {
    showMessage(
      `The clipboard holds more than ${LARGEST_PASTE / 1024} KiB of text: nothing was pasted.`,
    );
    return;
  }
  olt.pastes.push(text);
  sendKey(PASTE_CODE);
}

// A copy or a paste is the program's while the picture (or nothing) has the focus and no
// text of the page is selected.
function clipboardIsTheProgramsNow() {
  const focus = document.activeElement;
  if (focus !== canvas && focus !== document.body && focus !== null) return false;
  const selection = window.getSelection();
  return !selection || selection.isCollapsed;
}

// On a touch screen, the pad's Paste key reads the clipboard where the browser allows it.
function pasteFromClipboard() {
  const refused = () =>
    showMessage(
      'The browser did not let the page read the clipboard: ' +
        'allow it for this page, or paste with Ctrl+V or Shift+Insert on a keyboard.',
    );
  const reading =
    navigator.clipboard && navigator.clipboard.readText && navigator.clipboard.readText();
  if (!reading) return refused();
  reading.then(pasteText, refused);
}

const COPIED_SHOWN_MS = 2000;
let copiedTimer = null;
function copyToClipboard() {
  const text = olt.copyText;
  const copied = () => {
    copyButton.textContent = 'Copied';
    clearTimeout(copiedTimer);
    copiedTimer = setTimeout(() => {
      copyButton.textContent = 'Copy';
    }, COPIED_SHOWN_MS);
  };
  const refused = () => {
    const shown = document.createElement('span');
    shown.id = 'copy-text';
    shown.textContent = text;
    showMessageWith('The browser did not let the page copy; select this and copy it: ', shown);
  };
  const copying = navigator.clipboard && navigator.clipboard.writeText(text);
  if (!copying) return refused();
  copying.then(copied, refused);
}

// The pad's Paste key, which setUpPad places after the others.
export function padPasteKey() {
  const padPaste = document.createElement('button');
  padPaste.type = 'button';
  padPaste.tabIndex = -1;
  const word = document.createElement('span');
  word.textContent = 'Paste';
  padPaste.appendChild(word);
  padPaste.classList.add('word');
  padPaste.dataset.key = 'Paste';
  padPaste.addEventListener('mousedown', (event) => event.preventDefault());
  padPaste.addEventListener('click', pasteFromClipboard);
  return padPaste;
}

export function setUpClipboard() {
  // Ctrl+C, Ctrl+Insert: the copy event carries the text, and no permission is asked.
  document.addEventListener('copy', (event) => {
    if (!clipboardIsTheProgramsNow() || !event.clipboardData) return;
    event.clipboardData.setData('text/plain', olt.copyText);
    event.preventDefault();
  });
  // Ctrl+V, Shift+Insert.
  document.addEventListener('paste', (event) => {
    if (!clipboardIsTheProgramsNow() || !event.clipboardData) return;
    event.preventDefault();
    pasteText(event.clipboardData.getData('text/plain'));
  });
  copyButton.addEventListener('click', copyToClipboard);
  copyButton.addEventListener('mousedown', (event) => event.preventDefault());
}
