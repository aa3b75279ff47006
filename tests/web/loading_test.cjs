// How the page loads, in one browser engine, from a server on 127.0.0.1
// that sends each kind of caching headers and can slow, stall, cut or
// spoil a transfer (serve.cjs): the loading bar from the first paint and
// its rise, the failure line in time for every fault, each file fetched
// once on a first visit and the second visit from the service worker's
// cache, and a new build that arrives within two loads without ever mixing
// with the old one, with a worker and without, the hands coming back
// through it.
//
// Usage: node loading_test.cjs ENGINE PAGE_FOLDER   (ENGINE: chromium, firefox)
'use strict';

const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { after, before, describe, test } = require('node:test');

const { engines } = require('./engines.cjs');
const { serve, servedPath } = require('./serve.cjs');
const { countTexts, press, windowIn } = require('./window_page.cjs');

const [engineName, pageArgument] = process.argv.slice(2);
const pageFolder = path.resolve(pageArgument);
// The views, in tabs whose caches work as a user's: the page never opens
// the maker's site here.
const largeView = { width: 1280, height: 800, maker: false };
const phoneView = { width: 390, height: 844, ratio: 3, touch: true, maker: false };
// How long after a fault the page must say so.
const faultLimit = 15000;

// What the page shows, read inside it, in any page of the project's, also
// one without a loading bar.
const probe = `(() => {
  const shown = (element) => !!element && element.getClientRects().length > 0
    && getComputedStyle(element).visibility === 'visible';
  // Whether the window stands at its place, of the desktop window's shape
  // or, on a phone, the whole view, and has drawn itself.
  const drawn = () => {
    const canvas = document.querySelector('#qt-shadow-container')?.shadowRoot
      ?.querySelector('.qt-window canvas');
    const rect = canvas?.getBoundingClientRect();
    const page = document.documentElement;
    if (!rect || canvas.width === 0 || rect.height === 0) return false;
    const placed = Math.abs(rect.width / rect.height - 800 / 540) < 0.01
      || (Math.abs(rect.width - page.clientWidth) < 0.5 && Math.abs(rect.height - page.clientHeight) < 0.5);
    return placed
      && canvas.getContext('2d').getImageData(canvas.width / 2, canvas.height / 2, 1, 1).data[3] !== 0;
  };
  const bar = document.querySelector('[role=progressbar]');
  const barState = () => {
    if (!shown(bar)) return null;
    const label = bar.getAttribute('aria-labelledby');
    const fill = bar.firstElementChild?.getBoundingClientRect().width ?? 0;
    return {
      value: Number(bar.getAttribute('aria-valuenow')),
      name: (label && document.getElementById(label)?.textContent) || bar.getAttribute('aria-label') || '',
      text: bar.parentElement.innerText,
      drawnShare: 100 * fill / bar.getBoundingClientRect().width,
    };
  };
  // The failure line, and the buttons and links beside it, outside Qt's
  // window.
  const failure = () => {
    const line = ['failure', 'no-start'].map((id) => document.getElementById(id)).find(shown);
    if (!line) return null;
    const control = [...document.querySelectorAll('button, a[href]')].find(shown);
    const box = control?.getBoundingClientRect();
    return { text: line.textContent, control: box && { x: box.x + box.width / 2, y: box.y + box.height / 2 } };
  };
  return {
    state() {
      return { url: location.href, loader: typeof qtLoad, drawn: drawn(), bar: barState(), failure: failure() };
    },
    // When the page's text was first painted, from the page's arrival.
    firstPaint() {
      const paint = performance.getEntriesByName('first-contentful-paint')[0];
      const [navigation] = performance.getEntriesByType('navigation');
      return paint && navigation && { paint: paint.startTime, arrived: navigation.responseEnd };
    },
    // From now on, counts the frames in which both the loading bar and the
    // window are shown, and those in which neither is (nor a failure).
    watchFrames() {
      window.framesSeen = { both: 0, neither: 0 };
      const tick = () => {
        const bar = !!barState();
        const window_ = drawn();
        if (bar && window_) window.framesSeen.both += 1;
        if (!bar && !window_ && !failure()) window.framesSeen.neither += 1;
        if (!window_) requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
      return true;
    },
    frames: () => window.framesSeen,
    // The marks of the build that each of the page's files came from
    // (markedBuild): the page's own, its style's, each script's, and the
    // program's file's, fetched as the page fetched it; with the paths of
    // every file the page loaded.
    async marks() {
      const loaded = performance.getEntriesByType('resource').map((entry) => new URL(entry.name))
        .filter((url) => url.origin === location.origin).map((url) => url.pathname);
      const marks = {
        page: document.querySelector('meta[name=build-mark]')?.content,
        style: getComputedStyle(document.documentElement).getPropertyValue('--build-mark').trim(),
        ...window.buildMarks,
      };
      for (const file of new Set(loaded.filter((name) => name.endsWith('.wasm')))) {
        const response = await fetch(file, { cache: 'force-cache' });
        if (!response.ok) {
          marks[file] = \`not there (\${response.status})\`;
          continue;
        }
        const module = await WebAssembly.compile(await response.arrayBuffer());
        const [mark] = WebAssembly.Module.customSections(module, 'build-mark');
        marks[file] = mark && new TextDecoder().decode(mark);
      }
      return { marks, loaded };
    },
    // The service worker's state and the caches it keeps.
    async worker() {
      const registration = await navigator.serviceWorker?.getRegistration();
      return {
        controlled: !!navigator.serviceWorker?.controller,
        active: registration?.active?.state ?? null,
        installing: !!registration?.installing,
        caches: window.caches ? await caches.keys() : [],
      };
    },
  };
})()`;

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// TAB's value of EXPRESSION, given up after 10 s: a page that runs two
// builds' files at once may never answer.
const evaluate = (tab, expression) => Promise.race([tab.evaluate(expression),
  pause(10000).then(() => { throw new Error(`no answer to ${expression.slice(0, 60)}`); })]);

// Asks the page; null while there is no page to ask (it is navigating).
const ask = (tab, call) => evaluate(tab, `${probe}.${call}`).catch(() => null);

// The same for a call that answers later: the page keeps the answer until
// it is fetched (the engines' tools take a page's value as it is).
let asked = 0;
async function askLater(tab, call) {
  const key = `answer${++asked}`;
  await evaluate(tab, `(${probe}.${call}.then((value) => { window.${key} = { value }; },
    (error) => { window.${key} = { error: String(error) }; }), true)`);
  const answer = await until(call, 20000, () => evaluate(tab, `window.${key}`).catch(() => null), 20);
  if (answer.error) throw new Error(`${call}: ${answer.error}`);
  return answer.value;
}

// Waits until CHECK (async) gives a value, asking every EVERY ms for at most
// MS; the value.
async function until(what, ms, check, every = 100) {
  const deadline = Date.now() + ms;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`${what}: not within ${ms} ms`);
    await pause(every);
  }
}

// Waits until the tab shows the window drawn, and fails where the page
// says it cannot start.
async function windowUp(tab, ms = 30000) {
  return until('the window', ms, async () => {
    const state = await ask(tab, 'state()');
    if (state?.failure) throw new Error(`the page says: ${state.failure.text}`);
    return state?.drawn && state;
  }, 20);
}

// Runs ACTION, which loads another page in TAB, without waiting for that
// page to load (a stalled file would hold its load event), and waits until
// the new page can be asked.
async function leave(tab, action) {
  await evaluate(tab, 'window.left = true').catch(() => {});
  action().catch(() => {});
  await until('the next page', 30000, () => evaluate(tab,
    'window.left === undefined && location.protocol === "http:" && document.body !== null').catch(() => false), 10);
}

// Sends TAB to the page at ORIGIN (leave).
const navigate = (tab, origin) => leave(tab, () => tab.goto(`${origin}/`));

// Waits until the page's service worker is active, no worker is installing
// and the server has had no request for half a second: the worker has all
// it keeps. After a new build, from the server's answer FROM on, until the
// browser has asked for the worker again, as it does after a load of the
// page, then installed what it found.
async function workerSettled(tab, server, from) {
  await until('the service worker', 30000, async () => (await askLater(tab, 'worker()')).active === 'activated');
  if (from !== undefined) {
    await until('a look for a new worker', 30000,
      () => server.requests.slice(from).includes('/service-worker.js'));
  }
  let count = -1;
  await until('a quiet server', 30000, async () => {
    const quiet = server.sent.length === count && !(await askLater(tab, 'worker()')).installing;
    count = server.sent.length;
    return quiet;
  }, 500);
}

// The bytes of one whole answer for each file of DIR that the server was
// asked for, as it sends them (gzipped with GZIP).
function pageBytes(dir, paths, gzip) {
  let sum = 0;
  for (const served of new Set(paths)) {
    const file = path.join(dir, served.endsWith('/') ? `${served}index.html` : served);
    if (!fs.existsSync(file)) continue;
    const content = fs.readFileSync(file);
    sum += gzip ? zlib.gzipSync(content).length : content.length;
  }
  return sum;
}

const bytesSent = (server, from = 0) => server.sent.slice(from).reduce((sum, answer) => sum + answer.bytes, 0);

// A copy of the page's folder FROM in TO as a build of its own, each of its
// files marked with MARK where the page can read it back (probe's marks()):
// the page with a <meta name=build-mark>, its style with the property
// --build-mark, each script by setting buildMarks[its name], the program's
// file with a custom section "build-mark". Where the build names its files
// after their contents, each marked file takes the name of its new content,
// as a build would give it, and the page, the service worker and the
// manifest are written with the new names, the program's size and a new
// version. Its files' times are AGE_DAYS days ago, as an older deployment's.
function markedBuild(from, to, mark, ageDays) {
  fs.cpSync(from, to, { recursive: true });
  const textFiles = ['index.html', 'service-worker.js', 'manifest.webmanifest']
    .filter((file) => fs.existsSync(path.join(to, file)));
  const replaced = new Map();
  const marker = `<meta name=build-mark content=${mark}>`;
  const styleMarker = `:root{--build-mark:${mark}}`;
  for (const entry of fs.readdirSync(to, { withFileTypes: true, recursive: true })) {
    const folder = entry.parentPath ?? entry.path;
    const file = path.join(folder, entry.name);
    if (!entry.isFile() || folder.includes(`${path.sep}licenses`)) continue;
    const relative = path.relative(to, file);
    const named = /^(.*)\.([0-9a-f]{8,})(\.[a-z]+)$/.exec(relative);
    const plain = named ? `${named[1]}${named[3]}` : relative;
    let content = fs.readFileSync(file);
    if (plain.endsWith('.js') && plain !== 'service-worker.js') {
      content = Buffer.concat([content, Buffer.from(
        `\n;(self.buildMarks = self.buildMarks || {})[${JSON.stringify(path.basename(plain))}] = '${mark}';\n`)]);
    } else if (plain.endsWith('.wasm')) {
      const name = Buffer.from('build-mark');
      const payload = Buffer.concat([Buffer.from([name.length]), name, Buffer.from(mark)]);
      content = Buffer.concat([content, Buffer.from([0, payload.length]), payload]);
      replaced.set(String(fs.statSync(file).size), String(content.length));
    } else if (plain === 'page.css') {
      content = Buffer.concat([content, Buffer.from(`\n${styleMarker}\n`)]);
    } else {
      continue;
    }
    if (named) {
      const digest = crypto.createHash('sha256').update(content).digest('hex').slice(0, named[2].length);
      const renamed = `${named[1]}.${digest}${named[3]}`;
      replaced.set(path.basename(relative), path.basename(renamed));
      fs.rmSync(file);
      fs.writeFileSync(path.join(to, renamed), content);
    } else {
      fs.writeFileSync(file, content);
    }
  }
  const version = /const version = 'quorvane-([0-9a-f]+)'/.exec(
    fs.readFileSync(path.join(to, 'service-worker.js'), 'utf8'))[1];
  replaced.set(version, crypto.createHash('sha256').update(version + mark).digest('hex').slice(0, version.length));
  for (const file of textFiles) {
    let text = fs.readFileSync(path.join(to, file), 'utf8');
    for (const [old, now] of replaced) text = text.replace(new RegExp(`\\b${old.replace(/\./g, '\\.')}\\b`, 'g'), now);
    text = text.replace('<head>', `<head>${marker}`).replace('</style>', `${styleMarker}</style>`);
    fs.writeFileSync(path.join(to, file), text);
  }
  const time = new Date(Date.now() - ageDays * 86400000);
  for (const entry of fs.readdirSync(to, { withFileTypes: true, recursive: true })) {
    fs.utimesSync(path.join(entry.parentPath ?? entry.path, entry.name), time, time);
  }
  return to;
}

let engine;
const servers = [];
const folders = [];

// A server for the page's folder DIR, closed at the end.
async function server(dir, options) {
  const started = await serve(dir, options);
  servers.push(started);
  return started;
}

// A tab with VIEW (as engine.open takes it), closed at the end of the test
// T, also where it fails (a tab in a profile of its own is a browser of its
// own, which would outlive the tests).
async function openTab(t, view) {
  const tab = await engine.open(view);
  t.after(() => tab.close());
  return tab;
}

before(async () => {
  engine = await engines[engineName]();
});
after(async () => {
  await engine?.close();
  for (const started of servers) await started.close();
  for (const folder of folders) fs.rmSync(folder, { recursive: true, force: true });
});

describe(`loading the page in ${engineName}`, () => {
  test('the first paint shows the name and the loading bar, which rises with the program\'s bytes and gives way to the window', async (t) => {
    const site = await server(pageFolder);
    // Every file but the page waits 1.5 s, the program's file then comes at
    // 4 MB/s: the first paint can come from the page alone, and the bar has
    // some seconds to rise.
    for (const file of ['page.js', 'qtloader.js', 'quorvane.js']) {
      site.faults.set(servedPath(pageFolder, file), { delay: 1500 });
    }
    site.faults.set(servedPath(pageFolder, 'quorvane.wasm'), { delay: 1500, rate: 4e6 });
    const tab = await openTab(t, phoneView);
    await navigate(tab, site.origin);
    const first = await until('the first paint', 1000, () => ask(tab, 'firstPaint()'), 10);
    const start = await ask(tab, 'state()');
    t.diagnostic(`first paint ${(first.paint - first.arrived).toFixed(0)} ms after the page arrived`);
    // Painted at once, before any script of Qt's: the program's name and
    // the bar at 0 %, for the eye and for a screen reader.
    assert.ok(first.paint - first.arrived < 250, JSON.stringify(first));
    assert.equal(start.loader, 'undefined');
    assert.ok(start.bar, JSON.stringify(start));
    assert.equal(start.bar.value, 0);
    assert.match(start.bar.name, /Quorvane/);
    assert.match(start.bar.text, /(^|\D)0\s*%/);
    // Where the engine's tool reads the browser's own accessibility tree
    // (Chromium's), the bar is in it, by the program's name.
    if (tab.accessibilityTree) {
      const tree = await tab.accessibilityTree();
      assert.ok(tree.some((node) => node.role === 'progressbar' && /Quorvane/.test(node.name)),
        JSON.stringify(tree));
    }
    await ask(tab, 'watchFrames()');

    const seen = [];
    const state = await until('the window', 60000, async () => {
      const now = await ask(tab, 'state()');
      if (now?.failure) throw new Error(`the page says: ${now.failure.text}`);
      if (now?.bar) seen.push(now.bar);
      return now?.drawn && now;
    }, 50);
    const values = seen.map((bar) => bar.value);
    t.diagnostic(`the bar showed ${[...new Set(values)].join(' ')}`);
    // It rises and never falls, says its value, and draws it.
    assert.deepEqual(values, [...values].sort((a, b) => a - b));
    assert.ok(new Set(values.filter((value) => value > 0 && value < 100)).size >= 5, values.join(' '));
    for (const bar of seen) {
      if (bar.value < 100) assert.match(bar.text, new RegExp(`(^|\\D)${bar.value}\\s*%`), JSON.stringify(bar));
      assert.ok(Math.abs(bar.drawnShare - bar.value) <= 1.5, JSON.stringify(bar));
    }
    assert.ok(values.at(-1) >= 90, values.join(' '));
    // The window takes the bar's place from one frame to the next.
    assert.equal(state.bar, null);
    const frames = await ask(tab, 'frames()');
    assert.deepEqual(frames, { both: 0, neither: 0 });
  });

  // Each kind of server: one that lets no cache hand a file over again,
  // one that lets the browser keep files by their time, each with and
  // without compression.
  const serverKinds = [
    { caching: 'no-cache', gzip: false },
    { caching: 'no-cache', gzip: true },
    { caching: 'last-modified', gzip: false },
    { caching: 'last-modified', gzip: true },
  ];
  for (const kind of serverKinds) {
    test(`a first visit fetches each file once, the second comes from the service worker's cache (${kind.caching}${kind.gzip ? ', gzip' : ''})`, async (t) => {
      const site = await server(pageFolder, kind);
      const tab = await openTab(t, largeView);
      await navigate(tab, site.origin);
      await windowUp(tab);
      await workerSettled(tab, site);
      const sent = bytesSent(site);
      const files = pageBytes(pageFolder, site.requests, kind.gzip);
      t.diagnostic(`first visit: ${sent} B sent for ${files} B of files (${(sent / files).toFixed(3)})`);
      assert.ok(sent <= 1.05 * files, `${sent} B sent for ${files} B of files: ${JSON.stringify(site.sent)}`);

      // The second visit: from the worker's cache, with no loading bar and
      // nothing of the page's files from the network.
      const from = site.sent.length;
      const started = Date.now();
      await navigate(tab, site.origin);
      const bars = [];
      await until('the window', 30000, async () => {
        const state = await ask(tab, 'state()');
        if (state?.bar) bars.push(state.bar);
        return state?.drawn;
      }, 10);
      const time = Date.now() - started;
      t.diagnostic(`second visit: the window after ${time} ms`);
      assert.deepEqual(bars, []);
      const fetched = site.sent.slice(from).map((answer) => answer.path).filter((p) => p !== '/service-worker.js');
      assert.deepEqual(fetched, []);
      assert.ok(time < 3000, `${time} ms`);
    });
  }

  test('every fault gives the failure line within 15 s, with a button that loads the page again; a slow load that moves is never cut off', async (t) => {
    const sizeOf = (file) => fs.statSync(path.join(pageFolder, servedPath(pageFolder, file))).size;
    const half = Math.floor(sizeOf('quorvane.wasm') / 2);
    const faults = [
      ['no byte of the program\'s file after its headers', 'quorvane.wasm', { stallAt: 0 }],
      ['the program\'s file stops halfway', 'quorvane.wasm', { stallAt: half }],
      ['no answer at all for the program\'s script', 'quorvane.js', { delay: Infinity }],
      ['no answer for the page\'s script', 'page.js', { delay: Infinity }],
      ['the connection cut halfway through the program\'s file', 'quorvane.wasm', { cutAt: half }],
      ['the program\'s file not found', 'quorvane.wasm', { status: 404 }],
      ['Qt\'s loader not found', 'qtloader.js', { status: 404 }],
      ['a web page in the program\'s file\'s place', 'quorvane.wasm',
        { body: '<!doctype html><title>404</title><p>Not found', type: 'text/html' }],
      ['the program\'s file ends halfway', 'quorvane.wasm', { endAt: half }],
      ['the program\'s script ends halfway', 'quorvane.js', { endAt: Math.floor(sizeOf('quorvane.js') / 2) }],
    ];
    // Each in a tab and on a server of its own, all at once, beside a slow
    // load of the program's file: 2 MB/s, with a pause of 8 s halfway, which
    // cannot come in less than the time its bytes take at that rate and the
    // pause.
    const slowFault = { rate: 2e6, pauseAt: half, pauseFor: 8000 };
    const slowest = (sizeOf('quorvane.wasm') / slowFault.rate) * 1000 + slowFault.pauseFor;
    const faulty = async ([name, file, fault]) => {
      const site = await server(pageFolder);
      const served = servedPath(pageFolder, file);
      site.faults.set(served, fault);
      const tab = await engine.open(largeView);
      try {
        await navigate(tab, site.origin);
        const shown = await until('the failure line', 30000, async () => (await ask(tab, 'state()'))?.failure, 100);
        const late = Date.now() - site.faultTimes.get(served);
        const state = await ask(tab, 'state()');
        // The line's button loads the page again, which comes up once the
        // fault is gone.
        site.faults.clear();
        if (shown.control) {
          await leave(tab, () => tab.click(shown.control.x, shown.control.y));
          await windowUp(tab);
        }
        return { late, shown, state };
      } finally {
        await tab.close();
      }
    };
    const slow = async () => {
      const site = await server(pageFolder);
      site.faults.set(servedPath(pageFolder, 'quorvane.wasm'), slowFault);
      const tab = await engine.open(largeView);
      try {
        const started = Date.now();
        await navigate(tab, site.origin);
        await windowUp(tab, 60000);
        return Date.now() - started;
      } finally {
        await tab.close();
      }
    };
    const [slowLoad, ...results] = await Promise.allSettled([slow(), ...faults.map(faulty)]);
    // What went wrong, for every fault.
    const wrong = [];
    for (const [index, result] of results.entries()) {
      const name = faults[index][0];
      if (result.status === 'rejected') {
        wrong.push(`${name}: ${result.reason.message}`);
        continue;
      }
      const { late, shown, state } = result.value;
      t.diagnostic(`${name}: the failure line ${late} ms after the fault`);
      if (!(late <= faultLimit)) wrong.push(`${name}: the failure line ${late} ms after the fault`);
      if (shown.text.includes('\n') || shown.text.length === 0) wrong.push(`${name}: ${JSON.stringify(shown)}`);
      if (state.bar) wrong.push(`${name}: the loading bar beside the failure line`);
      if (!shown.control) wrong.push(`${name}: nothing to load the page again`);
    }
    if (slowLoad.status === 'rejected') {
      wrong.push(`the slow load: ${slowLoad.reason.message}`);
    } else {
      t.diagnostic(`the slow load: the window after ${slowLoad.value} ms`);
      if (slowLoad.value < slowest) wrong.push(`the slow load came in ${slowLoad.value} ms, faster than it was sent`);
    }
    assert.deepEqual(wrong, []);
  });

  // Without a worker, in Chromium: its driver opens a tab with service
  // workers turned off, as on a page over plain http on a local network;
  // in a private tab, whose cache keeps small files only, and in a
  // profile's, which keeps them all.
  const updates = [
    { workers: true, profile: false, setting: 'with a service worker' },
    { workers: false, profile: false, setting: 'without a service worker, in a private tab' },
    { workers: false, profile: true, setting: 'without a service worker, in a profile' },
  ];
  for (const { workers, profile, setting } of updates) {
    test(`a new build arrives by the second load after it is deployed, never mixed with the old one, and the hands come back (${setting})`, {
      skip: !workers && engineName !== 'chromium' ? 'this engine\'s driver cannot turn service workers off for a tab' : false,
    }, async (t) => {
      const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvane-builds-'));
      folders.push(scratch);
      // The old build a month old, the new one a day: with no Cache-Control
      // the browser keeps the old build's files by its own rule.
      const old = markedBuild(pageFolder, path.join(scratch, 'A'), 'A', 30);
      const now = markedBuild(pageFolder, path.join(scratch, 'B'), 'B', 1);
      const names = (dir) => new Set(['/', ...fs.readdirSync(dir, { recursive: true }).map((name) => `/${name}`)]);
      const builds = { A: names(old), B: names(now) };
      const site = await server(old, { caching: 'last-modified' });
      const tab = await openTab(t, { ...largeView, workers, profile });

      // The build that the page runs, from every one of its files.
      const running = async (load) => {
        await windowUp(tab);
        const { marks, loaded } = await askLater(tab, 'marks()');
        const found = new Set(Object.values(marks));
        t.diagnostic(`${load}: ${JSON.stringify(marks)}`);
        assert.equal(found.size, 1, `${load}: files of two builds: ${JSON.stringify(marks)}`);
        const [build] = found;
        assert.ok(Object.keys(marks).length >= 6, `${load}: ${JSON.stringify(marks)}`);
        for (const file of loaded) {
          assert.ok(builds[build].has(file), `${load}: ${file} is not build ${build}'s`);
        }
        return build;
      };
      const load = (how) => (how === 'reload' ? leave(tab, () => tab.reload()) : navigate(tab, site.origin));

      await load('visit');
      assert.equal(await running('before the new build'), 'A');
      // Three hands, kept with the tab, which come back through the update.
      const { state, buttons } = await windowIn(tab);
      for (let i = 0; i < 3; ++i) await press(tab, state, buttons['庄']);
      const hands = await countTexts(tab);
      assert.ok(hands.flat().some((text) => !text.endsWith(': 0')), JSON.stringify(hands));
      if (workers) await workerSettled(tab, site);
      const deployed = site.sent.length;
      site.folder = now;
      // A user's two loads: reloads with a worker, visits without (a
      // reload asks for the page itself again in any case).
      const how = workers ? 'reload' : 'visit';
      await load(how);
      await running('the first load after the new build');
      if (workers) await workerSettled(tab, site, deployed);
      await load(how);
      assert.equal(await running('the second load after the new build'), 'B');
      await windowIn(tab);
      assert.deepEqual(await countTexts(tab), hands);
      if (!workers) {
        assert.equal((await askLater(tab, 'worker()')).active, null, 'a service worker runs');
      } else {
        // Once no page of the old build is open, its cache goes.
        const kept = await until('the old build\'s cache gone', 10000, async () => {
          const { caches } = await askLater(tab, 'worker()');
          return caches.length === 1 && caches;
        });
        t.diagnostic(`the caches left: ${kept}`);
      }
    });
  }
});
