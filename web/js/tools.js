// The page's tools: full screen, the link to this screen, and the menu they sit behind on a
// phone.
import { LONG_LINK } from './address.js';
import { showMessage, showMessageWith } from './messages.js';
import { olt } from './state.js';

const fullscreenButton = document.getElementById('fullscreen-button');
const linkButton = document.getElementById('link-button');
const tools = document.getElementById('tools');
const menuButton = document.getElementById('menu-button');

export function toggleFullscreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen().catch(() => {});
  } else if (document.fullscreenEnabled) {
    document.documentElement.requestFullscreen().catch((error) => {
      showMessage('Full screen was refused: ' + error.message);
    });
  }
}

function copyLink() {
  const address = olt.link();
  if (address === null) {
    showMessage(
      'No link: the keys since the start are more than a link takes' +
        ' (1 MiB of key script, as a key file).',
    );
    return;
  }
  olt.copiedLink = address;
  const shown = document.createElement('a');
  shown.href = address;
  shown.textContent = address;
  // Many mail and chat programs cut a link much longer than this: the visitor is told.
  const long =
    address.length > LONG_LINK
      ? ` (a long one, ${Math.ceil(address.length / 1024)} KB: some programs cut links past` +
        ` ${LONG_LINK / 1024} KB)`
      : '';
  const say = (text) => showMessageWith(text.replace(/: $/, long + ': '), shown);
  const copying = navigator.clipboard && navigator.clipboard.writeText(address);
  if (!copying) return say('The link (copy it from here): ');
  copying.then(
    () => say('Link copied: '),
    () => say('The link (copy it from here): '),
  );
}

export function setUpTools() {
  fullscreenButton.hidden = !document.fullscreenEnabled;
  fullscreenButton.addEventListener('click', toggleFullscreen);
  linkButton.addEventListener('click', copyLink);
  // On a phone the tools sit behind one button.
  menuButton.addEventListener('click', () => showMenu(!menuOpen()));
  for (const button of document.querySelectorAll('#tool-list button')) {
    button.addEventListener('click', () => showMenu(false));
  }
  // Esc closes the menu, and gives the focus back to its button if a tool had it.
  document.addEventListener(
    'keydown',
    (event) => {
      if (event.key !== 'Escape' || !menuOpen()) return;
      event.preventDefault();
      event.stopImmediatePropagation();
      if (toolList.contains(document.activeElement)) menuButton.focus();
      showMenu(false);
    },
    { capture: true },
  );
  // A tap outside closes the menu, and goes no further: the picture does not take it as a key.
  document.addEventListener(
    'pointerdown',
    (event) => {
      if (!menuOpen() || tools.contains(event.target)) return;
      showMenu(false);
      swallowNextClick(event.target);
    },
    { capture: true },
  );
  window.addEventListener('resize', () => {
    if (menuOpen()) placeMenu();
  });
}

const toolList = document.getElementById('tool-list');
const menuOpen = () => tools.classList.contains('open');

// The menu opens beside its button, on the side with more room, and never over it.
const MENU_GAP = 4;
function placeMenu() {
  const button = menuButton.getBoundingClientRect();
  const above = button.top - 2 * MENU_GAP;
  const below = window.innerHeight - button.bottom - 2 * MENU_GAP;
  Object.assign(toolList.style, { top: '', bottom: '' });
  if (above >= below) {
    toolList.style.bottom = window.innerHeight - button.top + MENU_GAP + 'px';
    toolList.style.maxHeight = above + 'px';
  } else {
    toolList.style.top = button.bottom + MENU_GAP + 'px';
    toolList.style.maxHeight = below + 'px';
  }
}

function showMenu(open) {
  tools.classList.toggle('open', open);
  document.body.classList.toggle('menu-open', open);
  menuButton.setAttribute('aria-expanded', String(open));
  if (open) placeMenu();
}

// The click that follows a pointerdown on the target is taken from it; a later one is not.
function swallowNextClick(target) {
  const swallow = (event) => {
    if (event.target === target || target.contains(event.target)) {
      event.preventDefault();
      event.stopImmediatePropagation();
    }
  };
  window.addEventListener('click', swallow, { capture: true, once: true });
  // A pointerdown that brings no click (a drag, a scroll) leaves no trap behind.
  window.addEventListener(
    'pointerdown',
    () => window.removeEventListener('click', swallow, { capture: true }),
    { capture: true, once: true },
  );
}
