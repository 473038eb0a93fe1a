// The WebAssembly module under node, through the same run code as the page's
// worker (web/modul.js), against the golden cases and the native program.
//
// Environment:
//   RELALG_WASM_DIR  the folder of relalg.js and relalg.wasm (build-wasm/web)
//   RELALG_NATIVE    the native program (build/relalg), for the traces
//   RELALG_GOLDEN_DIR  the folder of the cases (tests/golden)
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { bajtokbol, elso_sor, karakter_hely, linkbe, linkbol, szovegbol } from '../bajtok.js';
import {
  fejlec,
  futtat,
  javit,
  jeloles,
  kulcsszavak,
  NYOM_LEGFELJEBB,
  NYOMKOVETES,
  peldany,
  szovegge,
  zarojelek,
} from '../modul.js';

const gyoker = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const wasm_mappa = process.env.RELALG_WASM_DIR || path.join(gyoker, 'build-wasm/web');
const nativ = process.env.RELALG_NATIVE || path.join(gyoker, 'build/relalg');
const golden = process.env.RELALG_GOLDEN_DIR || path.join(gyoker, 'tests/golden');

const gyar = createRequire(import.meta.url)(path.join(wasm_mappa, 'relalg.js'));
const leforditott = await WebAssembly.compile(fs.readFileSync(path.join(wasm_mappa, 'relalg.wasm')));

async function modulban(bemenet, nyomkovetes = NYOMKOVETES.nincs, sorok = 20) {
  return futtat(await peldany(gyar, leforditott), bemenet, nyomkovetes, sorok);
}

// Text of bytes as the page makes it, with the module's judgement of UTF-8.
const szovegkent = async (bajtok) => bajtokbol(bajtok, async (b) => szovegge(await peldany(gyar, leforditott), b));

function olvas(fajl, alap) {
  return fs.existsSync(fajl) ? fs.readFileSync(fajl) : alap;
}

const szoveg = (b) => Buffer.from(b).toString('latin1');

// The cases that need only an input: those with their own arguments test the
// command line and the file system, which the module has none of.
const esetek = fs
  .readdirSync(golden)
  .sort()
  .filter((nev) => {
    const d = path.join(golden, nev);
    return fs.existsSync(path.join(d, 'input.txt')) && !fs.existsSync(path.join(d, 'args'));
  });
const kihagyott = fs.readdirSync(golden).length - esetek.length;

test(`golden cases through the module (${esetek.length}; ${kihagyott} need files or arguments)`, async (t) => {
  assert.ok(esetek.length > 0, `no case in ${golden}`);
  for (const nev of esetek) {
    await t.test(nev, async () => {
      const d = path.join(golden, nev);
      const e = await modulban(fs.readFileSync(path.join(d, 'input.txt')));
      const kod = Number(String(olvas(path.join(d, 'exit_code'), '0')).trim());
      assert.equal(e.kod, kod, 'exit status');
      assert.equal(szoveg(e.konzol), szoveg(olvas(path.join(d, 'stdout.txt'), Buffer.alloc(0))), 'message');
      assert.equal(szoveg(e.hibakonzol), szoveg(olvas(path.join(d, 'stderr.txt'), Buffer.alloc(0))), 'warnings');
      assert.equal(szoveg(e.kimenet), szoveg(fs.readFileSync(path.join(d, 'expected.txt'))), 'output file');
    });
  }
});

// The page draws the JSON trace: it must be the native program's, byte for
// byte, and so must the text trace, the warnings and the output file.
test('traces equal the native program\'s', async (t) => {
  assert.ok(fs.existsSync(nativ), `the native program is missing: ${nativ}`);
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'relalg-wasm-'));
  t.after(() => fs.rmSync(tmp, { recursive: true, force: true }));
  const modok = [
    ['--trace=json', NYOMKOVETES.json, 20],
    ['--trace', NYOMKOVETES.szoveg, 20],
    ['--trace-rows=0', NYOMKOVETES.json, 0],
  ];
  // The cases the page traces: not those of more than NYOM_LEGFELJEBB steps.
  const nyomos = esetek.filter(
    (nev) => zarojelek(elso_sor(fs.readFileSync(path.join(golden, nev, 'input.txt')))) <= NYOM_LEGFELJEBB,
  );
  t.diagnostic(`run without a trace on the page: ${esetek.filter((nev) => !nyomos.includes(nev)).join(' ')}`);
  for (const nev of nyomos) {
    await t.test(nev, async () => {
      const be = path.join(golden, nev, 'input.txt');
      for (const [kapcsolo, mod, sorok] of modok) {
        const args = kapcsolo === '--trace-rows=0' ? ['--trace=json', kapcsolo] : [kapcsolo];
        const ki = path.join(tmp, 'ki.txt');
        const n = spawnSync(nativ, [...args, '--', be, ki], {
          stdio: ['ignore', 'pipe', 'pipe'],
          maxBuffer: 1 << 30,
        });
        const e = await modulban(fs.readFileSync(be), mod, sorok);
        assert.equal(e.kod, n.status, `${kapcsolo}: exit status`);
        assert.equal(szoveg(e.konzol), szoveg(n.stdout), `${kapcsolo}: trace`);
        assert.equal(szoveg(e.hibakonzol), szoveg(n.stderr), `${kapcsolo}: warnings`);
        assert.equal(szoveg(e.kimenet), szoveg(olvas(ki, Buffer.alloc(0))), `${kapcsolo}: output file`);
        fs.rmSync(ki, { force: true });
        if (mod !== NYOMKOVETES.json) continue;
        // What the page takes from the module beside the trace: the error
        // position as a number, and the result's header as the output
        // file prints it, just above the result's rows at its end.
        const nyom = JSON.parse(Buffer.from(e.konzol).toString('utf8'));
        assert.equal(e.hiba_pozicio, nyom.hiba_pozicio, `${kapcsolo}: error position`);
        if (e.kod === 0 && nyom.fa.eredmeny) {
          const sorok = Buffer.from(e.kimenet).toString('latin1').replace(/\r?\n$/, '').split(/\r?\n/);
          const fej = Buffer.from(sorok[sorok.length - 1 - nyom.fa.eredmeny.sorszam], 'latin1');
          const m = await peldany(gyar, leforditott);
          assert.equal(fejlec(m, nyom.fa.eredmeny), await szovegkent(fej), `${kapcsolo}: header`);
        }
      }
    });
  }
});

// The expression above the page's tree is the module's writer of notations:
// in each notation the console writes, the module's text is the output
// file of relalg --notation, byte for byte; its MathML holds the signs the
// textbook text does; an input that does not read gives none.
test('the notations the page takes from the module are relalg --notation\'s', async (t) => {
  assert.ok(fs.existsSync(nativ), `the native program is missing: ${nativ}`);
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'relalg-jeloles-'));
  t.after(() => fs.rmSync(tmp, { recursive: true, force: true }));
  const tablak = '\n\nA(x int, y int)\n1, 2\n\nB(y int, z int)\n2, 5\n\nC(z int)\n5\n';
  const sorok = [
    'project(select(join(A, B), AND(EQ(x, 1), NOT(LT(z, 3)))), x, z)',
    "π x, z (σ x = 1 ∨ z ≠ 'a b' (A ⋈ B)) ÷ C",
    'pi x (A join y = y B) - rho D(x) (pi x (A))',
  ];
  const modok = { function: 'function', textbook: 'textbook', latex: 'latex' };
  const m = await peldany(gyar, leforditott);
  for (const sor of sorok) {
    const bemenet = Buffer.from(sor + tablak);
    const be = path.join(tmp, 'be.txt');
    const ki = path.join(tmp, 'ki.txt');
    fs.writeFileSync(be, bemenet);
    for (const [mod, nev] of Object.entries(modok)) {
      fs.rmSync(ki, { force: true });
      const n = spawnSync(nativ, [`--notation=${nev}`, be, ki], { stdio: ['ignore', 'pipe', 'pipe'] });
      assert.equal(n.status, 0, `${sor} ${mod}: ${n.stdout}`);
      assert.equal(jeloles(m, bemenet, mod), fs.readFileSync(ki, 'utf8').replace(/\n$/, ''), `${sor} ${mod}`);
    }
    const mathml = jeloles(m, bemenet, 'mathml');
    assert.match(mathml, /^<math xmlns="http:\/\/www\.w3\.org\/1998\/Math\/MathML"[^>]*>.*<\/math>$/s, sor);
    const jelek = [...jeloles(m, bemenet, 'textbook')].filter((c) => /[^\x00-\x7f]/.test(c) && c !== "'");
    for (const j of jelek) assert.ok(mathml.includes(j), `${sor}: ${j} not in the MathML`);
  }
  // An expression that does not read, or names a table there is not: no
  // text.
  assert.equal(jeloles(m, Buffer.from(`π x (σ (A)${tablak}`)), null);
  assert.equal(jeloles(m, Buffer.from(`project(Q, x)${tablak}`)), null);
});

// A table of `n` rows 00000, 00001, ... and its echo in the output file.
function tabla(n) {
  const sorok = Array.from({ length: n }, (_, i) => String(i).padStart(5, '0'));
  return { bemenet: `A(x int)\n${sorok.join('\n')}\n`, visszhang: `A(x int)\n${sorok.join('\n')}\n\n` };
}

test('memory: the module\'s cap and a memory that cannot grow give the program\'s messages', async (t) => {
  await t.test('a product weighed against the 4 GB cap', async () => {
    // 20,000 x 20,000 rows: about 8 GB, more than the module may ever hold.
    const a = tabla(20000);
    const e = await modulban(Buffer.from(`product(A, A)\n\n${a.bemenet}`));
    assert.equal(e.kod, 1);
    assert.equal(szoveg(e.konzol), 'Nincs eleg memoria a szorzathoz!\n');
    assert.equal(szoveg(e.kimenet), `product(A, A)\n\n${a.visszhang}`);
  });
  await t.test('a browser that refuses to grow the memory', async () => {
    // 2,000 x 2,000 rows fit within the cap, but this "browser" gives the
    // module no more than 64 MB.
    const eredeti = WebAssembly.Memory.prototype.grow;
    WebAssembly.Memory.prototype.grow = function (lapok) {
      if ((this.buffer.byteLength >>> 16) + lapok > 1024) throw new RangeError('no memory');
      return eredeti.call(this, lapok);
    };
    try {
      const a = tabla(2000);
      const e = await modulban(Buffer.from(`product(A, A)\n\n${a.bemenet}`));
      assert.equal(e.kod, 1);
      assert.equal(szoveg(e.konzol), 'Nincs eleg memoria!\n');
      assert.ok(szoveg(e.kimenet).startsWith(`product(A, A)\n\n${a.visszhang}`));
    } finally {
      WebAssembly.Memory.prototype.grow = eredeti;
    }
  });
});

// The page's text in the editor must turn back into the very bytes read.
test('bytes through the editor\'s text, the link and error positions', async (t) => {
  const esetek_bajt = [
    ['ASCII with CRLF and a lone CR', [0x61, 0x0d, 0x0a, 0x62, 0x0d, 0x63]],
    ['NUL and control bytes', [0x00, 0x01, 0x09, 0x7f]],
    ['valid UTF-8, 2 to 4 bytes', [...Buffer.from('Árvíztűrő 😀 tükörfúrógép')]],
    ['byte order mark', [0xef, 0xbb, 0xbf, 0x41]],
    ['bytes that are not UTF-8', [0x80, 0xff, 0xc3, 0x28, 0xe2, 0x82, 0xf0, 0x9f, 0x98, 0xc0, 0xaf]],
    ['overlong and surrogate encodings', [0xe0, 0x80, 0xaf, 0xed, 0xa0, 0x80, 0xf4, 0x90, 0x80, 0x80]],
    ['a valid encoding of the carrier range U+F780..U+F7FF', [0xef, 0x9e, 0x80, 0xef, 0x9f, 0xbf]],
    ['the carrier range just below it', [0xef, 0x9d, 0xbf]],
  ];
  await t.test('text round trip', async () => {
    for (const [nev, b] of esetek_bajt) {
      const bajtok = Uint8Array.from(b);
      assert.deepEqual(szovegbol(await szovegkent(bajtok)), bajtok, nev);
    }
    // A long input, mostly not UTF-8: same bytes back.
    const hosszu = Uint8Array.from({ length: 100000 }, (_, i) => (i * 7919) % 256);
    assert.deepEqual(szovegbol(await szovegkent(hosszu)), hosszu, 'long mixed input');
    // Valid UTF-8 outside the carrier range is taken as it stands, the rest
    // by the module: both give the same text.
    const m = await peldany(gyar, leforditott);
    for (const [nev, b] of esetek_bajt) {
      const bajtok = Uint8Array.from(b);
      const modulbol = new TextDecoder('utf-8', { ignoreBOM: true }).decode(szovegge(m, bajtok));
      assert.equal(await szovegkent(bajtok), modulbol, nev);
    }
  });
  await t.test('link round trip', async () => {
    for (const [nev, b] of esetek_bajt) {
      const bajtok = Uint8Array.from(b);
      const link = await linkbe(bajtok);
      assert.match(link, /^[A-Za-z0-9_-]*$/, nev);
      assert.deepEqual(await linkbol(link), bajtok, nev);
    }
  });
  await t.test('byte position of an error to the editor\'s offset', async () => {
    // The expression holds a two-byte letter, a foreign byte and a
    // four-byte character before the unknown table.
    const t_nev = Buffer.concat([Buffer.from('T'), Buffer.from([0xff]), Buffer.from('😀')]);
    const bemenet = Buffer.concat([
      Buffer.from('union(Á, minus('),
      t_nev,
      Buffer.from(', Bx))\r\n\r\nÁ(x int)\r\n1\r\n\r\n'),
      t_nev,
      Buffer.from('(x int)\r\n2\r\n'),
    ]);
    const e = await modulban(bemenet, NYOMKOVETES.json);
    const nyom = JSON.parse(Buffer.from(e.konzol).toString('utf8'));
    assert.match(nyom.uzenet, /^Nincs ilyen tabla/);
    const sor = await szovegkent(elso_sor(bemenet));
    const hely = karakter_hely(sor, nyom.hiba_pozicio);
    assert.equal(sor.slice(hely, hely + 2), 'Bx');
    // Without the trace the module gives the same position, as a number,
    // while the message counts characters.
    const nelkule = await modulban(bemenet);
    const karakter = Number(/\(pozicio: (\d+)\)/.exec(Buffer.from(nelkule.konzol).toString('utf8'))[1]);
    assert.equal(nelkule.hiba_pozicio, nyom.hiba_pozicio);
    assert.ok(karakter < nelkule.hiba_pozicio);
    // The position after the end of the line (an unexpected end), and beyond.
    assert.equal(karakter_hely(sor, elso_sor(bemenet).length + 1), sor.length);
    assert.equal(karakter_hely(sor, elso_sor(bemenet).length + 3), sor.length + 2);
  });
  await t.test('the keywords the page highlights are the program\'s', async () => {
    // Each listed word is one the program reads as a keyword, and a word
    // that is not listed is not (the trace marks unknown condition words).
    const szavak = kulcsszavak(await peldany(gyar, leforditott));
    for (const fajta of ['muvelet', 'hasonlitas', 'osszekoto']) {
      assert.ok(szavak.some((k) => k.fajta === fajta), fajta);
    }
    const ismert_e = async (szo, fajta) => {
      const kifejezes = {
        muvelet: `${szo}(A, A)`,
        hasonlitas: `select(A, ${szo}(x, 1))`,
        osszekoto: `select(A, ${szo}(EQ(x, 1), EQ(x, 1)))`,
      }[fajta];
      const e = await modulban(Buffer.from(`${kifejezes}\n\nA(x int)\n1\n`), NYOMKOVETES.json);
      const nyom = JSON.parse(Buffer.from(e.konzol).toString('utf8'));
      if (fajta === 'muvelet') return !/^Ismeretlen/.test(nyom.uzenet ?? '');
      return nyom.fa.gyerekek[1].ismert !== false;
    };
    for (const { szo, fajta } of szavak) assert.ok(await ismert_e(szo, fajta), szo);
    assert.ok(!(await ismert_e('projekt', 'muvelet')));
    assert.ok(!(await ismert_e('EQX', 'hasonlitas')));
  });
});

// ---- Grading -----------------------------------------------------------

// A task as the console's driver reads it (doc/javitas.md): a folder's
// megoldas.txt, feladat.txt and rejtett*.txt in name order, or one file.
function feladat_olvas(ut) {
  if (!fs.statSync(ut).isDirectory()) return { megoldas: fs.readFileSync(ut) };
  const f = { megoldas: fs.readFileSync(path.join(ut, 'megoldas.txt')), rejtett: [] };
  if (fs.existsSync(path.join(ut, 'feladat.txt'))) f.beallitasok = fs.readFileSync(path.join(ut, 'feladat.txt'));
  const nevek = fs.readdirSync(ut).filter((n) => n.startsWith('rejtett') && n.endsWith('.txt'));
  for (const n of nevek.sort()) f.rejtett.push([n.slice(0, -4), fs.readFileSync(path.join(ut, n))]);
  return f;
}

// An answer's path as given, and its bytes (null when it cannot be read).
function valasz_olvas(mappa, ut) {
  const hol = path.resolve(mappa, ut);
  return { ut, szoveg: fs.existsSync(hol) && fs.statSync(hol).isFile() ? fs.readFileSync(hol) : null };
}

// The grading cases: a task that exists, a known report format. The others
// test the command line and the file system, which the module has none of.
const javitas_esetek = fs
  .readdirSync(golden)
  .sort()
  .filter((nev) => nev.startsWith('javitas_'))
  .map((nev) => {
    const d = path.join(golden, nev);
    const args = fs.existsSync(path.join(d, 'args')) ? fs.readFileSync(path.join(d, 'args'), 'utf8').split('\n').filter(Boolean) : [];
    const mappa = path.join(d, 'fajlok');
    const hely = (a) => (a === '{input}' ? path.join(d, 'input.txt') : path.join(mappa, a));
    const utak = args.filter((a) => !a.startsWith('--'));
    const forma = (args.find((a) => a.startsWith('--report=')) ?? '--report=text').slice(9);
    return { nev, d, args, mappa, hely, utak, forma };
  })
  .filter((e) => e.args[0] === '--grade' && e.utak.length >= 2 && fs.existsSync(e.hely(e.utak[0])))
  .filter((e) => ['text', 'json', 'csv', 'gradescope'].includes(e.forma));

test(`grading through the module: the reports of the golden grading cases (${javitas_esetek.length})`, async (t) => {
  assert.ok(javitas_esetek.length >= 8, `too few grading cases in ${golden}`);
  for (const e of javitas_esetek) {
    await t.test(e.nev, async () => {
      const [feladat, ...valaszok] = e.utak;
      const m = await peldany(gyar, leforditott);
      const r = javit(
        m,
        feladat_olvas(e.hely(feladat)),
        valaszok.map((v) => (v === '{input}' ? { ut: v, szoveg: fs.readFileSync(e.hely(v)) } : valasz_olvas(e.mappa, v))),
        e.forma,
      );
      const kod = Number(String(olvas(path.join(e.d, 'exit_code'), '0')).trim());
      const vart = szoveg(olvas(path.join(e.d, 'stdout.txt'), Buffer.alloc(0)));
      assert.equal(r.kod, kod, 'exit status');
      if (kod === 0) assert.equal(szoveg(r.jelentes), vart, 'report');
      else assert.equal(`${r.uzenet}\n`, vart, 'message');
    });
  }
});

// The worked example in every format, against the native program itself.
test('grading the worked example: the module\'s reports equal the native program\'s', async () => {
  assert.ok(fs.existsSync(nativ), `the native program is missing: ${nativ}`);
  const pelda = path.join(gyoker, 'examples/javitas');
  const valaszok = fs
    .readdirSync(path.join(pelda, 'valaszok'))
    .sort()
    .map((n) => `valaszok/${n}`);
  const feladat = feladat_olvas(path.join(pelda, 'feladat'));
  for (const forma of ['text', 'json', 'csv', 'gradescope']) {
    const ezek = forma === 'gradescope' ? valaszok.filter((v) => v.includes('hibas_kapcsolat')) : valaszok;
    const n = spawnSync(nativ, ['--grade', 'feladat', `--report=${forma}`, ...ezek], { cwd: pelda });
    assert.equal(n.status, 0, `${forma}: native exit status`);
    const r = javit(
      await peldany(gyar, leforditott),
      feladat,
      ezek.map((v) => valasz_olvas(pelda, v)),
      forma,
    );
    assert.equal(r.kod, 0, `${forma}: ${r.uzenet}`);
    assert.equal(szoveg(r.jelentes), szoveg(n.stdout), `${forma}: report`);
  }
});

// What the page sends when a task is unusable or the input is not of the
// expected shape: a message, never a report.
test('grading: an unusable task gives the program\'s message', async () => {
  const m = await peldany(gyar, leforditott);
  const r = javit(m, { megoldas: 'project(Nincs, a)\n\nA(a int)\n1\n' }, [{ ut: 'v', szoveg: 'A\n' }]);
  assert.equal(r.kod, 1);
  assert.match(r.uzenet, /^A feladat nem hasznalhato:/);
  assert.equal(r.jelentes.length, 0);
  const k = javit(m, { megoldas: 'A\n\nA(a int)\n1\n' }, [{ ut: 'v', szoveg: 'A\n' }, { ut: 'w', szoveg: 'A\n' }], 'gradescope');
  assert.equal(k.kod, 1);
  assert.match(k.uzenet, /gradescope/);
});

// The guide's exercises as a worksheet (examples/feladatlap.json): made by
// the teacher's script from the guide, so it is exactly what the script
// makes now, and each task's check gives every point to the guide's
// solutions of it and none to another exercise's.
test('the guide\'s worksheet: the script\'s output, every solution of the guide checked right', async (t) => {
  const fajl = path.join(gyoker, 'examples/feladatlap.json');
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'relalg-lap-'));
  t.after(() => fs.rmSync(tmp, { recursive: true, force: true }));
  const r = spawnSync('python3', [
    path.join(gyoker, 'scripts/feladat_lap.py'),
    '--utmutato',
    path.join(gyoker, 'doc/utmutato.md'),
    '-o',
    path.join(tmp, 'lap.json'),
  ]);
  assert.equal(r.status, 0, r.stderr.toString());
  const bajtok = fs.readFileSync(fajl);
  assert.ok(fs.readFileSync(path.join(tmp, 'lap.json')).equals(bajtok), 'examples/feladatlap.json is not the guide\'s: run scripts/feladat_lap.py --utmutato doc/utmutato.md -o examples/feladatlap.json');
  const lap = JSON.parse(bajtok.toString('utf8'));
  // Every solution block of the guide, by exercise.
  const megoldasok = new Map();
  const utmutato = fs.readFileSync(path.join(gyoker, 'doc/utmutato.md'), 'utf8');
  for (const m of utmutato.matchAll(/^```relalg-megoldas feladat=(\d+)\n([^\n]*)\n```/gm)) {
    const n = Number(m[1]);
    megoldasok.set(n, [...(megoldasok.get(n) ?? []), m[2]]);
  }
  assert.equal(lap.feladatok.length, megoldasok.size);
  assert.ok(lap.feladatok.length >= 12);
  const pont = async (feladat, kifejezes) => {
    const e = feladat.ellenorzes;
    const j = javit(
      await peldany(gyar, leforditott),
      { beallitasok: e.beallitasok, megoldas: `${e.megoldas}\n\n${feladat.tablak ?? lap.tablak}` },
      [{ ut: 'v', szoveg: `${kifejezes}\n` }],
      'json',
    );
    assert.equal(j.kod, 0, j.uzenet);
    const v = JSON.parse(new TextDecoder().decode(j.jelentes)).valaszok[0];
    return `${v.pont}/${v.maximum}`;
  };
  for (const [i, feladat] of lap.feladatok.entries()) {
    for (const kifejezes of megoldasok.get(i + 1)) {
      // The public data set's point and the generated databases' one.
      assert.equal(await pont(feladat, kifejezes), '2/2', `exercise ${i + 1}: ${kifejezes}`);
    }
    const masik = megoldasok.get(((i + 1) % lap.feladatok.length) + 1)[0];
    assert.equal(await pont(feladat, masik), '0/2', `exercise ${i + 1} takes another's solution`);
  }
});
