// A player on a phone: the site from `make web` in headless Chromium (drawn by SwiftShader),
// a phone's landscape screen, touch only, through the DevTools protocol. From the start screen
// to a hunt's result, then a reload keeps the profile (read back by the desktop's `profile
// show`), then with the server gone a reload still reaches the home screen. What the game does
// is read from its log in the console and from screenshots, never by calling into it.
// Exits 77 (a skip, to ctest) saying why where Chromium or the site is missing.
'use strict';

const { spawn, spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { canvasPoint } = require('./CanvasPoint');
const { GameLog } = require('./GameLog');
const { decodePng, darkShare } = require('./Picture');
const { Touch } = require('./Touch');

const SKIP = 77;
const args = Object.fromEntries(process.argv.slice(2).map((a, i, all) => a.startsWith('--') ? [a.slice(2), all[i + 1]] : []).filter((p) => p.length));
const site = args.site;
const game = args.game;
const shots = args.shots;
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

function skip(why) {
  console.log('SKIPPED: ' + why);
  process.exit(SKIP);
}

function puppeteer() {
  const cache = process.env.XDG_CACHE_HOME || path.join(os.homedir(), '.cache');
  const where = path.join(process.env.WS_WEB_CACHE || path.join(cache, 'wildscope-web'), 'node', 'node_modules', 'puppeteer-core');
  if (!fs.existsSync(where)) skip(`puppeteer-core is not installed (${where}): run make web`);
  return require(where);
}

// Places the shipped layouts use, from 1920 x 1080 (see canvasPoint).
const kPlay = { anchorX: 0.5, x: 0, y: -190, matchHeight: false };
const kHelpClose = { anchorX: 1, x: -576, y: -241, matchHeight: true };
const kDeclineBullets = { anchorX: 0.5, x: 196, y: -180, matchHeight: true };
const kCollect = { anchorX: 0.5, x: -235, y: -330, matchHeight: true };
const phone = { width: 915, height: 412, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };

const pause = (seconds) => new Promise((resolve) => setTimeout(resolve, seconds * 1000));

function startServer() {
  const server = spawn('python3', [path.join(__dirname, '../../tools/web/serve.py'), site, '--port', '0'],
                       { stdio: ['ignore', 'pipe', 'inherit'], env: { ...process.env, WS_SERVE_QUIET: '1' } });
  return new Promise((resolve, reject) => {
    server.stdout.on('data', (text) => {
      const m = /http:\/\/[\d.]+:(\d+)\//.exec(String(text));
      if (m) resolve({ server, url: m[0] });
    });
    server.on('exit', (code) => reject(new Error('the server stopped at once (' + code + ')')));
  });
}

async function launchBrowser() {
  if (!fs.existsSync(chromium)) skip(`no Chromium at ${chromium}`);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wildscope-browser-'));
  try {
    const browser = await puppeteer().launch({
      executablePath: chromium, headless: 'new', userDataDir: profile,
      args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
             '--autoplay-policy=user-gesture-required', '--disable-background-timer-throttling',
             '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows'],
    });
    return { browser, profile };
  } catch (e) {
    skip('Chromium does not start here: ' + e.message.split('\n')[0]);
  }
}

class BrowserPlay {
  constructor(page, log) {
    this.page = page;
    this.log = log;
    this.touch = new Touch(page);
    this.pictures = 0;
  }

  at(point) { return canvasPoint(point, this.viewport.width, this.viewport.height); }

  async picture(name) {
    const file = path.join(shots, `${++this.pictures}-${name}.png`);
    await this.page.screenshot({ path: file, type: 'png' });
    console.log('picture: ' + file);
    return decodePng(fs.readFileSync(file));
  }

  // The first shot's press, as the touch rules have it: the press raises the scope, the finger's
  // lift fires and the scope comes down.
  async firstShotByTheRules() {
    const scoped = darkShare(await this.picture('scoped'));
    if (scoped < 0.3) throw new Error(`the press did not raise the scope (${(scoped * 100).toFixed(0)} % of the screen dark)`);
    // A second finger's press and lift are checked in the weapons' tests (TouchLook): through the
    // protocol's touch events here, which finger a lift ends has not been reliable.
  }

  async scopeIsDown() {
    await pause(1.5);
    return darkShare(await this.picture('after-the-first-shot')) < 0.3;
  }

  async open(url) {
    this.viewport = phone;
    await this.page.setViewport(phone);
    this.log.mark();
    await this.page.goto(url + '?log=debug', { waitUntil: 'load', timeout: 120000 });
  }

  async reload() {
    this.log.mark();
    await this.page.reload({ waitUntil: 'load', timeout: 120000 });
  }

  async throughTheStartScreen() {
    await this.log.expect('start screen: "Click to continue"', 120, 'the start screen never asked for a tap');
    await this.picture('start');
    await this.touch.tap(this.viewport.width / 2, this.viewport.height / 2);
    await this.log.expect('scene HomeScene loaded', 60, 'the tap on the start screen did nothing');
    await pause(1);
    const sound = await this.page.evaluate(() => audioContexts.map((c) => c.state));
    if (!sound.includes('running')) throw new Error(`no sound after the first tap (audio contexts: ${sound})`);
  }

  async startTheLevel() {
    for (let attempt = 0; attempt < 8; ++attempt) {
      await pause(1.5);
      if (attempt === 0) await this.picture('home');
      const p = this.at(kPlay);
      await this.touch.tap(p.x, p.y);
      if (await this.log.waitFor('attribution event af_level_achieved', 3)) return;
    }
    throw new Error('play on the level panel never started the hunt');
  }

  // Press on the ground, drag to turn, lift to fire, until the level ends in a result.
  async huntUntilTheResult() {
    await pause(4);  // the ready-go banner
    await this.picture('hunt');
    const help = this.at(kHelpClose);
    await this.touch.tap(help.x, help.y);
    const { width, height } = this.viewport;
    for (let shot = 0; shot < 24 && !(await this.log.waitFor('result panel:', 0.1)); ++shot) {
      const x = width / 2, y = height / 2;
      await this.touch.drag(x, y, x + (shot % 2 ? -60 : 60), y + 10, 12, shot === 0 ? (held) => this.firstShotByTheRules(held) : null);
      if (shot === 0 && !(await this.scopeIsDown())) throw new Error('lifting the finger did not fire: the scope stayed up');
      if (await this.log.waitFor('result panel:', 5)) break;
      const decline = this.at(kDeclineBullets);
      await this.touch.tap(decline.x, decline.y);  // an empty rifle offers bullets for an advertisement once
    }
    await this.log.expect('result panel:', 30, 'the hunt never came to its result');
    await pause(1);
    await this.picture('result');
    const m = /result panel: score (\d+) of (\d+), (\d) stars, (\d+) gold/.exec(this.log.text());
    if (!m) throw new Error('the result panel line says no reward');
    return Number(m[4]);
  }

  async collectAndGoHome() {
    const collect = this.at(kCollect);
    await this.touch.tap(collect.x, collect.y);
    await this.log.expect('scene HomeScene loaded', 60, 'collect did not lead home');
    await pause(3);  // the home screen credits the reward and saves
  }

  // The data folder as the page keeps it in IndexedDB, copied to a desktop folder.
  async copyDataFolder(to) {
    const files = await this.page.evaluate(() => {
      const out = {};
      const walk = (dir) => {
        for (const name of FS.readdir(dir)) {
          if (name === '.' || name === '..') continue;
          const p = dir + '/' + name;
          if (FS.isDir(FS.stat(p).mode)) walk(p);
          else out[p.slice('/persist/data/'.length)] = Array.from(FS.readFile(p));
        }
      };
      walk('/persist/data');
      return out;
    });
    for (const [name, bytes] of Object.entries(files)) {
      fs.mkdirSync(path.dirname(path.join(to, name)), { recursive: true });
      fs.writeFileSync(path.join(to, name), Buffer.from(bytes));
    }
    return Object.keys(files);
  }
}

function goldOfProfile(folder) {
  const show = spawnSync(game, ['--data-dir', folder, 'profile', 'show'], { encoding: 'utf8' });
  if (show.status !== 0) throw new Error('profile show failed on the page\'s data folder:\n' + show.stdout + show.stderr);
  const m = /"gold"\s*:\s*(\d+)/.exec(show.stdout);
  if (!m) throw new Error('profile show gives no gold:\n' + show.stdout);
  return Number(m[1]);
}

async function main() {
  if (!site || !fs.existsSync(path.join(site, 'index.html'))) skip(`the site is not built (${site}): run make web`);
  fs.rmSync(shots, { recursive: true, force: true });
  fs.mkdirSync(shots, { recursive: true });
  const { browser, profile } = await launchBrowser();
  let { server, url } = await startServer();
  const started = Date.now();
  let page = null;
  let log = { lines: [] };
  try {
    page = await browser.newPage();
    log = new GameLog(page);
    const play = new BrowserPlay(page, log);
    await play.open(url);
    await play.throughTheStartScreen();
    await play.startTheLevel();
    const reward = await play.huntUntilTheResult();
    await play.collectAndGoHome();
    await play.picture('home-after-the-hunt');
    console.log(`first result panel after ${((Date.now() - started) / 1000).toFixed(1)} s (${reward} gold)`);

    await play.reload();
    await log.expect('start screen: "Click to continue"', 120, 'the reloaded page never reached its start screen');
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'wildscope-web-profile-'));
    const files = await play.copyDataFolder(folder);
    const gold = goldOfProfile(folder);
    fs.rmSync(folder, { recursive: true, force: true });
    if (gold < reward) throw new Error(`after a reload the profile holds ${gold} gold, less than the ${reward} collected (files: ${files})`);
    console.log(`after a reload the profile holds ${gold} gold (${files.length} files)`);

    server.kill();
    await new Promise((resolve) => server.on('exit', resolve));
    server = null;
    await play.reload();
    await play.throughTheStartScreen();
    await pause(2);
    await play.picture('offline-home');

    // A phone held upright, at three pixels to the point: the canvas follows at two.
    await page.setViewport({ width: 412, height: 915, isMobile: true, hasTouch: true, deviceScaleFactor: 3 });
    await pause(3);
    const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    await play.picture('portrait-home');
    if (canvas[0] !== 824 || canvas[1] !== 1830) throw new Error(`the upright canvas is ${canvas}, expected 824,1830`);
    console.log('PASSED');
  } catch (e) {
    console.error('FAILED: ' + e.message);
    process.exitCode = 1;
  } finally {
    fs.writeFileSync(path.join(shots, 'console.log'), log.lines.join('\n') + '\n');
    if (server) server.kill();
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
