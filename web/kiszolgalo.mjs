// A static file server for the built page, on the loopback address only.
// Used by scripts/web.sh and by the browser test, which starts its own.
//
// Usage: node web/kiszolgalo.mjs DIR [PORT]   (PORT 0: any free port;
// default 8000, or any free port when 8000 is taken)
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TIPUSOK = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.wasm': 'application/wasm',
  '.txt': 'text/plain; charset=utf-8',
};

// Starts serving `mappa`; every answer carries `azonosito` in the header
// X-Relalg-Kiszolgalo, so a client can tell this server from another one.
// Resolves to { kiszolgalo, cim } once it listens.
export function kiszolgal(mappa, { port = 0, azonosito = '' } = {}) {
  const gyoker = path.resolve(mappa);
  const kiszolgalo = http.createServer((kerdes, valasz) => {
    valasz.setHeader('X-Relalg-Kiszolgalo', azonosito);
    valasz.setHeader('Cache-Control', 'no-store');
    if (kerdes.method !== 'GET' && kerdes.method !== 'HEAD') {
      valasz.writeHead(405).end();
      return;
    }
    let ut;
    try {
      ut = decodeURIComponent(new URL(kerdes.url, 'http://x').pathname);
    } catch {
      valasz.writeHead(400).end();
      return;
    }
    const fajl = path.join(gyoker, path.normalize(ut.endsWith('/') ? `${ut}index.html` : ut));
    if (!fajl.startsWith(gyoker + path.sep)) {
      valasz.writeHead(403).end();
      return;
    }
    fs.readFile(fajl, (hiba, adat) => {
      if (hiba) {
        valasz.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Nincs ilyen fajl\n');
        return;
      }
      valasz.writeHead(200, {
        'Content-Type': TIPUSOK[path.extname(fajl)] ?? 'application/octet-stream',
        'Content-Length': adat.length,
      });
      valasz.end(kerdes.method === 'HEAD' ? undefined : adat);
    });
  });
  return new Promise((kesz, hibas) => {
    kiszolgalo.once('error', hibas);
    kiszolgalo.listen(port, '127.0.0.1', () => {
      kesz({ kiszolgalo, cim: `http://127.0.0.1:${kiszolgalo.address().port}/` });
    });
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [mappa, port_szoveg] = process.argv.slice(2);
  if (!mappa || !fs.existsSync(path.join(mappa, 'index.html'))) {
    console.error('usage: node web/kiszolgalo.mjs DIR [PORT]   (DIR holds the built index.html)');
    process.exit(2);
  }
  let k;
  try {
    k = await kiszolgal(mappa, { port: Number(port_szoveg ?? 8000) });
  } catch (hiba) {
    if (hiba.code !== 'EADDRINUSE' || port_szoveg !== undefined) throw hiba;
    k = await kiszolgal(mappa, { port: 0 });
  }
  console.log(`web: the page is served at ${k.cim}  (Ctrl+C stops)`);
}
