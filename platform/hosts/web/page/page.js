'use strict';

// The page around the game: it sizes the canvas, queues the mouse and keyboard input for the
// program's host (platform/hosts/web), shows what the program writes, and says when it ended.

const kScreenWidth = 640;
const kScreenHeight = 480;

// The host's numbering of input kinds (page.cpp: kInputKinds).
const InputKind = {move: 0, buttonDown: 1, buttonUp: 2, key: 3};

// Keys the BIOS stores as two codes, 0 and then the scan code: their scan codes.
const kExtendedKeys = {
  ArrowUp: 0x48, ArrowDown: 0x50, ArrowLeft: 0x4B, ArrowRight: 0x4D,
  Home: 0x47, End: 0x4F, PageUp: 0x49, PageDown: 0x51, Insert: 0x52, Delete: 0x53,
  F1: 0x3B, F2: 0x3C, F3: 0x3D, F4: 0x3E, F5: 0x3F, F6: 0x40, F7: 0x41, F8: 0x42,
  F9: 0x43, F10: 0x44, F11: 0x85, F12: 0x86,
};
const kControlKeys = {Enter: 13, Escape: 27, Backspace: 8, Tab: 9};
// The console keeps this many of the latest writes.
const kConsoleWrites = 2000;

const page = document.getElementById('page');
const canvas = document.getElementById('screen');
const context = canvas.getContext('2d');
const statusLine = document.getElementById('status');
const ending = document.getElementById('ending');
const endingText = document.getElementById('ending-text');
const restartButton = document.getElementById('restart');
const consolePanel = document.getElementById('console');
const consoleText = new TextDecoder('latin1');

let game = null;  // the running program: its input queue and how to wake it
let heldButtons = 0;
let lastPoint = null;

// The largest whole number of device pixels per screen pixel that fits the window.
function fitCanvas() {
  const ratio = window.devicePixelRatio || 1;
  const pageStyle = getComputedStyle(page);
  const padding = parseFloat(pageStyle.paddingLeft) + parseFloat(pageStyle.paddingRight);
  const around = page.offsetHeight - canvas.offsetHeight;
  const roomWidth = (document.documentElement.clientWidth - padding) * ratio;
  const roomHeight = (window.innerHeight - around) * ratio;
  const scale = Math.max(1, Math.floor(Math.min(roomWidth / kScreenWidth,
                                                roomHeight / kScreenHeight)));
  canvas.style.width = `${kScreenWidth * scale / ratio}px`;
  canvas.style.height = `${kScreenHeight * scale / ratio}px`;
  consolePanel.style.width = canvas.style.width;
}

function push(kind, a, b = 0) {
  if (!game || game.ended) return;
  game.queue.push({kind, a, b});
  canvas.dataset.waiting = 'no';
  if (game.wake) game.wake();
}

function screenPoint(event) {
  const box = canvas.getBoundingClientRect();
  const x = Math.floor((event.clientX - box.left) * kScreenWidth / box.width);
  const y = Math.floor((event.clientY - box.top) * kScreenHeight / box.height);
  return {
    x: Math.min(kScreenWidth - 1, Math.max(0, x)),
    y: Math.min(kScreenHeight - 1, Math.max(0, y)),
  };
}

function pushPointer(event) {
  const point = screenPoint(event);
  if (!lastPoint || point.x !== lastPoint.x || point.y !== lastPoint.y) {
    push(InputKind.move, point.x, point.y);
    lastPoint = point;
  }
  // event.buttons: bit 0 left, bit 1 right, bit 2 middle, the host's button numbers.
  for (let button = 0; button < 3; ++button) {
    const bit = 1 << button;
    if ((event.buttons ^ heldButtons) & bit) {
      push(event.buttons & bit ? InputKind.buttonDown : InputKind.buttonUp, button);
    }
  }
  heldButtons = event.buttons;
}

// The key as the keyboard buffer takes it: a character code, or an extended key's scan code.
function bufferKey(event) {
  if (event.altKey || event.ctrlKey || event.metaKey) return null;
  if (event.key in kExtendedKeys) return {code: kExtendedKeys[event.key], extended: 1};
  if (event.key in kControlKeys) return {code: kControlKeys[event.key], extended: 0};
  if (event.key.length === 1) {
    const code = event.key.charCodeAt(0);
    if (code >= 32 && code < 127) return {code, extended: 0};
  }
  return null;
}

function appendConsole(text, isError) {
  const piece = document.createElement('span');
  if (isError) piece.className = 'error';
  piece.textContent = text.replaceAll('\r', '');
  consolePanel.append(piece);
  while (consolePanel.childNodes.length > kConsoleWrites) consolePanel.firstChild.remove();
  consolePanel.scrollTop = consolePanel.scrollHeight;
}

function finish(current, text, exitCode) {
  if (current.ended) return;
  current.ended = true;
  statusLine.textContent = '';
  endingText.textContent = text;
  if (exitCode === undefined) delete ending.dataset.exitCode;
  else ending.dataset.exitCode = String(exitCode);
  ending.hidden = false;
  restartButton.focus();
}

// What the host calls (page.cpp), for one run of the program.
function pageFor(current) {
  return {
    takeInput: () => current.queue.shift(),
    showFrame(pixels) {
      const view = new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, pixels.length);
      context.putImageData(new ImageData(view, kScreenWidth, kScreenHeight), 0, 0);
    },
    setWaiting(waiting) {
      canvas.dataset.waiting = waiting ? 'yes' : 'no';
    },
    writeConsole(isError, bytes) {
      appendConsole(consoleText.decode(bytes), isError);
    },
    reportExit(exitCode) {
      finish(current, `The program ended with exit code ${exitCode}.`, exitCode);
    },
    waitForInput(milliseconds) {
      return new Promise((resolve) => {
        if (current.queue.length > 0) {
          resolve();
          return;
        }
        const wake = () => {
          clearTimeout(timer);
          current.wake = null;
          resolve();
        };
        const timer = setTimeout(wake, milliseconds);
        current.wake = wake;
      });
    },
    // A hidden page paints nothing and would never answer.
    waitForPaint() {
      return new Promise((resolve) => {
        if (document.hidden) setTimeout(resolve, 0);
        else requestAnimationFrame(() => setTimeout(resolve, 0));
      });
    },
    yieldToBrowser() {
      return new Promise((resolve) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => resolve();
        channel.port2.postMessage(null);
      });
    },
  };
}

function startGame() {
  const current = {queue: [], wake: null, ended: false};
  game = current;
  heldButtons = 0;
  lastPoint = null;
  ending.hidden = true;
  consolePanel.replaceChildren();
  canvas.dataset.waiting = 'no';
  statusLine.textContent = 'Loading…';
  createEightPuzzle({
    page: pageFor(current),
    canvas,
    print: (text) => appendConsole(`${text}\n`, false),
    printErr: (text) => appendConsole(`${text}\n`, true),
    onAbort: (what) => finish(current, `The program stopped: ${what}`),
  }).then(() => {
    if (!current.ended) statusLine.textContent = '';
  }, (error) => finish(current, `The program could not start: ${error}`));
}

canvas.addEventListener('pointerdown', (event) => {
  canvas.setPointerCapture(event.pointerId);
  event.preventDefault();
  pushPointer(event);
});
canvas.addEventListener('pointermove', pushPointer);
canvas.addEventListener('pointerup', pushPointer);
canvas.addEventListener('contextmenu', (event) => event.preventDefault());
window.addEventListener('keydown', (event) => {
  if (!game || game.ended || event.target === restartButton) return;
  const key = bufferKey(event);
  if (!key) return;
  event.preventDefault();
  push(InputKind.key, key.code, key.extended);
});
// A fault the program's runtime did not catch ends the run as well.
window.addEventListener('error', (event) => {
  if (game) finish(game, `The program stopped: ${event.message}`);
});
window.addEventListener('resize', fitCanvas);
restartButton.addEventListener('click', startGame);
fitCanvas();
