'use strict';

// The game's program in a Web Worker, so that a long search or a wait never holds up the page:
// the calls of its host (hosts/web/private/page.cpp) become messages to the page (page.js), and
// the page's input arrives as messages that wake the program when it waits for input.

importScripts('eightpuzzle.js');

const queue = [];  // the page's input events, oldest first
let wake = null;   // ends the program's wait for input early
const consoleText = new TextDecoder('latin1');

// The pixels of the program's memory, copied into a buffer of their own that moves to the page.
function postPixels(type, pixels, fields = {}) {
  const copy = pixels.slice();
  postMessage({type, pixels: copy.buffer, ...fields}, [copy.buffer]);
}

const page = {
  takeInput: () => queue.shift(),
  showFrame: (pixels) => postPixels('frame', pixels),
  setPointerSprite: (pixels, width, height) => postPixels('sprite', pixels, {width, height}),
  showPointer: (shown, x, y, taken) => postMessage({type: 'pointer', shown, x, y, taken}),
  setWaiting: (waiting) => postMessage({type: 'waiting', waiting}),
  writeConsole: (isError, bytes) =>
    postMessage({type: 'console', isError, text: consoleText.decode(bytes)}),
  reportExit: (exitCode) => postMessage({type: 'exit', exitCode}),
  // Until input arrives, or at most `milliseconds` if that is not negative.
  waitForInput(milliseconds) {
    return new Promise((resolve) => {
      if (queue.length > 0) {
        resolve();
        return;
      }
      const timer = milliseconds < 0 ? null : setTimeout(() => {
        wake = null;
        resolve();
      }, milliseconds);
      wake = () => {
        clearTimeout(timer);
        wake = null;
        resolve();
      };
    });
  },
  // A turn for the page's messages without the delay a timer may add.
  yieldToBrowser() {
    return new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => resolve();
      channel.port2.postMessage(null);
    });
  },
};

onmessage = (event) => {
  queue.push(...event.data.inputs);
  if (wake) wake();
};

createEightPuzzle({
  page,
  print: (text) => postMessage({type: 'console', isError: false, text: `${text}\n`}),
  printErr: (text) => postMessage({type: 'console', isError: true, text: `${text}\n`}),
  onAbort: (what) => postMessage({type: 'stopped', what: String(what)}),
}).then(() => postMessage({type: 'started'}),
        (error) => postMessage({type: 'failed', what: String(error)}));
