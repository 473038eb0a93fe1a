// Bundles the page into one folder that works offline, from any static web
// space or straight from the folder: index.html, style.css and app.js, which
// holds the editor, the bundled example, the module's loader and bytes and
// the worker, and the worker in turn the loader again (the page hands it the
// compiled module). Nothing is fetched at run time.
//
// The page's keyword list and the textbook signs of its help are read here
// from the module itself, the program's one keyword table and its table of
// signs, and bundled as the modules 'relalg-kulcsszavak' and
// 'relalg-jelolesek'. The build fails when the page's modules import one
// another in a circle (import_kor.mjs).
//
// Usage: node web/build.mjs MODULE_DIR OUT_DIR
//   MODULE_DIR  the folder of relalg.js and relalg.wasm (build-wasm/web)
//   OUT_DIR     the page's folder, made anew (build-wasm/oldal)
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import * as esbuild from 'esbuild';

import { import_korok } from './import_kor.mjs';
import { jelolesek, kulcsszavak, peldany } from './modul.js';

const web = path.dirname(fileURLToPath(import.meta.url));
const [modul_mappa, ki] = process.argv.slice(2).map((p) => path.resolve(p ?? ''));
if (process.argv.length !== 4) {
  console.error('usage: node web/build.mjs MODULE_DIR OUT_DIR');
  process.exit(2);
}

const kozos = {
  bundle: true,
  format: 'iife',
  platform: 'browser',
  target: ['chrome100', 'firefox110', 'safari16'],
  minify: true,
  write: false,
  metafile: true,
  logLevel: 'warning',
  loader: { '.wasm': 'binary', '.txt': 'binary' },
  // The loader also runs under node (the tests), where it requires these;
  // in the browser that branch never runs.
  external: ['fs', 'path'],
};

const m = await peldany(
  createRequire(import.meta.url)(path.join(modul_mappa, 'relalg.js')),
  await WebAssembly.compile(fs.readFileSync(path.join(modul_mappa, 'relalg.wasm'))),
);
// The modules the build makes from the program's tables.
const generalt = { 'relalg-kulcsszavak': kulcsszavak(m), 'relalg-jelolesek': jelolesek(m) };
if (generalt['relalg-kulcsszavak'].length === 0 || generalt['relalg-jelolesek'].jelek.length === 0) {
  console.error('web: the module gave no keywords or no signs');
  process.exit(1);
}

// The names the page's sources import from the build.
function forrasok(munkas_kod) {
  const utak = {
    'relalg-betolto': path.join(modul_mappa, 'relalg.js'),
    'relalg-wasm': path.join(modul_mappa, 'relalg.wasm'),
    'relalg-pelda': path.join(web, '../examples/kurzusok.txt'),
  };
  return {
    name: 'relalg',
    setup(b) {
      b.onResolve({ filter: /^relalg-/ }, (a) => {
        if (a.path === 'relalg-munkas') return { path: a.path, namespace: 'munkas' };
        if (Object.hasOwn(generalt, a.path)) return { path: a.path, namespace: 'generalt' };
        if (!utak[a.path]) return null;
        if (!fs.existsSync(utak[a.path])) return { errors: [{ text: `missing: ${utak[a.path]}` }] };
        return { path: utak[a.path] };
      });
      b.onLoad({ filter: /.*/, namespace: 'munkas' }, () => ({ contents: munkas_kod, loader: 'text' }));
      b.onLoad({ filter: /.*/, namespace: 'generalt' }, (a) => ({
        contents: JSON.stringify(generalt[a.path]),
        loader: 'json',
      }));
    },
  };
}

const munkas = await esbuild.build({
  ...kozos,
  entryPoints: [path.join(web, 'worker.js')],
  plugins: [forrasok('')],
});
const munkas_kod = munkas.outputFiles[0].text;

const app = await esbuild.build({
  ...kozos,
  entryPoints: [path.join(web, 'app.js')],
  plugins: [forrasok(munkas_kod)],
});

const korok = [munkas, app].flatMap((e) => import_korok(e.metafile));
if (korok.length > 0) {
  for (const kor of korok) console.error(`web: modules importing one another in a circle: ${kor.join(' -> ')}`);
  process.exit(1);
}

fs.rmSync(ki, { recursive: true, force: true });
fs.mkdirSync(ki, { recursive: true });
fs.writeFileSync(path.join(ki, 'app.js'), app.outputFiles[0].contents);
for (const f of ['index.html', 'style.css']) fs.copyFileSync(path.join(web, f), path.join(ki, f));

const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
const meret = (f) => fs.statSync(f).size;
console.log(
  `web: page in ${ki}: app.js ${kb(meret(path.join(ki, 'app.js')))} (worker ${kb(munkas_kod.length)}), ` +
    `module relalg.wasm ${kb(meret(path.join(modul_mappa, 'relalg.wasm')))}, loader relalg.js ${kb(meret(path.join(modul_mappa, 'relalg.js')))}`,
);
