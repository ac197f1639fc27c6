// The page around the game: the profile kept in the browser's storage, sound and fullscreen
// after the first tap, the offline copy, and what the player sees while the game loads.
'use strict';

const persistRoot = '/persist';
const statusLine = document.getElementById('status');

function showStatus(text, failed) {
  statusLine.textContent = text;
  statusLine.className = failed ? 'failed' : '';
  statusLine.style.display = text ? 'block' : 'none';
}

// Browsers start sound only after a gesture: every audio context the game makes is resumed on
// the first tap (a touch's end, a click or a key counts as one; a touch's start does not).
const audioContexts = [];
const BaseAudioContext = window.AudioContext || window.webkitAudioContext;
if (BaseAudioContext) {
  window.AudioContext = class extends BaseAudioContext {
    constructor(...args) {
      super(...args);
      audioContexts.push(this);
    }
  };
}

function resumeSound() {
  for (const context of audioContexts) if (context.state === 'suspended') context.resume();
}

// The first tap also asks for the whole screen and a landscape screen (a phone may refuse).
let askedForScreen = false;
function askForScreen() {
  if (askedForScreen) return;
  askedForScreen = true;
  const root = document.documentElement;
  if (!root.requestFullscreen || document.fullscreenElement) return;
  root.requestFullscreen({ navigationUI: 'hide' })
    .then(() => screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null)
    .catch(() => {});
}

for (const gesture of ['touchend', 'pointerup', 'keydown']) {
  window.addEventListener(gesture, () => { resumeSound(); askForScreen(); }, { passive: true });
}

// The data folder and the settings live in the browser's storage (IndexedDB). The files are
// read from it before the game starts and written back soon after the game writes one, and at
// once when the page is hidden.
let syncing = false;
let syncAgain = false;
let syncTimer = 0;

function syncFilesNow() {
  clearTimeout(syncTimer);
  syncTimer = 0;
  if (syncing) { syncAgain = true; return; }
  syncing = true;
  FS.syncfs(false, (error) => {
    syncing = false;
    if (error) console.error('the profile could not be stored in the browser:', error);
    if (syncAgain) { syncAgain = false; syncFilesNow(); }
  });
}

function syncFilesSoon() {
  if (!syncTimer) syncTimer = setTimeout(syncFilesNow, 100);
}

function mountStorage() {
  FS.mkdir(persistRoot);
  FS.mount(IDBFS, {}, persistRoot);
  addRunDependency('stored files');
  FS.syncfs(true, (error) => {
    if (error) console.error('the stored profile could not be read:', error);
    for (const dir of ['data', 'config', 'cache']) {
      try { FS.mkdir(persistRoot + '/' + dir); } catch (e) { /* there already */ }
    }
    removeRunDependency('stored files');
  });
}

// ?log=debug (or info, warn...) shows more of the game's log in the console. ?demo plays the
// bot's demo hunt on level 1 without pictures, on a profile of its own in memory (a benchmark
// of the game's step): the page shows nothing while it runs.
function commandLine() {
  const query = new URLSearchParams(location.search);
  const level = query.get('log');
  const logging = level && /^[a-z]+$/.test(level) ? ['--log-level', level] : [];
  if (query.has('demo')) {
    return ['--headless', '--fixed-dt', '0.0166667', '--seed', '7', '--data-dir', '/tmp/demo', '--log-level', 'info', 'play', '--autoplay'];
  }
  return ['--data-dir', persistRoot + '/data', ...logging, 'play'];
}

var Module = {
  canvas: document.getElementById('canvas'),
  arguments: commandLine(),
  preRun: [() => {
    ENV.XDG_CONFIG_HOME = persistRoot + '/config';
    ENV.XDG_DATA_HOME = persistRoot + '/data';
    mountStorage();
  }],
  onRuntimeInitialized: () => showStatus(''),
  syncFilesSoon,
  syncFilesNow,
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  setStatus: (text) => { if (text) showStatus(text.replace(/\(\d+\/\d+\)/, '').trim() || 'Loading…'); },
  onAbort: (what) => showStatus('The game stopped: ' + what, true),
};

window.addEventListener('error', (event) => showStatus('The game stopped: ' + event.message, true));

if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  navigator.serviceWorker.register('service-worker.js').catch((error) => console.warn('no offline copy:', error));
}
