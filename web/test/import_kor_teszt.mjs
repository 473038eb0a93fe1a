// The build's check of the page's import graph (web/import_kor.mjs), on
// small sets of modules bundled as the build bundles the page: a circle is
// found whatever its length, a shared module imported along two paths is
// none, and packages do not count. The page's own modules are checked by
// every build (web/build.mjs fails on a circle).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';

import * as esbuild from 'esbuild';

import { import_korok } from '../import_kor.mjs';

// Bundles the modules `fajlok` ({ name: source }) from the entry 'app.js'
// and returns the circles found, each as its files' names.
async function korok(fajlok) {
  const mappa = fs.mkdtempSync(path.join(os.tmpdir(), 'relalg-kor-'));
  try {
    for (const [nev, kod] of Object.entries(fajlok)) {
      fs.mkdirSync(path.dirname(path.join(mappa, nev)), { recursive: true });
      fs.writeFileSync(path.join(mappa, nev), kod);
    }
    const e = await esbuild.build({
      absWorkingDir: mappa,
      entryPoints: [path.join(mappa, 'app.js')],
      bundle: true,
      format: 'iife',
      write: false,
      metafile: true,
      logLevel: 'silent',
    });
    return import_korok(e.metafile).map((kor) => kor.map((ut) => path.relative(mappa, path.resolve(mappa, ut))));
  } finally {
    fs.rmSync(mappa, { recursive: true, force: true });
  }
}

test('import circles among the page\'s modules', async (t) => {
  const esetek = [
    {
      nev: 'none: a module shared along two paths',
      fajlok: {
        'app.js': "import { a } from './oldal/a.js'; import { b } from './oldal/b.js'; console.log(a, b);",
        'oldal/a.js': "import { c } from './c.js'; export const a = c;",
        'oldal/b.js': "import { c } from './c.js'; export const b = c + 1;",
        'oldal/c.js': 'export const c = 1;',
      },
      vart: [],
    },
    {
      nev: 'two modules importing each other',
      fajlok: {
        'app.js': "import { a } from './oldal/a.js'; console.log(a());",
        'oldal/a.js': "import { b } from './b.js'; export const a = () => b;",
        'oldal/b.js': "import { a } from './a.js'; export const b = () => a;",
      },
      vart: [['oldal/a.js', 'oldal/b.js', 'oldal/a.js']],
    },
    {
      nev: 'a circle of three below the entry, reached through a folder above',
      fajlok: {
        'app.js': "import { x } from './oldal/x.js'; console.log(x());",
        'oldal/x.js': "import { y } from '../y.js'; export const x = () => y();",
        'y.js': "import { z } from './oldal/z.js'; export const y = () => z();",
        'oldal/z.js': "import { x } from './x.js'; export const z = () => x;",
      },
      vart: [['oldal/x.js', 'y.js', 'oldal/z.js', 'oldal/x.js']],
    },
    {
      nev: 'a module importing itself',
      fajlok: {
        'app.js': "import { a } from './a.js'; console.log(a);",
        'a.js': "import * as en from './a.js'; export const a = () => en;",
      },
      vart: [['a.js', 'a.js']],
    },
    {
      nev: 'none: a circle inside a package',
      fajlok: {
        'app.js': "import { p } from 'csomag'; console.log(p);",
        'node_modules/csomag/package.json': '{ "name": "csomag", "main": "p.js" }',
        'node_modules/csomag/p.js': "import { q } from './q.js'; export const p = () => q;",
        'node_modules/csomag/q.js': "import { p } from './p.js'; export const q = () => p;",
      },
      vart: [],
    },
  ];
  for (const e of esetek) {
    await t.test(e.nev, async () => assert.deepEqual(await korok(e.fajlok), e.vart));
  }
});
