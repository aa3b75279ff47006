// Starts the program in the page: Qt's loader puts its window into
// #screen, which stands 800 by 540 CSS pixels in the middle of the page and
// is scaled down as a whole where the view is a little smaller; on a
// phone's view it is the whole view, for which the program arranges its
// window. Until the window's first frame the page shows how much of the
// program has come; where the program cannot start, one plain line in the
// page says why, with a button that loads the page again.
//
// The build names each file but the page, the service worker and the
// manifest after its content, and writes the names, with the program's
// size, into this script's element (index.html): a page always runs the
// files of one build, whatever caches stand between it and the server.
'use strict';

(() => {
  const width = 800;
  const height = 540;
  const build = document.currentScript.dataset;
  const stage = document.getElementById('stage');
  const screen = document.getElementById('screen');
  const loading = document.getElementById('loading');
  const failure = document.getElementById('failure');
  const reload = document.getElementById('reload');
  // The page as the service worker keeps it: everything comes from there.
  const kept = document.documentElement.classList.contains('kept');
  document.documentElement.classList.add('started');

  const fail = (text) => {
    stage.hidden = true;
    loading.hidden = true;
    failure.textContent = text;
    failure.hidden = false;
    reload.hidden = false;
  };
  reload.addEventListener('click', () => location.reload());

  // Qt takes the screen element's size as the browser shows it, after the
  // scaling, and gives its one window the screen's size: so that Qt still
  // sees a screen of the window's size, the element is made larger by the
  // inverse of the scale. Where the window would be shown at less than
  // leastScale of its size (a phone's view), the element is the view itself,
  // unscaled, and the program arranges its window for the hand at that size
  // (app/arrangement.cpp takes the same rule).
  const leastScale = 0.9;
  const fit = () => {
    // The layout viewport, which a pinch zoom leaves as it is.
    const page = document.documentElement;
    if (Math.min(page.clientWidth / width, page.clientHeight / height) < leastScale) {
      Object.assign(stage.style, {
        left: '0px', top: '0px', width: `${page.clientWidth}px`, height: `${page.clientHeight}px`,
        transform: 'none',
      });
      return;
    }
    const view = window.visualViewport;
    const viewWidth = view ? view.width : window.innerWidth;
    const viewHeight = view ? view.height : window.innerHeight;
    const scale = Math.min(1, viewWidth / width, viewHeight / height);
    stage.style.left = `${(viewWidth - width * scale) / 2}px`;
    stage.style.top = `${(viewHeight - height * scale) / 2}px`;
    stage.style.width = `${width / scale}px`;
    stage.style.height = `${height / scale}px`;
    stage.style.transform = `scale(${scale})`;
  };
  fit();
  window.addEventListener('resize', fit);
  window.visualViewport?.addEventListener('resize', fit);

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.compileStreaming !== 'function') {
    fail('此浏览器不支持 WebAssembly，无法运行 Quorvane。请换用较新的浏览器。');
    return;
  }

  let loaded = false;
  const notLoaded = () =>
    fail('Quorvane 的程序文件未能载入。请检查网络连接，然后重新载入本页。');
  const stopped = () => fail('Quorvane 意外停止。请重新载入本页。');

  // The loading bar: the share of the program's bytes that has come, drawn
  // at most once a frame.
  const bar = document.getElementById('loading-bar');
  const barDone = document.getElementById('loading-done');
  const barState = document.getElementById('loading-state');
  const size = Number(build.wasmSize);
  let received = 0;
  let shown = 0;
  let drawing = false;
  const percentIn = () => Math.min(100, Math.floor(100 * received / size));
  const showProgress = () => {
    if (drawing || percentIn() === shown) return;
    drawing = true;
    requestAnimationFrame(() => {
      drawing = false;
      shown = percentIn();
      const text = shown < 100 ? `正在载入 ${shown}%` : '正在启动…';
      bar.setAttribute('aria-valuenow', shown);
      bar.setAttribute('aria-valuetext', text);
      barDone.style.width = `${shown}%`;
      barState.textContent = text;
    });
  };

  // A load that has gone quiet: no byte of the program and no script for
  // this long while some are still to come. A slow load that moves is never
  // cut off.
  const quietLimit = 10000;
  let lastProgress = performance.now();
  const progressed = () => { lastProgress = performance.now(); };
  const transfer = new AbortController();
  let quietTimer;
  const quiet = new Promise((_, reject) => {
    quietTimer = setInterval(() => {
      if (performance.now() - lastProgress > quietLimit) {
        transfer.abort();
        reject(new Error(`nothing has come for ${quietLimit} ms`));
      }
    }, 500);
  });

  // The program's file, compiled as it comes, through a count of its bytes
  // (uncompressed, as the browser hands them over, whatever the server
  // compressed). Resolves to the module and, where COPY is asked, to the
  // file itself as a response, for the service worker's cache.
  const compileProgram = async ({ copy }) => {
    const response = await fetch(build.wasm, { signal: transfer.signal });
    if (!response.ok) throw new Error(`${build.wasm}: ${response.status}`);
    const counted = response.body.pipeThrough(new TransformStream({
      transform(chunk, controller) {
        received += chunk.byteLength;
        if (received > size) throw new Error(`${build.wasm}: more than ${size} bytes`);
        progressed();
        showProgress();
        controller.enqueue(chunk);
      },
      flush() {
        if (received !== size) throw new Error(`${build.wasm}: ${received} of ${size} bytes`);
      },
    }));
    const [forCompiling, forKeeping] = copy ? counted.tee() : [counted, null];
    const type = { 'Content-Type': 'application/wasm' };
    // Streaming compilation takes only the type application/wasm; from a
    // server that sends another, the bytes are compiled once all are in.
    const module = await (/^application\/wasm\b/.test(response.headers.get('Content-Type') ?? '')
      ? WebAssembly.compileStreaming(new Response(forCompiling, { headers: type }))
      : new Response(forCompiling).arrayBuffer().then((bytes) => WebAssembly.compile(bytes)));
    return { module, copy: forKeeping && new Response(forKeeping, { headers: type }) };
  };

  const load = (src) => new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = src;
    script.onload = () => { progressed(); resolve(); };
    script.onerror = () => reject(new Error(`${src}: not loaded`));
    document.body.append(script);
  });

  // Qt 6.8 builds the elements that tell screen readers what the window
  // holds only once its hidden "Enable Screen Reader" button in the window
  // has been pressed: a visitor with a screen reader would first have to
  // find that button, in English, and the keyboard cannot reach it, since
  // Qt keeps the browser's focus on its canvas. The tree of this window is
  // small (some fifty elements, built in 10 to 20 ms), so the page presses
  // the button for every visitor, just after the window's first frame, which
  // it does not delay. Qt has no call for it: the button is found by the
  // class Qt gives it; where a Qt has none, nothing is pressed.
  const offerToScreenReaders = () => {
    const qtScreens = [...screen.children].map((child) => child.shadowRoot).filter(Boolean);
    for (const root of qtScreens) {
      root.append(screenReaderElementStyle());
      root.querySelectorAll('button.hidden-visually-read-by-screen-reader')
        .forEach((button) => button.click());
    }
  };

  // Qt places each of those elements over its widget, at the widget's size,
  // but gives a text's element (a textarea: the roads and the counts) its
  // padding and border outside that size, and the resize grip of a text
  // field: they would stand out past the window, the grips showing as specks
  // at its edge. Inside the window, at their widgets' sizes, and with no
  // grip, they show nothing; screen readers find them as before. They stand
  // behind the window's canvas, so no one sees them: drawn fully
  // transparent, the browser need not paint them again each time a press
  // changes their texts, which takes a tenth of its work off each press.
  const screenReaderElementStyle = () => {
    const style = document.createElement('style');
    style.textContent = `.qt-window-a11y-container { overflow: hidden; opacity: 0; }
      .qt-window-a11y-container textarea { box-sizing: border-box; resize: none; }`;
    return style;
  };

  // The page itself, from the server, past the browser's cache; where the
  // service worker keeps the page, the worker's copy.
  const pageAgain = () => fetch(location.href.split('#')[0],
    { cache: 'no-cache', signal: AbortSignal.timeout(4000) });

  // Whether the server has another build's page than this: this page came
  // from the browser's cache after a new build replaced its files.
  const otherBuild = async () => {
    try {
      const response = await pageAgain();
      const text = response.ok ? await response.text() : '';
      const found = new DOMParser().parseFromString(text, 'text/html')
        .querySelector('script[data-version]')?.dataset.version;
      return !!found && found !== build.version;
    } catch {
      return false;
    }
  };

  // Once the window is up: the service worker, which keeps the page's files
  // so that later visits need no network, is installed only now, so that
  // it fetches nothing while the page does, and it finds the program's
  // file in its cache, put there from what this visit fetched. Where no
  // worker keeps the page (plain http on a local network), the page asks
  // for itself again, so that the browser's cache holds the server's page
  // for the next visit, a new build's where there is one.
  const keep = async (copy) => {
    if (!navigator.serviceWorker?.controller) {
      pageAgain().then((response) => response.arrayBuffer()).catch(() => {});
    }
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    if (copy) {
      await caches.open(`quorvane-${build.version}`)
        .then((cache) => cache.put(build.wasm, copy)).catch((error) => console.error(error));
    }
    await navigator.serviceWorker.register('service-worker.js', { updateViaCache: 'none' })
      .catch((error) => console.error(error));
  };

  (async () => {
    try {
      const program = compileProgram({ copy: !kept && window.isSecureContext && 'caches' in window });
      // The program's file and scripts have come: only the program's start
      // is left, which no network can hold up.
      await Promise.race([quiet, Promise.all([program, load(build.program), load(build.loader)])]);
      clearInterval(quietTimer);
      await qtLoad({
        qt: {
          entryFunction: window[build.entry],
          containerElements: [screen],
          module: program.then(({ module }) => module),
          onLoaded: () => { loaded = true; },
          onExit: (exit) => {
            if (exit.crashed) {
              (loaded ? stopped : notLoaded)();
            }
          },
        },
      });
      // The program's main has run and its window stands in the page: Qt
      // draws it in its next animation frame, in which the loading bar
      // goes; what is left to do waits until that frame is drawn.
      requestAnimationFrame(() => {
        loading.hidden = true;
        setTimeout(() => {
          offerToScreenReaders();
          program.then(({ copy }) => keep(copy));
        });
      });
    } catch (error) {
      clearInterval(quietTimer);
      console.error(error);
      // A page whose files are gone from the server, for a new build's: the
      // new build's page instead. (A load that went quiet is the network's
      // doing.)
      if (!loaded && !transfer.signal.aborted && await otherBuild()) {
        location.reload();
        return;
      }
      (loaded ? stopped : notLoaded)();
    }
  })();
})();
