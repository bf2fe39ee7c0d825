// A player opens the web build in Debian's chromium, starts it with a key,
// chooses New game, plays level 1 with real key presses and sees level 2
// begin; after a reload Continue brings level 2 back, and after another the
// records (progress.tll) are still there; on the 480x640 touch layout a tap
// on a neighbouring cell moves the token; a link with ?level=CODE plays that
// level at once. Along the way: the first menu looks
// like the desktop's, sound runs, and the page logs no error.
//
// usage: node test_play.cjs SITE_DIR NATIVE_BUILD_DIR SOURCE_DIR
'use strict';
const assert = require('assert');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const [site, build, source] = process.argv.slice(2);
if (!source) {
  console.log('usage: node test_play.cjs SITE_DIR NATIVE_BUILD_DIR SOURCE_DIR');
  process.exit(2);
}
// make web builds the page and installs its driver; Debian's chromium plays it.
const PAGE = path.join(site, 'index.html');
const DRIVER = path.join(build, 'web-test', 'node_modules', 'playwright-core');
const BROWSER = '/usr/bin/chromium';

const MOVE_GAP = 700;  // a move takes 8 frames at 20 per second; leave it time to end
const KEY_OF_MOVE = { R: 'ArrowRight', L: 'ArrowLeft', U: 'ArrowUp', D: 'ArrowDown' };
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The page is served as a web server would, over loopback.
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png' };
function serve(root) {
  const server = http.createServer((req, res) => {
    const file = path.join(root, path.normalize(decodeURIComponent(req.url.split('?')[0])));
    const name = file.endsWith(path.sep) ? path.join(file, 'index.html') : file;
    fs.readFile(name, (error, body) => {
      if (error) {
        res.writeHead(404);
        return res.end();
      }
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(name)] || 'application/octet-stream' });
      res.end(body);
    });
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

function ppm(bytes) {
  const text = bytes.toString('latin1');
  const m = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(text);
  assert(m, 'not a binary PPM');
  return { w: +m[1], h: +m[2], rgb: bytes.subarray(m[0].length), step: 3 };
}

function packEntry(media, pak, name) {
  const words = fs.readFileSync(path.join(media, pak.replace('.pak', '.def')), 'latin1').split(/\s+/);
  for (let i = 0; i + 2 < words.length; i += 3)
    if (words[i] === name) {
      const bytes = fs.readFileSync(path.join(media, pak));
      return bytes.subarray(+words[i + 1], +words[i + 1] + +words[i + 2]);
    }
  throw new Error(name + ' is not in ' + pak);
}

// What the player sees of the desktop layout's board, as the desktop test reads it.
class Board {
  // levels: the folder of level.txt (a layout's media folder has none of its own).
  constructor(media, levels = media) {
    [, this.s, this.w, this.h] = fs.readFileSync(path.join(media, 'config.tll'), 'latin1').trim().split(/\s+/).map(Number);
    this.off = this.h === 600 ? 60 : 0;
    this.c = 24 * this.s;
    this.levels = fs.readFileSync(path.join(levels, 'level.txt'));
    const jpg = packEntry(media, 'gfx.pak', '1.jpg');
    this.picture = ppm(execFileSync('convert', ['jpg:-', '-depth', '8', 'ppm:-'], { input: jpg }));
  }
  holes(n) {
    const data = this.levels.subarray(100 * (n - 1), 100 * n), cells = [];
    for (let y = 0; y < 10; y++)
      for (let x = 0; x < 10; x++)
        if (data[10 * y + x] === 0 || data[10 * y + x] >= 128) cells.push([x, y]);
    return cells;
  }
  // Of the samples in cell (cx, cy), how many show the bare board picture, and of how many.
  bare(shot, cx, cy) {
    let near = 0, total = 0;
    const at = (p, x, y) => (y * p.w + x) * p.step;
    for (let i = 2; i < this.c; i += Math.floor(this.c / 6))
      for (let j = 2; j < this.c; j += Math.floor(this.c / 6)) {
        const bx = cx * this.c + i, by = cy * this.c + j;
        const a = at(shot, this.off + bx, this.off + by), b = at(this.picture, bx, by);
        total++;
        near += [0, 1, 2].every((k) => Math.abs(shot.rgb[a + k] - this.picture.rgb[b + k]) <= 16);
      }
    return [near, total];
  }
  shown(shot, n) {
    let near = 0, total = 0;
    for (const [cx, cy] of this.holes(n)) {
      const [a, b] = this.bare(shot, cx, cy);
      near += a;
      total += b;
    }
    return total > 0 && near >= 0.9 * total;
  }
  start(n) {
    const at = this.levels.subarray(100 * (n - 1), 100 * n).indexOf(14);
    return [at % 10, Math.floor(at / 10)];
  }
  region(shot) {
    const side = 10 * this.c, rows = [];
    for (let y = 0; y < side; y++) {
      const start = ((this.off + y) * shot.w + this.off) * shot.step;
      rows.push(shot.rgb.subarray(start, start + side * shot.step));
    }
    return Buffer.concat(rows);
  }
}

async function canvasPixels(page) {
  const got = await page.evaluate(() => {
    const c = Module.canvas;
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let text = '';
    for (let i = 0; i < d.length; i += 0x8000) text += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
    return { w: c.width, h: c.height, data: btoa(text) };
  });
  return { w: got.w, h: got.h, rgb: Buffer.from(got.data, 'base64'), step: 4 };
}

async function waitPlay(page, board, n, timeout = 25000) {
  const deadline = Date.now() + timeout;
  let last = null;
  while (Date.now() < deadline) {
    const shot = await canvasPixels(page);
    if (board.shown(shot, n)) {
      const region = board.region(shot);
      if (last && region.equals(last)) return shot;
      last = region;
    } else {
      last = null;
    }
    await sleep(400);
  }
  throw new Error(`level ${n}'s board never came up`);
}

async function start(page, load) {
  await load();
  await page.waitForFunction(() => document.getElementById('cover-text').textContent.startsWith('Click'), null,
    { timeout: 60000 });
  await page.keyboard.press('Space');
  await page.waitForFunction(() => Module.trellune.turns > 0, null, { timeout: 30000 });
}

async function main() {
  // Skipped (77), not failed, in a build without make web: checked before the driver loads.
  const missing = [PAGE, DRIVER, BROWSER].filter((p) => !fs.existsSync(p));
  if (missing.length) {
    console.log('skipped: no ' + missing.join(', ') + ' (make web makes them)');
    process.exit(77);
  }
  const { chromium } = require(DRIVER);
  const media = path.join(build, 'media');
  const board = new Board(media);
  const solutions = fs.readFileSync(path.join(source, 'levels', 'solutions.txt'), 'latin1').split('\n');
  const moves = solutions[0].trim();
  assert(/^[RLUD]+$/.test(moves), moves);
  assert(board.holes(1).length && board.holes(2).length, 'levels 1 and 2 need holes to see the board');

  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/?layout=desktop`;
  const browser = await chromium.launch({ executablePath: BROWSER, args: ['--no-sandbox'] });
  const problems = [];
  const log = [];
  try {
    const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
    const page = await context.newPage();
    page.on('console', (m) => {
      log.push(m.type() + ': ' + m.text());
      if (m.type() === 'error') problems.push(m.text());
    });
    page.on('pageerror', (e) => problems.push(String(e)));

    await start(page, () => page.goto(url));
    // The tab shows the game's icon.
    const icon = await page.evaluate(async () => {
      const link = document.querySelector('link[rel="icon"]');
      const reply = await fetch(link.href);
      const b = new Uint8Array(await reply.arrayBuffer());
      return { ok: reply.ok, png: b[1] === 0x50 && b[2] === 0x4e && b[3] === 0x47 && b.length > 100 };
    });
    assert(icon.ok && icon.png, 'the page shows no icon of its own');
    const audio = await page.evaluate(() => SDL.audioContext ? SDL.audioContext.state : 'none');
    assert.strictEqual(audio, 'running', 'the audio context after the first key');
    const tuneStart = await page.evaluate(() => Module.trellune.musicFrames());

    // The first menu, once the intro has come in, looks like the desktop's.
    const SETTLE = 4;
    await sleep(SETTLE * 1000);
    const tune = await page.evaluate(() => Module.trellune.musicFrames());
    assert(tune - tuneStart > SETTLE * 22050 / 2, `the intro tune rendered ${tune - tuneStart} frames in ${SETTLE} s`);
    const menu = await canvasPixels(page);
    let lit = 0;
    for (let i = 0; i < menu.rgb.length; i += 4) lit += menu.rgb[i] + menu.rgb[i + 1] + menu.rgb[i + 2] > 60;
    assert(lit > menu.w * menu.h / 4, 'the canvas is blank');
    const png = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'trellune-web-')), 'menu.png');
    const dataUrl = await page.evaluate(() => Module.canvas.toDataURL('image/png'));
    fs.writeFileSync(png, Buffer.from(dataUrl.split(',')[1], 'base64'));
    const difference = parseFloat(execFileSync('/usr/bin/python3',
      [path.join(source, 'tests', 'web', 'desktop_menu.py'), path.join(build, 'trellune'), png, String(SETTLE)],
      { encoding: 'utf8' }));
    console.log(`first menu: ${difference.toFixed(4)} from the desktop's`);
    assert(difference < 0.05, `the first menu differs from the desktop's by ${difference}`);

    await page.keyboard.press('Enter');  // "New game" is under the cursor
    await waitPlay(page, board, 1);
    for (const m of moves) {
      await page.keyboard.press(KEY_OF_MOVE[m]);
      await sleep(MOVE_GAP);
    }
    await waitPlay(page, board, 2);

    const stats = await page.evaluate(() => ({ turns: Module.trellune.turns, busy: Module.trellune.busyMs }));
    console.log(`frame cost: ${(stats.busy / stats.turns).toFixed(2)} ms over ${stats.turns} frames`);

    // The progress outlives the page: Continue, the second entry, resumes level 2.
    await start(page, () => page.reload());
    await sleep(SETTLE * 1000);
    await page.keyboard.press('ArrowDown');
    await sleep(300);
    await page.keyboard.press('Enter');
    await waitPlay(page, board, 2);

    // So do the records, in the same IndexedDB folder: level 1 solved.
    await start(page, () => page.reload());
    await sleep(SETTLE * 1000);
    const records = await page.evaluate(() => FS.readFile('/media/save/progress.tll', { encoding: 'utf8' }));
    assert(/^trellune progress 1\n1 1 /.test(records), `progress.tll after a reload: ${records}`);

    // On the 480x640 touch layout a tap on the cell next to the token moves it
    // there: the start cell it leaves is used up and shows the bare board.
    const small = new Board(path.join(build, 'layouts', 'portrait2', 'media'), media);
    const phone = await browser.newContext({ viewport: { width: 480, height: 640 } });
    const touch = await phone.newPage();
    touch.on('pageerror', (e) => problems.push(String(e)));
    await start(touch, () => touch.goto(url.replace('layout=desktop', 'layout=portrait')));
    await sleep(SETTLE * 1000);
    await touch.keyboard.press('Enter');  // New game
    await waitPlay(touch, small, 1);
    const [sx, sy] = small.start(1);
    const step = { R: [1, 0], L: [-1, 0], U: [0, -1], D: [0, 1] }[moves[0]];
    const box = await touch.evaluate(() => {
      const r = Module.canvas.getBoundingClientRect();
      return { x: r.left, y: r.top, scale: r.width / Module.canvas.width };
    });
    const tapAt = (cx, cy) => [box.x + (small.off + (cx + 0.5) * small.c) * box.scale,
      box.y + (small.off + (cy + 0.5) * small.c) * box.scale];
    const [near0, total0] = small.bare(await canvasPixels(touch), sx, sy);
    assert(near0 < 0.5 * total0, 'the start cell shows the bare board before any move');
    await touch.mouse.click(...tapAt(sx + step[0], sy + step[1]));
    // The used-up cell's burst of particles fades for a moment.
    let near1 = 0, total1 = 1;
    for (let tries = 0; tries < 10 && near1 < 0.8 * total1; tries++) {
      await sleep(400);
      [near1, total1] = small.bare(await canvasPixels(touch), sx, sy);
    }
    assert(near1 >= 0.8 * total1, `a tap next to the token did not move it (${near1} of ${total1} bare)`);
    await phone.close();

    // A shared link: ?level=CODE plays level 5's code at once.
    const code = execFileSync(path.join(build, 'tools', 'levels', 'leveltool'), ['code', '5'], { encoding: 'utf8' }).trim();
    const shared = await browser.newContext({ viewport: { width: 800, height: 600 } });
    const link = await shared.newPage();
    link.on('pageerror', (e) => problems.push(String(e)));
    await start(link, () => link.goto(url + '&level=' + code));
    await waitPlay(link, board, 5);
    await shared.close();

    assert.deepStrictEqual(problems, [], 'errors in the page console');
  } catch (e) {
    console.log(log.filter((line) => !/willReadFrequently/.test(line)).slice(-20).join('\n'));
    throw e;
  } finally {
    await browser.close();
    server.close();
  }
  console.log('passed');
}

main().catch((e) => {
  console.log('FAILED:', e.message || e);
  process.exit(1);
});
