// The page's script: sets up the layout, the input and the tools, then starts the program.
import { setUpClipboard } from './clipboard.js';
import { setUpInput } from './input.js';
import { fitCanvas, watchLayout } from './layout.js';
import { showMessageWith } from './messages.js';
import { fail, start } from './program.js';
import { olt } from './state.js';
import { setUpTextPanel } from './text_panel.js';
import { setUpTools } from './tools.js';

// A new build: its worker takes over at once; the page reloads itself while the visitor has
// typed nothing (a link's keys are typed again after the reload), and offers the reload once
// the visitor has.
function newVersionReady() {
  if (!olt.visitorTyped || olt.state === 'failed') return location.reload();
  const button = document.createElement('button');
  button.id = 'reload';
  button.textContent = 'reload';
  button.addEventListener('click', () => location.reload());
  showMessageWith('A new version is ready \u2014 ', button);
}

function startPage() {
  watchLayout();
  setUpInput();
  setUpClipboard();
  setUpTools();
  setUpTextPanel();

  // A new address is a new start, as if it had been opened afresh; so is the same address
  // opened again, which moves within the page without a hashchange.
  if (window.navigation) {
    let again = false;
    window.navigation.addEventListener('navigate', (event) => {
      again = event.destination.sameDocument;
    });
    window.navigation.addEventListener('navigatesuccess', () => {
      if (again) location.reload();
    });
  } else {
    window.addEventListener('hashchange', () => location.reload());
  }

  // Opened from the disk, the page never gets here: its inline script says how to serve it.
  if ('serviceWorker' in navigator) {
    const controlled = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (controlled) newVersionReady();
    });
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch(() => {});
    });
  }

  document.getElementById('olt-js').addEventListener('error', (event) => {
    event.target.dataset.failed = 'yes';
    fail(new Error('olt.js did not load'));
  });
  fitCanvas();
  start();
}

startPage();
