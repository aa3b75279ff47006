// Starts the program in the page: Qt's loader puts its window into
// #screen, which stands 800 by 540 CSS pixels in the middle of the page and
// is scaled down as a whole where the view is a little smaller; on a
// phone's view it is the whole view, for which the program arranges its
// window. Where the program cannot start, one plain line in the page says
// why.
'use strict';

(() => {
  const width = 800;
  const height = 540;
  const stage = document.getElementById('stage');
  const screen = document.getElementById('screen');
  const failure = document.getElementById('failure');

  const fail = (text) => {
    stage.hidden = true;
    failure.textContent = text;
    failure.hidden = false;
  };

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

  // After one visit the page opens with no network (service-worker.js).
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('service-worker.js').catch((error) => console.error(error));
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('此浏览器不支持 WebAssembly，无法运行 Quorvane。请换用较新的浏览器。');
    return;
  }

  let loaded = false;
  const notLoaded = () =>
    fail('Quorvane 的程序文件未能载入。请检查网络连接，然后重新载入本页。');
  const stopped = () => fail('Quorvane 意外停止。请重新载入本页。');

  const load = (src) => new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = src;
    script.onload = resolve;
    script.onerror = reject;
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
  const offerToScreenReaders = () => requestAnimationFrame(() => setTimeout(() => {
    const qtScreens = [...screen.children].map((child) => child.shadowRoot).filter(Boolean);
    for (const root of qtScreens) {
      root.append(screenReaderElementStyle());
      root.querySelectorAll('button.hidden-visually-read-by-screen-reader')
        .forEach((button) => button.click());
    }
  }));

  // Qt places each of those elements over its widget, at the widget's size,
  // but gives a text's element (a textarea: the roads and the counts) its
  // padding and border outside that size, and the resize grip of a text
  // field: they would stand out past the window, the grips showing as specks
  // at its edge. Inside the window, at their widgets' sizes, and with no
  // grip, they show nothing; screen readers find them as before.
  const screenReaderElementStyle = () => {
    const style = document.createElement('style');
    style.textContent = `.qt-window-a11y-container { overflow: hidden; }
      .qt-window-a11y-container textarea { box-sizing: border-box; resize: none; }`;
    return style;
  };

  (async () => {
    try {
      await Promise.all([load('quorvane.js'), load('qtloader.js')]);
      await qtLoad({
        qt: {
          entryFunction: window.quorvane_entry,
          containerElements: [screen],
          onLoaded: () => { loaded = true; },
          onExit: (exit) => {
            if (exit.crashed) {
              (loaded ? stopped : notLoaded)();
            }
          },
        },
      });
      // The program's main has run: its window stands in the page.
      offerToScreenReaders();
    } catch (error) {
      console.error(error);
      (loaded ? stopped : notLoaded)();
    }
  })();
})();
