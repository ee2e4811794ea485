// The page's state, shared by its modules and read by the browser test as window.olt. The
// program's callbacks (program.js) are added to it; the module reads and calls it as Module.olt.
export const olt = {
  state: 'loading',
  status: null,
  firstFrameMs: null,
  frames: 0,
  presents: 0,
  keys: null,
  canvas: document.getElementById('screen'),
  seed: null,
  typed: '',
  // Whether the visitor has given the program a key (a link's keys are not the visitor's).
  visitorTyped: false,
  mode: 'loading',
  address: {},
  context: null,
  image: null,
  programMs: 0,
  kind: 'title',
  texts: [],
  copyText: '',
  pastes: [],
};
window.olt = olt;

// Whether the program takes keys now: while it loads, and while it runs.
export const takesKeys = () => olt.state === 'loading' || olt.state === 'running';

// What the running module reads: keys wait in the queue, in order, until it takes them.
export function makeKeys() {
  return {
    queue: [],
    waiter: null,
    get waiting() {
      return this.waiter !== null;
    },
    push(code) {
      this.queue.push(code);
      const waiter = this.waiter;
      this.waiter = null;
      if (waiter) waiter();
    },
    // Settles once a key is queued; the program then takes it.
    arrival() {
      if (this.queue.length) return Promise.resolve();
      return new Promise((resolve) => {
        this.waiter = resolve;
      });
    },
  };
}
olt.keys = makeKeys();

// A key, a paste or a pointer action of the visitor's, for the program.
export function sendKey(code) {
  if (!takesKeys()) return;
  olt.visitorTyped = true;
  olt.keys.push(code);
}
