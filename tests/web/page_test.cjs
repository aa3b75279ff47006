// The page in one browser engine, as a user meets it: its title, the
// window's size and shape on a large view and on a phone held either way,
// each button's effect on the three roads read from the window's own
// pixels, a swipe on a road and its scrollbar by touch, the counts' texts,
// the footer's new tab, the requests the page makes, the line it shows when
// the program cannot load, the keyboard, and whether a phone can put it on
// its home screen.
//
// Usage: node page_test.cjs ENGINE PAGE_FOLDER   (ENGINE: chromium, firefox, webkit)
'use strict';

const assert = require('node:assert/strict');
const { describe } = require('node:test');

const {
  windowWidth, windowHeight, red, white, shapes, largeView, ask, windowUp, settle, press, pressTimes,
  still, rowMiddleOf, beadMiddle, expectedBeads, roadArea, windowFocus, countTexts, windowIn, underTest,
} = require('./window_page.cjs');

const [engineName, pageFolder] = process.argv.slice(2);
const title = 'Quorvane（三路版） - VANTOLIX';
// The footer's name for screen readers.
const footerName = 'VANTOLIX 网站链接';

const suite = underTest(engineName, pageFolder);
const { check } = suite;

// What every check of the window opens with: a new tab with a view of VIEW
// (as engine.open takes it) on the page, waited for until the window
// stands in it, as windowIn gives it with OPTIONS, and the tab.
async function openWindow(view = largeView, options = {}) {
  const tab = await suite.engine.open(view);
  await tab.goto(`${suite.server.origin}/`);
  return { tab, ...(await windowIn(tab, options)) };
}

describe(`the page in ${engineName}`, () => {
  check('a large view: the title, the window whole at 800 x 540 in the middle, no frame', async () => {
    const { tab, state } = await openWindow(largeView, { controls: false });
    assert.equal(await tab.title(), title);
    assert.deepEqual(state.window, { x: 240, y: 130, width: windowWidth, height: windowHeight });
    assert.equal(state.titleBar, false);
    // It asks no other host for anything, and finds every file it asks for
    // (the icons and the manifest among them).
    assert.deepEqual(state.foreign, []);
    assert.deepEqual(suite.server.missing, []);
    await tab.close();
  });

  for (const [name, width, height] of [['portrait', 390, 844], ['landscape', 844, 390]]) {
    check(`a phone held ${name}: the whole window, the same shape, scaled to fit; a tap is a click`, async () => {
      const { tab, state, buttons, roads } = await openWindow({ width, height, ratio: 3, touch: true });
      // The view as the engine made it: a browser window may not become as
      // narrow as asked.
      const view = state.view;
      const scale = Math.min(view.width / windowWidth, view.height / windowHeight);
      assert.ok(scale < 1, `a view of ${JSON.stringify(view)} is not small`);
      const w = state.window;
      assert.ok(Math.abs(w.width - windowWidth * scale) < 1, JSON.stringify(w));
      assert.ok(Math.abs(w.height - windowHeight * scale) < 1, JSON.stringify(w));
      assert.ok(w.x >= -0.5 && w.y >= -0.5 && w.x + w.width <= view.width + 0.5
        && w.y + w.height <= view.height + 0.5, `cropped: ${JSON.stringify(w)}`);
      await press(tab, state, buttons['庄'], 'tap');
      const { points, colours } = expectedBeads(roads, 'B');
      assert.deepEqual(await ask(tab, `pixels(${JSON.stringify(points)})`), colours);
      // A tap on a road gives it Qt's focus, and leaves the browser's on the
      // window: on no text field, for which a phone raises its keyboard.
      await press(tab, state, roadArea(roads, 0), 'tap');
      assert.deepEqual(await ask(tab, 'focus()'), windowFocus);
      await tab.close();
    });
  }

  check('the buttons, the roads and the counts, as on the desktop', async () => {
    const { tab, state, buttons, roads } = await openWindow();
    assert.equal(roads.length, 3, JSON.stringify(roads));
    // Below the buttons, whose look follows the pointer.
    const below = `digest(${roads[0].top})`;
    const empty = await ask(tab, below);
    assert.deepEqual(await countTexts(tab), [0, 1, 2].map(() => shapes.map((s) => `${s}: 0`)));

    // A take-back on an empty record changes nothing.
    await press(tab, state, buttons['回退']);
    assert.equal(await ask(tab, below), empty);

    const codes = 'BBPBPPB';
    for (const code of codes) await press(tab, state, buttons[code === 'B' ? '庄' : '闲']);
    const { points, colours } = expectedBeads(roads, codes);
    assert.deepEqual(await ask(tab, `pixels(${JSON.stringify(points)})`), colours);
    // Area 1: columns BBP and BPP; area 2: BPB and PPB; area 3: PBP.
    assert.deepEqual(await countTexts(tab), [
      ['BBB: 2', 'BBP: 1', 'BPB: 2', 'BPP: 0', 'PPP: 2', 'PPB: 2', 'PBP: 2', 'PBB: 2'],
      ['BBB: 2', 'BBP: 2', 'BPB: 1', 'BPP: 2', 'PPP: 2', 'PPB: 0', 'PBP: 2', 'PBB: 2'],
      ['BBB: 1', 'BBP: 1', 'BPB: 1', 'BPP: 1', 'PPP: 1', 'PPB: 1', 'PBP: 0', 'PBB: 1'],
    ]);

    // A take-back gives what the shorter record gives.
    await press(tab, state, buttons['回退']);
    const shorter = expectedBeads(roads, codes.slice(0, -1));
    assert.deepEqual(await ask(tab, `pixels(${JSON.stringify(shorter.points)})`), shorter.colours);

    // Clearing returns the window to its first look.
    await press(tab, state, buttons['清空']);
    assert.equal(await ask(tab, below), empty);
    await tab.close();
  });

  check('at 118 entries each road shows its newest column', async () => {
    const { tab, state, buttons, roads } = await openWindow();
    await pressTimes(tab, state, buttons['庄'], 118);
    // Area 1's 118 entries take 40 columns, 5 pixels more than the road's
    // width: it is scrolled to its end, where its newest column holds one
    // bead (entry 117) at the right edge. Areas 2 and 3 (117 and 116
    // entries) fit in 39 columns: full, and two beads.
    const middle = (column) => 5 + 20 * column + 7.5;
    const rowMiddle = (area, row) => rowMiddleOf(roads, area, row);
    const pixels = await ask(tab, `pixels(${JSON.stringify([
      [windowWidth - 5 - 7.5, rowMiddle(0, 0)], [windowWidth - 5 - 7.5, rowMiddle(0, 1)],
      [middle(38), rowMiddle(1, 2)], [middle(39), rowMiddle(1, 0)],
      [middle(38), rowMiddle(2, 1)], [middle(38), rowMiddle(2, 2)]])})`);
    assert.deepEqual(pixels, [red, white, red, white, red, white]);
    await tab.close();
  });

  // WebKitWebDriver sends a touch action to the page as the mouse (its
  // pointer events are the mouse's): there a swipe would be a drag.
  check('a swipe moves a road that does not fit back toward its start, a road that fits stays, the scrollbar moves by touch', {
    skip: engineName === 'webkit' ? 'this engine\'s driver sends no touch to the page' : false,
  }, async () => {
    const { tab, state, buttons, roads } = await openWindow({ ...largeView, touch: true });
    await pressTimes(tab, state, buttons['庄'], 118);
    // As above, area 1 is 5 pixels wider than its view and scrolled to its
    // end; areas 2 and 3 fit. At the end, the 5-pixel gaps left of each
    // column (x 0 to 5, 20 to 25, ...) hold the column before's bead, moved
    // 5 pixels left; at the start they are white.
    const gaps = [0, 1, 2, 3].map((column) => [2.5 + 20 * column, rowMiddleOf(roads, 0, 0)]);
    const gapsAre = async (colour) => assert.deepEqual(
      await ask(tab, `pixels(${JSON.stringify(gaps)})`), gaps.map(() => colour));
    // A finger drawn 300 pixels across the window at Y, to the right
    // (DIRECTION 1) or to the left (-1).
    const scale = state.window.width / windowWidth;
    const drag = (y, direction) => {
      const from = direction > 0 ? 250 : 550;
      return tab.swipe(Array.from({ length: 16 }, (_, i) =>
        [state.window.x + (from + 20 * i * direction) * scale, state.window.y + y * scale]));
    };
    // Across the middle row of AREA's road: to the right moves its view
    // toward the start.
    const swipe = (area, direction) => drag(rowMiddleOf(roads, area, 1), direction);
    await gapsAre(red);

    // The roads that fit stay as they are, swiped either way.
    const below = await still(tab, roads[1].top);
    for (const area of [1, 2]) {
      for (const direction of [1, -1]) {
        await swipe(area, direction);
        assert.equal(await still(tab, roads[1].top), below, `area ${area + 1} moved`);
      }
    }

    // Swiped to the right, the road that does not fit shows its start.
    await swipe(0, 1);
    await still(tab, roads[0].top);
    await gapsAre(white);
    const first = [0, 1, 2].map((i) => beadMiddle(roads, 0, i));
    assert.deepEqual(await ask(tab, `pixels(${JSON.stringify(first)})`), [red, red, red]);

    // The scrollbar, just under the road, taken by its handle and drawn to
    // the right, takes the view back to the end.
    await drag(roads[0].end + 5, 1);
    await still(tab, roads[0].top);
    await gapsAre(red);
    await tab.close();
  });

  check('the footer opens the maker\'s site in a new tab with no handle back, and the record stays', async () => {
    const { tab, state, buttons, elements, roads } = await openWindow();
    for (const code of 'BPB') await press(tab, state, buttons[code === 'B' ? '庄' : '闲']);
    const counts = await countTexts(tab);
    // The footer line is the lowest of the window's parts.
    const footer = elements.reduce((low, e) => (e.y + e.height / 2 > low.y + low.height / 2
      && e.height < windowHeight / 2 ? e : low));
    assert.ok(footer.y > windowHeight - 60, JSON.stringify(footer));
    const opened = await tab.newTab(() => press(tab, state, footer));
    assert.equal(new URL(opened.url).origin, 'https://vantolix.com', opened.url);
    assert.equal(await opened.evaluate('window.opener'), null);
    // The record is as it was: its beads and its counts.
    const { points, colours } = expectedBeads(roads, 'BPB');
    assert.deepEqual(await ask(tab, `pixels(${JSON.stringify(points)})`), colours);
    assert.deepEqual(await countTexts(tab), counts);
    assert.equal(await tab.title(), title);
    await tab.close();
  });

  check('keyboard: the first button has the focus, Space presses it, Tab moves on', async () => {
    // The keyboard alone, from the start: nothing is clicked.
    const { tab, roads } = await openWindow(largeView, { controls: false });
    // As on the desktop, the window opens with the focus on its first
    // button, "庄"; Tab moves it to "闲", and Tab twice more to "清空".
    await tab.key('Space');
    await settle(tab);
    await tab.key('Tab');
    await tab.key('Space');
    await settle(tab);
    const { points, colours } = expectedBeads(roads, 'BP');
    assert.deepEqual(await ask(tab, `pixels(${JSON.stringify(points)})`), colours);
    await tab.key('Tab');
    await tab.key('Tab');
    await tab.key('Space');
    await settle(tab);
    const cleared = expectedBeads(roads, '');
    assert.deepEqual(await ask(tab, `pixels(${JSON.stringify(cleared.points)})`), cleared.colours);
    await tab.close();
  });

  check('keyboard after the mouse: the browser\'s focus stays on the window, Tab and Space go on', async () => {
    const { tab, state, buttons, roads } = await openWindow();
    // A click presses "庄" and, as on the desktop, leaves Qt's focus where
    // it was, on "庄": Tab moves it to "闲", and Space presses that.
    await press(tab, state, buttons['庄']);
    assert.deepEqual(await ask(tab, 'focus()'), windowFocus);
    await tab.key('Tab');
    await tab.key('Space');
    await settle(tab);
    const { points, colours } = expectedBeads(roads, 'BP');
    assert.deepEqual(await ask(tab, `pixels(${JSON.stringify(points)})`), colours);
    assert.deepEqual(await ask(tab, 'focus()'), windowFocus);
    // A click on a road moves Qt's focus there; the browser's stays.
    await press(tab, state, roadArea(roads, 1));
    assert.deepEqual(await ask(tab, 'focus()'), windowFocus);
    await tab.close();
  });

  check('after one visit the page opens again with no network, from its service worker', async () => {
    const { tab } = await openWindow(largeView, { controls: false });
    await tab.evaluate('(navigator.serviceWorker.ready.then(() => { window.kept = true; }), true)');
    for (let i = 0; i < 100 && !(await tab.evaluate('window.kept === true')); ++i) await settle(tab);
    assert.equal(await tab.evaluate('window.kept === true'), true, 'the service worker is not active');
    suite.server.down = true;
    try {
      await tab.goto(`${suite.server.origin}/`);
      const state = await windowUp(tab);
      assert.deepEqual(state.window, { x: 240, y: 130, width: windowWidth, height: windowHeight });
    } finally {
      suite.server.down = false;
    }
    await tab.close();
  });

  // Only Chromium's tool reads the tree that the browser builds.
  check('a screen reader finds the controls, the groups and the 24 counts, with nothing to press first', {
    skip: engineName === 'chromium' ? false : 'this engine\'s tool reads no accessibility tree',
  }, async () => {
    // The page has Qt build its tree: nothing in the test asks for it, and
    // openWindow waits for it.
    const { tab, state, buttons: controlsByCaption } = await openWindow();
    const captions = ['庄', '闲', '回退', '清空'];
    let tree = await tab.accessibilityTree();
    const withRole = (role) => tree.filter((node) => node.role === role);
    // The four buttons by their captions and the footer, by its name, are
    // the only buttons: Qt's own, which turns the tree on, is gone. Each
    // says what it does.
    const buttons = withRole('button');
    assert.deepEqual(buttons.map((node) => node.name), [...captions, footerName]);
    const descriptions = buttons.map((node) => node.description);
    assert.equal(new Set(descriptions).size, buttons.length, JSON.stringify(buttons));
    assert.ok(descriptions.every((text) => text.length > 0), JSON.stringify(buttons));
    assert.match(buttons[4].description, /https:\/\/vantolix\.com/);
    assert.equal(withRole('scrollbar').length, 3, JSON.stringify(tree));
    // Each road and each group reads its name, as text, and each count its
    // text, with what it counts as its description.
    const texts = withRole('StaticText').map((node) => node.name);
    for (const area of [1, 2, 3]) {
      assert.ok(texts.includes(`区域 ${area} 珠盘路，显示 0 个结果`), JSON.stringify(texts));
      assert.ok(texts.includes(`形态统计 (区域 ${area})`), JSON.stringify(texts));
    }
    assert.equal(texts.filter((text) => /^[BP]{3}: 0$/.test(text)).length, 24, JSON.stringify(texts));
    const counted = withRole('textbox').filter((node) => /^区域 [123] 中形态/.test(node.description));
    assert.equal(counted.length, 24, JSON.stringify(withRole('textbox')));

    // The roads' names follow what they show: three entries, of which area
    // 2 shows two and area 3 one, the newest a banker's.
    for (let i = 0; i < 3; ++i) await press(tab, state, controlsByCaption['庄']);
    tree = await tab.accessibilityTree();
    const roads = withRole('textbox').filter((node) => node.description.startsWith('红珠为庄'));
    assert.equal(roads.length, 3, JSON.stringify(withRole('textbox')));
    const now = withRole('StaticText').map((node) => node.name);
    for (const [area, shown] of [[1, 3], [2, 2], [3, 1]]) {
      assert.ok(now.includes(`区域 ${area} 珠盘路，显示 ${shown} 个结果`), JSON.stringify(now));
    }
    assert.ok(roads.every((node) => node.description.endsWith('最新一局为庄')), JSON.stringify(roads));
    await tab.close();
  });

  // A screen reader's press is a click on the element itself, which lies
  // under Qt's canvas, where no driver's pointer reaches it: the test clicks
  // it from a script, just after a press of the user's beside the window.
  // WebKitGTK lets a page open a tab only while it handles such a press.
  check('a screen reader\'s press on the footer opens the maker\'s site, as a click does', {
    skip: engineName === 'webkit'
      ? 'WebKitGTK opens no tab from a script\'s click, and its driver cannot press the element' : false,
  }, async () => {
    const { tab, roads } = await openWindow();
    // A press beside the window, on the page's margin, makes the next
    // moment the user's, as a screen reader's press on an element is.
    await tab.click(5, 5);
    const opened = await tab.newTab(() => ask(tab, `pressAccessible(${JSON.stringify(footerName)})`));
    assert.equal(new URL(opened.url).origin, 'https://vantolix.com', opened.url);
    assert.equal(await opened.evaluate('window.opener'), null);
    const { points, colours } = expectedBeads(roads, '');
    assert.deepEqual(await ask(tab, `pixels(${JSON.stringify(points)})`), colours);
    await tab.close();
  });

  // Only Chromium tells its driver whether a page can be installed, and why
  // not.
  check('a phone can put the page on its home screen: its manifest\'s name, icons and display, no installability errors', {
    skip: engineName === 'chromium' ? false : 'this engine tells its driver nothing about installing a page',
  }, async () => {
    // As a user's browser, not a private window, from which Chromium
    // installs nothing.
    const { tab } = await openWindow({ ...largeView, profile: true }, { controls: false });
    const { errors, manifest } = await tab.installability();
    assert.deepEqual(errors, []);
    assert.deepEqual(manifest.errors, []);
    assert.equal(new URL(manifest.url).origin, suite.server.origin, manifest.url);
    const app = manifest.data;
    // On the home screen the app bears the window's title and opens as a
    // window of its own, on this page.
    assert.equal(app.name, title);
    assert.equal(app.display, 'standalone');
    assert.equal(new URL(app.start_url, manifest.url).href, `${suite.server.origin}/`);
    // Its icons for a phone's home screen and splash screen, 192 and 512
    // pixels square, each of the size it claims.
    const pngs = app.icons.filter((icon) => icon.type === 'image/png');
    assert.deepEqual(pngs.map((icon) => icon.sizes).sort(), ['192x192', '512x512']);
    await tab.evaluate(`(window.iconSizes = null, Promise.all(${JSON.stringify(pngs.map((icon) =>
      new URL(icon.src, manifest.url).href))}.map((src) => new Promise((resolve) => {
      const image = new Image();
      image.onload = () => resolve(image.naturalWidth + 'x' + image.naturalHeight);
      image.onerror = () => resolve('none');
      image.src = src;
    }))).then((sizes) => { window.iconSizes = sizes; }), true)`);
    for (let i = 0; i < 100 && !(await tab.evaluate('window.iconSizes')); ++i) await settle(tab);
    assert.deepEqual(await tab.evaluate('window.iconSizes'), pngs.map((icon) => icon.sizes));
    await tab.close();

    // Chromium does look: without the manifest the page cannot be installed.
    suite.server.blocked.add('/manifest.webmanifest');
    try {
      const bare = await openWindow({ ...largeView, profile: true }, { controls: false });
      assert.notDeepEqual((await bare.tab.installability()).errors, []);
      await bare.tab.close();
    } finally {
      suite.server.blocked.delete('/manifest.webmanifest');
    }
  });

  check('without the program\'s file the page says so in one line', async () => {
    suite.server.blocked.add('/quorvane.wasm');
    try {
      const tab = await suite.engine.open(largeView);
      await tab.goto(`${suite.server.origin}/`);
      let state;
      for (let i = 0; i < 100; ++i) {
        state = await ask(tab, 'state()');
        if (state.failure) break;
        await settle(tab);
      }
      assert.ok(state.failure && !state.failure.includes('\n'), JSON.stringify(state));
      await tab.close();
    } finally {
      suite.server.blocked.delete('/quorvane.wasm');
    }
  });
});
