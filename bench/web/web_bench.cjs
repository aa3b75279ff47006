// The web benchmark: the program's page beside its floor's, a window with
// one label and one push button built the same way
// (label_button_window.cpp), served side by side on 127.0.0.1 and measured
// in turns in headless Chromium. Each figure is a ratio to the floor's, with
// its goal; the absolute figures are printed too. Not a test: the machine's
// load moves the times, so they are medians of several rounds.
//
// A click is measured on the empty window, and on one whose tab keeps a
// record of 10^4 and of 10^5 entries, which the page finds in its
// sessionStorage as it loads and shows in its first frame; the program
// keeps the record again after every press, and the page times that write.
// An EARLIER_PAGE_FOLDER, a build of the page from before a change, is
// measured in the same turns, on the empty window, for its figures before
// and after.
//
// With --shaped, one page alone over a phone's network instead, as
// Chromium's own throttling makes it (150 ms of latency, at 1.6 and at 10
// Mbit/s), from a server that compresses as web servers do: the time to the
// first frame and the bytes that the visit moves, on a first visit and on a
// second one with the page's service worker in place.
//
// Usage: node web_bench.cjs PAGE_FOLDER FLOOR_PAGE_FOLDER [ROUNDS [EARLIER_PAGE_FOLDER]]
//        node web_bench.cjs --shaped PAGE_FOLDER [ROUNDS]
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { chromium } = require('playwright-core');
const { serve } = require('../../tests/web/serve.cjs');

const shaped = process.argv[2] === '--shaped';
const [pageFolder, ...rest] = process.argv.slice(shaped ? 3 : 2);
const [floorFolder, roundsArgument, earlierFolder] = shaped ? [undefined, ...rest] : rest;
const rounds = Number(roundsArgument ?? (shaped ? 3 : 7));

// The record kept with the tab, under the program's name for it, as the
// program writes it (record/record_text.h, app/web/tab_record.cpp): its
// mark, then one code per entry, oldest first.
const recordName = 'com.vantolix.Quorvane.record';
const recordText = (entries) => `Quorvane record 1:${Array.from({ length: entries },
  (_, i) => ((i * 7 + Math.floor(i / 5)) % 3 === 0 ? 'B' : 'P')).join('')}`;
// The records a click is measured on. Each holds one entry more than a
// multiple of three, so that the bead a press of "庄" adds goes under the
// newest column's first, into a place that was white, at the right end of
// the first road, which shows its newest column.
const recordSizes = [10000, 100000];

// What a page's load asked its server for, as a server sends it gzipped
// (at gzip's default level, as servers compress).
function sentBytes(folder, requests) {
  const files = new Set(requests.map((request) => (request.endsWith('/') ? `${request}index.html` : request)));
  let sum = 0;
  for (const file of files) {
    const onDisk = path.join(folder, decodeURIComponent(file));
    if (fs.existsSync(onDisk)) sum += zlib.gzipSync(fs.readFileSync(onDisk)).length;
  }
  return sum;
}

// The folder's files, gzipped at the highest level: all of them, and all
// but the licences, which no visit loads.
function filesGzipped(folder) {
  const sums = { all: 0, loaded: 0 };
  for (const entry of fs.readdirSync(folder, { withFileTypes: true, recursive: true })) {
    if (entry.isFile()) {
      const file = path.join(entry.parentPath ?? entry.path, entry.name);
      const size = zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
      sums.all += size;
      if (!path.relative(folder, file).startsWith(`licenses${path.sep}`)) sums.loaded += size;
    }
  }
  return sums;
}

// Notes, from navigation on, when the window's first frame is drawn, its
// canvas WIDTH wide (the desktop's 800, or a phone's whole view), and,
// after each press, when the bead it adds is on screen, at the place that
// window.bench.expect names in window coordinates ({x, y}, and below, the
// place under it in its column, which is white until the next bead comes:
// a column that a press starts stands where a full one stood); with
// RECORD, keeps that text under the program's name in the tab's storage
// first, as an earlier page of the tab would have, and times each write to
// the storage from then on. The canvas is looked at once each frame has
// been drawn, as the first task after it (Chromium's scheduler, at the
// highest priority): Qt draws the window in an animation frame callback of
// its own, which the browser shows with that frame, while a look from an
// animation frame callback would see the pixels only at the next frame,
// which whatever the page does after the first one can hold back.
const watch = ({ record, name, width = 800 }) => {
  window.bench = { writes: [] };
  if (record) sessionStorage.setItem(name, record);
  const setItem = Storage.prototype.setItem;
  Storage.prototype.setItem = function timedSetItem(...item) {
    const from = performance.now();
    setItem.apply(this, item);
    window.bench.writes.push({ at: from, took: performance.now() - from });
  };
  const red = (data) => data[0] === 255 && data[1] === 0 && data[2] === 0;
  const white = (data) => data[0] === 255 && data[1] === 255 && data[2] === 255;
  const look = () => {
    const root = document.querySelector('#qt-shadow-container')?.shadowRoot;
    const canvas = root?.querySelector('.qt-window canvas');
    if (canvas && canvas.clientWidth === width && canvas.width > 0) {
      const ratio = canvas.width / width;
      const context = canvas.getContext('2d');
      const at = (x, y) => context.getImageData(x * ratio, y * ratio, 1, 1).data;
      if (!window.bench.firstFrame && at(width / 2, canvas.clientHeight / 2)[3] !== 0) {
        window.bench.firstFrame = performance.now();
      }
      const { expect, pressed, bead } = window.bench;
      if (expect && pressed && !bead && red(at(expect.x, expect.y))
          && (expect.below === undefined || white(at(expect.x, expect.below)))) {
        window.bench.bead = performance.now();
      }
    }
    requestAnimationFrame(afterFrame);
  };
  const afterFrame = () => scheduler.postTask(look, { priority: 'user-blocking' });
  requestAnimationFrame(afterFrame);
  addEventListener('pointerdown', (event) => { window.bench.pressed = event.timeStamp; }, true);
};

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The presses of "庄" measured on each load. A press lands at some moment
// of the browser's frame, which moves its time to the screen by up to a
// frame: several to a load, a little apart at random, give a median that
// the frame's phase does not decide.
const pressesPerLoad = 5;

// Where the bead of the Nth press (from 0) after ENTRIES kept appears, in
// window coordinates: on an empty window the first road fills its columns
// from the left (the floor draws its beads there too); with a record, the
// road shows its newest column, at its right end (its beads stand 20
// pixels apart, 15 wide, 5 from the edge).
function beadOf(entries, n) {
  const i = entries + n;
  const x = entries === 0 ? 12.5 + 20 * Math.floor(i / 3) : 800 - 5 - 7.5;
  const y = 59.5 + 20 * (i % 3);
  return { x, y, below: i % 3 < 2 ? y + 20 : undefined };
}

// A load of the page at ORIGIN, its tab keeping a record of ENTRIES results
// where there are any, and a few presses: when the first frame came, how
// long each press took to show its bead, and how long the writes to the
// storage that came of each press took in all.
async function measure(browser, origin, entries = 0) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, serviceWorkers: 'block' });
  await context.addInitScript(watch, { record: entries > 0 && recordText(entries), name: recordName });
  const page = await context.newPage();
  await page.goto(`${origin}/`);
  await page.waitForFunction(() => window.bench.firstFrame, null, { timeout: 60000 });
  const firstFrame = await page.evaluate(() => window.bench.firstFrame);
  // What the page does just after the first frame (Qt's accessibility
  // elements) is done before the presses.
  await page.waitForTimeout(300);
  const clicks = [];
  const writes = [];
  for (let n = 0; n < pressesPerLoad; ++n) {
    await page.evaluate((expect) => Object.assign(window.bench, { expect, pressed: 0, bead: 0 }),
      beadOf(entries, n));
    // The button "庄" on the program's window, the button on the floor's.
    await page.mouse.click(240 + 96, 130 + 23);
    await page.waitForFunction(() => window.bench.bead, null, { timeout: 10000 });
    const { click, write } = await page.evaluate(() => ({
      click: window.bench.bead - window.bench.pressed,
      write: window.bench.writes.filter((w) => w.at >= window.bench.pressed)
        .reduce((sum, w) => sum + w.took, 0),
    }));
    clicks.push(click);
    writes.push(write);
    await page.waitForTimeout(50 + Math.random() * 100);
  }
  await context.close();
  return { firstFrame, clicks, writes };
}

// The page's memory once the record holds ENTRIES results, entered by
// pointer events at the button "庄" (Chromium's own measure, which needs a
// cross-origin isolated page).
async function memoryAfter(browser, origin, entries) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.goto(`${origin}/`);
  await page.waitForFunction(() => document.querySelector('#qt-shadow-container')?.shadowRoot
    ?.querySelector('.qt-window canvas'), null, { timeout: 60000 });
  await page.waitForTimeout(500);
  const before = await page.evaluate(async () => (await performance.measureUserAgentSpecificMemory()).bytes);
  await page.evaluate((count) => {
    const canvas = document.querySelector('#qt-shadow-container').shadowRoot.querySelector('.qt-window canvas');
    const rect = canvas.getBoundingClientRect();
    const at = { clientX: rect.x + 96, clientY: rect.y + 23, bubbles: true, composed: true,
      pointerId: 1, pointerType: 'mouse', isPrimary: true, button: 0 };
    for (let i = 0; i < count; ++i) {
      canvas.dispatchEvent(new PointerEvent('pointerdown', { ...at, buttons: 1 }));
      canvas.dispatchEvent(new PointerEvent('pointerup', { ...at, buttons: 0 }));
    }
  }, entries);
  await page.waitForTimeout(500);
  const after = await page.evaluate(async () => (await performance.measureUserAgentSpecificMemory()).bytes);
  // The entries are in the record: area 1's count of BBP has reached the
  // number of its complete columns. Qt's accessibility elements hold the
  // counts' texts once turned on.
  const counts = await page.evaluate(() => {
    const container = document.querySelector('#qt-shadow-container').shadowRoot
      .querySelector('.qt-window-a11y-container');
    for (const button of container.querySelectorAll(':scope > button')) button.click();
    return [...container.querySelectorAll('textarea')].map((e) => e.value || e.textContent);
  });
  await context.close();
  const columns = Math.floor(entries / 3);
  if (!counts.includes(`BBP: ${columns}`)) {
    throw new Error(`the entries did not all arrive: ${counts.slice(0, 8).join(', ')}`);
  }
  return { before, after };
}

const launch = () => chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: process.getuid?.() === 0 ? ['--no-sandbox'] : [],
});

async function compare() {
  const servers = {
    program: await serve(path.resolve(pageFolder), { isolated: true }),
    floor: await serve(path.resolve(floorFolder), { isolated: true }),
    ...(earlierFolder ? { earlier: await serve(path.resolve(earlierFolder), { isolated: true }) } : {}),
  };
  const browser = await launch();
  // Each page and record size measured, in turns, one way round and back.
  const loads = [['floor', 0], ['program', 0], ...recordSizes.map((entries) => ['program', entries]),
    ...(earlierFolder ? [['earlier', 0]] : [])];
  const times = new Map(loads.map((load) => [load.join(' '), []]));
  for (let round = 0; round < rounds; ++round) {
    for (const [which, entries] of round % 2 === 0 ? loads : [...loads].reverse()) {
      times.get(`${which} ${entries}`).push(await measure(browser, servers[which].origin, entries));
    }
  }
  // The median of KEY over every load of WHICH with ENTRIES kept (of every
  // press, for a press's figures).
  const figure = (which, entries, key) => median(times.get(`${which} ${entries}`).flatMap((t) => t[key]));
  const sent = {
    program: sentBytes(pageFolder, servers.program.requests),
    floor: sentBytes(floorFolder, servers.floor.requests),
  };
  const files = filesGzipped(pageFolder);
  const memoryOf = async (which) => {
    try {
      return await memoryAfter(browser, servers[which].origin, 10000);
    } catch (error) {
      return { error: error.message.split('\n')[0] };
    }
  };
  const memory = { program: await memoryOf('program'), ...(earlierFolder ? { earlier: await memoryOf('earlier') } : {}) };
  await browser.close();
  for (const server of Object.values(servers)) await server.close();

  const pages = earlierFolder ? ['program', 'earlier'] : ['program'];
  const rows = [
    ['bytes sent, gzipped', sent.program, sent.floor, 1.15, 'B'],
    ...pages.map((which) => [`navigation to the first frame${which === 'earlier' ? ', earlier' : ''}`,
      figure(which, 0, 'firstFrame'), figure('floor', 0, 'firstFrame'), 1.2, 'ms']),
    ...pages.map((which) => [`a click to the bead on screen${which === 'earlier' ? ', earlier' : ''}`,
      figure(which, 0, 'clicks'), figure('floor', 0, 'clicks'), 1.3, 'ms']),
    ...recordSizes.map((entries) => [`the same, ${entries} entries kept`,
      figure('program', entries, 'clicks'), figure('floor', 0, 'clicks'), 1.3, 'ms']),
  ];
  console.log(`web bench: Chromium, ${rounds} rounds, medians (rough where the machine is busy)`);
  for (const [name, value, floorValue, goal, unit] of rows) {
    const ratio = value / floorValue;
    console.log(`${name.padEnd(40)} ${value.toFixed(unit === 'B' ? 0 : 1).padStart(10)} ${unit}` +
      `  floor ${floorValue.toFixed(unit === 'B' ? 0 : 1).padStart(10)} ${unit}` +
      `  ratio ${ratio.toFixed(3)} (goal <= ${goal}) ${ratio <= goal ? 'met' : 'NOT MET'}`);
  }
  for (const entries of recordSizes) {
    console.log(`${`the first frame, ${entries} entries kept`.padEnd(40)} ` +
      `${figure('program', entries, 'firstFrame').toFixed(1).padStart(10)} ms`);
  }
  for (const entries of [0, ...recordSizes]) {
    console.log(`${`the write of a press, ${entries} entries kept`.padEnd(40)} ` +
      `${figure('program', entries, 'writes').toFixed(2).padStart(10)} ms`);
  }
  for (const [name, value, goal] of [
    ['the page\'s files, gzip -9, in all', files.all, 5500000],
    ['  those a visit loads (no licences)', files.loaded, 4400000],
  ]) {
    console.log(`${name.padEnd(40)} ${value.toString().padStart(10)} B` +
      `  (goal <= ${goal}) ${value <= goal ? 'met' : 'NOT MET'}`);
  }
  for (const which of pages) {
    const { error, before, after } = memory[which];
    console.log(`memory after 10000 entries${which === 'earlier' ? ', earlier' : ''}: ` +
      (error ? `not measured (${error})` : `${after} B (${before} B before them)`));
  }
}

// The view of --shaped, a phone's held upright, where the window fills it;
// and its links, a phone's slow and middling mobile network.
const phoneView = { width: 390, height: 844 };
const links = [
  { name: '1.6 Mbit/s', down: 1.6e6, up: 0.75e6, latency: 150 },
  { name: '10 Mbit/s', down: 10e6, up: 5e6, latency: 150 },
];

// The bytes of every answer's body that SERVER has sent so far.
const sentSoFar = (server) => server.sent.reduce((sum, answer) => sum + answer.bytes, 0);

// Resolves once SERVER has sent nothing for a second and a half.
async function quiet(server) {
  let last = -1;
  let since = Date.now();
  while (Date.now() - since < 1500) {
    await new Promise((resolve) => setTimeout(resolve, 250));
    if (sentSoFar(server) !== last) {
      last = sentSoFar(server);
      since = Date.now();
    }
  }
}

// One visit to the page in CONTEXT over LINK: the time to its first frame,
// and the bytes that it moved, its service worker's included, once the
// worker is active and the server has fallen quiet.
async function visit(context, server, link) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false,
    latency: link.latency,
    downloadThroughput: link.down / 8,
    uploadThroughput: link.up / 8,
  });
  const before = sentSoFar(server);
  await page.goto(`${server.origin}/`, { timeout: 180000 });
  await page.waitForFunction(() => window.bench.firstFrame, null, { timeout: 180000 });
  const firstFrame = await page.evaluate(() => window.bench.firstFrame);
  await quiet(server);
  const worker = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker?.getRegistration();
    if (!registration) return false;
    await navigator.serviceWorker.ready;
    return true;
  });
  if (worker) await quiet(server);
  const bytes = sentSoFar(server) - before;
  await page.close();
  return { firstFrame, bytes, worker };
}

async function shapedVisits() {
  const server = await serve(path.resolve(pageFolder), { gzip: true });
  const browser = await launch();
  console.log(`web bench, shaped: Chromium, ${rounds} rounds, medians; latency 150 ms;` +
    ' gzip from the server; the worker\'s own fetches are not throttled');
  for (const link of links) {
    const visits = { first: [], second: [] };
    for (let round = 0; round < rounds; ++round) {
      const context = await browser.newContext({ viewport: phoneView,
        deviceScaleFactor: 3, isMobile: true, hasTouch: true });
      await context.addInitScript(watch, { width: phoneView.width });
      visits.first.push(await visit(context, server, link));
      visits.second.push(await visit(context, server, link));
      await context.close();
    }
    for (const which of ['first', 'second']) {
      const firstFrame = median(visits[which].map((v) => v.firstFrame)) / 1000;
      const bytes = median(visits[which].map((v) => v.bytes));
      const worker = visits[which].every((v) => v.worker) ? 'with' : 'without';
      console.log(`${link.name.padEnd(10)} ${which} visit: first frame ${firstFrame.toFixed(2).padStart(6)} s,` +
        ` ${bytes.toString().padStart(9)} B moved (${worker} a service worker)`);
    }
  }
  await browser.close();
  await server.close();
}

(shaped ? shapedVisits() : compare()).catch((error) => {
  console.error(error);
  process.exit(1);
});
