// The program: its callbacks (the frames, the screen's texts, the end), and its start, again
// after an end or a failure.
import { readAddress, linkTo } from './address.js';
import { screenKindNow, showHint } from './hints.js';
import { addressRejected, clearMessage, clearNotice, showMessage } from './messages.js';
import { makeKeys, olt } from './state.js';
import { showTextPanel } from './text_panel.js';

const canvas = document.getElementById('screen');
const message = document.getElementById('message');

// Callbacks waiting for the page to be shown again.
let onShown = [];
function whenShown(callback) {
  onShown.push(callback);
}
document.addEventListener('visibilitychange', () => {
  if (document.hidden) return;
  const waiting = onShown;
  onShown = [];
  for (const callback of waiting) callback();
});

// The screen reader's script is the first frame's only follower: it loads once the picture is
// there, and reads the screen as it then stands.
function firstFrameShown() {
  olt.firstFrameMs = performance.now();
  // The display frame that shows it: what a visitor waits for.
  requestAnimationFrame(() => {
    olt.firstPaintMs = performance.now();
  });
  clearMessage();
  if (document.getElementById('reader-script')) return;
  const script = document.createElement('script');
  script.id = 'reader-script';
  script.src = 'screen_reader.js';
  script.addEventListener('load', () => {
    if (olt.texts.length) olt.textsShown(olt.texts);
  });
  document.body.appendChild(script);
}

Object.assign(olt, {
  openScreen(context, width, height) {
    this.context = context;
    this.size = { width, height };
    this.image = null;
  },
  // A frame to show, with the rectangle that changed since the last one, put at once: the
  // program shows frames only when it is about to wait for a display frame or a key. The
  // image is the module's own memory, taken anew only when that memory has grown.
  frameReady(view, left, top, right, bottom, programMs) {
    ++this.presents;
    if (!this.image || this.image.data.buffer !== view.buffer) {
      const pixels = new Uint8ClampedArray(view.buffer, view.byteOffset, view.length);
      this.image = new ImageData(pixels, this.size.width, this.size.height);
    }
    this.programMs = programMs;
    // The canvas starts opaque black (alpha: false): a first frame puts only its rows that
    // are not black, and one all black puts nothing.
    if (right > left && bottom > top) {
      this.context.putImageData(this.image, 0, 0, left, top, right - left, bottom - top);
    }
    if (this.frames++ === 0) firstFrameShown();
  },
  // Settles at the first display frame at or after the time, never while the page is hidden.
  displayFrameAt(until) {
    return new Promise((resolve) => {
      const frame = () => {
        if (document.hidden) return whenShown(() => requestAnimationFrame(frame));
        if (performance.now() + 1 >= until) return resolve();
        requestAnimationFrame(frame);
      };
      // A long wait sleeps on a timer, and looks for display frames only near its end.
      const early = until - performance.now() - 20;
      const next = () => requestAnimationFrame(frame);
      if (early > 0) setTimeout(next, early);
      else next();
    });
  },
  inputMode(mode) {
    this.mode = mode;
    showHint();
  },
  screenKind(kind) {
    this.kind = kind;
    showHint();
  },
  // What the screen says, for the screen reader and the text panel.
  textsShown(texts) {
    this.texts = texts;
    showHint();
    const reader = globalThis.oltScreenReader;
    if (reader) {
      const kind = screenKindNow();
      reader.show(texts, { result: kind === 'result', page: kind === 'page' });
    }
    showTextPanel();
  },
  seedUsed(seed) {
    this.seed = seed;
  },
  // What a copy takes now: the result shown, the line typed, or the screen's texts.
  copyTextChanged(text) {
    this.copyText = text;
  },
  addressPart(name) {
    return name in this.address ? this.address[name] : null;
  },
  addressRejected,
  programEnded(status) {
    this.state = 'ended';
    this.status = status;
    this.inputMode('ended');
    const how =
      status === 0
        ? 'The program has ended.'
        : status === 1
          ? 'The program could not open its screen.'
          : status === 255
            ? 'The program was stopped with Ctrl-Break.'
            : 'The program has ended with status ' + status + '.';
    showMessage(how, 'Start again', start);
  },
  // The address that replays every key typed since the start, from the same opening picture;
  // null when it would be longer than a link may be.
  link() {
    return linkTo(this.typed, this.seed);
  },
});

// The module is compiled once and instantiated anew for every start.
let compiled = window.oltCompiling;
function compileModule() {
  if (!compiled) compiled = window.oltCompile();
  compiled.catch(() => {
    compiled = null;
  });
  return compiled;
}

export function fail(error) {
  olt.state = 'failed';
  showMessage('olt could not start: ' + ((error && error.message) || error), 'Try again', start);
}

// The address is typed into the first run only; starting again starts afresh.
let addressTaken = false;
export function start() {
  olt.state = 'loading';
  olt.status = null;
  olt.keys = makeKeys();
  olt.pastes = [];
  olt.copyText = '';
  olt.typed = '';
  olt.visitorTyped = false;
  olt.kind = 'title';
  olt.texts = [];
  clearNotice();
  olt.address = addressTaken ? {} : readAddress(location.hash);
  olt.inputMode('opening');
  message.textContent = olt.frames ? '' : 'Loading\u2026';
  canvas.focus();
  if (typeof window.createOlt !== 'function') {
    // olt.js loads beside the page, not in its way: the program starts once it is there.
    const script = document.getElementById('olt-js');
    if (script.dataset.failed) return fail(new Error('olt.js did not load'));
    script.addEventListener('load', start, { once: true });
    return;
  }
  // For the benchmarks: when the program is started, beside the navigation's own times.
  performance.mark('olt-start');
  window
    .createOlt({
      olt,
      instantiateWasm(imports, receive) {
        compileModule()
          .then((module) =>
            WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)),
          )
          .catch(fail);
        return {};
      },
      onRuntimeInitialized() {
        olt.state = 'running';
        addressTaken = true;
      },
      onAbort(what) {
        fail(new Error('the program stopped: ' + what));
      },
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
    })
    .catch(fail);
}
