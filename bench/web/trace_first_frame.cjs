// Where a page's time to its window's first frame goes, in headless
// Chromium: an aid for reading the web benchmark's figures
// (scripts/bench-web), not a benchmark itself.
//
// Usage: node trace_first_frame.cjs FOLDER[?QUERY][:FOLDER[?QUERY]...] [ROUNDS] [TRACE]
// Each folder is served as the benchmark serves it and loaded, in turns,
// with the query after its address.
//   MODE=timeline  for each load: when each file arrived, each mark that the
//                  page or the program sets (performance.mark), each time
//                  Qt puts the window's pixels into its canvas, and when the
//                  page first sees them there, as web_bench.cjs looks;
//                  with STACKS=1 the stack of each put and of each mark
//                  named 'paintEvent'.
//   MODE=summary   the medians over ROUNDS loads: when Qt put its first
//                  whole frame into the canvas, and when the page saw it.
//   MODE=trace     (the default) a CDP Tracing trace of each load, with
//                  V8's sampling profiler (LIGHT=1: the profiler alone;
//                  LIGHT=2: with the wasm compiler's events), kept in
//                  TRACE.N.R.json, and the main thread's time in slices of
//                  20 ms, by function. The program's own functions have
//                  names where its .wasm keeps them (linked with
//                  --profiling-funcs).
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');
const { serve } = require('../../tests/web/serve.cjs');

const [folder, roundsArgument, traceFile] = process.argv.slice(2);
const rounds = Number(roundsArgument ?? 1);

// As web_bench.cjs: the first frame is the first look at the window's
// canvas, once a frame has been drawn, that finds it 800 wide and drawn in
// its middle.
const watch = (stacks) => {
  window.stacks = stacks;
  window.steps = [];
  const step = (what) => window.steps.push([performance.now(), what]);
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    const image = args[0];
    const middle = image.width > 400 && image.height > 300 ? image.data[(300 * image.width + 400) * 4 + 3] : '-';
    performance.mark('putImageData');
    if (window.firstPut === undefined && image.width >= 800 && middle === 255) window.firstPut = performance.now();
    step(`putImageData ${image.width}x${image.height} at ${args[1]},${args[2]} into ` +
      `${this.canvas.width}x${this.canvas.height} shown ${this.canvas.clientWidth}, middle alpha ${middle}` +
      (window.stacks ? `\n${new Error().stack.split('\n').slice(2, 40).map((l) => l.trim().slice(0, 110)).join('\n')}` : ''));
    return put.apply(this, args);
  };
  if (stacks) {
    Error.stackTraceLimit = 200;
    const mark = performance.mark.bind(performance);
    performance.mark = (name, ...rest) => {
      if (name === 'paintEvent') {
        step(`paintEvent from\n${new Error().stack.split('\n').slice(2, 60).map((l) => l.trim().slice(3, 100)).filter((l) => !/invoke_|dynCall|js-to-wasm|wasm-to-js|^http/.test(l)).join('\n')}`);
      }
      return mark(name, ...rest);
    };
  }
  let last = '';
  const look = () => {
    const root = document.querySelector('#qt-shadow-container')?.shadowRoot;
    const canvas = root?.querySelector('.qt-window canvas');
    const state = canvas ? `canvas ${canvas.width}x${canvas.height} shown ${canvas.clientWidth}` +
      ` middle alpha ${canvas.width > 400 ? canvas.getContext('2d').getImageData(400, 300, 1, 1).data[3] : '-'}` : 'no canvas';
    if (state !== last) step(state);
    last = state;
    if (canvas && canvas.clientWidth === 800 && canvas.width > 0) {
      const ratio = canvas.width / 800;
      if (canvas.getContext('2d').getImageData(400 * ratio, 300 * ratio, 1, 1).data[3] !== 0) {
        performance.mark('first-frame');
        window.firstFrame = performance.now();
        return;
      }
    }
    if (canvas && !window.canvasSeen) {
      window.canvasSeen = performance.now();
      performance.mark('canvas-seen');
    }
    requestAnimationFrame(afterFrame);
  };
  const afterFrame = () => scheduler.postTask(look, { priority: 'user-blocking' });
  requestAnimationFrame(afterFrame);
};

async function readStream(session, handle) {
  let text = '';
  for (;;) {
    const { data, eof, base64Encoded } = await session.send('IO.read', { handle, size: 1 << 22 });
    text += base64Encoded ? Buffer.from(data, 'base64').toString() : data;
    if (eof) break;
  }
  await session.send('IO.close', { handle });
  return JSON.parse(text);
}

async function traced(browser, origin) {
  const cdp = await browser.newBrowserCDPSession();
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, serviceWorkers: 'block' });
  await context.addInitScript(watch, false);
  const page = await context.newPage();
  const done = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
  await cdp.send('Tracing.start', {
    transferMode: 'ReturnAsStream',
    traceConfig: {
      includedCategories: process.env.LIGHT === '2' ? ['v8.wasm', 'blink.user_timing', 'toplevel', 'disabled-by-default-v8.cpu_profiler',
        'devtools.timeline'] : process.env.LIGHT === '1' ? ['disabled-by-default-v8.cpu_profiler',
        'blink.user_timing', 'v8.execute', 'toplevel'] : ['devtools.timeline', 'disabled-by-default-devtools.timeline',
        'v8.execute', 'v8', 'v8.wasm', 'disabled-by-default-v8.cpu_profiler', 'blink.user_timing',
        'loading', 'netlog', 'toplevel', 'blink', 'cc', 'gpu'],
    },
  });
  await page.goto(`${origin}/`);
  await page.waitForFunction(() => window.firstFrame, null, { timeout: 60000 });
  const firstFrame = await page.evaluate(() => window.firstFrame);
  await page.waitForTimeout(100);
  await cdp.send('Tracing.end');
  const { stream } = await done;
  const trace = await readStream(cdp, stream);
  await context.close();
  await cdp.detach();
  return { trace, firstFrame };
}

function analyse(trace, firstFrame) {
  const events = trace.traceEvents ?? trace;
  // The page's renderer: the process that marked the first frame.
  const mark = events.find((e) => e.name === 'first-frame' && e.cat.includes('user_timing'));
  const pid = mark.pid;
  const navigation = events.find((e) => e.pid === pid && e.name === 'navigationStart');
  const origin = navigation ? navigation.ts : mark.ts - firstFrame * 1000;
  const at = (ts) => ((ts - origin) / 1000).toFixed(1).padStart(6);
  const main = events.find((e) => e.pid === pid && e.name === 'thread_name' && e.args.name === 'CrRendererMain');
  const tid = main?.tid;
  const lines = [];
  lines.push(`first frame at ${firstFrame.toFixed(1)} ms`);

  // Files: when each was asked for and when it was all there.
  const sent = new Map();
  for (const e of events) {
    if (e.name === 'ResourceSendRequest' && e.pid === pid) sent.set(e.args.data.requestId, e);
  }
  for (const e of events) {
    if (e.name === 'ResourceFinish') {
      const request = sent.get(e.args.data.requestId);
      if (request) {
        lines.push(`file ${path.basename(request.args.data.url).padEnd(24)} asked ${at(request.ts)}` +
          `  there ${at(e.args.data.finishTime ? e.args.data.finishTime * 1e6 : e.ts)}`);
      }
    }
  }
  // The main thread's long tasks and what they were.
  const interesting = new Set(['EvaluateScript', 'v8.compile', 'v8.wasm.streamFromResponseCallback',
    'v8.wasm.compiledModule', 'v8.wasm.finishedStreaming', 'FunctionCall', 'TimerFire',
    'FireAnimationFrame', 'Layout', 'Paint', 'UpdateLayoutTree', 'RunMicrotasks', 'v8.callFunction',
    'v8.run', 'wasm.CompileLazy', 'wasm.SyncCompile', 'wasm.AsyncCompile', 'v8.wasm.compileConsumed',
    'ParseHTML', 'Commit', 'RunTask', 'V8.GCScavenger', 'MajorGC', 'MinorGC', 'V8.GC_MARK_COMPACTOR']);
  for (const e of events) {
    if (e.pid !== pid || (e.tid !== tid && !e.name.startsWith('v8.wasm'))) continue;
    if (!interesting.has(e.name) || e.ts < origin) continue;
    const duration = (e.dur ?? 0) / 1000;
    if (duration < 2 && e.ph === 'X') continue;
    const what = e.args?.data?.url ? path.basename(e.args.data.url)
      : e.args?.data?.functionName ?? (e.args?.data?.type ?? '');
    lines.push(`${at(e.ts)} +${duration.toFixed(1).padStart(6)} ${e.name} ${what}`);
  }

  // V8's samples, as the sampling profiler gives them to the trace.
  const nodes = new Map();
  const samples = [];
  let profileStart;
  let time;
  for (const e of events) {
    if (e.pid !== pid) continue;
    if (e.name === 'Profile') {
      profileStart = e.args.data.startTime;
      time = profileStart;
    }
    if (e.name !== 'ProfileChunk') continue;
    const data = e.args.data;
    for (const node of data.cpuProfile?.nodes ?? []) nodes.set(node.id, node);
    const ids = data.cpuProfile?.samples ?? [];
    const deltas = data.timeDeltas ?? [];
    for (let i = 0; i < ids.length; ++i) {
      time += deltas[i];
      samples.push({ id: ids[i], ts: time });
    }
  }
  const nameOf = (id) => {
    const frame = nodes.get(id)?.callFrame;
    if (!frame) return '?';
    const name = frame.functionName || '(anonymous)';
    return frame.url ? `${name} ${path.basename(frame.url)}` : name;
  };
  const stackOf = (id) => {
    const stack = [];
    for (let node = nodes.get(id); node; node = nodes.get(node.parent)) stack.push(nameOf(node.id));
    return stack;
  };
  // Parents: the profile gives children; make the links both ways.
  for (const node of nodes.values()) {
    for (const child of node.children ?? []) {
      if (nodes.has(child)) nodes.get(child).parent = node.id;
    }
  }
  for (const node of nodes.values()) {
    if (node.parent !== undefined) continue;
    for (const other of nodes.values()) {
      if (other.parent === undefined && other.id !== node.id && other.callFrame === undefined) break;
    }
  }
  if (samples.length > 0) {
    // Slices of 20 ms: in each, the heaviest frames by self time and by
    // total (inclusive) time.
    const end = firstFrame;
    for (let from = 0; from < end; from += 20) {
      const self = new Map();
      const total = new Map();
      let count = 0;
      for (let i = 0; i < samples.length - 1; ++i) {
        const t = (samples[i].ts - origin) / 1000;
        if (t < from || t >= from + 20 || t > end) continue;
        const dt = (samples[i + 1].ts - samples[i].ts) / 1000;
        const name = nameOf(samples[i].id);
        if (name === '(idle)' || name === '(program)') continue;
        count += dt;
        self.set(name, (self.get(name) ?? 0) + dt);
        for (const frame of new Set(stackOf(samples[i].id))) total.set(frame, (total.get(frame) ?? 0) + dt);
      }
      const top = (map, n) => [...map].sort((a, b) => b[1] - a[1]).slice(0, n)
        .map(([name, ms]) => `${ms.toFixed(1)} ${name}`).join(' | ');
      lines.push(`[${String(from).padStart(4)}-${String(from + 20).padStart(4)}) busy ${count.toFixed(1)} ms`);
      if (count > 0.5) {
        lines.push(`    self:  ${top(self, 6)}`);
        lines.push(`    total: ${top(total, 10)}`);
      }
    }
  }
  return lines.join('\n');
}

// Without the trace: the page's own timeline, when each file arrived,
// when Qt put pixels into a canvas and how the window's canvas looked.
async function timeline(browser, origin) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, serviceWorkers: 'block' });
  await context.addInitScript(watch, process.env.STACKS === '1');
  const page = await context.newPage();
  const messages = [];
  page.on('console', (message) => messages.push(`${message.type()}: ${message.text()}`));
  await page.goto(`${origin}/`);
  await page.waitForFunction(() => window.firstFrame, null, { timeout: 60000 });
  const result = await page.evaluate(() => ({
    firstFrame: window.firstFrame,
    steps: window.steps,
    files: performance.getEntriesByType('resource').map((e) => [e.startTime, e.responseEnd, e.name]),
    marks: performance.getEntriesByType('mark').filter((e) => e.name !== 'putImageData').map((e) => [e.startTime, e.name]),
  }));
  await context.close();
  const lines = [`first frame at ${result.firstFrame.toFixed(1)} ms`];
  for (const [from, to, name] of result.files) {
    lines.push(`${from.toFixed(1).padStart(6)} - ${to.toFixed(1).padStart(6)} ${path.basename(name)}`);
  }
  const steps = [...result.steps, ...result.marks.map(([t, name]) => [t, `mark: ${name}`])]
    .sort((a, b) => a[0] - b[0]);
  for (const [t, what] of steps) lines.push(`${t.toFixed(1).padStart(6)} ${what}`);
  for (const m of messages) lines.push(`console ${m}`);
  return lines.join('\n');
}

// Many rounds, each page in turn: the medians of when the window's pixels
// went into its canvas, when the page first saw them there, and the time
// of that frame.
async function summary(browser, sites, names) {
  const figures = names.map(() => ({ put: [], seen: [] }));
  for (let round = 0; round < rounds; ++round) {
    const order = round % 2 === 0 ? [...sites.keys()] : [...sites.keys()].reverse();
    for (const index of order) {
      const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, serviceWorkers: 'block' });
      await context.addInitScript(watch, false);
      const page = await context.newPage();
      await page.goto(`${sites[index].origin}/`);
      await page.waitForFunction(() => window.firstFrame, null, { timeout: 60000 });
      const r = await page.evaluate(() => [window.firstPut, window.firstFrame]);
      await context.close();
      figures[index].put.push(r[0]);
      figures[index].seen.push(r[1]);
    }
  }
  const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
  for (const [index, name] of names.entries()) {
    const f = figures[index];
    console.log(`${name.padEnd(40)} put ${median(f.put).toFixed(1)} ms  seen ${median(f.seen).toFixed(1)} ms` +
      `  (seen: ${f.seen.map((v) => v.toFixed(0)).join(' ')})`);
  }
}

(async () => {
  const mode = process.env.MODE ?? 'trace';
  const folders = folder.split(':');
  const sites = [];
  for (const f of folders) {
    const [dir, query] = f.split('?');
    const site = await serve(path.resolve(dir), { isolated: true });
    sites.push({ close: site.close, origin: `${site.origin}/${query ? `?${query}` : ''}`.replace(/\/$/, '') });
  }
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: process.getuid?.() === 0 ? ['--no-sandbox'] : [],
  });
  if (mode === 'summary') {
    await summary(browser, sites, folders);
    await browser.close();
    for (const site of sites) await site.close();
    return;
  }
  for (let round = 0; round < rounds; ++round) {
    for (const [index, site] of sites.entries()) {
      console.log(`--- round ${round + 1}: ${folders[index]}`);
      if (mode === 'timeline') {
        console.log(await timeline(browser, site.origin));
        continue;
      }
      const { trace, firstFrame } = await traced(browser, site.origin);
      if (traceFile) fs.writeFileSync(`${traceFile}.${index}.${round}.json`, JSON.stringify(trace));
      console.log(analyse(trace, firstFrame));
    }
  }
  await browser.close();
  for (const site of sites) await site.close();
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
