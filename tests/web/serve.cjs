// A static server for the page's folder on 127.0.0.1, for the browser
// tests and the benchmark: each file with its type (the program's as
// application/wasm), every request and every answer's bytes noted, with the
// caching headers of a kind of server, gzip or not, and, for the files that
// a test names, a slow, stalled, cut, short or wrong answer.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');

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

// The caching headers of each kind of server. 'no-cache': every answer
// must be revalidated, and there is nothing to revalidate it by, so that a
// browser's cache cannot hand a file over again. 'last-modified': the
// file's time and no Cache-Control, as Python's http.server and nginx as it
// comes send them, so that a browser keeps a file for a while by its own
// rule and revalidates it by its time.
const cachingKinds = {
  'no-cache': () => ({ 'Cache-Control': 'no-cache' }),
  'last-modified': (stat) => ({ 'Last-Modified': stat.mtime.toUTCString() }),
};

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The name under which the page's folder DIR serves FILE, a path such as
// 'quorvane.wasm' or 'icons/quorvane-32.png', as an absolute path: the
// file's own name, or the name the build gave it from its content
// ('quorvane.<digest>.wasm').
function servedPath(dir, file) {
  const folder = path.join(dir, path.dirname(file));
  const extension = path.extname(file);
  const stem = path.basename(file, extension);
  const named = new RegExp(`^${stem.replace(/[.+]/g, '\\$&')}\\.[0-9a-f]{8,}${extension.replace('.', '\\.')}$`);
  const found = fs.readdirSync(folder).find((name) => name === path.basename(file) || named.test(name));
  if (!found) throw new Error(`no ${file} in ${dir}`);
  return `/${path.posix.join(path.dirname(file), found).replace(/^\.\//, '')}`;
}

// Serves DIR; resolves to a server with
//   origin     its address
//   folder     the folder it serves; setting it deploys another build
//   requests   the paths asked for, in turn
//   missing    those asked for and not in the folder
//   sent       each answer: {path, status, bytes}, its body's bytes as sent
//              (compressed where it was), counted as they go out
//   blocked    a set of paths to answer with 404
//   faults     a map from a path to what its answers do instead of the
//              ordinary, each field optional, the bytes counted in the
//              body as sent:
//                delay: ms    wait so long before answering (Infinity:
//                             never answer)
//                rate: B/s    send the body at that rate
//                pauseAt, pauseFor: ms   stop once at that byte for so long
//                stallAt      send that many bytes, then nothing more, the
//                             connection held open
//                cutAt        send that many bytes, then cut the connection
//                endAt        send that many bytes as the whole answer
//                             (without a length, so that it ends cleanly)
//                body, type   send that text or buffer as the file, with
//                             that type
//                status       answer with that status and no file
//              Each answer that meets its fault notes the time of it in
//              faultTimes (path -> Date.now()): when it stopped, was cut or
//              answered, or, with delay, when the request came.
//   down       while set, every request has its connection cut, as with no
//              network
//   prelude    while it holds a script's text, the page runs it before its
//              own scripts (as /prelude.js, named in index.html before the
//              first of them, and so in the copy of the page that the
//              service worker carries), as a browser's setting or extension
//              that changes what the page finds would
//   close()
// Options: CACHING, a kind of server above ('no-cache' by default); GZIP,
// whether answers are gzipped for a browser that accepts it; ISOLATED,
// whether the pages are cross-origin isolated, so that Chromium measures
// their memory (the benchmark).
function serve(dir, { caching = 'no-cache', gzip = false, isolated = false } = {}) {
  const requests = [];
  const missing = [];
  const sent = [];
  const blocked = new Set();
  const faults = new Map();
  const faultTimes = new Map();
  const state = { down: false, folder: dir, prelude: null };
  const gzipped = new Map();
  const heldOpen = new Set();

  // The file's body as it goes out: gzipped once for each file and time.
  const bodyOf = (file, stat, compress) => {
    const content = fs.readFileSync(file);
    if (!compress) return content;
    const key = `${file} ${stat.mtimeMs}`;
    if (!gzipped.has(key)) gzipped.set(key, zlib.gzipSync(content));
    return gzipped.get(key);
  };

  const answer = async (request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    requests.push(url.pathname);
    const fault = faults.get(url.pathname) ?? {};
    const note = { path: url.pathname, status: 200, bytes: 0 };
    sent.push(note);
    const faultHappened = () => faultTimes.set(url.pathname, Date.now());
    if (fault.delay) {
      if (fault.delay === Infinity) {
        faultHappened();
        heldOpen.add(request.socket);
        return;
      }
      await pause(fault.delay);
    }
    let file = path.join(state.folder, decodeURIComponent(url.pathname));
    if (!file.startsWith(state.folder)) {
      note.status = 403;
      response.writeHead(403).end();
      return;
    }
    if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    if (state.prelude !== null && url.pathname === '/prelude.js') {
      response.writeHead(200, { 'Content-Type': types['.js'], 'Cache-Control': 'no-store' })
        .end(state.prelude);
      return;
    }
    const stat = fs.existsSync(file) && fs.statSync(file);
    if (!stat || !stat.isFile()) missing.push(url.pathname);
    if (blocked.has(url.pathname) || !stat || !stat.isFile() || fault.status) {
      note.status = fault.status ?? 404;
      if (fault.status) faultHappened();
      response.writeHead(note.status, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    const headers = {
      'Content-Type': fault.type ?? types[path.extname(file)] ?? 'application/octet-stream',
      ...cachingKinds[caching](stat),
      ...(isolated ? {
        'Cross-Origin-Opener-Policy': 'same-origin',
        'Cross-Origin-Embedder-Policy': 'require-corp',
      } : {}),
    };
    const since = request.headers['if-modified-since'];
    if (headers['Last-Modified'] && since && Math.floor(stat.mtimeMs / 1000) <= Date.parse(since) / 1000) {
      note.status = 304;
      response.writeHead(304, headers).end();
      return;
    }
    const compress = gzip && !fault.body && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
    let body = fault.body !== undefined ? Buffer.from(fault.body) : bodyOf(file, stat, compress);
    // The worker holds its page as a string, its quotes escaped.
    const preludeIn = { 'index.html': '"', 'service-worker.js': '\\"' }[path.basename(file)];
    if (state.prelude !== null && preludeIn) {
      const text = fs.readFileSync(file, 'utf8');
      const first = text.indexOf('<script');
      if (first >= 0) {
        body = Buffer.from(`${text.slice(0, first)}<script src=${preludeIn}/prelude.js${preludeIn}></script>${text.slice(first)}`);
        if (compress) body = zlib.gzipSync(body);
      }
    }
    if (compress) {
      headers['Content-Encoding'] = 'gzip';
      headers.Vary = 'Accept-Encoding';
    }
    if (fault.endAt === undefined) headers['Content-Length'] = body.length;
    response.writeHead(200, headers);

    // The body, in pieces of a tenth of a second's worth at the rate (64
    // kB without one), up to the byte where the fault stops it.
    const stop = Math.min(body.length, fault.stallAt ?? fault.cutAt ?? fault.endAt ?? Infinity);
    const piece = fault.rate ? Math.max(1, Math.round(fault.rate / 10)) : 65536;
    let at = 0;
    let paused = false;
    while (at < stop && !response.destroyed) {
      if (!paused && fault.pauseAt !== undefined && at >= fault.pauseAt) {
        paused = true;
        await pause(fault.pauseFor);
      }
      const end = Math.min(stop, at + piece,
        !paused && fault.pauseAt > at ? fault.pauseAt : Infinity);
      const chunk = body.subarray(at, end);
      at = end;
      note.bytes += chunk.length;
      if (!response.write(chunk)) await new Promise((resolve) => response.once('drain', resolve));
      if (fault.rate) await pause(1000 * chunk.length / fault.rate);
    }
    if (fault.stallAt !== undefined && fault.stallAt < body.length) {
      faultHappened();
      heldOpen.add(request.socket);
    } else if (fault.cutAt !== undefined && fault.cutAt < body.length) {
      faultHappened();
      request.socket.destroy();
    } else {
      if (fault.endAt !== undefined || fault.body !== undefined) faultHappened();
      response.end();
    }
  };

  const server = http.createServer((request, response) => {
    if (state.down) {
      request.socket.destroy();
      return;
    }
    answer(request, response).catch((error) => {
      console.error(error);
      request.socket.destroy();
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        get down() { return state.down; },
        set down(value) { state.down = value; },
        get folder() { return state.folder; },
        set folder(value) { state.folder = value; },
        get prelude() { return state.prelude; },
        set prelude(value) { state.prelude = value; },
        origin: `http://127.0.0.1:${server.address().port}`,
        requests,
        missing,
        sent,
        blocked,
        faults,
        faultTimes,
        close: () => new Promise((done) => {
          for (const socket of heldOpen) socket.destroy();
          server.closeAllConnections();
          server.close(done);
        }),
      });
    });
  });
}

module.exports = { serve, servedPath };
