'use strict';

// The page around the game. The program runs in a Web Worker (worker.js); the page sizes the
// canvas to the window, sends the worker the mouse, touch, keyboard and gamepad input, paints
// the frames the worker sends back, draws the pointer over them, shows what the program writes,
// and says when it ended.

const kScreenWidth = 640;
const kScreenHeight = 480;

// The host's numbering of input kinds (page.cpp: kInputKinds).
const InputKind = {move: 0, buttonDown: 1, buttonUp: 2, key: 3, pad: 4, keyRepeat: 5};
// The host's numbering of what a gamepad gives (web_host.cpp: kPadInputs).
const PadInput = {up: 0, down: 1, left: 2, right: 3, a: 4, otherButton: 5};
// The buttons of a gamepad's standard mapping that point or click; the rest are otherButton.
const kPadButtons = {0: PadInput.a, 12: PadInput.up, 13: PadInput.down, 14: PadInput.left,
                     15: PadInput.right};
// How far the left stick goes before it counts as pushed, of its whole travel.
const kStickPushed = 0.5;

// Keys the BIOS stores as two codes, 0 and then the scan code: their scan codes. F5, F11 and
// F12 are missing on purpose: they stay the browser's (reload, full screen, developer tools).
const kExtendedKeys = {
  ArrowUp: 0x48, ArrowDown: 0x50, ArrowLeft: 0x4B, ArrowRight: 0x4D,
  Home: 0x47, End: 0x4F, PageUp: 0x49, PageDown: 0x51, Insert: 0x52, Delete: 0x53,
  F1: 0x3B, F2: 0x3C, F3: 0x3D, F4: 0x3E, F6: 0x40, F7: 0x41, F8: 0x42, F9: 0x43, F10: 0x44,
};
// Tab is missing on purpose too: it moves the focus.
const kControlKeys = {Enter: 13, Escape: 27, Backspace: 8};
// The console keeps this many of the latest writes.
const kConsoleWrites = 2000;
// How long the page listens for a gamepad after the last sign of a player (listenForPads).
const kPadListenMs = 60_000;
// A finger lifted leaves the pointer where it was; this long after, the pointer moves to a
// corner where it covers and lights up nothing, unless the finger came back.
const kLiftDelayMs = 400;
const kLiftPoint = {x: kScreenWidth - 1, y: kScreenHeight - 1};
// Room kept for the panel beside the display, and between the parts of the page (CSS pixels).
const kSideWidth = 280;
const kGap = 8;
// The console panel's height (page.css: #output).
const kConsoleHeight = 150;

const page = document.getElementById('page');
const display = document.getElementById('display');
// The program's picture as it drew it, 640x480, and the screen that shows it.
const frame = document.getElementById('frame').getContext('2d');
const canvas = document.getElementById('screen');
const context = canvas.getContext('2d');
// The latest picture the program drew, and its steps on the way to a larger screen or a smaller
// one (showScreen), made when first needed.
let shownPicture = null;
let sharpScale = null;
const stages = [];
const pointerLayer = document.getElementById('pointer').getContext('2d');
const bar = document.getElementById('bar');
const statusLine = document.getElementById('status');
const ending = document.getElementById('ending');
const endingText = document.getElementById('ending-text');
const restartButton = document.getElementById('restart');
const fullScreenButton = document.getElementById('full-screen');
const outputPanel = document.getElementById('output');
const consolePanel = document.getElementById('console');
const wholePixelsButton = document.getElementById('whole-pixels');

let game = null;  // the running program: its worker and what the page knows of its pointer
let heldButtons = 0;
let lastPoint = null;
// On a device whose main input is touch, no arrow is drawn until a mouse moves.
let inputIsTouch = matchMedia('(pointer: coarse)').matches;
// Whether the display grows by whole device pixels only (the Whole pixels button).
let wholePixelsOnly = false;
let liftTimer = null;
// Per gamepad (by index) the buttons held and where the left stick points, as last looked at.
const padsSeen = new Map();
let padsWatched = false;
// Until when the page listens for a gamepad (performance.now() time), and the timer that ends
// the listening then (listenForPads).
let padsListenedForUntil = 0;
let padListenTimer = null;

// The display's size for a room of `width` by `height` CSS pixels, in device pixels and in CSS
// pixels. From one device pixel per screen pixel up, the largest 4:3 size that fits, or with
// whole pixels only the largest whole multiple of the screen (showScreen makes it sharp either
// way); below that the largest size that fits, shrunk by averaging. `sharp`: each screen pixel
// covers one device pixel or more.
function displaySize(width, height, ratio) {
  const roomWidth = Math.max(0, Math.floor(width * ratio));
  const roomHeight = Math.max(0, Math.floor(height * ratio));
  const fit = Math.min(width * ratio / kScreenWidth, height * ratio / kScreenHeight);
  let deviceWidth;
  let deviceHeight;
  if (fit < 1) {
    deviceWidth = Math.max(0, Math.floor(kScreenWidth * fit));
    deviceHeight = Math.round(deviceWidth * kScreenHeight / kScreenWidth);
  } else if (wholePixelsOnly) {
    deviceWidth = kScreenWidth * Math.floor(fit);
    deviceHeight = kScreenHeight * Math.floor(fit);
  } else if (roomWidth * kScreenHeight <= roomHeight * kScreenWidth) {
    deviceWidth = roomWidth;
    deviceHeight = Math.min(roomHeight, Math.round(roomWidth * kScreenHeight / kScreenWidth));
  } else {
    deviceHeight = roomHeight;
    deviceWidth = Math.min(roomWidth, Math.round(roomHeight * kScreenWidth / kScreenHeight));
  }
  return {width: deviceWidth / ratio, height: deviceHeight / ratio, deviceWidth, deviceHeight,
          sharp: fit >= 1};
}

// Lays the page out: the panel (the status line, the full-screen button and the console once
// it holds something) below the display or beside it, whichever leaves the display larger. Of
// two that do as well, the one where the console coming needs no new layout: the display does
// not move under the mouse when a search prints its board.
function fitDisplay() {
  const ratio = window.devicePixelRatio || 1;
  const roomWidth = document.documentElement.clientWidth;
  const roomHeight = document.documentElement.clientHeight;
  const belowHeight = roomHeight - kGap - bar.offsetHeight;
  const consoleRoom = kGap + kConsoleHeight;
  const beside = displaySize(roomWidth - kGap - kSideWidth, roomHeight, ratio);
  const layouts = [
    {name: 'below', now: displaySize(roomWidth, belowHeight, ratio),
     withConsole: displaySize(roomWidth, belowHeight - consoleRoom, ratio)},
    {name: 'beside', now: beside, withConsole: beside},
  ];
  const shown = outputPanel.hidden ? 'now' : 'withConsole';
  const other = outputPanel.hidden ? 'withConsole' : 'now';
  const [first, second] = layouts;
  const better = (a, b) => a[shown].width > b[shown].width ||
      (a[shown].width === b[shown].width && a[other].width > b[other].width);
  const chosen = better(second, first) ? second : first;
  const size = chosen[shown];
  page.dataset.layout = chosen.name;
  display.style.width = `${size.width}px`;
  display.style.height = `${size.height}px`;
  display.dataset.rendering = size.sharp ? 'sharp' : 'smooth';
  if (canvas.width !== size.deviceWidth || canvas.height !== size.deviceHeight) {
    canvas.width = size.deviceWidth;
    canvas.height = size.deviceHeight;
    showScreen();
  }
}

// The program's picture on the screen, in the screen's own device pixels. Where each of its
// pixels covers a device pixel or more, enlarged the sharp way (sharp_scale.js); otherwise shrunk
// by averaging, so that every one-pixel line still shows. Left to the browser, some engines
// (WebKit) shrink by sampling and lose them, and the canvas's own smoothing differs from engine
// to engine. The average: the picture enlarged without smoothing to the screen's size times a
// power of two, which shows each of its pixels at least once, then halved until it fits, each
// halving the mean of two by two pixels. A screen with no room (no pixels) shows nothing.
function showScreen() {
  const {width, height} = canvas;
  if (width === 0 || height === 0 || !shownPicture) return;
  if (width >= kScreenWidth) {
    if (sharpScale?.screen.width !== width || sharpScale.screen.height !== height) {
      sharpScale = new SharpScale(kScreenWidth, kScreenHeight, width, height);
    }
    context.putImageData(sharpScale.scale(shownPicture), 0, 0);
    return;
  }
  let halvings = 0;
  while ((width << halvings) < kScreenWidth || (height << halvings) < kScreenHeight) ++halvings;
  let source = frame.canvas;
  for (let step = halvings; step >= 0; --step) {
    let target = context;
    if (step > 0) {
      target = stages[step] ??= document.createElement('canvas').getContext('2d');
      target.canvas.width = width << step;
      target.canvas.height = height << step;
    }
    // The first step enlarges, sharply; every one after halves, averaging.
    target.imageSmoothingEnabled = step !== halvings;
    target.imageSmoothingQuality = 'low';
    target.drawImage(source, 0, 0, target.canvas.width, target.canvas.height);
    source = target.canvas;
  }
}

// The pointer as the page shows it: where the mouse went, until the program has taken that
// move, and where the driver has it after; nothing while the input is touch.
function drawPointer() {
  pointerLayer.clearRect(0, 0, kScreenWidth, kScreenHeight);
  if (!game || game.ended || !game.sprite || !game.driver.shown || inputIsTouch) return;
  const moved = game.lastMove && game.lastMove.seq > game.driver.taken;
  const {x, y} = moved ? game.lastMove : game.driver;
  pointerLayer.drawImage(game.sprite, x, y);
}

function push(kind, a, b = 0) {
  if (!game || game.ended) return;
  game.worker.postMessage({inputs: [{kind, a, b}]});
  game.pushed += 1;
  if (kind === InputKind.move) game.lastMove = {x: a, y: b, seq: game.pushed};
  canvas.dataset.waiting = 'no';
  canvas.dataset.inputTaken = 'no';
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

function pushMove(point) {
  if (!lastPoint || point.x !== lastPoint.x || point.y !== lastPoint.y) {
    push(InputKind.move, point.x, point.y);
    lastPoint = point;
  }
}

function pushButtons(buttons, touch) {
  // event.buttons: bit 0 left, bit 1 right, bit 2 middle, the host's button numbers.
  for (let button = 0; button < 3; ++button) {
    const bit = 1 << button;
    if ((buttons ^ heldButtons) & bit) {
      push(buttons & bit ? InputKind.buttonDown : InputKind.buttonUp, button, touch ? 1 : 0);
    }
  }
  heldButtons = buttons;
}

function pushPointer(event) {
  if (!event.isPrimary) return;
  pushMove(screenPoint(event));
  pushButtons(event.buttons, event.pointerType === 'touch');
  drawPointer();
}

function liftLater() {
  clearTimeout(liftTimer);
  liftTimer = setTimeout(() => pushMove(kLiftPoint), kLiftDelayMs);
}

// The key as the keyboard buffer takes it: a character code, or an extended key's scan code.
// Whatever has Ctrl, Alt or Meta with it belongs to the browser or the system.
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

// Keys and gamepads work the pointer the program draws, so it shows again after a touch.
function showPointerAgain() {
  if (!inputIsTouch) return;
  inputIsTouch = false;
  drawPointer();
}

// The way the left stick points once it is pushed far enough, along its axis pushed further.
function stickDirection(x, y) {
  if (Math.abs(x) < kStickPushed && Math.abs(y) < kStickPushed) return null;
  if (Math.abs(x) >= Math.abs(y)) return x < 0 ? PadInput.left : PadInput.right;
  return y < 0 ? PadInput.up : PadInput.down;
}

// What a gamepad gave: the game's while it runs; once it has ended, A presses the page's button
// that has the focus, Start again unless the player moved the focus to another.
function takePad(input) {
  if (game && !game.ended) {
    showPointerAgain();
    push(InputKind.pad, input);
  } else if (input === PadInput.a) {
    pressPageButton();
  }
}

function pressPageButton() {
  const focused = document.activeElement;
  (focused instanceof HTMLButtonElement ? focused : restartButton).click();
}

// Looks at the gamepads every frame while one is connected: each press of a button, and each
// push of the left stick, goes to the program once.
function watchPads() {
  const pads = [...navigator.getGamepads()].filter((pad) => pad && pad.connected);
  for (const pad of pads) {
    const seen = padsSeen.get(pad.index) ?? {held: new Set(), stick: null};
    pad.buttons.forEach((button, index) => {
      if (!button.pressed) {
        seen.held.delete(index);
      } else if (!seen.held.has(index)) {
        seen.held.add(index);
        takePad(kPadButtons[index] ?? PadInput.otherButton);
      }
    });
    const stick = stickDirection(pad.axes[0] ?? 0, pad.axes[1] ?? 0);
    if (stick !== null && stick !== seen.stick) takePad(stick);
    seen.stick = stick;
    padsSeen.set(pad.index, seen);
  }
  padsWatched = pads.length > 0;
  if (padsWatched) {
    listenForPads();
    requestAnimationFrame(watchPads);
  }
}

// A browser makes a gamepad known once a button on it is pressed.
function padConnected() {
  if (padsWatched) return;
  padsWatched = true;
  requestAnimationFrame(watchPads);
}

// While a page listens for gamepads, Chromium looks at them 250 times a second on a thread of its
// own (a core's 1.4 %), pad or no pad, and no browser tells a page of a pad it does not listen
// for. So the page listens while someone is at it: from its start and for kPadListenMs after each
// key, pointer move or press, return to the page and look at a connected pad. A pad picked up
// after a longer quiet is seen once the player touches the page's keys, mouse or screen again.
function listenForPads() {
  if (!navigator.getGamepads) return;
  padsListenedForUntil = performance.now() + kPadListenMs;
  if (padListenTimer !== null) return;
  window.addEventListener('gamepadconnected', padConnected);
  const stopUnlessRenewed = () => {
    const left = padsListenedForUntil - performance.now();
    if (left > 0) {
      padListenTimer = setTimeout(stopUnlessRenewed, left);
      return;
    }
    padListenTimer = null;
    window.removeEventListener('gamepadconnected', padConnected);
  };
  padListenTimer = setTimeout(stopUnlessRenewed, kPadListenMs);
}

function appendConsole(text, isError) {
  const piece = document.createElement('span');
  if (isError) piece.className = 'error';
  piece.textContent = text.replaceAll('\r', '');
  consolePanel.append(piece);
  while (consolePanel.childNodes.length > kConsoleWrites) consolePanel.firstChild.remove();
  if (outputPanel.hidden) {
    outputPanel.hidden = false;
    fitDisplay();
  }
  consolePanel.scrollTop = consolePanel.scrollHeight;
}

function finish(current, text, exitCode) {
  if (current.ended) return;
  current.ended = true;
  current.worker.terminate();
  display.dataset.running = 'no';
  drawPointer();
  statusLine.textContent = '';
  endingText.textContent = text;
  if (exitCode === undefined) delete ending.dataset.exitCode;
  else ending.dataset.exitCode = String(exitCode);
  ending.hidden = false;
  restartButton.focus();
  fitDisplay();
}

function showFrame(buffer) {
  shownPicture = new ImageData(new Uint8ClampedArray(buffer), kScreenWidth, kScreenHeight);
  frame.putImageData(shownPicture, 0, 0);
  showScreen();
}

// The arrow on a canvas of its own, made at once: a bitmap made in the background may come late
// on a busy machine, and until it does the page draws no arrow.
function takeSprite(current, {pixels, width, height}) {
  const sprite = document.createElement('canvas');
  sprite.width = width;
  sprite.height = height;
  sprite.getContext('2d').putImageData(
      new ImageData(new Uint8ClampedArray(pixels), width, height), 0, 0);
  current.sprite = sprite;
  drawPointer();
}

// What the worker sends, for one run of the program.
function handlerFor(current) {
  return ({data: message}) => {
    if (current.ended) return;
    switch (message.type) {
      case 'frame':
        showFrame(message.pixels);
        break;
      case 'sprite':
        takeSprite(current, message);
        break;
      case 'pointer':
        current.driver = message;
        // The program has taken every input sent so far: what it does about it may still take
        // long (a search), but a program that takes no input at all is stuck.
        canvas.dataset.inputTaken = message.taken >= current.pushed ? 'yes' : 'no';
        drawPointer();
        break;
      case 'waiting':
        // The worker may begin a wait just before input the page sent reaches it, which ends
        // the wait at once: the game waits only once it has taken every input sent (the count
        // comes with the pointer, which the worker shows before it waits).
        canvas.dataset.waiting =
            message.waiting && current.driver.taken >= current.pushed ? 'yes' : 'no';
        break;
      case 'console':
        appendConsole(message.text, message.isError);
        break;
      case 'started':
        statusLine.textContent = '';
        fitDisplay();
        break;
      case 'exit':
        finish(current, `The program ended with exit code ${message.exitCode}.`,
               message.exitCode);
        break;
      case 'stopped':
        finish(current, `The program stopped: ${message.what}`);
        break;
      case 'failed':
        finish(current, `The program could not start: ${message.what}`);
        break;
    }
  };
}

function startGame() {
  const worker = new Worker('worker.js');
  const current = {
    worker, ended: false, pushed: 0, lastMove: null, sprite: null,
    driver: {shown: false, x: 0, y: 0, taken: 0},
  };
  game = current;
  heldButtons = 0;
  lastPoint = null;
  worker.onmessage = handlerFor(current);
  // A fault the program's runtime did not catch ends the run as well.
  worker.onerror = (event) => finish(current, `The program stopped: ${event.message}`);
  ending.hidden = true;
  consolePanel.replaceChildren();
  outputPanel.hidden = true;
  canvas.dataset.waiting = 'no';
  canvas.dataset.inputTaken = 'yes';
  display.dataset.running = 'yes';
  statusLine.textContent = 'Loading…';
  fitDisplay();
  canvas.focus({preventScroll: true});
}

canvas.addEventListener('pointerdown', (event) => {
  if (!event.isPrimary) return;
  inputIsTouch = event.pointerType === 'touch';
  clearTimeout(liftTimer);
  canvas.setPointerCapture(event.pointerId);
  // No text selection, no scrolling and no focus moved by the browser: the canvas takes it.
  event.preventDefault();
  canvas.focus({preventScroll: true});
  pushPointer(event);
});
canvas.addEventListener('pointermove', (event) => {
  if (event.isPrimary && event.pointerType !== 'touch') inputIsTouch = false;
  pushPointer(event);
});
canvas.addEventListener('pointerup', (event) => {
  pushPointer(event);
  if (event.isPrimary && event.pointerType === 'touch') liftLater();
});
// The browser took the touch over after all (or the pen left): nothing stays pressed.
canvas.addEventListener('pointercancel', (event) => {
  if (!event.isPrimary) return;
  pushButtons(0, event.pointerType === 'touch');
  if (event.pointerType === 'touch') liftLater();
});
canvas.addEventListener('contextmenu', (event) => event.preventDefault());
// Once the game has ended, Enter and Space anywhere but on a button (which takes them itself)
// press Start again.
document.addEventListener('keydown', (event) => {
  if (!game?.ended || event.target instanceof HTMLButtonElement) return;
  if (event.key !== 'Enter' && event.key !== ' ') return;
  event.preventDefault();
  restartButton.click();
});
canvas.addEventListener('keydown', (event) => {
  if (!game || game.ended) return;
  const key = bufferKey(event);
  if (!key) return;
  event.preventDefault();
  showPointerAgain();
  push(event.repeat ? InputKind.keyRepeat : InputKind.key, key.code, key.extended);
});
for (const type of ['keydown', 'pointermove', 'pointerdown', 'focus']) {
  window.addEventListener(type, listenForPads, {capture: true, passive: true});
}
document.addEventListener('visibilitychange', () => {
  if (!document.hidden) listenForPads();
});

fullScreenButton.hidden = !document.fullscreenEnabled;
fullScreenButton.addEventListener('click', () => {
  if (document.fullscreenElement) document.exitFullscreen();
  else document.documentElement.requestFullscreen();
});
document.addEventListener('fullscreenchange', () => {
  fullScreenButton.textContent = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
});
window.addEventListener('resize', fitDisplay);
wholePixelsButton.addEventListener('click', () => {
  wholePixelsOnly = !wholePixelsOnly;
  wholePixelsButton.setAttribute('aria-pressed', String(wholePixelsOnly));
  fitDisplay();
});
restartButton.addEventListener('click', startGame);

// Once the page is up, a service worker keeps its files for playing offline (sw.js).
window.addEventListener('load', () => {
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
});

listenForPads();
startGame();
