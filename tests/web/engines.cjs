// The browser engines the page is tested in, each driven by its own tool
// from the npm registry, behind one small interface:
//   launch() -> engine, with engine.open({width, height, ratio, touch,
//   profile, workers, maker}) -> tab (PROFILE, in Chromium: in a profile of
//   its own on disk, as a user's browser keeps one, where it otherwise opens
//   a private one; WORKERS false, in Chromium: with no service workers, as
//   on a page over plain http; MAKER false, in Chromium and Firefox: the
//   maker's site is not answered in the browser, whose cache then works as
//   a user's does: the tools turn it off, or slow it, for a tab whose
//   requests they answer), and engine.close();
//   tab: goto(url), resize(width, height) (the view's new size, as a phone
//   turned or a browser's bars shown give it), reload(), back() (to the page
//   before in the tab's history), evaluate(expression) (the expression's
//   value as JSON),
//   click(x, y), tap(x, y), swipe(points) (one finger put down at the first
//   [x, y], moved through the others in turn and lifted at the last), key(name),
//   title(), newTab(action) (the tab that ACTION opens, as {url, evaluate}),
//   sibling() (a new, empty tab beside it in the same browser, as a user
//   opens one, as {goto, evaluate, close}),
//   close(); where the tool can read it, accessibilityTree(), the browser's
//   own accessibility tree, and installability(), what the browser makes of
//   the page as an app to install (both Chromium's).
// Coordinates are CSS pixels of the view. Going back in a tab's history
// loads the page anew in each engine, as a browser does once it has let the
// page go: none keeps pages for going back (the back/forward cache; Chromium
// as playwright starts it keeps none).
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');

const chromiumPath = '/usr/bin/chromium';
const firefoxPath = '/usr/bin/firefox-esr';

// The maker's site, answered in the browser itself: the tests reach no
// other host.
const makerPage = '<!doctype html><title>maker</title><p>maker';

// EXPRESSION's value in the page of a tab of playwright's or puppeteer's,
// which the page sends as JSON: through BiDi a value that holds one object
// twice comes back with the second copy missing.
const evaluateIn = (page) => async (expression) =>
  JSON.parse(await page.evaluate(`JSON.stringify(${expression})`));

// A new tab in CONTEXT, a browser context of playwright's or puppeteer's.
async function siblingIn(context) {
  const tab = await context.newPage();
  return { goto: (url) => tab.goto(url), evaluate: evaluateIn(tab), close: () => tab.close() };
}

async function chromium() {
  const { chromium: launcher } = require('playwright-core');
  const launchOptions = {
    executablePath: chromiumPath,
    // As root, Chromium runs only without its sandbox.
    args: process.getuid?.() === 0 ? ['--no-sandbox'] : [],
  };
  const browser = await launcher.launch(launchOptions);
  return {
    name: 'chromium',
    async open({ width, height, ratio = 1, touch = false, profile = false, workers = true, maker = true }) {
      const options = {
        viewport: { width, height }, deviceScaleFactor: ratio, hasTouch: touch, isMobile: touch,
        serviceWorkers: workers ? 'allow' : 'block',
      };
      // A profile of its own: a browser of its own, on a folder that goes
      // with the tab.
      const folder = profile && fs.mkdtempSync(path.join(os.tmpdir(), 'quorvane-chromium-'));
      const context = await (folder
        ? launcher.launchPersistentContext(folder, { ...launchOptions, ...options })
        : browser.newContext(options));
      if (maker) {
        await context.route('https://vantolix.com/**', (route) =>
          route.fulfill({ contentType: 'text/html', body: makerPage }));
      }
      const page = context.pages()[0] ?? await context.newPage();
      return {
        goto: (url) => page.goto(url),
        resize: (newWidth, newHeight) => page.setViewportSize({ width: newWidth, height: newHeight }),
        reload: () => page.reload(),
        back: () => page.goBack(),
        evaluate: evaluateIn(page),
        click: (x, y) => page.mouse.click(x, y),
        tap: (x, y) => page.touchscreen.tap(x, y),
        // Through Chromium's own protocol: Playwright's touchscreen only taps.
        async swipe(points) {
          const session = await context.newCDPSession(page);
          const touch = (type, [x, y]) => session.send('Input.dispatchTouchEvent',
            { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
          await touch('touchStart', points[0]);
          for (const point of points.slice(1)) await touch('touchMove', point);
          await touch('touchEnd', points.at(-1));
          await session.detach();
        },
        key: (name) => page.keyboard.press(name),
        title: () => page.title(),
        // The accessibility tree that Chromium builds, as [{role, name,
        // description}].
        async accessibilityTree() {
          const session = await context.newCDPSession(page);
          const { nodes } = await session.send('Accessibility.getFullAXTree');
          await session.detach();
          return nodes.filter((node) => !node.ignored).map((node) => ({
            role: node.role?.value,
            name: node.name?.value ?? '',
            description: node.description?.value ?? '',
          }));
        },
        // What Chromium finds in the way of installing the page as an app
        // (the ids of its installability errors), and the web app manifest
        // it read: its address, its parse errors and its text as parsed.
        async installability() {
          const session = await context.newCDPSession(page);
          const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
          const { url, errors, data } = await session.send('Page.getAppManifest');
          await session.detach();
          return {
            errors: installabilityErrors.map((error) => error.errorId),
            manifest: { url, errors: errors.map((error) => error.message), data: data && JSON.parse(data) },
          };
        },
        async newTab(action) {
          const opened = context.waitForEvent('page', { timeout: 10000 });
          await action();
          const tab = await opened;
          await tab.waitForLoadState();
          return { url: tab.url(), evaluate: evaluateIn(tab) };
        },
        sibling: () => siblingIn(context),
        async close() {
          await context.close();
          if (folder) fs.rmSync(folder, { recursive: true, force: true });
        },
      };
    },
    close: () => browser.close(),
  };
}

async function firefox() {
  const puppeteer = require('puppeteer-core');
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: firefoxPath,
    protocol: 'webDriverBiDi',
    headless: true,
    extraPrefsFirefox: { 'browser.sessionhistory.max_total_viewers': 0 },
  });
  return {
    name: 'firefox',
    async open({ width, height, ratio = 1, touch = false, maker = true }) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      const setView = (viewWidth, viewHeight) => page.setViewport({
        width: viewWidth, height: viewHeight, deviceScaleFactor: ratio, hasTouch: touch, isMobile: touch });
      await setView(width, height);
      if (maker) {
        await page.setRequestInterception(true);
        page.on('request', (request) => {
          if (request.url().startsWith('https://vantolix.com/')) {
            request.respond({ contentType: 'text/html', body: makerPage });
          } else {
            request.continue();
          }
        });
      }
      return {
        goto: (url) => page.goto(url),
        resize: setView,
        reload: () => page.reload(),
        back: () => page.goBack(),
        evaluate: evaluateIn(page),
        click: (x, y) => page.mouse.click(x, y),
        tap: (x, y) => page.touchscreen.tap(x, y),
        async swipe(points) {
          await page.touchscreen.touchStart(...points[0]);
          for (const point of points.slice(1)) await page.touchscreen.touchMove(...point);
          await page.touchscreen.touchEnd();
        },
        key: (name) => page.keyboard.press(name === 'Space' ? ' ' : name),
        title: () => page.title(),
        async newTab(action) {
          // The new tab is made blank, then sent to its address; it is
          // taken once it has one.
          const opened = context.waitForTarget((target) => target.url() !== 'about:blank'
            && target.type() === 'page' && target !== page.target(), { timeout: 10000 });
          await action();
          const target = await opened;
          const tab = await target.page();
          // Offline, Firefox shows its error page, which names the address
          // it could not reach.
          const url = new URL(target.url());
          return {
            url: url.protocol === 'about:' ? url.searchParams.get('u') : url.href,
            evaluate: evaluateIn(tab),
          };
        },
        sibling: () => siblingIn(context),
        close: () => context.close(),
      };
    },
    close: () => browser.close(),
  };
}

// A free port on 127.0.0.1, for a driver to listen on.
const freePort = () => new Promise((resolve, reject) => {
  const server = net.createServer();
  server.on('error', reject);
  server.listen(0, '127.0.0.1', () => {
    const { port } = server.address();
    server.close(() => resolve(port));
  });
});

// Waits until PORT on 127.0.0.1 accepts connections.
async function listening(port, deadline = Date.now() + 20000) {
  for (;;) {
    const up = await new Promise((resolve) => {
      const socket = net.connect(port, '127.0.0.1', () => { socket.destroy(); resolve(true); });
      socket.on('error', () => resolve(false));
    });
    if (up) return;
    if (Date.now() > deadline) throw new Error(`nothing listens on port ${port}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// A step that must end within a time: WebKitGTK's driver can wait forever,
// without a word, where it cannot reach its browser.
const within = (ms, what, promise) => Promise.race([promise, new Promise((_, reject) =>
  setTimeout(() => reject(new Error(`${what}: no answer within ${ms} ms`)), ms))]);

// WebKitGTK (the engine of Safari) through its WebDriver, WebKitWebDriver,
// which drives its MiniBrowser on an X server (DISPLAY): one driver process
// for each tab, since each serves one session. No device pixel ratio of
// its own, and no touch: the driver hands a touch action to the page as
// the mouse's (pointer events of type "mouse"), so taps are clicks and a
// swipe is a drag, at a ratio of 1.
async function webkit() {
  const { Builder, Key, Origin } = require('selenium-webdriver');
  const { Pointer } = require('selenium-webdriver/lib/input');
  const miniBrowser = ['/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
    '/usr/libexec/webkit2gtk-4.1/MiniBrowser'].find((file) => fs.existsSync(file));
  if (!process.env.DISPLAY) throw new Error('WebKitGTK needs an X server: DISPLAY is not set');
  const keys = { Space: Key.SPACE, Tab: Key.TAB, Enter: Key.ENTER };
  const drivers = new Set();
  return {
    name: 'webkit',
    async open({ width, height }) {
      const port = await freePort();
      const driverProcess = spawn('WebKitWebDriver', [`--port=${port}`], { stdio: 'ignore' });
      drivers.add(driverProcess);
      driverProcess.unref();
      await listening(port);
      const driver = await within(30000, 'starting MiniBrowser', new Builder()
        .usingServer(`http://127.0.0.1:${port}`)
        .withCapabilities({
          browserName: 'MiniBrowser',
          'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation', '--enable-page-cache=false'] },
        })
        .build());
      // The window is taller than its view by its own bars: sized once,
      // measured, and sized again.
      const setView = async (viewWidth, viewHeight) => {
        const rect = await driver.manage().window().getRect();
        const [innerWidth, innerHeight] = await driver.executeScript('return [innerWidth, innerHeight]');
        await driver.manage().window().setRect({ x: 0, y: 0,
          width: rect.width + viewWidth - innerWidth, height: rect.height + viewHeight - innerHeight });
      };
      await driver.manage().window().setRect({ x: 0, y: 0, width, height });
      await setView(width, height);
      // WebKitWebDriver now and then fails to hand a script's result over:
      // a script that only reads is asked again, up to three times.
      const evaluate = async (expression) => {
        for (let attempt = 1; ; ++attempt) {
          try {
            return JSON.parse(await within(20000, 'a script',
              driver.executeScript(`return JSON.stringify(${expression});`)));
          } catch (error) {
            if (attempt === 3 || error.name !== 'WebDriverError') throw error;
          }
        }
      };
      const click = (x, y) => driver.actions({ async: true })
        .move({ x: Math.round(x), y: Math.round(y), origin: 'viewport' }).click().perform();
      const main = await driver.getWindowHandle();
      // Runs STEP in the tab HANDLE, then comes back to the main one.
      const inTab = async (handle, step) => {
        await driver.switchTo().window(handle);
        try {
          return await step();
        } finally {
          await driver.switchTo().window(main);
        }
      };
      return {
        goto: (url) => within(30000, `loading ${url}`, driver.get(url)),
        resize: (viewWidth, viewHeight) => within(20000, 'resizing the window', setView(viewWidth, viewHeight)),
        reload: () => within(30000, 'reloading', driver.navigate().refresh()),
        back: () => within(30000, 'going back', driver.navigate().back()),
        evaluate,
        click,
        tap: click,
        swipe(points) {
          const finger = new Pointer('finger', Pointer.Type.TOUCH);
          const to = ([x, y], duration) =>
            finger.move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT, duration });
          return driver.actions({ async: true }).insert(finger, to(points[0], 0), finger.press(),
            ...points.slice(1).map((point) => to(point, 20)), finger.release()).perform();
        },
        key: (name) => driver.actions({ async: true }).sendKeys(keys[name] ?? name).perform(),
        title: () => driver.getTitle(),
        async newTab(action) {
          const before = await driver.getAllWindowHandles();
          await action();
          let handle;
          for (let i = 0; i < 100 && !handle; ++i) {
            handle = (await driver.getAllWindowHandles()).find((h) => !before.includes(h));
            if (!handle) await new Promise((resolve) => setTimeout(resolve, 100));
          }
          if (!handle) throw new Error('no new tab');
          await driver.switchTo().window(handle);
          let url = await driver.getCurrentUrl();
          for (let i = 0; i < 50 && url === 'about:blank'; ++i) {
            await new Promise((resolve) => setTimeout(resolve, 100));
            url = await driver.getCurrentUrl();
          }
          await driver.switchTo().window(main);
          return { url, evaluate: (expression) => inTab(handle, () => evaluate(expression)) };
        },
        // WebKitGTK draws only the tab in front: the new tab is a window of
        // its own, which starts as a new tab does.
        async sibling() {
          await driver.switchTo().newWindow('window');
          const handle = await driver.getWindowHandle();
          await driver.switchTo().window(main);
          return {
            goto: (url) => inTab(handle, () => within(30000, `loading ${url}`, driver.get(url))),
            evaluate: (expression) => inTab(handle, () => evaluate(expression)),
            close: () => inTab(handle, () => driver.close()),
          };
        },
        async close() {
          await within(10000, 'closing MiniBrowser', driver.quit()).catch(() => {});
          driverProcess.kill();
          drivers.delete(driverProcess);
        },
      };
    },
    // Whether ERROR says that the page's process crashed and took the
    // session with it.
    crashed: (error) => error?.name === 'NoSuchSessionError',
    // Ends the drivers of tabs that a failed test left open.
    close: async () => {
      for (const driverProcess of drivers) driverProcess.kill();
    },
  };
}

const engines = { chromium, firefox, webkit };

module.exports = { engines };
