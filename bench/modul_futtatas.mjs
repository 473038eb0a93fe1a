// The page's WebAssembly module on one workload, for run.sh: loads the
// module from a build (build-wasm/web: relalg.js and relalg.wasm) and runs
// the input RUNS times, each through a fresh instance as the page's worker
// does (web/modul.js). Prints each run's seconds, one a line, measured as
// the page measures a run: the fresh instance and the run, not node's start
// or the compilation, which the page does once when it opens. The first run
// is the first on the compiled module, as a page's first run is. Writes the
// output file's bytes of the last run.
// Usage: node bench/modul_futtatas.mjs MODULE_DIR INPUT OUTPUT [RUNS]
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath, pathToFileURL } from 'node:url';

const [mappa, bemenet, kimenet, futasok = '1'] = process.argv.slice(2);
if (!mappa || !bemenet || !kimenet || !/^[1-9][0-9]*$/.test(futasok)) {
  console.error('usage: node bench/modul_futtatas.mjs MODULE_DIR INPUT OUTPUT [RUNS]');
  process.exit(2);
}
const itt = path.dirname(fileURLToPath(import.meta.url));
const { peldany, futtat } = await import(pathToFileURL(path.join(itt, '..', 'web', 'modul.js')));
const gyar = createRequire(import.meta.url)(path.resolve(mappa, 'relalg.js'));
const leforditott = await WebAssembly.compile(fs.readFileSync(path.join(mappa, 'relalg.wasm')));
const be = fs.readFileSync(bemenet);
let r;
for (let i = 0; i < Number(futasok); i++) {
  const eleje = performance.now();
  r = futtat(await peldany(gyar, leforditott), be);
  console.log(((performance.now() - eleje) / 1000).toFixed(4));
}
fs.writeFileSync(kimenet, r.kimenet);
process.exit(r.kod);
