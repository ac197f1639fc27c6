// Figures of the web build (make bench): the hunt's step in WebAssembly against the desktop's on
// the same ground and seed, the page's first frame and "Click to continue", the download's
// size, and frames per second in headless Chromium (drawn in software here: reported, never a
// target). Writes bench/WEB-REPORT.md.
'use strict';

const { spawn, spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { canvasPoint } = require('../tests/browser/CanvasPoint');
const { GameLog } = require('../tests/browser/GameLog');
const { Touch } = require('../tests/browser/Touch');

const [site, game, out] = process.argv.slice(2);
const runs = Number(process.env.BENCH_RUNS || 3);
const pause = (seconds) => new Promise((resolve) => setTimeout(resolve, seconds * 1000));
const kPlay = { anchorX: 0.5, x: 0, y: -190, matchHeight: false };
const kHelpClose = { anchorX: 1, x: -576, y: -241, matchHeight: true };
const phone = { width: 915, height: 412, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };
// The demo hunt, as the page runs it with ?demo: the bot on level 1, seed 7, 1/60 s a frame.
const demoArgs = ['--headless', '--fixed-dt', '0.0166667', '--seed', '7', '--log-level', 'info'];

function puppeteer() {
  const cache = process.env.XDG_CACHE_HOME || path.join(os.homedir(), '.cache');
  return require(path.join(process.env.WS_WEB_CACHE || path.join(cache, 'wildscope-web'), 'node', 'node_modules', 'puppeteer-core'));
}

// Milliseconds of the log's own clock ([hh:mm:ss.mmm]) on the first line holding `text`.
function stampOf(lines, text) {
  const line = lines.find((l) => l.includes(text));
  const m = line && /\[(\d+):(\d+):(\d+)\.(\d+)\]/.exec(line);
  if (!m) throw new Error(`no "${text}" in the log:\n` + lines.slice(-20).join('\n'));
  return ((Number(m[1]) * 60 + Number(m[2])) * 60 + Number(m[3])) * 1000 + Number(m[4]);
}

// The hunt's part of the demo: from its ground's navigation being ready (baked or loaded: the
// page may bake a ground the desktop loads) to the bot's result.
function huntMs(lines) {
  const scene = lines.findIndex((l) => l.includes('scene Scene_1 loaded'));
  if (scene < 0) throw new Error('the demo never loaded Scene_1:\n' + lines.slice(-20).join('\n'));
  return stampOf(lines, 'result panel:') - stampOf(lines.slice(scene), 'navigation mesh');
}

function nativeHunt() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'wildscope-bench-'));
  const run = spawnSync(game, [...demoArgs, '--data-dir', folder, 'play', '--autoplay'], { encoding: 'utf8' });
  fs.rmSync(folder, { recursive: true, force: true });
  if (run.status !== 0) throw new Error('the desktop demo failed:\n' + run.stdout + run.stderr);
  return huntMs((run.stdout + run.stderr).split('\n'));
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function startServer() {
  const server = spawn('python3', [path.join(__dirname, '../tools/web/serve.py'), site, '--port', '0'],
                       { stdio: ['ignore', 'pipe', 'inherit'], env: { ...process.env, WS_SERVE_QUIET: '1' } });
  return new Promise((resolve) => server.stdout.on('data', (text) => {
    const m = /http:\/\/[\d.]+:(\d+)\//.exec(String(text));
    if (m) resolve({ server, url: m[0] });
  }));
}

async function freshPage(browser) {
  const context = await browser.createIncognitoBrowserContext();
  const page = await context.newPage();
  await page.setViewport(phone);
  return { context, page, log: new GameLog(page) };
}

async function webHunt(browser, url) {
  const { context, page, log } = await freshPage(browser);
  await page.goto(url + '?demo=1');
  if (!(await log.waitFor('Level 1:', 300))) throw new Error('the page\'s demo never ended:\n' + log.text());
  const ms = huntMs(log.lines);
  await context.close();
  return ms;
}

// Seconds from asking for the page to its first frame and to its start prompt; then the frame
// rate on the home screen and in a hunt.
async function pageFigures(browser, url) {
  const { context, page, log } = await freshPage(browser);
  const asked = Date.now();
  let firstFrame = 0;
  let prompt = 0;
  page.on('console', (m) => {
    if (!firstFrame && m.text().includes('start-up: first frame drawn')) firstFrame = (Date.now() - asked) / 1000;
    if (!prompt && m.text().includes('start screen: "Click to continue"')) prompt = (Date.now() - asked) / 1000;
  });
  await page.goto(url + '?log=debug');
  if (!(await log.waitFor('start screen: "Click to continue"', 120))) throw new Error('no start prompt');
  const touch = new Touch(page);
  await touch.tap(phone.width / 2, phone.height / 2);
  await log.waitFor('scene HomeScene loaded', 60);
  await pause(3);
  const homeFps = await framesPerSecond(page);
  const play = canvasPoint(kPlay, phone.width, phone.height);
  for (let i = 0; i < 8 && !(await log.waitFor('af_level_achieved', 3)); ++i) await touch.tap(play.x, play.y);
  await pause(4);
  const help = canvasPoint(kHelpClose, phone.width, phone.height);
  await touch.tap(help.x, help.y);
  await pause(1);
  const huntFps = await framesPerSecond(page);
  await context.close();
  return { firstFrame, prompt, homeFps, huntFps };
}

function framesPerSecond(page) {
  return page.evaluate(() => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const count = () => {
      ++frames;
      if (performance.now() - start < 5000) requestAnimationFrame(count);
      else resolve(frames / ((performance.now() - start) / 1000));
    };
    requestAnimationFrame(count);
  }));
}

async function main() {
  const sizes = JSON.parse(fs.readFileSync(path.join(site, 'sizes.json'), 'utf8'));
  const browser = await puppeteer().launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: 'new',
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  const { server, url } = await startServer();
  const native = [], web = [], pages = [];
  try {
    for (let i = 0; i < runs; ++i) {
      native.push(nativeHunt());
      web.push(await webHunt(browser, url));
      pages.push(await pageFigures(browser, url));
      console.log(`run ${i + 1}: hunt ${native[i]} ms desktop, ${web[i]} ms wasm; page ${JSON.stringify(pages[i])}`);
    }
  } finally {
    server.kill();
    await browser.close();
  }
  const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';
  const pick = (key) => median(pages.map((p) => p[key]));
  const report = [
    '# Web build figures',
    '',
    `${new Date().toISOString()}, ${os.cpus().length} cores (load ${os.loadavg()[0].toFixed(1)}), ${runs} runs, medians. Chromium headless,`,
    'WebGL2 through SwiftShader (software): the frame rates are this machine\'s CPU drawing, not a phone\'s GPU.',
    '',
    '| figure | value |',
    '|---|---|',
    `| demo hunt on level 1 (seed 7, 1/60 s frames, headless, from its ground's navigation to the result), desktop | ${median(native)} ms |`,
    `| the same hunt in WebAssembly in Chromium | ${median(web)} ms |`,
    `| step ratio, WebAssembly / desktop (goal at most 1.5) | ${(median(web) / median(native)).toFixed(2)} |`,
    `| page asked for → first frame drawn | ${pick('firstFrame').toFixed(2)} s |`,
    `| page asked for → "Click to continue" | ${pick('prompt').toFixed(2)} s |`,
    `| frames per second, home screen, 915 × 412 | ${pick('homeFps').toFixed(1)} |`,
    `| frames per second, hunt, 915 × 412 | ${pick('huntFps').toFixed(1)} |`,
    `| first download, compressed (goal at most 12 MB) | ${mb(sizes.first_download_compressed)} |`,
    `| wasm, compressed (goal at most 2 MB) | ${mb(sizes.files['wildscope.wasm'].compressed)} (${mb(sizes.files['wildscope.wasm'].bytes)} as it is) |`,
    `| content (preloaded data), compressed | ${mb(sizes.files['wildscope.data'].compressed)} (${mb(sizes.files['wildscope.data'].bytes)} as it is) |`,
    '',
  ].join('\n');
  fs.writeFileSync(out, report);
  console.log(report);
}

main().catch((e) => { console.error(e); process.exit(1); });
