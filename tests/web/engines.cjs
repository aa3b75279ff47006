// The browser engines the page is tested in, each driven by its own tool
// from the npm registry, behind one small interface:
//   launch() -> engine, with engine.open({width, height, ratio, touch})
//   -> tab, and engine.close();
//   tab: goto(url), evaluate(expression) (the expression's value as JSON),
//   click(x, y), tap(x, y), key(name), title(), newTab(action) (the tab that
//   ACTION opens, as {url, evaluate}), close().
// Coordinates are CSS pixels of the view.
'use strict';

const chromiumPath = '/usr/bin/chromium';
const firefoxPath = '/usr/bin/firefox-esr';

// The maker's site, answered in the browser itself: the tests reach no
// other host.
const makerPage = '<!doctype html><title>maker</title><p>maker';

async function chromium() {
  const { chromium: launcher } = require('playwright-core');
  const browser = await launcher.launch({
    executablePath: chromiumPath,
    // As root, Chromium runs only without its sandbox.
    args: process.getuid?.() === 0 ? ['--no-sandbox'] : [],
  });
  return {
    name: 'chromium',
    async open({ width, height, ratio = 1, touch = false }) {
      const context = await browser.newContext({
        viewport: { width, height },
        deviceScaleFactor: ratio,
        hasTouch: touch,
        isMobile: touch,
      });
      await context.route('https://vantolix.com/**', (route) =>
        route.fulfill({ contentType: 'text/html', body: makerPage }));
      const page = await context.newPage();
      return {
        goto: (url) => page.goto(url),
        evaluate: async (expression) => JSON.parse(await page.evaluate(`JSON.stringify(${expression})`)),
        click: (x, y) => page.mouse.click(x, y),
        tap: (x, y) => page.touchscreen.tap(x, y),
        key: (name) => page.keyboard.press(name),
        title: () => page.title(),
        async newTab(action) {
          const opened = context.waitForEvent('page', { timeout: 10000 });
          await action();
          const tab = await opened;
          await tab.waitForLoadState();
          return {
            url: tab.url(),
            evaluate: async (expression) =>
              JSON.parse(await tab.evaluate(`JSON.stringify(${expression})`)),
          };
        },
        close: () => context.close(),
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
  });
  return {
    name: 'firefox',
    async open({ width, height, ratio = 1, touch = false }) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ width, height, deviceScaleFactor: ratio, hasTouch: touch, isMobile: touch });
      await page.setRequestInterception(true);
      page.on('request', (request) => {
        if (request.url().startsWith('https://vantolix.com/')) {
          request.respond({ contentType: 'text/html', body: makerPage });
        } else {
          request.continue();
        }
      });
      return {
        goto: (url) => page.goto(url),
        // Through BiDi a value that holds one object twice comes back with
        // the second copy missing: the page sends JSON.
        evaluate: async (expression) => JSON.parse(await page.evaluate(`JSON.stringify(${expression})`)),
        click: (x, y) => page.mouse.click(x, y),
        tap: (x, y) => page.touchscreen.tap(x, y),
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
            evaluate: async (expression) =>
              JSON.parse(await tab.evaluate(`JSON.stringify(${expression})`)),
          };
        },
        close: () => context.close(),
      };
    },
    close: () => browser.close(),
  };
}

const engines = { chromium, firefox };

module.exports = { engines };
