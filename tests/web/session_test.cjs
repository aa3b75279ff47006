// The record in one browser engine, as a browser ends and brings back a
// page: the hands come back, in the window's first frame, after a reload
// and after a navigation away and back; a new tab starts empty, and nothing
// is kept beyond the tab; a stored value that the program did not write is
// ignored; where the browser keeps nothing or refuses, the window works as
// it did, and says nothing; a pull on the page does not reload it.
//
// Usage: node session_test.cjs ENGINE PAGE_FOLDER   (ENGINE: chromium, firefox, webkit)
'use strict';

const assert = require('node:assert/strict');
const { describe } = require('node:test');
const {
  windowWidth, red, blue, white, largeView, ask, settle, press, pressTimes, still, rowMiddleOf,
  expectedBeads, countTexts, windowIn, underTest,
} = require('./window_page.cjs');

const [engineName, pageFolder] = process.argv.slice(2);

const suite = underTest(engineName, pageFolder);
const { check } = suite;

// A new tab on the page, its window waited for, as windowIn gives it.
async function openWindow() {
  const tab = await suite.engine.open(largeView);
  await tab.goto(`${suite.server.origin}/`);
  return { tab, ...(await windowIn(tab)) };
}

// Enters CODES by clicks on the buttons.
async function enter(tab, state, buttons, codes) {
  for (const code of codes) await press(tab, state, buttons[code === 'B' ? '庄' : '闲']);
}

// What the page finds in the browser's storage beyond the tab: the origin's
// localStorage, its cookies and its IndexedDB databases (where the engine
// lists them), left in window.kept.
const keptBeyondTheTab = `(window.kept = null, Promise.resolve(indexedDB.databases?.() ?? [])
  .then((databases) => { window.kept = { local: localStorage.length, cookies: document.cookie,
    databases: databases.map((database) => database.name) }; }), true)`;

// Runs before the page's own scripts and keeps the pixels of the window's
// first frame in window.firstFrame: the canvas as it is in the first
// animation frame in which Qt has drawn into it at the window's size.
const keepFirstFrame = `(() => {
  const look = () => {
    const canvas = document.querySelector('#qt-shadow-container')?.shadowRoot
      ?.querySelector('.qt-window canvas');
    if (canvas && canvas.width > 0 && canvas.clientWidth === ${windowWidth}) {
      const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
      if (pixels.data.some((value, i) => i % 4 === 3 && value !== 0)) {
        window.firstFrame = pixels;
        return;
      }
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
})();`;

// Runs before the page's own scripts and notes, in window.pageErrors, every
// error that reaches the page uncaught: the program's own, raised from its
// handling of an event, would end up there.
const noteErrors = `window.pageErrors = [];
  addEventListener('error', (event) => window.pageErrors.push(String(event.message)));
  addEventListener('unhandledrejection', (event) => window.pageErrors.push(String(event.reason)));`;

// What a browser does where it keeps nothing for a page or refuses, each as
// a script that runs before the page's own.
const refusals = [
  ['the browser keeps nothing for the page: sessionStorage throws', `
    Object.defineProperty(window, 'sessionStorage', { configurable: true,
      get() { throw new DOMException('The operation is insecure.', 'SecurityError'); } });`],
  ['the browser has no storage: sessionStorage is null', `
    Object.defineProperty(window, 'sessionStorage', { configurable: true, get: () => null });`],
  ['reading is refused', `
    Storage.prototype.getItem = () => { throw new DOMException('refused', 'SecurityError'); };`],
  ['writing is refused', `
    Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };`],
  // Filled to the last character, with what another page of the origin
  // keeps there.
  ['the tab\'s share is full', `
    for (let size = 1 << 20, i = 0; size > 0;) {
      try {
        sessionStorage.setItem(String(i), 'x'.repeat(size));
        i += 1;
      } catch {
        size >>= 1;
      }
    }`],
];

describe(`the record in ${engineName}`, () => {
  check('after a reload the hands come back in the first frame, each road at its newest column, and go on', async () => {
    suite.server.prelude = keepFirstFrame;
    try {
      const { tab, state, buttons, roads } = await openWindow();
      // 118 entries: area 1's road is 5 pixels wider than its view and
      // shows its end, where entry 117, a player's, stands alone in the
      // newest column at the right edge.
      await pressTimes(tab, state, buttons['庄'], 115);
      await enter(tab, state, buttons, 'PPP');
      const counts = await countTexts(tab);
      // Below the buttons, whose look follows the pointer.
      const below = await still(tab, roads[0].top);
      const newest = [[windowWidth - 5 - 7.5, rowMiddleOf(roads, 0, 0)],
        [windowWidth - 5 - 7.5, rowMiddleOf(roads, 0, 1)]];
      assert.deepEqual(await ask(tab, `pixels(${JSON.stringify(newest)})`), [blue, white]);

      await tab.reload();
      const again = await windowIn(tab);
      assert.equal(await tab.evaluate('window.firstFrame instanceof ImageData'), true);
      assert.equal(await ask(tab, `digest(${roads[0].top}, window.firstFrame)`), below,
        'the first frame shows the hands');
      assert.equal(await still(tab, roads[0].top), below);
      assert.deepEqual(await countTexts(tab), counts);

      // The record is the window's own again: 庄 adds entry 118 under 117.
      await press(tab, again.state, again.buttons['庄']);
      assert.deepEqual(await ask(tab, `pixels(${JSON.stringify(newest)})`), [blue, red]);
      await tab.close();
    } finally {
      suite.server.prelude = null;
    }
  });

  check('after a navigation away and back the hands come back', async () => {
    const { tab, state, buttons, roads } = await openWindow();
    await enter(tab, state, buttons, 'BBPBP');
    const counts = await countTexts(tab);
    // Another page of the same site, and back in the tab's history, where
    // the page is loaded anew (engines.cjs): what it had in memory is gone.
    await tab.evaluate('(window.left = true)');
    await tab.goto(`${suite.server.origin}/licenses/LICENSE.txt`);
    await tab.back();
    await windowIn(tab);
    assert.equal(await tab.evaluate('window.left ?? false'), false, 'the page was kept alive');
    const { points, colours } = expectedBeads(roads, 'BBPBP');
    assert.deepEqual(await ask(tab, `pixels(${JSON.stringify(points)})`), colours);
    assert.deepEqual(await countTexts(tab), counts);
    await tab.close();
  });

  check('a new tab starts empty, and nothing is kept beyond the tab', async () => {
    const { tab, state, buttons, roads } = await openWindow();
    await enter(tab, state, buttons, 'BPB');
    // The record is kept for this tab: it comes back after a reload.
    await tab.reload();
    await windowIn(tab);
    const kept = expectedBeads(roads, 'BPB');
    assert.deepEqual(await ask(tab, `pixels(${JSON.stringify(kept.points)})`), kept.colours);

    // A new tab beside it, in the same browser, shows an empty window.
    const other = await tab.sibling();
    await other.goto(`${suite.server.origin}/`);
    const fresh = await windowIn(other);
    const empty = expectedBeads(fresh.roads, '');
    assert.deepEqual(await ask(other, `pixels(${JSON.stringify(empty.points)})`), empty.colours);
    assert.deepEqual((await countTexts(other)).flat().filter((text) => !text.endsWith(': 0')), []);
    await other.close();

    // Nothing of the record outlives the tab.
    await tab.evaluate(keptBeyondTheTab);
    for (let i = 0; i < 50 && !(await tab.evaluate('window.kept')); ++i) await settle(tab);
    assert.deepEqual(await tab.evaluate('window.kept'), { local: 0, cookies: '', databases: [] });
    await tab.close();
  });

  check('a stored value that the program did not write is ignored: the window starts empty and works', async () => {
    const { tab, state, buttons, roads } = await openWindow();
    await enter(tab, state, buttons, 'BP');
    // What the program keeps, under its one name in the tab's storage.
    const names = await tab.evaluate('Object.keys(sessionStorage)');
    assert.equal(names.length, 1, JSON.stringify(names));
    const [name] = names;
    const own = await tab.evaluate(`sessionStorage.getItem(${JSON.stringify(name)})`);
    // Each value, and the record the window then shows: the program's own
    // value comes back, anything else gives an empty window.
    const cases = [
      [own, 'BP'],
      ['', ''],
      ['BP', ''],
      [`${own}X`, ''],
      [`${own} `, ''],
      [`${own}\n`, ''],
      [`${own.slice(0, -2)}bp`, ''],
      [`${own.slice(0, -1)}\u0000P`, ''],
      [`x${own.slice(1)}`, ''],
      [`${own.slice(0, -2)}庄闲`, ''],
      [JSON.stringify({ results: 'BP' }), ''],
      ['P'.repeat(100000), ''],
    ];
    for (const [value, shown] of cases) {
      const what = JSON.stringify(value.slice(0, 40));
      await tab.evaluate(`(sessionStorage.setItem(${JSON.stringify(name)}, ${JSON.stringify(value)}), true)`);
      await tab.reload();
      const again = await windowIn(tab);
      const { points, colours } = expectedBeads(roads, shown);
      assert.deepEqual(await ask(tab, `pixels(${JSON.stringify(points)})`), colours, what);
      // The window works on from there.
      await press(tab, again.state, again.buttons['闲']);
      const on = expectedBeads(roads, `${shown}P`);
      assert.deepEqual(await ask(tab, `pixels(${JSON.stringify(on.points)})`), on.colours, what);
    }
    await tab.close();
  });

  for (const [name, refusal] of refusals) {
    check(`${name}: the window works as it did, with the hands in the page, and says nothing`, async () => {
      suite.server.prelude = `${noteErrors}\n${refusal}`;
      try {
        const { tab, state, buttons, roads } = await openWindow();
        // The refusal stands in the page.
        assert.equal(await tab.evaluate(`(() => {
          try {
            sessionStorage.setItem('a test', 'x');
            return sessionStorage.getItem('a test') === 'x' ? 'kept' : 'lost';
          } catch {
            return 'refused';
          }
        })()`), 'refused');
        await enter(tab, state, buttons, 'BBPPB');
        const { points, colours } = expectedBeads(roads, 'BBPPB');
        assert.deepEqual(await ask(tab, `pixels(${JSON.stringify(points)})`), colours);
        assert.deepEqual((await countTexts(tab))[0][0], 'BBB: 1');
        assert.deepEqual(await tab.evaluate('window.pageErrors'), []);
        // A reload brings back nothing, and the window works again.
        await tab.reload();
        const again = await windowIn(tab);
        await press(tab, again.state, again.buttons['闲']);
        const on = expectedBeads(roads, 'P');
        assert.deepEqual(await ask(tab, `pixels(${JSON.stringify(on.points)})`), on.colours);
        assert.equal((await ask(tab, 'state()')).failure, null);
        assert.deepEqual(await tab.evaluate('window.pageErrors'), []);
        await tab.close();
      } finally {
        suite.server.prelude = null;
      }
    });
  }

  check('a pull on the page does not reload it: overscroll-behavior is none', async () => {
    const { tab } = await openWindow();
    const behaviour = await tab.evaluate(`[document.documentElement, document.body].map((element) => {
      const style = getComputedStyle(element);
      return [style.overscrollBehaviorX, style.overscrollBehaviorY];
    })`);
    assert.deepEqual(behaviour, [['none', 'none'], ['none', 'none']]);
    await tab.close();
  });
});
