// What the browser tests of the page share: the server and the engine that
// a file of them runs against, reading the window in the page (its pixels,
// the ink of its texts, Qt's accessibility elements, the browser's focus),
// waiting for it, pressing its controls, where its beads stand, and the
// form of a check that outlives a crash of WebKitGTK's page process. TAB
// is a tab as engines.cjs gives it.
'use strict';

const assert = require('node:assert/strict');
const { after, before, test } = require('node:test');
const path = require('node:path');

const { engines } = require('./engines.cjs');
const { serve } = require('./serve.cjs');

const windowWidth = 800;
const windowHeight = 540;
const red = [255, 0, 0];
const blue = [0, 0, 255];
const white = [255, 255, 255];
const shapes = ['BBB', 'BBP', 'BPB', 'BPP', 'PPP', 'PPB', 'PBP', 'PBB'];
// The footer's name for screen readers.
const footerName = 'VANTOLIX 网站链接';

// What the page shows, read inside it. The window lives in Qt's shadow
// root; its pixels are those of its canvas, read at window coordinates.
const probe = `(() => {
  const root = document.querySelector('#qt-shadow-container')?.shadowRoot;
  const win = root?.querySelector('.qt-window');
  const canvas = win?.querySelector('canvas');
  const rect = canvas?.getBoundingClientRect();
  const failure = document.getElementById('failure');
  const image = () => {
    const context = canvas.getContext('2d');
    return context.getImageData(0, 0, canvas.width, canvas.height);
  };
  return {
    state() {
      return {
        failure: failure.hidden ? null : failure.textContent,
        window: rect && { x: rect.x, y: rect.y, width: rect.width, height: rect.height },
        // CSS pixels of the page to one of the window's own: the window's
        // pixels in its canvas are device pixels.
        scale: rect && canvas.width > 0 ? rect.width * devicePixelRatio / canvas.width : 1,
        drawn: !!canvas && canvas.width > 0,
        titleBar: !!win && [...win.querySelectorAll('.title-bar')]
          .some((bar) => bar.getBoundingClientRect().height > 0),
        view: window.visualViewport
          ? { width: visualViewport.width, height: visualViewport.height }
          : { width: innerWidth, height: innerHeight },
        foreign: performance.getEntriesByType('resource')
          .map((entry) => entry.name).filter((name) => new URL(name).origin !== location.origin),
      };
    },
    pixels(points) {
      const data = image();
      const ratio = canvas.width / rect.width;
      return points.map(([x, y]) => {
        const i = (Math.round(y * ratio) * data.width + Math.round(x * ratio)) * 4;
        return [data.data[i], data.data[i + 1], data.data[i + 2]];
      });
    },
    // The rows of the window whose pixel at x is white: the roads.
    whiteRuns(x) {
      const data = image();
      const ratio = canvas.width / rect.width;
      const runs = [];
      for (let y = 0; y < rect.height; ++y) {
        const i = (Math.round(y * ratio) * data.width + Math.round(x * ratio)) * 4;
        const isWhite = data.data[i] === 255 && data.data[i + 1] === 255 && data.data[i + 2] === 255;
        if (isWhite && (runs.length === 0 || runs[runs.length - 1].end !== y)) runs.push({ top: y, end: y + 1 });
        else if (isWhite) runs[runs.length - 1].end = y + 1;
      }
      return runs.filter((run) => run.end - run.top > 20);
    },
    // The first and last columns, in window coordinates, that hold ink
    // (a dark pixel) inside the rectangle {x, y, width, height}.
    inkColumns(box) {
      const data = image();
      const ratio = canvas.width / rect.width;
      const columns = [];
      for (let x = Math.round(box.x * ratio); x < Math.round((box.x + box.width) * ratio); ++x) {
        for (let y = Math.round(box.y * ratio); y < Math.round((box.y + box.height) * ratio); ++y) {
          const i = (y * data.width + x) * 4;
          if (data.data[i] + data.data[i + 1] + data.data[i + 2] < 3 * 100) {
            columns.push(x / ratio);
            break;
          }
        }
      }
      return columns.length ? [columns[0], columns[columns.length - 1]] : null;
    },
    // The number of frames the page has drawn since it was first asked.
    frame() {
      if (!window.framesDrawn) {
        window.framesDrawn = 1;
        const tick = () => { window.framesDrawn += 1; requestAnimationFrame(tick); };
        requestAnimationFrame(tick);
      }
      return window.framesDrawn;
    },
    // A digest of the window's pixels from row TOP down, as the canvas
    // holds them now or as PIXELS (an ImageData of the whole canvas) held
    // them.
    digest(top = 0, pixels = image()) {
      const ratio = canvas.width / rect.width;
      const data = pixels.data;
      let hash = 0;
      for (let i = Math.round(top * ratio) * canvas.width * 4; i < data.length; i += 4) hash = (hash * 31 + data[i] * 7 + data[i + 1] * 3 + data[i + 2]) | 0;
      return hash;
    },
    // Where the browser's focus is: whether in the page's screen element,
    // which holds the window, and whether on a text field, through the
    // shadow roots it goes into.
    focus() {
      let element = document.activeElement;
      while (element?.shadowRoot?.activeElement) element = element.shadowRoot.activeElement;
      return {
        inWindow: document.getElementById('screen').contains(document.activeElement),
        textField: element instanceof HTMLInputElement || element instanceof HTMLTextAreaElement,
      };
    },
    // Qt's accessibility elements: the widgets by role and name, placed
    // over them in window coordinates. The page has Qt build them just
    // after the window's first frame.
    accessible() {
      return [...root.querySelectorAll('.qt-window-a11y-container [style*="left"]')].map((e) => ({
        tag: e.tagName.toLowerCase(),
        role: e.getAttribute('role'),
        name: e.tagName === 'TEXTAREA' ? e.value || e.textContent : e.textContent,
        label: e.getAttribute('aria-label'),
        x: parseFloat(e.style.left), y: parseFloat(e.style.top),
        width: parseFloat(e.style.width), height: parseFloat(e.style.height),
      }));
    },
    // Presses Qt's accessibility element that reads NAME, as a screen
    // reader presses it: a click on the element itself.
    pressAccessible(name) {
      const elements = root.querySelectorAll('.qt-window-a11y-container [style*="left"]');
      const element = [...elements].find((e) => e.textContent === name);
      element?.click();
      return !!element;
    },
    // The window as a phone's user meets it, measured in the page: where
    // it stands, whether the page around it scrolls, and each of Qt's
    // accessibility elements with its place as the browser lays it out
    // (padding and border included, in window coordinates) and whether
    // its user can resize it; and from the window's pixels, how tall the
    // ink of each text stands (ink()) and how wide road 1's first bead is.
    hand() {
      const page = document.documentElement;
      const elements = this.accessible();
      const nodes = [...root.querySelectorAll('.qt-window-a11y-container [style*="left"]')];
      nodes.forEach((node, i) => {
        const box = node.getBoundingClientRect();
        Object.assign(elements[i], {
          box: { x: box.x - rect.x, y: box.y - rect.y, width: box.width, height: box.height },
          resizable: getComputedStyle(node).resize !== 'none',
        });
      });
      const data = image();
      const ratio = canvas.width / rect.width;
      const at = (x, y) => ((Math.round(y * ratio) * data.width) + Math.round(x * ratio)) * 4;
      // For each row of device pixels in a box (window coordinates), top
      // to bottom, whether it holds ink: a pixel much darker than the
      // window's greys and frames, as text is drawn.
      const inkRows = ({ x, y, width, height }) => {
        const rows = [];
        for (let row = Math.ceil(y * ratio); row < Math.floor((y + height) * ratio); ++row) {
          let ink = false;
          for (let col = Math.ceil(x * ratio); col < Math.floor((x + width) * ratio) && !ink; ++col) {
            const i = (row * data.width + col) * 4;
            ink = Math.max(data.data[i], data.data[i + 1], data.data[i + 2]) < 120;
          }
          rows.push(ink);
        }
        return rows;
      };
      // The height of the first run of ink rows in a box, in CSS pixels.
      const ink = (box) => {
        const rows = inkRows(box);
        const first = rows.indexOf(true);
        if (first < 0) return 0;
        const end = rows.indexOf(false, first);
        return ((end < 0 ? rows.length : end) - first) / ratio;
      };
      const road = elements.find((e) => e.name.startsWith('区域 1 珠盘路，'));
      let bead = 0;
      for (let x = 0; road && x < 40; x += 1 / ratio) {
        const i = at(x, road.y + 5 + 7.5);
        if (data.data[i] > 200 && data.data[i + 1] < 80 && data.data[i + 2] < 80) bead += 1 / ratio;
      }
      return {
        window: { x: rect.x, y: rect.y, width: rect.width, height: rect.height },
        view: { width: page.clientWidth, height: page.clientHeight },
        scrolls: page.scrollWidth > page.clientWidth || page.scrollHeight > page.clientHeight
          || document.body.scrollWidth > page.clientWidth || document.body.scrollHeight > page.clientHeight,
        elements: elements.map((e) => {
          const { x, y, width, height } = e;
          // A caption stands at the top of its group, in its middle; a
          // button's caption in the middle of the button.
          const middle = (share) => ({ x: x + width * (1 - share) / 2, y, width: width * share, height });
          const inner = e.tag === 'button' && e.name !== ${JSON.stringify(footerName)}
            ? { x: x + width / 4, y: y + height / 6, width: width / 2, height: height * 2 / 3 }
            : /^形态统计/.test(e.name) ? middle(0.4) : e;
          return { ...e, ink: ink(inner) };
        }),
        bead,
      };
    },
  };
})()`;

const ask = (tab, call) => tab.evaluate(`${probe}.${call}`);

// Whether a view would show the desktop's window at less than 0.9 of its
// size: there the window is arranged for the hand, at the view's size.
const forTheHand = (view) => Math.min(view.width / windowWidth, view.height / windowHeight) < 0.9;

// Whether the window stands in the page as it does in a view of that size:
// the whole view, or of the desktop window's shape.
function standsAsItShould(state) {
  const w = state.window;
  if (forTheHand(state.view)) {
    return Math.abs(w.x) < 0.5 && Math.abs(w.y) < 0.5 && Math.abs(w.width - state.view.width) < 0.5
      && Math.abs(w.height - state.view.height) < 0.5;
  }
  return Math.abs(w.width / w.height - windowWidth / windowHeight) < 0.01;
}

// Waits until the window stands at its own size in the page.
async function windowUp(tab) {
  const deadline = Date.now() + 30000;
  for (;;) {
    const state = await ask(tab, 'state()');
    if (state.failure) throw new Error(`the page says: ${state.failure}`);
    if (state.drawn && state.window && standsAsItShould(state)) {
      const digest = await ask(tab, 'digest()');
      if (digest !== 0) return state;
    }
    if (Date.now() > deadline) throw new Error(`no window: ${JSON.stringify(state)}`);
    await pause(100);
  }
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Waits until the page has drawn three frames more: Qt paints what a press
// changed in the next one, however busy the machine.
async function settle(tab) {
  const from = await ask(tab, 'frame()');
  const deadline = Date.now() + 10000;
  while ((await ask(tab, 'frame()')) < from + 3) {
    if (Date.now() > deadline) throw new Error('the page draws no frames');
    await pause(20);
  }
}

// The four buttons, by their captions, at their places in window
// coordinates, from Qt's accessibility elements, waited for: nothing in the
// test asks for them.
async function controls(tab) {
  const deadline = Date.now() + 10000;
  for (;;) {
    const elements = await ask(tab, 'accessible()');
    const byName = (name) => elements.find((e) => e.tag === 'button' && e.name === name);
    const buttons = Object.fromEntries(['庄', '闲', '回退', '清空'].map((c) => [c, byName(c)]));
    const missing = Object.keys(buttons).filter((caption) => !buttons[caption]);
    if (missing.length === 0) return { buttons, elements };
    if (Date.now() > deadline) {
      assert.fail(`no button ${missing} among ${JSON.stringify(elements.map((e) => e.name))}`);
    }
    await pause(100);
  }
}

// The middle of a control, in page coordinates.
function middleOf(state, element) {
  return [state.window.x + (element.x + element.width / 2) * state.scale,
    state.window.y + (element.y + element.height / 2) * state.scale];
}

// Presses a control at its middle.
async function press(tab, state, element, how = 'click') {
  const [x, y] = middleOf(state, element);
  await (how === 'tap' ? tab.tap(x, y) : tab.click(x, y));
  await settle(tab);
}

// Clicks a control TIMES times at its middle, as fast as the engine
// clicks, then waits for the window to draw.
async function pressTimes(tab, state, element, times) {
  const [x, y] = middleOf(state, element);
  for (let i = 0; i < times; ++i) await tab.click(x, y);
  await settle(tab);
}

// Waits until the window's pixels from row TOP down stay as they are over
// three frames: a swipe's scrolling runs on after the finger is lifted.
async function still(tab, top) {
  const deadline = Date.now() + 10000;
  let before = await ask(tab, `digest(${top})`);
  for (;;) {
    await settle(tab);
    const now = await ask(tab, `digest(${top})`);
    if (now === before) return now;
    if (Date.now() > deadline) throw new Error('the window never stops changing');
    before = now;
  }
}

// The middle of row ROW (0 to 2) of an area's beads, in window coordinates,
// for roads whose tops are ROADS.
const rowMiddleOf = (roads, area, row) => roads[area].top + 5 + 20 * row + 7.5;

// Where entry i of an area's view has its bead's middle, in window
// coordinates, for roads whose tops are ROADS.
const beadMiddle = (roads, area, i) =>
  [5 + 20 * Math.floor(i / 3) + 7.5, rowMiddleOf(roads, area, i % 3)];

// The beads the roads must show for CODES, and the next free places.
function expectedBeads(roads, codes) {
  const points = [];
  const colours = [];
  for (let area = 0; area < 3; ++area) {
    const view = codes.slice(area);
    [...view].forEach((code, i) => {
      points.push(beadMiddle(roads, area, i));
      colours.push(code === 'B' ? red : blue);
    });
    points.push(beadMiddle(roads, area, view.length));
    colours.push(white);
  }
  return { points, colours };
}

// Road AREA's part of the window, as press takes a control.
const roadArea = (roads, area, width = windowWidth) =>
  ({ x: 0, y: roads[area].top, width, height: roads[area].end - roads[area].top });

// The browser's focus while the window has it (focus()): in the page's
// screen element, where Qt takes every key, and on no text field.
const windowFocus = { inWindow: true, textField: false };

// Each area's eight count texts, from the accessibility elements.
async function countTexts(tab) {
  const elements = await ask(tab, 'accessible()');
  const texts = elements.map((e) => e.name).filter((name) => /^[BP]{3}: \d+$/.test(name));
  return [0, 1, 2].map((area) => texts.slice(area * 8, area * 8 + 8));
}

// The view of a desktop browser's window, in CSS pixels.
const largeView = { width: 1280, height: 800 };

// The window in TAB, once it stands there: the window's state (windowUp),
// the rows of its three roads (whiteRuns) and, unless CONTROLS is false,
// its buttons and Qt's accessibility elements (controls), once the page has
// had Qt build them.
async function windowIn(tab, { controls: findControls = true } = {}) {
  const state = await windowUp(tab);
  const { buttons, elements } = findControls ? await controls(tab) : {};
  const roads = await ask(tab, `whiteRuns(${windowWidth - 10})`);
  return { state, roads, buttons, elements };
}

// A test of the page, in the engine that ENGINE() gives once the tests
// run. WebKitGTK's page process now and then crashes on a busy machine,
// which ends its driver's session: such a test runs once more, in a new
// session, and says so.
const checkIn = (engine) => (name, ...rest) => {
  const fn = rest.pop();
  test(name, ...rest, async (t) => {
    try {
      await fn(t);
    } catch (error) {
      if (!engine().crashed?.(error)) throw error;
      t.diagnostic(`the browser's page crashed (${error.message}); the test runs once more`);
      await fn(t);
    }
  });
};

// What a file of tests runs against: before its tests, a server of the
// page's folder PAGE_FOLDER (serve.cjs) and the engine ENGINE_NAME
// (engines.cjs), both ended after them. Gives the two, as suite.server and
// suite.engine once the tests run, and check, a test in that engine
// (checkIn).
function underTest(engineName, pageFolder) {
  const suite = { check: checkIn(() => suite.engine) };
  before(async () => {
    suite.server = await serve(path.resolve(pageFolder));
    suite.engine = await engines[engineName]();
  });
  after(async () => {
    await suite.engine?.close();
    await suite.server?.close();
  });
  return suite;
}

module.exports = {
  windowWidth, windowHeight, red, blue, white, shapes, footerName, largeView,
  ask, pause, standsAsItShould, windowUp, settle, controls, middleOf, press, pressTimes, still,
  rowMiddleOf, beadMiddle, expectedBeads, roadArea, windowFocus, countTexts, windowIn, underTest,
};
