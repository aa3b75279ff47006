// The page in one browser engine, as a user meets it: its title, the
// window's size and shape on a large view and on a phone held either way,
// each button's effect on the three roads read from the window's own
// pixels, each label's text drawn whole, a swipe on a road and its
// scrollbar by touch, the counts' texts, the footer's new tab, the requests
// the page makes, the line it shows when the program cannot load, the
// keyboard, and whether a phone can put it on its home screen.
//
// Usage: node page_test.cjs ENGINE PAGE_FOLDER   (ENGINE: chromium, firefox, webkit)
'use strict';

const assert = require('node:assert/strict');
const { describe } = require('node:test');

const {
  windowWidth, windowHeight, red, white, shapes, footerName, largeView, ask, pause, standsAsItShould,
  windowUp, settle, press, pressTimes, still, rowMiddleOf, beadMiddle, expectedBeads, roadArea,
  windowFocus, countTexts, windowIn, underTest,
} = require('./window_page.cjs');
const { servedPath } = require('./serve.cjs');

const [engineName, pageFolder] = process.argv.slice(2);
const title = 'Quorvane（三路版） - VANTOLIX';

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

// The views of a phone, in CSS pixels: held upright, then sideways, the
// last of each with a browser's bars shown.
const phoneViews = [[360, 640], [375, 667], [390, 844], [412, 915], [390, 664],
  [640, 360], [844, 390], [932, 430], [844, 340]];

// The rows of the three roads' surfaces, from Qt's accessibility elements:
// from the top of each road down to its scrollbar.
function roadsOf(elements) {
  return [1, 2, 3].map((area) => {
    const road = elements.find((e) => e.name.startsWith(`区域 ${area} 珠盘路，`));
    const bar = elements.find((e) => e.name === `区域 ${area} 珠盘路滚动条`);
    return { top: road.y, end: bar.y };
  });
}

// Gives the tab a view of WIDTH x HEIGHT and waits until the window stands
// in it as it should; gives the view as the engine made it (a browser
// window may not become as narrow as asked).
async function resized(tab, width, height) {
  await tab.resize(width, height);
  const deadline = Date.now() + 10000;
  for (;;) {
    const state = await ask(tab, 'state()');
    if (state.window && standsAsItShould(state)) {
      await settle(tab);
      return state.view;
    }
    if (Date.now() > deadline) throw new Error(`no window in the view: ${JSON.stringify(state)}`);
    await pause(50);
  }
}

// A turn of the phone to WIDTH x HEIGHT: three frames later the window is
// arranged for it. Gives what hand() measures then.
async function turned(tab, width, height) {
  await tab.resize(width, height);
  await settle(tab);
  const state = await ask(tab, 'state()');
  assert.ok(standsAsItShould(state), `not arranged three frames after the turn: ${JSON.stringify(state)}`);
  return ask(tab, 'hand()');
}

// Every accessibility element lies inside the window, with its padding and
// border, and none has a resize grip.
function expectElementsInside(seen, at) {
  const { width, height } = seen.window;
  for (const e of seen.elements) {
    const b = e.box;
    // An element that the browser does not lay out (a hidden one) has no box.
    if (b.width === 0 && b.height === 0) continue;
    assert.ok(b.x >= -0.5 && b.y >= -0.5 && b.x + b.width <= width + 0.5 && b.y + b.height <= height + 0.5,
      `${at}: ${e.tag} "${e.name}" stands out of the window: ${JSON.stringify(b)}`);
    assert.equal(e.resizable, false, `${at}: ${e.tag} "${e.name}" has a resize grip`);
  }
}

// The ink of a text of 12 CSS pixels, from its fonts' glyphs: the capitals
// and digits of Liberation Sans (the counts) stand up to 0.708 em tall; a
// line of Chinese in WenQuanYi Micro Hei, with DejaVu Sans's capitals,
// digits and parentheses, up to 0.941 em (the captions, the buttons and the
// footer).
const inkOf12px = { count: 12 * 0.708, chinese: 12 * 0.941 };

const overlap = (a, b) => Math.min(a.x + a.width, b.x + b.width) - Math.max(a.x, b.x) > 0.5
  && Math.min(a.y + a.height, b.y + b.height) - Math.max(a.y, b.y) > 0.5;
const inside = (a, box) => a.x >= box.x - 0.5 && a.y >= box.y - 0.5
  && a.x + a.width <= box.x + box.width + 0.5 && a.y + a.height <= box.y + box.height + 0.5;
// The gap between two boxes, across or down, whichever is wider.
const apart = (a, b) => Math.max(b.x - (a.x + a.width), a.x - (b.x + b.width),
  b.y - (a.y + a.height), a.y - (b.y + b.height));

// The sizes that hand() measured, in a line: the buttons, the least gap
// between two, the smallest text (its ink as a font size, by inkOf12px)
// and a bead.
function handSizes({ elements, bead }) {
  const buttons = ['庄', '闲', '回退', '清空'].map((caption) => elements.find((e) => e.tag === 'button' && e.name === caption));
  const gaps = buttons.flatMap((b, i) => buttons.slice(0, i).map((other) => apart(b, other)));
  const texts = elements.filter((e) => e.ink > 0 && (/^[BP]{3}: \d+$/.test(e.name) || buttons.includes(e)
    || /^形态统计/.test(e.name) || e.name === footerName));
  const size = (e) => 12 * e.ink / (/^[BP]{3}/.test(e.name) ? inkOf12px.count : inkOf12px.chinese);
  const smallest = texts.reduce((a, b) => (size(b) < size(a) ? b : a));
  const px = (value) => Math.round(value * 10) / 10;
  return `${buttons.map((b) => `${b.name} ${px(b.width)}x${px(b.height)}`).join(', ')}; gaps from ${px(Math.min(...gaps))}; `
    + `smallest text ${smallest.name} at ${px(size(smallest))} px or more; bead ${px(bead)}`;
}

// What keeps the window, as hand() measured it, from serving a phone: a
// list of faults, empty when none.
function handFaults(seen) {
  const faults = [];
  const need = (ok, fault) => { if (!ok) faults.push(fault); };
  const { window: w, view, elements } = seen;
  need(Math.abs(w.x) < 0.5 && Math.abs(w.y) < 0.5 && Math.abs(w.width - view.width) < 0.5
    && Math.abs(w.height - view.height) < 0.5, `the window is not the view: ${JSON.stringify(seen.window)}`);
  need(!seen.scrolls, 'the page scrolls');
  const whole = { x: 0, y: 0, width: w.width, height: w.height };
  const named = (name) => elements.find((e) => e.name === name);
  const buttons = ['庄', '闲', '回退', '清空'].map((caption) => elements.find((e) => e.tag === 'button' && e.name === caption));
  const roads = [1, 2, 3].map((area) => elements.find((e) => e.name.startsWith(`区域 ${area} 珠盘路，`)));
  const bars = [1, 2, 3].map((area) => named(`区域 ${area} 珠盘路滚动条`));
  const groups = [1, 2, 3].map((area) => named(`形态统计 (区域 ${area})`));
  const counts = elements.filter((e) => /^[BP]{3}: \d+$/.test(e.name));
  const footer = named(footerName);
  buttons.forEach((b, i) => {
    const least = i < 2 ? 48 : 44;
    need(b.width >= least && b.height >= least, `button ${b.name} is ${b.width} x ${b.height}`);
    buttons.slice(0, i).forEach((other) =>
      need(apart(b, other) >= 8, `buttons ${other.name} and ${b.name} are ${apart(b, other)} apart`));
    if (view.height > view.width) need(b.y >= view.height / 2, `button ${b.name} is in the upper half`);
  });
  roads.forEach((road, i) => {
    const bar = bars[i];
    need(bar.width > 0 && bar.height > 0 && inside(bar, road) && Math.abs(bar.y + bar.height - (road.y + road.height)) < 0.5,
      `road ${i + 1} has no scrollbar under it: ${JSON.stringify([road, bar])}`);
  });
  need(counts.length === 24, `${counts.length} counts`);
  counts.forEach((count, i) => need(inside(count, groups[Math.floor(i / 8)]),
    `count ${count.name} of road ${Math.floor(i / 8) + 1} stands outside its group`));
  const parts = [...roads, ...groups, ...buttons, footer];
  parts.forEach((part, i) => {
    need(inside(part, whole), `${part.name} is cut: ${JSON.stringify(part)}`);
    parts.slice(0, i).forEach((other) => need(!overlap(part, other), `${other.name} and ${part.name} overlap`));
  });
  for (const text of [...counts, ...groups, ...buttons, footer]) {
    const least = counts.includes(text) ? inkOf12px.count : inkOf12px.chinese;
    need(text.ink >= least, `the text of ${text.name} stands ${text.ink} tall, less than ${least}`);
  }
  need(seen.bead >= 12, `a bead is ${seen.bead} wide`);
  return faults;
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

  // On a phone the window is the whole view, arranged for the hand, at each
  // view of the matrix, in one tab turned and resized from one to the next,
  // as a phone turns and its browser shows and hides its bars. Every size is
  // measured in the page: the controls' places from Qt's accessibility
  // elements, the texts and the beads from the window's pixels.
  check('on a phone, at each view, the roads, the counts, the buttons and the footer all in view, none over another, large enough for a finger and an eye', async (t) => {
    const { tab, state, buttons } = await openWindow({ ...largeView, ratio: 3, touch: true });
    for (const code of 'BBBPPP') await press(tab, state, buttons[code === 'B' ? '庄' : '闲']);
    const desktop = await ask(tab, 'hand()');
    expectElementsInside(desktop, 'the desktop window');
    // With the pointer beside the window, on the page's margin, no part
    // of the window has the look of one under it.
    await tab.click(5, 5);
    await settle(tab);
    const desktopLook = await ask(tab, 'digest()');
    const counts = await countTexts(tab);
    for (const [width, height] of phoneViews) {
      const view = await resized(tab, width, height);
      const seen = await ask(tab, 'hand()');
      const at = `at ${view.width} x ${view.height}`;
      assert.deepEqual(handFaults(seen), [], at);
      t.diagnostic(`${at}: ${handSizes(seen)}`);
      expectElementsInside(seen, at);
      // What a screen reader finds, in the same order as on the desktop.
      assert.deepEqual(seen.elements.map((e) => e.name), desktop.elements.map((e) => e.name), at);
      assert.deepEqual(await countTexts(tab), counts, at);
    }
    // A view a little smaller than the desktop's window shows it whole,
    // scaled down to fit.
    await resized(tab, 760, 520);
    const { window: scaled } = await ask(tab, 'state()');
    assert.ok(Math.abs(scaled.width - 760) < 0.5 && Math.abs(scaled.height - 513) < 0.5,
      JSON.stringify(scaled));
    // Back on a large view, the desktop window, pixel for pixel, every
    // control where it stood.
    await resized(tab, largeView.width, largeView.height);
    assert.deepEqual((await ask(tab, 'hand()')).elements.map((e) => [e.name, e.box]),
      desktop.elements.map((e) => [e.name, e.box]));
    await tab.click(5, 5);
    await settle(tab);
    assert.equal(await ask(tab, 'digest()'), desktopLook);
    await tab.close();
  });

  check('on a phone, a tap on each button does its part, and one on the footer opens the maker\'s site', async () => {
    const { tab, state, buttons, elements } = await openWindow({ width: 390, height: 844, ratio: 3, touch: true });
    const roads = roadsOf(elements);
    const codes = 'BBBPPP';
    for (const code of codes) await press(tab, state, buttons[code === 'B' ? '庄' : '闲'], 'tap');
    const entered = expectedBeads(roads, codes);
    assert.deepEqual(await ask(tab, `pixels(${JSON.stringify(entered.points)})`), entered.colours);
    await press(tab, state, buttons['回退'], 'tap');
    const shorter = expectedBeads(roads, codes.slice(0, -1));
    assert.deepEqual(await ask(tab, `pixels(${JSON.stringify(shorter.points)})`), shorter.colours);
    await press(tab, state, buttons['清空'], 'tap');
    const cleared = expectedBeads(roads, '');
    assert.deepEqual(await ask(tab, `pixels(${JSON.stringify(cleared.points)})`), cleared.colours);
    assert.deepEqual(await countTexts(tab), [0, 1, 2].map(() => shapes.map((s) => `${s}: 0`)));
    // A tap on a road gives it Qt's focus, and leaves the browser's on the
    // window: on no text field, for which a phone raises its keyboard.
    await press(tab, state, roadArea(roads, 0, state.window.width), 'tap');
    assert.deepEqual(await ask(tab, 'focus()'), windowFocus);
    const footer = elements.find((e) => e.name === footerName);
    const opened = await tab.newTab(() => press(tab, state, footer, 'tap'));
    assert.equal(new URL(opened.url).origin, 'https://vantolix.com', opened.url);
    await tab.close();
  });

  check('turning the phone re-arranges the window at once, the hands kept, each road at its newest column; a swipe moves a road', async () => {
    const { tab, state, buttons, elements } = await openWindow({ width: 390, height: 844, ratio: 3, touch: true });
    // One bead more than road 1 holds upright, as wide as the view made
    // (a browser window may not become as narrow as asked): its newest
    // column then holds that one bead, at the top, at the road's right end,
    // where its start would show a full column.
    const roads = roadsOf(elements);
    const width = state.window.width;
    const columns = Math.floor((width - 5) / 20) + 1;
    await pressTimes(tab, state, buttons['庄'], 3 * (columns - 1) + 1);
    const counts = await countTexts(tab);
    const newest = async () => assert.deepEqual(await ask(tab, `pixels(${JSON.stringify([
      [width - 5 - 7.5, rowMiddleOf(roads, 0, 0)], [width - 5 - 7.5, rowMiddleOf(roads, 0, 1)]])})`),
    [red, white]);
    // A road that fits shows its start: its first column 5 pixels from its
    // left edge, white to the left.
    const start = async (at) => assert.deepEqual(await ask(tab,
      `pixels(${JSON.stringify([[2.5, rowMiddleOf(at, 0, 0)], beadMiddle(at, 0, 0)])})`), [white, red]);
    await newest();

    // Sideways, the window is arranged anew within three frames, and road
    // 1, wider now, fits.
    const sideways = await turned(tab, 844, 390);
    assert.deepEqual(handFaults(sideways), []);
    const sidewaysRoads = roadsOf(sideways.elements);
    assert.ok(sideways.elements.find((e) => e.name.startsWith('区域 1 珠盘路，')).width >= 20 * columns + 5);
    await start(sidewaysRoads);
    assert.deepEqual(await countTexts(tab), counts);
    await turned(tab, 390, 844);
    await newest();

    // A swipe to the right takes it back to its start; turned and turned
    // back, it shows its newest column again. WebKitWebDriver sends a touch
    // to the page as the mouse, which drags instead.
    if (engineName !== 'webkit') {
      const y = rowMiddleOf(roads, 0, 1);
      await tab.swipe(Array.from({ length: 16 }, (_, i) => [40 + 20 * i, y]));
      await still(tab, roads[0].top);
      await start(roads);
    }
    await turned(tab, 844, 390);
    await start(sidewaysRoads);
    await turned(tab, 390, 844);
    await newest();
    assert.deepEqual(await countTexts(tab), counts);
    await tab.close();
  });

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

  check('each label\'s text is drawn whole, from its first character to its last', async () => {
    const { tab, elements } = await openWindow();
    // The footer and the 24 counts, each as wide as its text: its ink
    // starts within a pixel or two of its left edge and ends as near its
    // right one, but for the footer's last character, a full-width "！"
    // that stands in the middle of its cell.
    const labels = elements.filter((e) => e.name === footerName || /^[BP]{3}: \d+$/.test(e.name));
    assert.equal(labels.length, 25, JSON.stringify(elements.map((e) => e.name)));
    for (const label of labels) {
      const ink = await ask(tab, `inkColumns(${JSON.stringify(label)})`);
      const right = label.name === footerName ? 9 : 2;
      assert.ok(ink && ink[0] - label.x <= 2 && label.x + label.width - 1 - ink[1] <= right,
        `${label.name}: ink at ${JSON.stringify(ink)} in ${label.x} + ${label.width}`);
    }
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
    const { scale } = state;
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
    suite.server.blocked.add(servedPath(pageFolder, 'quorvane.wasm'));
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
      suite.server.blocked.delete(servedPath(pageFolder, 'quorvane.wasm'));
    }
  });
});
