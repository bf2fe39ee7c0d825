// The page as a web host serves it: the zip of make web-dist, unpacked and
// served by tools/web/serve.py, in Debian's chromium. The large files travel
// gzipped to a browser that accepts it; the cover says "Tap to start" on a
// touch screen; keys never scroll a page the game is embedded in; after one
// visit the page plays with the server gone, and a new build's cache replaces
// the old one.
//
// usage: node test_publish.cjs ZIP NATIVE_BUILD_DIR SOURCE_DIR
'use strict';
const assert = require('assert');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { execFileSync, spawn } = require('child_process');

const [zip, build, source] = process.argv.slice(2).map((p) => path.resolve(p));
if (!source) {
  console.log('usage: node test_publish.cjs ZIP NATIVE_BUILD_DIR SOURCE_DIR');
  process.exit(2);
}
const DRIVER = path.join(build, 'web-test', 'node_modules', 'playwright-core');
const BROWSER = '/usr/bin/chromium';
const PYTHON = '/usr/bin/python3';
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// tools/web/serve.py (on a free port unless told); resolves to { url, stop }.
function serve(root, port = 0) {
  const child = spawn(PYTHON, [path.join(source, 'tools', 'web', 'serve.py'), root, String(port)],
    { stdio: ['ignore', 'pipe', 'ignore'] });
  return new Promise((done, fail) => {
    child.stdout.once('data', (line) => done({
      url: String(line).trim(),
      stop: () => new Promise((gone) => {
        if (child.exitCode !== null || child.signalCode !== null) return gone();
        child.once('exit', gone);
        child.kill();
      }),
    }));
    child.once('exit', () => fail(new Error('serve.py ended')));
  });
}

function get(url, headers) {
  return new Promise((done, fail) => http.get(url, { headers }, (res) => {
    const parts = [];
    res.on('data', (p) => parts.push(p));
    res.on('end', () => done({ headers: res.headers, body: Buffer.concat(parts) }));
  }).on('error', fail));
}

async function start(page, frame = page) {
  await frame.waitForFunction(() => document.getElementById('cover-text').textContent.endsWith('to start'),
    null, { timeout: 60000 });
  await page.keyboard.press('Space');
  await frame.waitForFunction(() => Module.trellune.turns > 0, null, { timeout: 30000 });
}

async function main() {
  const missing = [zip, DRIVER, BROWSER].filter((p) => !fs.existsSync(p));
  if (missing.length) {
    console.log('skipped: no ' + missing.join(', ') + ' (make web-dist and make web make them)');
    process.exit(77);
  }
  const { chromium } = require(DRIVER);
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'trellune-publish-'));
  execFileSync(PYTHON, ['-m', 'zipfile', '-e', zip, site]);
  let server = await serve(site);
  const url = server.url + '?layout=desktop';
  const browser = await chromium.launch({ executablePath: BROWSER, args: ['--no-sandbox'] });
  const problems = [];
  try {
    // The server: gzip to whoever accepts it, the file as it is to others.
    for (const name of ['trellune.wasm', 'desktop.data']) {
      const plain = fs.readFileSync(path.join(site, name));
      const packed = await get(server.url + name, { 'Accept-Encoding': 'gzip, deflate, br' });
      assert.strictEqual(packed.headers['content-encoding'], 'gzip', name + ' not sent gzipped');
      assert(packed.body.length < plain.length, `${name}: ${packed.body.length} bytes gzipped, ${plain.length} plain`);
      assert(zlib.gunzipSync(packed.body).equals(plain), name + ' arrives changed');
      const raw = await get(server.url + name, {});
      assert(!raw.headers['content-encoding'] && raw.body.equals(plain), name + ' to a browser without gzip');
      console.log(`${name}: ${plain.length} bytes, ${packed.body.length} sent`);
    }
    assert.strictEqual((await get(server.url + 'trellune.wasm', {})).headers['content-type'], 'application/wasm');

    // A touch screen: "Tap to start", and a tap starts.
    const phone = await browser.newContext({ viewport: { width: 480, height: 640 }, hasTouch: true, isMobile: true });
    const touch = await phone.newPage();
    touch.on('pageerror', (e) => problems.push(String(e)));
    await touch.goto(server.url);
    await touch.waitForFunction(() => document.getElementById('cover-text').textContent === 'Tap to start', null,
      { timeout: 60000 });
    await touch.touchscreen.tap(240, 320);
    await touch.waitForFunction(() => Module.trellune.turns > 0, null, { timeout: 30000 });
    await phone.close();

    // Embedded in a taller page: the keys played with never scroll it, while
    // the game loads (its media held back) nor during play.
    const host = await browser.newContext({ viewport: { width: 900, height: 700 }, serviceWorkers: 'block' });
    const outer = await host.newPage();
    outer.on('pageerror', (e) => problems.push(String(e)));
    let release;
    const held = new Promise((done) => { release = done; });
    await outer.route('**/desktop.data', async (route) => { await held; await route.continue(); });
    await outer.setContent(`<body style="margin:0;height:5000px"><iframe src="${url}"
      style="width:800px;height:600px;border:0"></iframe></body>`);
    const frame = await (await outer.waitForSelector('iframe')).contentFrame();
    await frame.waitForSelector('#canvas');
    await outer.mouse.click(400, 300);
    const scrollKeys = ['ArrowDown', 'ArrowDown', 'Space', 'PageDown', 'End', 'ArrowRight'];
    const scrolled = () => outer.evaluate(() => [scrollX, scrollY]);
    for (const key of scrollKeys) await outer.keyboard.press(key);
    await sleep(500);
    assert.deepStrictEqual(await scrolled(), [0, 0], 'keys on the loading game scrolled the page around it');
    release();
    await start(outer, frame);
    for (const key of scrollKeys) await outer.keyboard.press(key);
    await sleep(500);
    assert.deepStrictEqual(await scrolled(), [0, 0], 'keys in play scrolled the page around it');
    await host.close();

    // One visit with the server there, the large files gzipped on the way...
    const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
    const page = await context.newPage();
    page.on('pageerror', (e) => problems.push(String(e)));
    page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
    const encodings = {};
    page.on('response', async (r) => { encodings[path.basename(new URL(r.url()).pathname)] = r.headers()['content-encoding']; });
    await page.goto(url);
    await start(page);
    assert.strictEqual(encodings['trellune.wasm'], 'gzip', 'the browser got trellune.wasm uncompressed');
    assert.strictEqual(encodings['desktop.data'], 'gzip', 'the browser got desktop.data uncompressed');
    const kept = () => page.evaluate(async () => {
      const out = {};
      for (const name of await caches.keys()) out[name] = (await (await caches.open(name)).keys()).length;
      return out;
    });
    const everyFile = fs.readdirSync(site).filter((n) => !n.endsWith('.gz') && n !== 'sw.js' && !n.startsWith('portrait.'));
    let caches = {};
    for (let i = 0; i < 40; i++) {
      caches = await kept();
      if (Object.values(caches).some((n) => n === everyFile.length)) break;
      await sleep(250);
    }
    assert.deepStrictEqual(Object.values(caches), [everyFile.length], `the offline copy: ${JSON.stringify(caches)}`);

    // ...then the server is gone and the network too: the page starts all the same.
    await server.stop();
    await context.setOffline(true);
    await page.reload();
    await start(page);
    await sleep(3000);
    const lit = await page.evaluate(() => {
      const c = Module.canvas;
      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      let n = 0;
      for (let i = 0; i < d.length; i += 4) n += d[i] + d[i + 1] + d[i + 2] > 60;
      return n / (c.width * c.height);
    });
    assert(lit > 0.25, `offline, the canvas is ${(100 * lit).toFixed(1)}% lit`);
    console.log('offline after one visit: started, ' + (100 * lit).toFixed(0) + '% of the canvas lit');

    // A new build (another sw.js) on the same server replaces the old cache,
    // keeps the layout's media again, and drops a stale cache too.
    await page.evaluate(() => caches.open('trellune-stale'));
    await context.setOffline(false);
    const sw = path.join(site, 'sw.js');
    fs.writeFileSync(sw, fs.readFileSync(sw, 'utf8').replace(/const CACHE = '[^']*'/, "const CACHE = 'trellune-next'"));
    server = await serve(site, new URL(server.url).port);
    await page.goto(url);
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    for (let i = 0; i < 40; i++) {
      caches = await kept();
      if (caches['trellune-next'] === everyFile.length && Object.keys(caches).length === 1) break;
      await sleep(250);
    }
    assert.deepStrictEqual(Object.keys(caches), ['trellune-next'], `after a new build: ${JSON.stringify(caches)}`);

    assert.deepStrictEqual(problems, [], 'errors in the page');
  } finally {
    await browser.close();
    await server.stop();
    fs.rmSync(site, { recursive: true, force: true });
  }
  console.log('passed');
}

main().catch((e) => {
  console.log('FAILED:', e.message || e);
  process.exit(1);
});
