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
  menuButton.addEventListener('click', () => {
    const open = !tools.classList.contains('open');
    tools.classList.toggle('open', open);
    menuButton.setAttribute('aria-expanded', String(open));
  });
  for (const button of document.querySelectorAll('#tool-list button')) {
    button.addEventListener('click', () => {
      tools.classList.remove('open');
      menuButton.setAttribute('aria-expanded', 'false');
    });
  }
}
