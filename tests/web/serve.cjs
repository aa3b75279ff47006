// A static server for the page's folder on 127.0.0.1, for the browser
// tests: each file with its type (the program's as application/wasm), every
// request noted, and files that a test blocks answered with 404.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
};

// Serves DIR; resolves to {origin, requests, missing, blocked, down,
// prelude, close()}: requests lists the paths asked for, missing those not
// in DIR, blocked is a set of paths to answer with 404; while down is set,
// every request has its connection cut, as with no network; while prelude
// holds a script's text, the page runs it before its own scripts (as
// /prelude.js, named in index.html before the first of them), as a
// browser's setting or extension that changes what the page finds would.
// With ISOLATED, the pages are cross-origin isolated, so that Chromium
// measures their memory (the benchmark).
function serve(dir, { isolated = false } = {}) {
  const requests = [];
  const missing = [];
  const blocked = new Set();
  const state = { down: false, prelude: null };
  const server = http.createServer((request, response) => {
    if (state.down) {
      request.socket.destroy();
      return;
    }
    const url = new URL(request.url, 'http://127.0.0.1');
    requests.push(url.pathname);
    let file = path.join(dir, decodeURIComponent(url.pathname));
    if (!file.startsWith(dir)) {
      response.writeHead(403).end();
      return;
    }
    if (url.pathname.endsWith('/')) {
      file = path.join(file, 'index.html');
    }
    if (state.prelude !== null && url.pathname === '/prelude.js') {
      response.writeHead(200, { 'Content-Type': types['.js'], 'Cache-Control': 'no-store' })
        .end(state.prelude);
      return;
    }
    const absent = !fs.existsSync(file) || !fs.statSync(file).isFile();
    if (absent) missing.push(url.pathname);
    if (blocked.has(url.pathname) || absent) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    response.writeHead(200, {
      'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ...(isolated ? {
        'Cross-Origin-Opener-Policy': 'same-origin',
        'Cross-Origin-Embedder-Policy': 'require-corp',
      } : {}),
    });
    if (state.prelude !== null && path.basename(file) === 'index.html') {
      const page = fs.readFileSync(file, 'utf8');
      const first = page.indexOf('<script');
      response.end(`${page.slice(0, first)}<script src="/prelude.js"></script>${page.slice(first)}`);
      return;
    }
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        get down() { return state.down; },
        set down(value) { state.down = value; },
        get prelude() { return state.prelude; },
        set prelude(value) { state.prelude = value; },
        origin: `http://127.0.0.1:${server.address().port}`,
        requests,
        missing,
        blocked,
        close: () => new Promise((done) => {
          server.closeAllConnections();
          server.close(done);
        }),
      });
    });
  });
}

module.exports = { serve };
