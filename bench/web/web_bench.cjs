// The web benchmark: the program's page beside a bare Qt window's, built the
// same way, served side by side on 127.0.0.1 and measured in turns in
// headless Chromium. Each figure is a ratio to the bare window's, with its
// goal; the absolute figures are printed too. Not a test: the machine's
// load moves the times, so they are medians of several rounds.
//
// Usage: node web_bench.cjs PAGE_FOLDER BARE_PAGE_FOLDER [ROUNDS]
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { chromium } = require('playwright-core');
const { serve, servedPath } = require('../../tests/web/serve.cjs');

const [pageFolder, bareFolder, roundsArgument] = process.argv.slice(2);
const rounds = Number(roundsArgument ?? 7);

// What a page loads to show its window, as a server sends it gzipped (at
// gzip's default level, as servers compress).
function sentBytes(folder, program) {
  return ['index.html', 'page.js', 'qtloader.js', `${program}.js`, `${program}.wasm`]
    .map((file) => path.join(folder, servedPath(folder, file)))
    .reduce((sum, file) => sum + zlib.gzipSync(fs.readFileSync(file)).length, 0);
}

// Every file of the folder, gzipped at the highest level.
function allFilesGzipped(folder) {
  let sum = 0;
  for (const entry of fs.readdirSync(folder, { withFileTypes: true, recursive: true })) {
    if (entry.isFile()) {
      sum += zlib.gzipSync(fs.readFileSync(path.join(entry.parentPath ?? entry.path, entry.name)),
        { level: 9 }).length;
    }
  }
  return sum;
}

// Notes, from navigation on, when the window's first frame is drawn and,
// after a press, when the first road's first bead is on screen.
const watch = () => {
  window.bench = {};
  const look = () => {
    const root = document.querySelector('#qt-shadow-container')?.shadowRoot;
    const canvas = root?.querySelector('.qt-window canvas');
    if (canvas && canvas.clientWidth === 800 && canvas.width > 0) {
      const ratio = canvas.width / 800;
      const context = canvas.getContext('2d');
      if (!window.bench.firstFrame && context.getImageData(400 * ratio, 300 * ratio, 1, 1).data[3] !== 0) {
        window.bench.firstFrame = performance.now();
      }
      if (window.bench.pressed && !window.bench.bead) {
        const [r, g, b] = context.getImageData(12.5 * ratio, 59.5 * ratio, 1, 1).data;
        if (r === 255 && g === 0 && b === 0) window.bench.bead = performance.now();
      }
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
  addEventListener('pointerdown', (event) => { window.bench.pressed = event.timeStamp; }, true);
};

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function measure(browser, origin) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, serviceWorkers: 'block' });
  await context.addInitScript(watch);
  const page = await context.newPage();
  await page.goto(`${origin}/`);
  await page.waitForFunction(() => window.bench.firstFrame, null, { timeout: 60000 });
  // The button "庄" on the program's window; anywhere on the bare one.
  await page.mouse.click(240 + 96, 130 + 23);
  await page.waitForFunction(() => window.bench.bead, null, { timeout: 10000 });
  const result = await page.evaluate(() => ({
    firstFrame: window.bench.firstFrame,
    click: window.bench.bead - window.bench.pressed,
  }));
  await context.close();
  return result;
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

(async () => {
  const program = await serve(path.resolve(pageFolder), { isolated: true });
  const bare = await serve(path.resolve(bareFolder), { isolated: true });
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: process.getuid?.() === 0 ? ['--no-sandbox'] : [],
  });
  const times = { program: [], bare: [] };
  for (let round = 0; round < rounds; ++round) {
    const order = round % 2 === 0 ? ['bare', 'program'] : ['program', 'bare'];
    for (const which of order) {
      times[which].push(await measure(browser, which === 'bare' ? bare.origin : program.origin));
    }
  }
  const figure = (which, key) => median(times[which].map((t) => t[key]));
  const sent = { program: sentBytes(pageFolder, 'quorvane'), bare: sentBytes(bareFolder, 'bare_window') };
  const all = allFilesGzipped(pageFolder);
  let memory;
  try {
    memory = await memoryAfter(browser, program.origin, 10000);
  } catch (error) {
    memory = { error: error.message.split('\n')[0] };
  }
  await browser.close();
  await program.close();
  await bare.close();

  const rows = [
    ['bytes sent, gzipped', sent.program, sent.bare, 1.15, 'B'],
    ['navigation to the first frame', figure('program', 'firstFrame'), figure('bare', 'firstFrame'), 1.2, 'ms'],
    ['a click to the bead on screen', figure('program', 'click'), figure('bare', 'click'), 1.3, 'ms'],
  ];
  console.log(`web bench: Chromium, ${rounds} rounds, medians (rough where the machine is busy)`);
  for (const [name, value, floor, goal, unit] of rows) {
    const ratio = value / floor;
    console.log(`${name.padEnd(32)} ${value.toFixed(unit === 'B' ? 0 : 1).padStart(10)} ${unit}` +
      `  bare ${floor.toFixed(unit === 'B' ? 0 : 1).padStart(10)} ${unit}` +
      `  ratio ${ratio.toFixed(3)} (goal <= ${goal}) ${ratio <= goal ? 'met' : 'NOT MET'}`);
  }
  console.log(`${'the page\'s files, gzip -9, in all'.padEnd(32)} ${all.toString().padStart(10)} B` +
    `  (goal <= 5500000) ${all <= 5500000 ? 'met' : 'NOT MET'}`);
  if (memory.error) {
    console.log(`memory after 10000 entries: not measured (${memory.error})`);
  } else {
    console.log(`memory after 10000 entries: ${memory.after} B (${memory.before} B before them)`);
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
