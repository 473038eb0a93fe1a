// The built page in a real browser (Debian's chromium, headless, driven by
// playwright-core), served by a server this test starts on 127.0.0.1. Every
// result is compared with the native program's on the same bytes.
//
// Screenshots: oldal.png (desktop), oldal_telefon.png (390×844),
// oldal_kivetites.png (the presentation mode), oldal_munkalap.png,
// oldal_ellenorzes.png (a task's check, with its report).
//
// Environment:
//   RELALG_OLDAL     the built page (build-wasm/oldal)
//   RELALG_NATIVE    the native program (build/relalg)
//   RELALG_TESZT_KI  where the screenshot and the timings go (build-wasm/teszt)
//   CHROMIUM         the browser (/usr/bin/chromium)
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { chromium } from 'playwright-core';

import { linkbe } from '../bajtok.js';
import { kiszolgal } from '../kiszolgalo.mjs';

const gyoker = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const oldal = path.resolve(process.env.RELALG_OLDAL || path.join(gyoker, 'build-wasm/oldal'));
const nativ_program = process.env.RELALG_NATIVE || path.join(gyoker, 'build/relalg');
const ki_mappa = process.env.RELALG_TESZT_KI || path.join(gyoker, 'build-wasm/teszt');
const chromium_ut = process.env.CHROMIUM || '/usr/bin/chromium';

const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'relalg-bongeszo-'));
let szerver;
let bongeszo;
let kontextus;
const hibak = [];

// The native JSON trace of the same bytes.
function nativ_nyom(bajtok) {
  const be = path.join(tmp, 'nyom_be.txt');
  fs.writeFileSync(be, bajtok);
  const r = spawnSync(nativ_program, ['--trace=json', be, path.join(tmp, 'nyom_ki.txt')]);
  return JSON.parse(r.stdout.toString('utf8'));
}

// The console program on the same bytes.
function nativ(bajtok) {
  const be = path.join(tmp, 'nativ_be.txt');
  const ki = path.join(tmp, 'nativ_ki.txt');
  fs.writeFileSync(be, bajtok);
  fs.rmSync(ki, { force: true });
  const r = spawnSync(nativ_program, [be, ki], { stdio: ['ignore', 'pipe', 'pipe'] });
  return {
    kod: r.status,
    uzenet: r.stdout.toString('utf8').replace(/\n$/, ''),
    figyelmeztetesek: r.stderr.toString('utf8').split('\n').filter(Boolean),
    kimenet: fs.existsSync(ki) ? fs.readFileSync(ki) : Buffer.alloc(0),
  };
}

async function uj_lap(cim, k = kontextus) {
  const lap = await k.newPage();
  lap.on('pageerror', (e) => hibak.push(`${cim}: ${e.message}`));
  lap.on('console', (u) => {
    if (u.type() === 'error') hibak.push(`${cim}: console: ${u.text()}`);
  });
  // Nothing may come from anywhere but the page's own server.
  lap.on('request', (k) => {
    const url = k.url();
    if (!url.startsWith(szerver.cim) && !/^(data|blob):/.test(url)) hibak.push(`${cim}: fetched ${url}`);
  });
  return lap;
}

const futas_szama = (lap) => lap.getAttribute('#allapot', 'data-futas');

// Does `muvelet` and waits until the run it starts has finished.
async function futtatva(lap, muvelet) {
  const elotte = await futas_szama(lap);
  await muvelet();
  await lap.waitForFunction((n) => {
    const a = document.getElementById('allapot');
    return a.dataset.futas !== n && a.dataset.futas !== undefined && a.dataset.allapot !== 'fut';
  }, elotte);
}

async function eredmeny(lap) {
  return lap.evaluate(() => ({
    kod: document.getElementById('kod').textContent,
    uzenet: document.getElementById('uzenet').textContent,
    figyelmeztetesek: [...document.querySelectorAll('#figyelmeztetesek li')].map((li) => li.textContent),
  }));
}

async function ment(lap) {
  const [letoltes] = await Promise.all([lap.waitForEvent('download'), lap.click('#mentes')]);
  return fs.readFileSync(await letoltes.path());
}

// The page's result against the native one: exit status, message, the
// saved output file's bytes, and its first line on the page.
async function egyezik(lap, n, mit) {
  const e = await eredmeny(lap);
  assert.equal(e.kod, `Kilépési kód: ${n.kod}`, `${mit}: exit status`);
  assert.equal(e.uzenet, n.kod === 0 ? 'Sikeres futás.' : n.uzenet, `${mit}: message`);
  assert.deepEqual(e.figyelmeztetesek, n.figyelmeztetesek, `${mit}: warnings`);
  assert.deepEqual(await ment(lap), n.kimenet, `${mit}: output file`);
  // The start of the output as the page shows it (a long line is drawn in
  // parts, where it is scrolled to).
  const elso = await lap.textContent('#kimenet .cm-line');
  assert.equal(elso.slice(0, 200), n.kimenet.toString('utf8').split('\n')[0].slice(0, 200), `${mit}: output shown`);
}

// Replaces the editor's text by typing it, and runs it with Ctrl+Enter.
async function begepel(lap, szoveg) {
  await lap.click('.cm-content');
  await lap.keyboard.press('Control+A');
  await lap.keyboard.press('Delete');
  await lap.keyboard.type(szoveg);
  await futtatva(lap, () => lap.keyboard.press('Control+Enter'));
}

// Opens `bajtok` through the page's file chooser, from a file on disk.
async function megnyit(lap, bajtok) {
  const fajl = path.join(tmp, 'bemenet.txt');
  fs.writeFileSync(fajl, bajtok);
  await lap.setInputFiles('#fajl', fajl);
  await lap.waitForFunction(() => document.getElementById('uzenet').textContent.startsWith('Megnyitva'));
}

before(async () => {
  assert.ok(fs.existsSync(path.join(oldal, 'index.html')), `the page is not built: ${oldal}`);
  assert.ok(fs.existsSync(nativ_program), `the native program is missing: ${nativ_program}`);
  fs.mkdirSync(ki_mappa, { recursive: true });
  const azonosito = crypto.randomUUID();
  szerver = await kiszolgal(oldal, { azonosito });
  // The address answers, and it is this test's own server that answers.
  const valasz = await fetch(szerver.cim);
  assert.equal(valasz.headers.get('x-relalg-kiszolgalo'), azonosito, 'another server answers');
  bongeszo = await chromium.launch({
    executablePath: chromium_ut,
    args: [
      '--headless',
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--disable-dev-shm-usage',
    ],
  });
  kontextus = await bongeszo.newContext({ viewport: { width: 1400, height: 900 }, acceptDownloads: true });
  // These tests compare with the bundled example and the inputs they type:
  // the input a previous page kept in the browser's storage stays out.
  await kontextus.addInitScript(() => localStorage.clear());
});

// A browser context of its own (its own storage), for the tests of what
// the page keeps between loads and of other screen sizes.
async function sajat_kontextus(beallitas = {}) {
  return bongeszo.newContext({ viewport: { width: 1400, height: 900 }, acceptDownloads: true, ...beallitas });
}

after(async () => {
  await bongeszo?.close();
  szerver?.kiszolgalo.close();
  fs.rmSync(tmp, { recursive: true, force: true });
});

const meresek = [];

// The list of tables beside the editor follows the text after a short pause:
// wait (a while) for the names expected, then give the names there are.
async function tabla_nevek(lap, vart) {
  const nevek = () => [...document.querySelectorAll('#tablak .tabla-nev')].map((e) => e.textContent).join(' ');
  await lap
    .waitForFunction(
      (v) => [...document.querySelectorAll('#tablak .tabla-nev')].map((e) => e.textContent).join(' ') === v,
      vart,
      { timeout: 5000 },
    )
    .catch(() => {});
  return lap.evaluate(nevek);
}

test('the page opens on the bundled example, run as the console program runs it', async () => {
  const lap = await uj_lap('example');
  const eleje = Date.now();
  await lap.goto(szerver.cim);
  await lap.waitForSelector('#allapot[data-futas="1"]');
  meresek.push(`page loaded and the example run: ${Date.now() - eleje} ms`);
  const pelda = fs.readFileSync(path.join(gyoker, 'examples/kurzusok.txt'));
  await egyezik(lap, nativ(pelda), 'example');

  // The screenshot: the tree smaller, one step's table shown.
  await lap.click('#kisebb');
  await lap.click('#kisebb');
  await lap.click('.doboz.muvelet:has-text("minus")');
  await lap.screenshot({ path: path.join(ki_mappa, 'oldal.png') });
  await lap.close();
});

test('typed input, run with Ctrl+Enter: output, message and exit status as the console program\'s', async () => {
  const lap = await uj_lap('typed');
  await lap.goto(szerver.cim);
  await lap.waitForSelector('#allapot[data-futas="1"]');
  const esetek = [
    'union(A, minus(B, C))\n\nA(x int, y int)\n1, 2\n3, 4\n\nB(x int, y int)\n3, 4\n\nC(x int, y int)\n5, 6',
    'project(select(product(A, rename(B, C(u, v))), EQ(y, v)), x, u)\n\nA(x int, y int)\n1, 2\n3, 4\n\nB(x int, y int)\n3, 4\n5, 4\n',
    'select(A, AND(EQ(x, 5), NOT(LT(y, z))))\n\nA(x int, y int, z int)\n5, 1, 2\n5, 10, 9\n5, 3, 2\n7, 1, 9\n',
  ];
  for (const szoveg of esetek) {
    await begepel(lap, szoveg);
    await egyezik(lap, nativ(Buffer.from(szoveg)), szoveg.split('\n')[0]);
  }
  await lap.close();
});

test('a failing input: the message, and its position marked in the expression', async () => {
  const lap = await uj_lap('errors');
  await lap.goto(szerver.cim);
  await lap.waitForSelector('#allapot[data-futas="1"]');
  const tablak = '\n\nÁ(x int)\n1\n\nB(x int)\n2\n';
  // [expression, the marked text (null: the sign after the line's end)]
  const esetek = [
    ['union(Á, minus(B, Bx))', 'Bx'],
    ['projekt(Á, x)', 'projekt'],
    ['union(Á, minus(B', null],
    ['select(Á, EQ(x, 1)) ', null],
  ];
  for (const [kifejezes, jelolt] of esetek) {
    const bemenet = kifejezes + tablak;
    await begepel(lap, bemenet);
    const n = nativ(Buffer.from(bemenet));
    await egyezik(lap, n, kifejezes);
    const pozicio = /\(pozicio: (\d+)\)/.exec(n.uzenet);
    const jel = await lap.$$eval('.cm-hibahely', (j) =>
      j.map((e) => ({ szoveg: e.textContent, pozicio: e.dataset.pozicio, veg: e.classList.contains('cm-hibahely-veg') })),
    );
    if (!pozicio) {
      assert.equal(n.kod, 0, kifejezes);
      assert.deepEqual(jel, [], `${kifejezes}: no mark`);
      continue;
    }
    assert.equal(jel.length, 1, `${kifejezes}: one mark`);
    // The message counts characters, the mark the trace's bytes.
    const bajt = nativ_nyom(Buffer.from(bemenet)).hiba_pozicio;
    assert.equal(jel[0].pozicio, String(bajt), `${kifejezes}: marked position`);
    if (jelolt === null) assert.ok(jel[0].veg, `${kifejezes}: the sign at the line's end`);
    else assert.equal(jel[0].szoveg, jelolt, `${kifejezes}: marked text`);
  }

  // Too many steps for a trace: the position still comes from the module.
  const mely = `${'union(Á, '.repeat(10001)}Bx${')'.repeat(10001)}`;
  const bemenet = Buffer.from(mely + tablak);
  await megnyit(lap, bemenet);
  await futtatva(lap, () => lap.click('#futtatas'));
  await egyezik(lap, nativ(bemenet), 'deep');
  assert.match(await lap.textContent('#fa'), /fa nélkül/);
  assert.deepEqual(await lap.$$eval('.cm-hibahely', (j) => j.map((e) => e.textContent)), ['Bx']);
  await lap.close();
});

// Nesting a class writes or generates: the console's output, and of the
// tree its top, with a note of how much was left out. Every node of the
// native trace is either a box or counted in the box of the part left out.
test('1,000 and 10,000 nested operators: the console\'s output, the top of the tree and a note', async () => {
  const lap = await uj_lap('deep');
  await lap.goto(szerver.cim);
  await lap.waitForSelector('#allapot[data-futas="1"]');
  const tablak = '\n\nT(a int)\n1\n2\n';
  const select = (n) => `${'select('.repeat(n)}T${', EQ(a, 1))'.repeat(n)}`;
  const union = (n) => `${'union('.repeat(n)}T${', T)'.repeat(n)}`;
  // [what, expression, a tree]: 10,000 selects and their conditions are
  // more operators and conditions than the page traces.
  const esetek = [
    ['1,000 selects', select(1000), true],
    ['1,000 unions', union(1000), true],
    ['10,000 unions', union(10000), true],
    ['10,000 selects', select(10000), false],
  ];
  for (const [mit, kifejezes, fa] of esetek) {
    const bemenet = Buffer.from(kifejezes + tablak);
    await megnyit(lap, bemenet);
    await futtatva(lap, () => lap.click('#futtatas'));
    await egyezik(lap, nativ(bemenet), mit);
    if (!fa) {
      assert.match(await lap.textContent('#fa'), /fa nélkül/, mit);
      continue;
    }
    const be = path.join(tmp, 'mely_be.txt');
    fs.writeFileSync(be, bemenet);
    const r = spawnSync(nativ_program, ['--trace=json', be, path.join(tmp, 'mely_ki.txt')], { maxBuffer: 256 << 20 });
    let csomopontok = 0;
    for (const verem = [JSON.parse(r.stdout.toString('utf8')).fa]; verem.length > 0; ) {
      const cs = verem.pop();
      csomopontok += 1;
      verem.push(...cs.gyerekek);
    }
    const rajz = await lap.evaluate(() => ({
      dobozok: document.querySelectorAll('#fa .doboz:not(.tobbi)').length,
      kimaradt: [...document.querySelectorAll('#fa .doboz.tobbi')].map((d) => Number(d.textContent.replace(/\D/g, ''))),
      gyoker: document.querySelector('#fa .doboz').innerText,
      megjegyzes: document.querySelector('#fa .fa-vagva')?.textContent ?? '',
    }));
    assert.ok(rajz.dobozok > 80 && rajz.dobozok <= 1500, `${mit}: ${rajz.dobozok} boxes`);
    assert.equal(rajz.dobozok + rajz.kimaradt.reduce((a, b) => a + b, 0), csomopontok, `${mit}: every node`);
    assert.match(rajz.gyoker, new RegExp(`^\\[1\\] ${kifejezes.slice(0, 5)}`), mit);
    assert.match(rajz.megjegyzes.replace(/\s/g, ' '), new RegExp(`A fa ${csomopontok.toLocaleString('hu-HU').replace(/\s/g, ' ')} csomópontjából`), mit);
  }
  await lap.close();
});

test('the expression line\'s keywords are highlighted, and only they', async () => {
  const lap = await uj_lap('keywords');
  await lap.goto(szerver.cim);
  await lap.waitForSelector('#allapot[data-futas="1"]');
  // Every keyword of the language, a word that only looks like one, a
  // keyword not followed by "(", and keywords below the expression line.
  await begepel(
    lap,
    'union(minus(product(A, A), project(rename(A, B(x)), x)), select(A, OR(AND(EQ(x, 1), NEQ(x, 2)), ' +
      'NOT(OR(LT(x, 1), OR(LTE(x, 1), OR(GT(x, 1), GTE(x, 9))))))))\n\nA(x int)\nselect(x)\n\nprojekt(union int)\n',
  );
  const jelolt = (osztaly) => lap.$$eval(`.${osztaly}`, (j) => j.map((e) => e.textContent).sort());
  assert.deepEqual(await jelolt('cm-muveletszo'), ['minus', 'product', 'project', 'rename', 'select', 'union']);
  assert.deepEqual(
    await jelolt('cm-feltetelszo'),
    ['AND', 'EQ', 'GT', 'GTE', 'LT', 'LTE', 'NEQ', 'NOT', 'OR', 'OR', 'OR', 'OR'].sort(),
  );
  await lap.close();
});

// The textbook notation in the editor: its signs and words are highlighted
// as the keywords are; in a line written in the function form a word like
// "or" is a name, and stays plain.
test('the textbook signs and words are highlighted; a function form line\'s names are not', async () => {
  const lap = await uj_lap('textbook keywords');
  await lap.goto(szerver.cim);
  await lap.waitForSelector('#allapot[data-futas="1"]');
  const jelolt = (osztaly) => lap.$$eval(`.${osztaly}`, (j) => j.map((e) => e.textContent).sort());
  // [line 1, operators, conditions]
  const esetek = [
    ['π x (σ x = 1 ∧ not y <= -2 (A join B)) − π x (A)', ['join', 'π', 'π', 'σ', '−'], ['<=', '=', 'not', '∧']],
    ['pi x (sigma x ≠ 1 or y > 2 (A ⋈ B))', ['pi', 'sigma', '⋈'], ['>', 'or', '≠']],
    ['project(select(A, EQ(or, 1)), or, pi)', ['project', 'select'], ['EQ']],
  ];
  for (const [sor, muveletek, feltetelek] of esetek) {
    await beir(lap, `${sor}\n\nA(x int, y int)\n1, 2\n\nB(y int)\n2\n\nor(x int)\n1\n`);
    assert.deepEqual(await jelolt('cm-muveletszo'), muveletek.sort(), sor);
    assert.deepEqual(await jelolt('cm-feltetelszo'), feltetelek.sort(), sor);
  }
  await lap.close();
});

// Typing a textbook word in the expression line offers its sign, from the
// program's table of signs; Enter or Tab puts the sign in the word's place.
// A line in the function form gets no offer: its words are its own.
test('completion: typing sigma or join offers σ or ⋈, and Enter or Tab puts the sign in the word\'s place', async () => {
  const lap = await uj_lap('completion');
  await lap.goto(szerver.cim);
  await lap.waitForSelector('#allapot[data-futas="1"]');
  const elso_sor = async () => (await szerkeszto_szoveg(lap)).split('\n')[0];
  const ajanlat = async () => {
    await lap.waitForSelector('.cm-tooltip-autocomplete', { timeout: 5000 });
    // The editor takes no key in the offer's first moments (a key pressed
    // just as it opens was meant for the text), as a person never would.
    await lap.waitForTimeout(250);
    return lap.textContent('.cm-tooltip-autocomplete');
  };
  await begepel_elso_sor(lap, '');
  await lap.keyboard.type('sigma');
  assert.match(await ajanlat(), /sigma.*σ/);
  await lap.keyboard.press('Enter');
  assert.equal(await elso_sor(), 'σ');
  await lap.keyboard.type(' x = 1 (A) jo');
  assert.match(await ajanlat(), /join.*⋈/);
  await lap.keyboard.press('Tab');
  await lap.keyboard.type(' B');
  assert.equal(await elso_sor(), 'σ x = 1 (A) ⋈ B');
  // The line typed so, run: the console's result for it.
  const bemenet = `${await elso_sor()}\n\nA(x int, y int)\n1, 2\n3, 4\n\nB(y int)\n2\n`;
  await beir(lap, bemenet);
  await egyezik(lap, nativ(Buffer.from(bemenet)), 'typed with completion');
  assert.equal(await lap.textContent('#kod'), 'Kilépési kód: 0');

  // In the function form, and below the expression line: no offer.
  await begepel_elso_sor(lap, 'union(A, A)');
  await lap.keyboard.type(' sigma');
  await lap.waitForTimeout(600);
  assert.equal(await lap.isVisible('.cm-tooltip-autocomplete'), false, 'an offer in the function form');
  await lap.keyboard.press('Escape');
  await lap.close();
});

// A textbook line on the page: the console's result, the expression above
// the tree in the textbook notation (MathML), and the boxes with the
// operators' signs or words, the choice kept through a reload.
test('textbook notation: runs as the console runs it, shown in MathML above the tree; the boxes show signs or words, kept', async () => {
  const k = await sajat_kontextus();
  const lap = await uj_lap('textbook', k);
  await lap.goto(szerver.cim);
  await lap.waitForSelector('#allapot[data-futas="1"]');
  const tablak = '\n\nA(x int, y int)\n1, 2\n3, 4\n5, 4\n\nB(y int, z int)\n2, 5\n4, 6\n\nC(z int)\n6\n';
  // [line 1, signs the MathML holds]
  const esetek = [
    ['π x, z (σ x = 1 ∨ z ≠ 6 (A ⋈ B))', ['π', 'σ', '⋈']],
    ['pi x (sigma y >= 2 and not x = 5 (A join B))', ['π', 'σ', '⋈', '∧', '¬']],
    ['π x, z (A ⋈ B) ÷ C', ['π', '⋈', '÷']],
    ["ρ D(u, v) (A) − ρ D(u, v) (σ y = '4' (A))", ['ρ', '−', 'σ']],
  ];
  for (const [sor, jelek] of esetek) {
    const bemenet = sor + tablak;
    await begepel(lap, bemenet);
    const n = nativ(Buffer.from(bemenet));
    assert.equal(n.kod, 0, `${sor}: ${n.uzenet}`);
    await egyezik(lap, n, sor);
    assert.equal(await lap.isVisible('#tanacs'), false, `${sor}: a hint`);
    const jeloles = await lap.evaluate(() => {
      const m = document.querySelector('#jeloles math');
      const fa = document.getElementById('fa').getBoundingClientRect();
      return m && { szoveg: m.textContent, alja: m.getBoundingClientRect().bottom, fa_teteje: fa.top };
    });
    assert.ok(jeloles, `${sor}: no MathML`);
    for (const j of jelek) assert.ok(jeloles.szoveg.includes(j), `${sor}: ${j} not in ${jeloles.szoveg}`);
    assert.ok(jeloles.alja <= jeloles.fa_teteje + 1, `${sor}: the MathML is not above the tree`);
  }

  // The boxes: words, then signs at a click; operators and connectives.
  await begepel(lap, `π x (σ x = 1 ∧ y = 2 (A ⋈ B))${tablak}`);
  const dobozok = () => lap.$$eval('#fa .doboz .szo', (d) => d.map((e) => e.textContent));
  assert.equal(await lap.getAttribute('#fa-jelek', 'aria-pressed'), 'false');
  const szavakkal = await dobozok();
  for (const x of ['[1] project', '[2] select', '[3] join', 'AND']) assert.ok(szavakkal.includes(x), `${x}: ${szavakkal}`);
  await lap.click('#fa-jelek');
  assert.equal(await lap.getAttribute('#fa-jelek', 'aria-pressed'), 'true');
  const jelekkel = await dobozok();
  for (const x of ['[1] π', '[2] σ', '[3] ⋈', '∧', '[4] tábla A']) assert.ok(jelekkel.includes(x), `${x}: ${jelekkel}`);
  assert.equal(jelekkel.length, szavakkal.length);
  // A function form line gets its signs too; the choice outlives a reload.
  await begepel(lap, `project(select(A, OR(EQ(x, 1), NOT(EQ(y, 2)))), x)${tablak}`);
  await ujratolt(lap, '#allapot[data-futas="1"]');
  assert.equal(await lap.getAttribute('#fa-jelek', 'aria-pressed'), 'true');
  const ujra = await dobozok();
  for (const x of ['[1] π', '[2] σ', '∨', '¬', 'EQ(x, 1)']) assert.ok(ujra.includes(x), `${x}: ${ujra}`);
  await lap.click('#fa-jelek');
  assert.ok((await dobozok()).includes('[1] project'));
  await k.close();
});

test('warnings: listed as the console program prints them, marked in the input', async () => {
  const lap = await uj_lap('warnings');
  await lap.goto(szerver.cim);
  await lap.waitForSelector('#allapot[data-futas="1"]');
  const bemenet = 'project(select(A, LT(x, 10)), x, zz)\n\nA(x int)\n9\n10\n\nT (y int)\n1\n';
  await begepel(lap, bemenet);
  const n = nativ(Buffer.from(bemenet));
  assert.ok(n.figyelmeztetesek.length >= 3, n.figyelmeztetesek.join('\n'));
  await egyezik(lap, n, 'warnings');
  const poziciok = await lap.$$eval('.cm-figyelmeztetes', (j) => j.map((e) => e.dataset.pozicio));
  const sorok = await lap.$$eval('.cm-figyelmeztetes-sor', (j) => j.map((e) => e.dataset.sor));
  for (const f of n.figyelmeztetesek) {
    const m = /\((pozicio|sor): (\d+)\)$/.exec(f);
    assert.ok(m, f);
    assert.ok((m[1] === 'sor' ? sorok : poziciok).includes(m[2]), `not marked: ${f}`);
  }
  await lap.close();
});

test('the tree: a box per step with the trace\'s counts; a click shows that step\'s table', async () => {
  const lap = await uj_lap('tree');
  await lap.goto(szerver.cim);
  await lap.waitForSelector('#allapot[data-futas="1"]');
  const bemenet =
    'select(product(A, rename(B, C(u, v))), OR(AND(EQ(x, 1), NOT(LT(y, v))), EQ(u, 9)))\n\n' +
    'A(x int, y int)\n1, 2\n1, 7\n3, 4\n\nB(x int, y int)\n9, 4\n5, 1\n5, 4\n';
  await begepel(lap, bemenet);

  // The native trace, node by node, against the boxes.
  const be = path.join(tmp, 'fa_be.txt');
  fs.writeFileSync(be, bemenet);
  const r = spawnSync(nativ_program, ['--trace=json', be, path.join(tmp, 'fa_ki.txt')]);
  const nyom = JSON.parse(r.stdout.toString('utf8'));
  const vart = [];
  const verem = [nyom.fa];
  while (verem.length > 0) {
    const cs = verem.pop();
    vart.push(cs);
    verem.push(...cs.gyerekek);
  }
  const dobozok = await lap.$$eval('#fa .doboz', (d) => d.map((e) => e.innerText.replace(/\s+/g, ' ')));
  assert.equal(dobozok.length, vart.length, 'one box per node');
  for (const cs of vart) {
    const resz = cs.eredmeny
      ? [`[${cs.azonosito}]`, `${cs.eredmeny.sorszam} sor`]
      : [cs.fajta === 'osszekoto' ? cs.szo : cs.szoveg, `${cs.teljesul} / ${cs.osszes}`];
    assert.ok(
      dobozok.some((d) => resz.every((x) => d.includes(x))),
      `no box shows ${resz.join(' ')}; boxes: ${dobozok.join(' | ')}`,
    );
  }

  // A click on the rename box: its table, with the new names.
  await lap.click('.doboz.muvelet:has-text("rename")');
  const lepes = await lap.evaluate(() => ({
    fejlec: document.querySelector('#lepes .fejlec-sor').textContent,
    sorok: [...document.querySelectorAll('#lepes tbody tr')].map((tr) =>
      [...tr.cells].map((c) => c.textContent).join(','),
    ),
    kijelolt: document.querySelector('#fa .doboz.kijelolt').innerText,
    szerkesztoben: (() => {
      const s = getSelection();
      return s ? s.toString() : '';
    })(),
  }));
  assert.equal(lepes.fejlec, 'C(u int, v int)');
  assert.deepEqual(lepes.sorok, ['5,1', '5,4', '9,4']);
  assert.match(lepes.kijelolt, /rename/);

  // A click on a condition part: how many rows it holds for.
  await lap.click('.doboz.hasonlitas:has-text("EQ(u, 9)")');
  const feltetel = await lap.textContent('#lepes');
  const eq = vart.find((cs) => cs.szoveg === 'EQ(u, 9)');
  assert.ok(feltetel.includes(`${eq.teljesul} sorra teljesül a(z) ${eq.osszes} sorból`), feltetel);
  await lap.close();
});

test('a copied link, opened anew, shows the same input already run; bytes survive the file, the link and saving', async () => {
  const lap = await uj_lap('link');
  await lap.goto(szerver.cim);
  await lap.waitForSelector('#allapot[data-futas="1"]');
  // A byte order mark, CRLF line ends, a lone CR in a value and bytes that
  // are not UTF-8: the page must hand all of them over unchanged.
  const bemenet = Buffer.concat([
    Buffer.from([0xef, 0xbb, 0xbf]),
    Buffer.from('union(A, minus(B, C))\r\n\r\nA(x int, y int)\r\n1, \xe9\r\n3, a\rb\r\n\r\nB(x int, y int)\r\n', 'latin1'),
    Buffer.from([0x80, 0x2c, 0x20, 0xff, 0x0d, 0x0a]),
    Buffer.from('\r\nC(x int, y int)\r\n5, 6\r\n'),
  ]);
  await megnyit(lap, bemenet);
  await futtatva(lap, () => lap.click('#futtatas'));
  const n = nativ(bemenet);
  const e = await eredmeny(lap);
  assert.equal(e.kod, `Kilépési kód: ${n.kod}`);
  assert.equal(e.uzenet, n.kod === 0 ? 'Sikeres futás.' : n.uzenet);
  const mentett = await ment(lap);
  assert.deepEqual(mentett, n.kimenet, 'saved output file');

  await lap.click('#link');
  // The link is made (compressed) after the click returns; the field shows
  // once it holds it.
  await lap.waitForSelector('#link-mezo:not([hidden])');
  const link = await lap.inputValue('#link-mezo');
  assert.match(link, /#be=[A-Za-z0-9_-]+$/);
  assert.ok(link.startsWith(szerver.cim));
  const elotte = await eredmeny(lap);
  const uj = await uj_lap('link opened');
  await uj.goto(link);
  await uj.waitForSelector('#allapot[data-futas="1"]');
  assert.deepEqual(await eredmeny(uj), elotte, 'the same result');
  assert.deepEqual(await ment(uj), n.kimenet, 'the same bytes');
  await uj.close();
  await lap.close();
});

test('from the folder itself (file://), with no server', async () => {
  const lap = await kontextus.newPage();
  lap.on('pageerror', (e) => hibak.push(`file: ${e.message}`));
  await lap.goto(pathToFileURL(path.join(oldal, 'index.html')).href);
  await lap.waitForSelector('#allapot[data-futas="1"]');
  await egyezik(lap, nativ(fs.readFileSync(path.join(gyoker, 'examples/kurzusok.txt'))), 'file://');
  await lap.close();
});

test('100,000 rows: run in the worker, the same bytes as the console program; timings', async () => {
  const lap = await uj_lap('large');
  await lap.goto(szerver.cim);
  await lap.waitForSelector('#allapot[data-futas="1"]');
  // xorshift32: the same rows at every run.
  let x = 12345;
  const veletlen = () => {
    x ^= x << 13;
    x ^= x >>> 17;
    x ^= x << 5;
    return x >>> 0;
  };
  const sorok = [];
  for (let i = 0; i < 100000; i++) sorok.push(`${veletlen() % 1000000}, k${veletlen() % 5000}, ${veletlen() % 10}`);
  const bemenet = Buffer.from(
    `project(select(A, AND(GTE(c, 3), NOT(EQ(b, k42)))), a, c)\n\nA(a int, b char(6), c int)\n${sorok.join('\n')}\n`,
  );
  await megnyit(lap, bemenet);

  // The page answers while the worker runs.
  const eleje = Date.now();
  await lap.click('#futtatas');
  const valaszido = Date.now();
  await lap.evaluate(() => document.getElementById('uzenet').textContent);
  const valasz_ms = Date.now() - valaszido;
  await lap.waitForFunction(() => document.getElementById('allapot').dataset.allapot !== 'fut');
  const bongeszo_ms = Date.now() - eleje;
  const modul_ms = await lap.textContent('#ido');

  const idok = [];
  let n;
  for (let i = 0; i < 3; i++) {
    const t = process.hrtime.bigint();
    n = nativ(bemenet);
    idok.push(Number(process.hrtime.bigint() - t) / 1e6);
  }
  assert.equal(n.kod, 0);
  assert.deepEqual(await ment(lap), n.kimenet);
  meresek.push(
    `100,000 rows (${(bemenet.length / 1e6).toFixed(1)} MB in, ${(n.kimenet.length / 1e6).toFixed(1)} MB out): ` +
      `browser ${bongeszo_ms} ms from the click to the result (${modul_ms}); ` +
      `native ${Math.min(...idok).toFixed(0)} ms (best of 3); the page answered in ${valasz_ms} ms during the run`,
  );
  await lap.close();
});

const pelda_tablak = fs.readFileSync(path.join(gyoker, 'examples/kurzusok.txt'), 'utf8').split('\n').slice(1).join('\n');
// The editor's whole text (it draws only the lines in view), through the
// editor component's own view of its element.
const szerkeszto_szoveg = (lap) => lap.evaluate(() => document.querySelector('#szerkeszto .cm-content').cmTile.root.view.state.doc.toString());

test('never lose work: the input comes back on reload, leaving asks first, the input saved, a history of runs', async () => {
  const k = await sajat_kontextus();
  const lap = await uj_lap('keep', k);
  await lap.goto(szerver.cim);
  await lap.waitForSelector('#allapot[data-futas="1"]');
  const bemenet = 'minus(A, B)\n\nA(x int)\n1\n2\n\nB(x int)\n2\n';
  await begepel(lap, bemenet);
  assert.equal(await szerkeszto_szoveg(lap), bemenet);
  // Saved as typed, byte for byte.
  const [letoltes] = await Promise.all([lap.waitForEvent('download'), lap.click('#bemenet-mentes')]);
  assert.equal(fs.readFileSync(await letoltes.path(), 'utf8'), bemenet);
  // A change after saving: leaving asks (and the page goes when told to).
  await lap.click('.cm-content');
  await lap.keyboard.press('Control+End');
  await lap.keyboard.type('3\n');
  const kerdesek = [];
  lap.on('dialog', (d) => {
    kerdesek.push(d.type());
    d.accept();
  });
  await lap.reload();
  await lap.waitForSelector('#allapot[data-futas="1"]');
  assert.deepEqual(kerdesek, ['beforeunload']);
  assert.equal(await szerkeszto_szoveg(lap), `${bemenet}3\n`, 'the input kept through the reload');
  // Run again on reload; the history holds both runs, the latest first.
  const elozmenyek = await lap.$$eval('#elozmenyek option', (o) => o.map((e) => e.textContent));
  // The list's title, then the runs: the typed input kept through the
  // reload, the typed input, the example.
  assert.equal(elozmenyek.length, 4, elozmenyek.join(' | '));
  assert.match(elozmenyek[1], /minus\(A, B\)/);
  // Going back to the example's run from the history.
  const pelda_opcio = await lap.$$eval('#elozmenyek option', (o) => o.findIndex((e) => e.textContent.includes('rename(')));
  assert.ok(pelda_opcio > 0);
  await futtatva(lap, () => lap.selectOption('#elozmenyek', String(pelda_opcio - 1)));
  assert.match(await szerkeszto_szoveg(lap), /^rename\(union/);
  // Nothing changed since the reload: leaving asks nothing.
  await lap.reload();
  await lap.waitForSelector('#allapot[data-futas="1"]');
  assert.deepEqual(kerdesek, ['beforeunload', 'beforeunload'], 'the history\'s input is a change');
  await lap.reload();
  await lap.waitForSelector('#allapot[data-futas="1"]');
  assert.deepEqual(kerdesek, ['beforeunload', 'beforeunload'], 'nothing changed, no question');
  await k.close();
});

// Replaces the whole input at once, without a run (a paste).
async function beilleszt(lap, szoveg) {
  await lap.evaluate((t) => {
    const v = document.querySelector('#szerkeszto .cm-content').cmTile.root.view;
    v.dispatch({ changes: { from: 0, to: v.state.doc.length, insert: t } });
  }, szoveg);
}

// Reloads the page (leaving with changes asks: yes) and waits until it
// shows what it opens with (`vart`, a selector).
async function ujratolt(lap, vart = '#allapot[data-futas="1"]') {
  const igen = (d) => d.accept();
  lap.on('dialog', igen);
  await lap.reload();
  await lap.waitForSelector(vart);
  lap.off('dialog', igen);
}

test('each tab keeps its own input through a reload; a new tab starts from the last one kept', async () => {
  const k = await sajat_kontextus();
  const a = await uj_lap('tab A', k);
  const b = await uj_lap('tab B', k);
  for (const lap of [a, b]) {
    await lap.goto(szerver.cim);
    await lap.waitForSelector('#allapot[data-futas="1"]');
  }
  const a_bemenete = 'minus(A, B)\n\nA(x int)\n1\n2\n\nB(x int)\n2\n';
  const b_bemenete = 'union(A, A)\n\nA(x int)\n7\n';
  await begepel(a, a_bemenete);
  await begepel(b, b_bemenete);
  await ujratolt(b);
  assert.equal(await szerkeszto_szoveg(b), b_bemenete);
  const c = await uj_lap('tab C', k);
  await c.goto(szerver.cim);
  await c.waitForSelector('#allapot[data-futas="1"]');
  assert.equal(await szerkeszto_szoveg(c), b_bemenete, 'a new tab: the last input kept');
  await ujratolt(a);
  assert.equal(await szerkeszto_szoveg(a), a_bemenete, 'tab A keeps its own');
  await k.close();
});

test('a link in the address: edits kept through a reload; another input opened takes the link away, from the address and the screen', async () => {
  const k = await sajat_kontextus();
  const lap = await uj_lap('link kept', k);
  const linkje = 'project(A, x)\n\nA(x int)\n1\n';
  await lap.goto(`${szerver.cim}#be=${await linkbe(Buffer.from(linkje))}`);
  await lap.waitForSelector('#allapot[data-futas="1"]');
  const szerkesztett = 'project(A, x)\n\nA(x int)\n1\n2\n';
  await begepel(lap, szerkesztett);
  await ujratolt(lap);
  assert.equal(await szerkeszto_szoveg(lap), szerkesztett, 'the edit, not the link\'s input');

  // A link made, then a file opened: the link is not the input's any more.
  await lap.click('#link');
  await lap.waitForSelector('#link-mezo:not([hidden])');
  const fajl = 'union(A, A)\n\nA(x int)\n5\n';
  await megnyit(lap, Buffer.from(fajl));
  assert.equal(await lap.isVisible('#link-mezo'), false, 'the link field goes');
  assert.equal(await lap.textContent('#link-uzenet'), '', 'and its message');
  assert.equal(new URL(lap.url()).hash, '', 'and the address\'s link');
  await ujratolt(lap, '#szerkeszto .cm-content');
  await lap.waitForFunction((t) => document.querySelector('#szerkeszto .cm-content').cmTile.root.view.state.doc.toString() === t, fajl);
  // The same for a worksheet opened.
  await lap.click('#link');
  await lap.waitForSelector('#link-mezo:not([hidden])');
  const lap_fajl = path.join(tmp, 'munkalap_linkhez.json');
  fs.writeFileSync(lap_fajl, JSON.stringify({ cim: 'M', tablak: 'A(x int)\n1\n', feladatok: [{ cim: 'F', szoveg: 'x' }] }));
  await lap.setInputFiles('#fajl', lap_fajl);
  await lap.waitForSelector('#munkalap:not([hidden])');
  assert.equal(await lap.isVisible('#link-mezo'), false, 'a worksheet: the link field goes');
  assert.doesNotMatch(await lap.textContent('#link-uzenet'), /vágólap/);
  await k.close();
});

test('a large input: 3.7 MB comes back on reload; one too large for the storage says so, and says it after the reload', async () => {
  const k = await sajat_kontextus();
  const lap = await uj_lap('large input kept', k);
  await lap.goto(szerver.cim);
  await lap.waitForSelector('#allapot[data-futas="1"]');
  // Inputs with no expression yet, so that nothing runs.
  const bemenet = (mb) => `\n\nA(x int)\n${'123456\n'.repeat(Math.round((mb * 1e6) / 7))}`;
  const nagy = bemenet(3.7);
  await beilleszt(lap, nagy);
  await ujratolt(lap, '#szerkeszto .cm-content');
  await lap.waitForFunction(() => document.querySelector('#szerkeszto .cm-content').cmTile.root.view.state.doc.length > 3e6);
  assert.equal(await szerkeszto_szoveg(lap), nagy);
  assert.equal(await lap.isVisible('#megorzes-uzenet'), false);

  await beilleszt(lap, bemenet(6));
  await lap.waitForSelector('#megorzes-uzenet:visible', { timeout: 5000 });
  assert.equal(await lap.textContent('#megorzes-uzenet'), 'A bemenet túl nagy a böngésző tárolójához: mentsd fájlba.');
  await ujratolt(lap, '#megorzes-uzenet:visible');
  assert.match(await lap.textContent('#megorzes-uzenet'), /túl nagy volt a böngésző tárolójához, ezért nem jött vissza/);
  await k.close();
});

test('nothing stale: opening a file empties the previous run\'s results; a cancel leaves nothing usable enabled', async () => {
  const lap = await uj_lap('stale');
  await lap.goto(szerver.cim);
  await lap.waitForSelector('#allapot[data-futas="1"]');
  const uresek = () =>
    lap.evaluate(() => ({
      dobozok: document.querySelectorAll('#fa .doboz').length,
      lepes: document.getElementById('lepes').textContent,
      kimenet: document.querySelector('#kimenet .cm-content').textContent,
      figyelmeztetesek: document.querySelectorAll('#figyelmeztetesek li').length,
      mentes: document.getElementById('mentes').disabled,
      kisebb: document.getElementById('kisebb').disabled,
      nagyobb: document.getElementById('nagyobb').disabled,
      kod: document.getElementById('kod').textContent,
    }));
  assert.equal((await uresek()).mentes, false);
  await megnyit(lap, Buffer.from('project(A, x)\n\nA(x int)\n1\n'));
  assert.deepEqual(await uresek(), {
    dobozok: 0,
    lepes: '',
    kimenet: '',
    figyelmeztetesek: 0,
    mentes: true,
    kisebb: true,
    nagyobb: true,
    kod: '',
  });

  // A run long enough to cancel: some seconds in the module (a run of
  // under a second could end before the click reaches the button).
  const sorok = [];
  for (let i = 0; i < 400000; i++) sorok.push(`${i}, ${(i * 7919) % 1000}`);
  const b_sorai = Array.from({ length: 20 }, (_, i) => i).join('\n');
  await megnyit(lap, Buffer.from(`product(select(A, GTE(b, 5)), B)\n\nA(a int, b int)\n${sorok.join('\n')}\n\nB(c int)\n${b_sorai}\n`));
  await lap.click('#futtatas');
  await lap.waitForSelector('#megszakitas:not([hidden])');
  await lap.click('#megszakitas');
  assert.equal(await lap.getAttribute('#allapot', 'data-allapot'), 'megszakitva');
  const u = await uresek();
  assert.equal(u.dobozok, 0);
  assert.equal(u.kimenet, '');
  assert.ok(u.mentes && u.kisebb && u.nagyobb, JSON.stringify(u));
  assert.match(await lap.textContent('#fa'), /megszakadt/);
  await lap.close();
});

test('a file dropped on the editor opens it, in place of the input', async () => {
  const lap = await uj_lap('drop');
  await lap.goto(szerver.cim);
  await lap.waitForSelector('#allapot[data-futas="1"]');
  const tartalom = 'union(A, A)\n\nA(x int)\n5\n';
  const atvitel = await lap.evaluateHandle((t) => {
    const d = new DataTransfer();
    d.items.add(new File([t], 'ejtett.txt', { type: 'text/plain' }));
    return d;
  }, tartalom);
  await lap.dispatchEvent('.cm-content', 'drop', { dataTransfer: atvitel });
  await lap.waitForFunction(() => document.getElementById('uzenet').textContent.startsWith('Megnyitva: ejtett.txt'));
  assert.equal(await szerkeszto_szoveg(lap), tartalom);
  assert.equal(await lap.$$eval('#fa .doboz', (d) => d.length), 0, 'the previous tree is gone');
  await futtatva(lap, () => lap.click('#futtatas'));
  await egyezik(lap, nativ(Buffer.from(tartalom)), 'dropped');
  await lap.close();
});

test('help: every operator and condition with a working example, the two notations side by side, SQL hints, the tables beside the editor', async () => {
  const lap = await uj_lap('help');
  await lap.goto(szerver.cim);
  await lap.waitForSelector('#allapot[data-futas="1"]');
  assert.equal(await lap.isVisible('#sugo'), false);
  await lap.keyboard.press('F1');
  assert.equal(await lap.isVisible('#sugo'), true);
  assert.equal(await lap.getAttribute('#sugo-gomb', 'aria-expanded'), 'true');

  // Every word of the program's keyword table has its entry; every example
  // runs on the bundled tables with no error and no warning.
  const szavak = await lap.$$eval('.sugo-szo', (d) => d.map((e) => e.dataset.szo));
  const vart = (await lap.$$eval('.cm-muveletszo, .cm-feltetelszo', (j) => j.map((e) => e.textContent))).filter(Boolean);
  for (const szo of new Set(vart)) assert.ok(szavak.includes(szo), `no help entry for ${szo}`);
  assert.ok(szavak.length >= 15, szavak.join(' '));
  const peldak = await lap.$$eval('.sugo-szo [data-pelda]', (p) => p.map((e) => e.textContent));
  assert.equal(peldak.length, szavak.length, 'an example for each');
  for (const p of peldak) {
    const n = nativ(Buffer.from(`${p}\n${pelda_tablak}`));
    assert.equal(n.kod, 0, `${p}: ${n.uzenet}`);
    assert.deepEqual(n.figyelmeztetesek, [], p);
  }
  // "Kipróbálom" runs it on the page.
  await futtatva(lap, () => lap.click('.sugo-szo[data-szo="minus"] button'));
  assert.equal(await lap.textContent('#uzenet'), 'Sikeres futás.');
  assert.match(await szerkeszto_szoveg(lap), /^minus\(Felvetel, Visszavont\)\n/);

  // The two notations side by side: each operator's sign, its ASCII words
  // and its function form; the named steps and the notation option told.
  const sorok = await lap.$$eval('#sugo-jelolesek tbody tr', (t) =>
    Object.fromEntries(t.map((tr) => [tr.dataset.szo, [...tr.cells].map((c) => c.textContent)])),
  );
  const vart_sorok = {
    select: ['σ', 'sigma', 'select(R, feltétel)'],
    project: ['π', 'pi', 'project(R, oszlop1, oszlop2, …)'],
    product: ['×', 'times, product', 'product(R, S)'],
    join: ['⋈', 'join', 'join(R, S) vagy join(R, S, feltétel)'],
    NEQ: ['≠, <>, !=', '', 'NEQ(oszlop, érték)'],
    AND: ['∧', 'and', 'AND(feltétel1, feltétel2)'],
  };
  for (const [szo, cellak] of Object.entries(vart_sorok)) assert.deepEqual(sorok[szo], cellak, szo);
  for (const szo of ['union', 'minus', 'divide', 'semijoin', 'antijoin', 'rename', 'intersect', 'OR', 'NOT']) {
    assert.ok(sorok[szo], `no row for ${szo}`);
  }
  const sugo = await lap.textContent('.sugo-tartalom');
  for (const x of ['Név = kifejezés; Név2 = kifejezés; végső kifejezés', '--notation=textbook', '--notation=latex']) {
    assert.ok(sugo.includes(x), `the help lacks ${x}`);
  }

  // A textbook line runs, with no hint; SQL fails as the console's does,
  // and a hint names the function form.
  const esetek = [
    ['π nev (σ evfolyam=2 (Hallgato))', []],
    ['pi nev (sigma evfolyam = 2 (Hallgato))', []],
    ['π hkod (Felvetel) − π hkod (Visszavont)', []],
    ['SELECT nev FROM Hallgato WHERE evfolyam = 2', ['project(…)', 'product(R, S)', 'select(R, feltétel)', 'EQ(oszlop, érték)']],
    ['SELECT * FROM Hallgato', ['project(…)', 'product(R, S)']],
  ];
  for (const [kifejezes, formak] of esetek) {
    const bemenet = `${kifejezes}\n${pelda_tablak}`;
    await beir(lap, bemenet);
    const n = nativ(Buffer.from(bemenet));
    assert.equal(n.kod === 0, formak.length === 0, `${kifejezes}: ${n.uzenet}`);
    await egyezik(lap, n, kifejezes);
    if (formak.length === 0) {
      assert.equal(await lap.isVisible('#tanacs'), false, `${kifejezes}: a hint`);
      continue;
    }
    const tanacs = await lap.textContent('#tanacs');
    for (const f of formak) assert.ok(tanacs.includes(f), `${kifejezes}: no hint of ${f}: ${tanacs}`);
  }
  await beir(lap, `select(Hallgato, EQ(evfolyam, 2))\n${pelda_tablak}`);
  assert.equal(await lap.isVisible('#tanacs'), false, 'no hint after a good run');

  // Esc closes the help, the focus back on its button; F1 opens it again.
  await lap.keyboard.press('Escape');
  assert.equal(await lap.isVisible('#sugo'), false, 'Esc closes the help');
  await lap.keyboard.press('F1');
  await lap.focus('.sugo-tartalom');
  await lap.keyboard.press('Escape');
  assert.equal(await lap.isVisible('#sugo'), false);
  assert.equal(await lap.getAttribute('#sugo-gomb', 'aria-expanded'), 'false');
  assert.equal(await lap.evaluate(() => document.activeElement.id), 'sugo-gomb');

  // The tables and their columns; a click puts the name into the expression.
  const tablak = 'Hallgato Kurzus Felvetel Visszavont Demonstrator';
  assert.equal(await tabla_nevek(lap, tablak), tablak);
  await begepel_elso_sor(lap, 'project(');
  await lap.click('#tablak .tabla-nev:text-is("Kurzus")');
  await lap.keyboard.type(', ');
  await lap.click('#tablak li:nth-child(2) .oszlop-nev:text-is("cim")');
  await lap.keyboard.type(')');
  assert.equal((await szerkeszto_szoveg(lap)).split('\n')[0], 'project(Kurzus, cim)');
  await lap.close();
});

// Replaces the whole input at once (typing a long one takes long), and runs
// it with Ctrl+Enter.
async function beir(lap, szoveg) {
  await lap.evaluate((t) => {
    const v = document.querySelector('#szerkeszto .cm-content').cmTile.root.view;
    v.dispatch({ changes: { from: 0, to: v.state.doc.length, insert: t } });
    v.focus();
  }, szoveg);
  await futtatva(lap, () => lap.keyboard.press('Control+Enter'));
}

// Replaces the expression line alone by `szoveg`, the cursor after it.
async function begepel_elso_sor(lap, szoveg) {
  await lap.evaluate((t) => {
    const v = document.querySelector('#szerkeszto .cm-content').cmTile.root.view;
    const sor = v.state.doc.line(1);
    v.dispatch({ changes: { from: sor.from, to: sor.to, insert: t }, selection: { anchor: t.length } });
    v.focus();
  }, szoveg);
}

test('on a projector: the tree and the step table beyond 100%, a panel maximised, whole box texts, the presentation mode', async () => {
  const lap = await uj_lap('projector');
  await lap.goto(szerver.cim);
  await lap.waitForSelector('#allapot[data-futas="1"]');
  const meret = (s) => lap.$eval(s, (e) => e.getBoundingClientRect().width);
  const doboz_elotte = await meret('#fa .doboz');
  const tabla_elotte = await meret('#lepes table');
  assert.equal(await lap.textContent('#meret-szazalek'), '100%');
  for (let i = 0; i < 4; i++) await lap.click('#nagyobb');
  assert.equal(await lap.textContent('#meret-szazalek'), '200%');
  assert.ok((await meret('#fa .doboz')) > doboz_elotte * 1.8, 'the box grew');
  assert.ok((await meret('#lepes table')) > tabla_elotte * 1.8, 'the step table grew with it');

  // One panel maximised, and back with Esc.
  const main = await meret('main');
  await lap.click('#fa-resz button.teljes');
  assert.ok((await meret('#fa-resz')) > main * 0.95);
  assert.equal(await lap.isVisible('#bemenet-resz'), false);
  await lap.keyboard.press('Escape');
  assert.equal(await lap.isVisible('#bemenet-resz'), true);

  // A header longer than the cut, in a tree with room for it: shown whole.
  const fejlec = 'Hosszu(elso_nagyon_hosszu_oszlopnev int, masodik_nagyon_hosszu_oszlopnev int)';
  await begepel(lap, `project(Hosszu, elso_nagyon_hosszu_oszlopnev)\n\n${fejlec}\n1, 2\n`);
  await lap.click('#kisebb');
  await lap.click('#kisebb');
  await lap.click('#kisebb');
  await lap.click('#kisebb');
  const teljes = await lap.$$eval('#fa .doboz .fejlec', (f) =>
    f.map((e) => ({ szoveg: e.textContent, egesz: e.scrollWidth <= e.clientWidth })),
  );
  assert.ok(teljes.some((f) => f.szoveg === fejlec && f.egesz), JSON.stringify(teljes));

  // The presentation mode: the tree and the step table only, large.
  await futtatva(lap, () => lap.click('#pelda'));
  await lap.click('#kivetites');
  assert.equal(await lap.isVisible('#bemenet-resz'), false);
  assert.equal(await lap.isVisible('#kimenet-resz'), false);
  assert.equal(await lap.isVisible('#fa-resz'), true);
  assert.equal(await lap.isVisible('#lepes-resz'), true);
  assert.ok(Number.parseInt(await lap.textContent('#meret-szazalek'), 10) >= 150);
  await lap.click('.doboz.muvelet:has-text("minus")');
  await lap.screenshot({ path: path.join(ki_mappa, 'oldal_kivetites.png') });
  await lap.keyboard.press('Escape');
  assert.equal(await lap.isVisible('#bemenet-resz'), true);
  await lap.close();
});

test('a 1280×720 projector at 150% and 200%: the presentation mode opens with the root box in view', async () => {
  for (const [szazalek, szelesseg, magassag] of [
    [150, 853, 480],
    [200, 640, 360],
  ]) {
    const k = await sajat_kontextus({ viewport: { width: szelesseg, height: magassag }, deviceScaleFactor: szazalek / 100 });
    const lap = await uj_lap(`projector ${szazalek}%`, k);
    await lap.goto(szerver.cim);
    await lap.waitForSelector('#allapot[data-futas="1"]');
    await lap.click('#kivetites');
    const d = await lap.evaluate(() => {
      const fa = document.getElementById('fa');
      const f = fa.getBoundingClientRect();
      const g = fa.querySelector('.doboz').getBoundingClientRect();
      return { bal: g.left - f.left, jobb: f.left + fa.clientWidth - g.right };
    });
    assert.ok(d.bal >= 0 && d.jobb >= 0, `${szazalek}%: the root box ${JSON.stringify(d)} from the panel's edges`);
    await k.close();
  }
});

// Boxes of the page's parts that overlap, and whether the page is wider
// than the screen.
async function atfedesek(lap) {
  return lap.evaluate(() => {
    const reszek = [...document.querySelectorAll('header, #allapot, main > section, #sugo, footer')].filter(
      (e) => e.getClientRects().length > 0,
    );
    const dobozok = reszek.map((e) => ({ nev: e.id || e.tagName, d: e.getBoundingClientRect() }));
    const hibak = [];
    for (let i = 0; i < dobozok.length; i++) {
      for (let j = i + 1; j < dobozok.length; j++) {
        const a = dobozok[i].d;
        const b = dobozok[j].d;
        const x = Math.min(a.right, b.right) - Math.max(a.left, b.left);
        const y = Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top);
        if (x > 1 && y > 1) hibak.push(`${dobozok[i].nev} / ${dobozok[j].nev}`);
      }
    }
    if (document.documentElement.scrollWidth > window.innerWidth + 1) {
      hibak.push(`page ${document.documentElement.scrollWidth} px wide in ${window.innerWidth}`);
    }
    return hibak;
  });
}

test('a phone (390×844) and 200% zoom: panels stacked, nothing drawn over anything', async () => {
  const esetek = [
    ['phone', { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, 'oldal_telefon.png'],
    // 1400×900 at 200%: the same CSS pixels as a 700×450 screen.
    ['200%', { viewport: { width: 700, height: 450 }, deviceScaleFactor: 2 }, null],
  ];
  for (const [nev, beallitas, kep] of esetek) {
    const k = await sajat_kontextus(beallitas);
    const lap = await uj_lap(nev, k);
    await lap.goto(szerver.cim);
    await lap.waitForSelector('#allapot[data-futas="1"]');
    await lap.click('#sugo-gomb');
    assert.deepEqual(await atfedesek(lap), [], nev);
    const x = await lap.$$eval('main > section', (s) => s.map((e) => Math.round(e.getBoundingClientRect().left)));
    assert.equal(new Set(x).size, 1, `${nev}: panels one under another`);
    await lap.click('.doboz.muvelet:has-text("minus")');
    if (kep) await lap.screenshot({ path: path.join(ki_mappa, kep), fullPage: true });
    await k.close();
  }
});

test('worksheets: tables shared without an expression, tasks with their own inputs, through a reload', async () => {
  const k = await sajat_kontextus();
  // Tables alone: the page waits for the first expression, with no error.
  const lap = await uj_lap('tables only', k);
  await lap.goto(`${szerver.cim}#be=${await linkbe(Buffer.from(`\n${pelda_tablak}`))}`);
  await lap.waitForFunction(() => document.getElementById('uzenet').textContent.includes('kifejezés'));
  assert.equal(await lap.getAttribute('#allapot', 'data-futas'), null, 'not run');
  assert.notEqual(await lap.getAttribute('#allapot', 'data-allapot'), 'hiba');
  assert.equal((await szerkeszto_szoveg(lap)).split('\n')[0], '');
  assert.equal(await tabla_nevek(lap, 'Hallgato Kurzus Felvetel Visszavont Demonstrator'), 'Hallgato Kurzus Felvetel Visszavont Demonstrator');
  await lap.close();

  const munkalap = {
    cim: 'Kurzusok gyakorlat',
    tablak: pelda_tablak.replace(/^\n/, ''),
    feladatok: [
      // Inline code as Markdown writes it, and markup that stays text.
      { cim: 'Kiválasztás', szoveg: 'A `Hallgato` tábla ``a`b`` `<b>x</b>` <img src=x onerror="window.betort=1"> `nyitva' },
      { cim: 'Vetítés', szoveg: 'A kurzusok címe.' },
    ],
  };
  const link = `${szerver.cim}#lap=${await linkbe(Buffer.from(JSON.stringify(munkalap)))}`;
  const ml = await uj_lap('worksheet', k);
  await ml.goto(link);
  await ml.waitForSelector('#munkalap:not([hidden])');
  assert.equal(await ml.textContent('#munkalap-cim'), 'Kurzusok gyakorlat');
  assert.equal(await ml.textContent('#feladat-cim'), '1. feladat: Kiválasztás');
  assert.equal(await ml.textContent('#feladat-szoveg'), 'A Hallgato tábla a`b <b>x</b> <img src=x onerror="window.betort=1"> `nyitva');
  assert.deepEqual(await ml.$$eval('#feladat-szoveg code', (k) => k.map((e) => e.textContent)), ['Hallgato', 'a`b', '<b>x</b>']);
  assert.equal(await ml.$$eval('#feladat-szoveg *:not(code)', (e) => e.length), 0, 'no markup but the code');
  assert.equal(await ml.evaluate(() => window.betort), undefined);
  assert.equal(await ml.getAttribute('#allapot', 'data-futas'), null, 'not run');
  assert.equal(await ml.isDisabled('#feladat-elozo'), true);
  const elso = 'select(Hallgato, GT(evfolyam, 3))';
  await begepel_elso_sor(ml, elso);
  await futtatva(ml, () => ml.keyboard.press('Control+Enter'));
  assert.equal(await ml.textContent('#uzenet'), 'Sikeres futás.');

  await ml.click('#feladat-kovetkezo');
  assert.equal(await ml.textContent('#feladat-cim'), '2. feladat: Vetítés');
  assert.equal((await szerkeszto_szoveg(ml)).split('\n')[0], '', 'a fresh input for the second task');
  assert.equal(await ml.$$eval('#fa .doboz', (d) => d.length), 0, 'the first task\'s tree is gone');
  const masodik = 'project(Kurzus, cim)';
  await begepel_elso_sor(ml, masodik);
  await futtatva(ml, () => ml.keyboard.press('Control+Enter'));
  await egyezik(ml, nativ(Buffer.from(`${masodik}\n${pelda_tablak}`)), 'second task');

  await ml.click('#feladat-elozo');
  assert.equal((await szerkeszto_szoveg(ml)).split('\n')[0], elso, 'the first task\'s input kept');
  // Through a reload, both inputs stay.
  ml.on('dialog', (d) => d.accept());
  await ml.reload();
  await ml.waitForSelector('#munkalap:not([hidden])');
  await ml.waitForFunction(() => document.getElementById('feladat-cim').textContent !== '');
  assert.equal((await szerkeszto_szoveg(ml)).split('\n')[0], elso);
  await ml.selectOption('#feladat-valaszto', '1');
  assert.equal((await szerkeszto_szoveg(ml)).split('\n')[0], masodik);
  // A worksheet's link is the worksheet's.
  await ml.click('#link');
  await ml.waitForSelector('#link-mezo:not([hidden])');
  assert.ok((await ml.inputValue('#link-mezo')).includes('#lap='));
  await ml.screenshot({ path: path.join(ki_mappa, 'oldal_munkalap.png') });
  await k.close();
});

test('a worksheet opened from a file comes back on reload, with each task\'s input', async () => {
  const k = await sajat_kontextus();
  const lap = await uj_lap('worksheet file', k);
  await lap.goto(szerver.cim);
  await lap.waitForSelector('#allapot[data-futas="1"]');
  const fajl = path.join(tmp, 'munkalap.json');
  fs.writeFileSync(
    fajl,
    JSON.stringify({
      cim: 'Fájlból',
      tablak: 'A(x int)\n1\n2\n',
      feladatok: [
        { cim: 'Első', szoveg: 'Minden sor.' },
        { cim: 'Második', szoveg: 'Az 1.' },
      ],
    }),
  );
  await lap.setInputFiles('#fajl', fajl);
  await lap.waitForSelector('#munkalap:not([hidden])');
  await lap.click('#feladat-kovetkezo');
  const valasz = 'select(A, EQ(x, 1))';
  await begepel_elso_sor(lap, valasz);
  await ujratolt(lap, '#munkalap:not([hidden])');
  await lap.waitForFunction(() => document.getElementById('feladat-cim').textContent !== '');
  assert.equal(await lap.textContent('#munkalap-cim'), 'Fájlból');
  assert.equal(await lap.textContent('#feladat-cim'), '2. feladat: Második');
  assert.equal((await szerkeszto_szoveg(lap)).split('\n')[0], valasz);
  assert.equal(new URL(lap.url()).hash, '', 'kept by the browser, not by the address');
  await k.close();
});

// A grading task packed by the teacher's script, opened from its link: the
// title, the text and the public tables; a wrong answer checked gives the
// console's own report (the counterexample in it), a right one every point.
test('a task link: the check grades in the page as relalg --grade does, counterexample included', async () => {
  const feladat_mappa = path.join(gyoker, 'examples/javitas/feladat');
  const lap_fajl = path.join(tmp, 'feladat_lap.json');
  const p = spawnSync('python3', [
    path.join(gyoker, 'scripts/feladat_lap.py'),
    '--oldal',
    szerver.cim,
    '-o',
    lap_fajl,
    feladat_mappa,
  ]);
  assert.equal(p.status, 0, p.stderr.toString());
  // The hidden data sets stay out, and the script says so.
  assert.match(p.stderr.toString(), /rejtett1\.txt kimarad/);
  const munkalap = JSON.parse(fs.readFileSync(lap_fajl, 'utf8'));
  const ellenorzes = munkalap.feladatok[0].ellenorzes;
  for (const n of ['rejtett1.txt', 'rejtett2.txt']) {
    const rejtett = fs.readFileSync(path.join(feladat_mappa, n), 'utf8').split('\n').slice(1);
    for (const sor of rejtett.filter((s) => /^[A-Z0-9]{6},/.test(s) && !munkalap.tablak.includes(s))) {
      assert.ok(!fs.readFileSync(lap_fajl, 'utf8').includes(sor), `hidden row in the page task: ${sor}`);
    }
  }
  // The console's report on the same (public) task, for the same answer.
  const konzol = path.join(tmp, 'konzol');
  fs.mkdirSync(path.join(konzol, 'f'), { recursive: true });
  fs.writeFileSync(path.join(konzol, 'f', 'megoldas.txt'), `${ellenorzes.megoldas}\n\n${munkalap.tablak}`);
  fs.writeFileSync(path.join(konzol, 'f', 'feladat.txt'), ellenorzes.beallitasok);
  const jelentes = (kifejezes) => {
    fs.writeFileSync(path.join(konzol, 'valasz'), `${kifejezes}\n`);
    const r = spawnSync(nativ_program, ['--report=json', '--grade', 'f', 'valasz'], { cwd: konzol });
    assert.equal(r.status, 0, r.stdout.toString());
    return JSON.parse(r.stdout.toString('utf8')).valaszok[0];
  };

  // A laptop's screen, or a projector's.
  const k = await sajat_kontextus({ viewport: { width: 1280, height: 720 } });
  const lap = await uj_lap('task link', k);
  await lap.goto(p.stdout.toString().trim());
  await lap.waitForSelector('#munkalap:not([hidden])');
  assert.equal(await lap.textContent('#munkalap-cim'), 'Legalabb 5 kredites kurzusok hallgatoi');
  assert.match(await lap.textContent('#feladat-szoveg'), /legalabb egy 5 vagy tobb kredites kurzust/);
  assert.equal(await lap.isVisible('#ellenorzes-gomb'), true);
  assert.equal(await lap.isVisible('#feladat-kovetkezo'), false, 'one task: nothing to move between');
  assert.equal(await tabla_nevek(lap, 'Hallgato Kurzus Felvetel'), 'Hallgato Kurzus Felvetel');
  assert.equal((await szerkeszto_szoveg(lap)).split('\n')[0], '');

  const ellenoriz = async (kifejezes) => {
    await begepel_elso_sor(lap, kifejezes);
    await futtatva(lap, () => lap.click('#ellenorzes-gomb'));
    await lap.waitForFunction(() => document.getElementById('ellenorzes-eredmeny').dataset.jo !== undefined);
    return {
      itelet: await lap.textContent('#ellenorzes-eredmeny'),
      jo: await lap.getAttribute('#ellenorzes-eredmeny', 'data-jo'),
      ...(await lap.evaluate(() => {
        const j = document.getElementById('ellenorzes-jelentes');
        return {
          szoveg: j.textContent,
          adathalmazok: [...j.querySelectorAll('.jelentes-adathalmaz h4')].map((e) => e.textContent),
          blokkok: [...j.querySelectorAll('.jelentes-blokk')].map((b) => [
            b.querySelector('.jelentes-cim').textContent,
            b.querySelector('pre').textContent,
          ]),
          nyomkovetes: j.querySelector('details pre')?.textContent ?? null,
          listak: [...j.querySelectorAll('.jelentes-lista li')].map((e) => e.textContent),
        };
      })),
    };
  };
  // The page's report shows the console's JSON report: its texts as they
  // are, in the page's own Hungarian frame, not the console's.
  const jo_helyett = (mit, mire) =>
    'project(select(product(product(Hallgato, Felvetel), Kurzus), AND(AND(EQ(neptun, hkod), EQ(kkod, kod)), GTE(kredit, 5))), nev)'.replace(
      mit,
      mire,
    );
  const rossz = 'project(select(product(product(Hallgato, Felvetel), Kurzus), AND(EQ(kkod, kod), GTE(kredit, 5))), nev)';
  // A line's rows missing and in excess, and a generated line's
  // counterexample, as the page shows them.
  const sor_blokkok = (a) => [
    ...(a.hianyzo_db > 0 ? [[`Hiányzó sorok (${a.hianyzo_db}):`, a.hianyzo_sorok.join('\n')]] : []),
    ...(a.folosleges_db > 0 ? [[`Fölösleges sorok (${a.folosleges_db}):`, a.folosleges_sorok.join('\n')]] : []),
  ];
  const generalt_pelda = (a) => [
    [
      `Ellenpélda egy generált adatbázison (kitalált adatok, nem a feladat adatai): ${a.ellenpelda_sorok} sor, amelyeken a válasz és a megoldás eredménye eltér (bármelyik sorát elhagyva az eltérés eltűnne, más fajta lenne, vagy egy sor hivatkozása célt vesztene):`,
      a.ellenpelda,
    ],
    ['A megoldás eredménye rajta:', a.ellenpelda_vart],
    ['A válasz eredménye rajta:', a.ellenpelda_kapott],
  ];
  const r = await ellenoriz(rossz);
  const [n, rg] = jelentes(rossz).adathalmazok;
  assert.equal(rg.fajta, 'generalt');
  assert.equal(r.itelet, 'Nem helyes: 0/2 pont. Az indoklás lent.');
  assert.equal(r.jo, 'false');
  assert.deepEqual(r.adathalmazok, ['A nyilvános adatokon: hibás, 0/1 pont', 'A generált adatbázisokon: hibás, 0/1 pont']);
  assert.deepEqual(r.blokkok, [
    [`Fölösleges sorok (${n.folosleges_db}):`, n.folosleges_sorok.join('\n')],
    [
      `Ellenpélda: ${n.ellenpelda_sorok} sor az adatokból, amelyeken a válasz és a megoldás eredménye eltér (bármelyik sorát elhagyva az eltérés eltűnne, más fajta lenne, vagy egy sor hivatkozása célt vesztene):`,
      n.ellenpelda,
    ],
    ['A megoldás eredménye rajta:', n.ellenpelda_vart],
    ['A válasz eredménye rajta:', n.ellenpelda_kapott],
    ...sor_blokkok(rg),
    ...generalt_pelda(rg),
  ]);
  assert.ok(n.ellenpelda_nyomkovetes.length > 0);
  assert.equal(r.nyomkovetes, n.ellenpelda_nyomkovetes);
  assert.doesNotMatch(r.szoveg, /Ellenpelda|adatokbol|Vart oszlopok|Folosleges/, 'the console\'s frame');
  // The run went as any run: its output is on show.
  assert.equal(await lap.textContent('#uzenet'), 'Sikeres futás.');
  // The report leaves the input room for its lines.
  const sorok = await lap.evaluate(() => {
    const sor = document.querySelectorAll('#szerkeszto .cm-line')[1].getBoundingClientRect().height;
    return document.querySelector('#szerkeszto .cm-scroller').clientHeight / sor;
  });
  assert.ok(sorok >= 8, `the input shows ${sorok.toFixed(1)} lines`);
  await lap.screenshot({ path: path.join(ki_mappa, 'oldal_ellenorzes.png') });
  // The task's bar with its verdict and report, to the accessibility engine.
  await lap.addScriptTag({ content: fs.readFileSync(path.join(gyoker, 'web/node_modules/axe-core/axe.min.js'), 'utf8') });
  const sertesek = await lap.evaluate(async () =>
    (await window.axe.run(document.getElementById('munkalap'), { resultTypes: ['violations'] })).violations
      .filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => `${v.id}: ${v.help}`),
  );
  assert.deepEqual(sertesek, [], 'the check, to the accessibility engine');

  // Right on the task's data, wrong on a made-up database (a credit of 45
  // sorts after 4 but before 5): the search's line shows the made-up
  // database, headed as such, with both results on it.
  const csak_generalton = jo_helyett('GTE(kredit, 5)', 'GT(kredit, 4)');
  const g = await ellenoriz(csak_generalton);
  const gj = jelentes(csak_generalton);
  const gn = gj.adathalmazok.find((a) => a.fajta === 'generalt');
  assert.equal(gn.itelet, 'hibas');
  assert.equal(gn.ellenpelda_forras, 'generalt');
  assert.equal(g.jo, 'false');
  assert.equal(g.itelet, 'Nem helyes: 1/2 pont. Az indoklás lent.');
  assert.deepEqual(g.adathalmazok, ['A nyilvános adatokon: helyes, 1/1 pont', 'A generált adatbázisokon: hibás, 0/1 pont']);
  assert.deepEqual(g.blokkok, [...sor_blokkok(gn), ...generalt_pelda(gn)]);
  assert.ok(gn.ellenpelda.length > 0);

  const jo = 'project(select(product(product(Hallgato, Felvetel), Kurzus), AND(AND(EQ(neptun, hkod), EQ(kkod, kod)), GTE(kredit, 5))), nev)';
  const h = await ellenoriz(jo);
  assert.equal(h.itelet, 'Helyes: 2/2 pont.');
  assert.equal(h.jo, 'true');
  assert.equal(jelentes(jo).pont, 2);
  assert.deepEqual(h.adathalmazok, ['A nyilvános adatokon: helyes, 1/1 pont', 'A generált adatbázisokon: helyes, 1/1 pont']);
  assert.deepEqual(h.blokkok, []);
  // No difference found: the statement of what was searched, as the
  // program words it.
  assert.ok(h.szoveg.includes(jelentes(jo).adathalmazok[1].lefedes_szoveg), h.szoveg);
  // An answer that breaks the task's rules (minus is forbidden).
  const tiltott = fs.readFileSync(path.join(gyoker, 'examples/javitas/valaszok/tiltott_minus.txt'), 'utf8').split('\n')[0];
  const t = await ellenoriz(tiltott);
  assert.match(t.itelet, /^Nem helyes: 0\/2 pont/);
  assert.deepEqual(t.listak, jelentes(tiltott).szabalysertesek);
  assert.equal(t.listak.length, 1);
  // An expression that does not read: the program's message.
  const hibas = 'project(Hallgato, nev';
  const e = await ellenoriz(hibas);
  assert.deepEqual(e.adathalmazok, [
    'A nyilvános adatokon: hiba: a kifejezés nem futott le, 0/1 pont',
    'A generált adatbázisokon: hiba: a kifejezés nem futott le, 0/1 pont',
  ]);
  assert.ok(e.szoveg.includes(jelentes(hibas).adathalmazok[0].uzenet), e.szoveg);

  // The same task opened as a file works alike.
  const k2 = await sajat_kontextus();
  const fajlbol = await uj_lap('task file', k2);
  await fajlbol.goto(szerver.cim);
  await fajlbol.waitForSelector('#allapot[data-futas="1"]');
  await fajlbol.setInputFiles('#fajl', lap_fajl);
  await fajlbol.waitForSelector('#munkalap:not([hidden])');
  await begepel_elso_sor(fajlbol, jo);
  await futtatva(fajlbol, () => fajlbol.click('#ellenorzes-gomb'));
  await fajlbol.waitForFunction(() => document.getElementById('ellenorzes-eredmeny').dataset.jo === 'true');
  await k.close();
  await k2.close();
});

test('accessibility: the accessibility engine finds no serious violation; buttons of 24×24 px at least', async () => {
  const axe = fs.readFileSync(path.join(gyoker, 'web/node_modules/axe-core/axe.min.js'), 'utf8');
  const lap = await uj_lap('accessibility');
  await lap.goto(szerver.cim);
  await lap.waitForSelector('#allapot[data-futas="1"]');
  await lap.addScriptTag({ content: axe });
  const vizsgal = async (mit) => {
    const e = await lap.evaluate(async () => {
      const r = await window.axe.run(document, { resultTypes: ['violations'] });
      return r.violations
        .filter((v) => v.impact === 'serious' || v.impact === 'critical')
        .map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).slice(0, 5).join('; ')})`);
    });
    assert.deepEqual(e, [], mit);
  };
  await vizsgal('the example');
  // A failed run with greyed boxes, warnings and hints, the help open.
  await begepel(lap, `project(select(SELECT, EQ(x, 1)), x)\n\nA(x int)\n1\n`);
  await lap.click('#sugo-gomb');
  assert.ok((await lap.$$('.doboz.nem_szamolt')).length > 0, 'greyed boxes');
  assert.equal(await lap.isVisible('#tanacs'), true, 'a hint');
  await vizsgal('a failed run, the help open');
  await begepel(lap, 'project(select(A, LT(x, 10)), x, zz)\n\nA(x int)\n9\n10\n');
  await vizsgal('warnings');

  const kicsik = await lap.$$eval('button, select', (g) =>
    g
      .filter((e) => e.getClientRects().length > 0)
      .map((e) => ({ e: e.id || e.className || e.textContent, d: e.getBoundingClientRect() }))
      .filter((x) => x.d.width < 24 || x.d.height < 24)
      .map((x) => `${x.e} ${x.d.width}×${x.d.height}`),
  );
  assert.deepEqual(kicsik, []);
  // The run's state and the warnings are live regions; the selected box is
  // told apart.
  assert.equal(await lap.getAttribute('#allapot', 'aria-live'), 'polite');
  assert.equal(await lap.getAttribute('#figyelmeztetes-sav', 'aria-live'), 'polite');
  await lap.click('.doboz.muvelet:has-text("project")');
  assert.equal(await lap.getAttribute('.doboz.kijelolt', 'aria-pressed'), 'true');
  assert.equal(await lap.$$eval('.doboz[aria-pressed="true"]', (d) => d.length), 1);
  // Every panel is reachable with Tab and scrolls with the keyboard.
  for (const s of ['#fa', '#jeloles', '#lepes', '#kimenet .cm-scroller', '#tablak-resz', '.sugo-tartalom']) {
    assert.equal(await lap.getAttribute(s, 'tabindex'), '0', s);
  }
  await lap.close();
});

test('no page error, no console error, nothing fetched from elsewhere', (t) => {
  assert.deepEqual(hibak, []);
  const meret = (f) => `${(fs.statSync(f).size / 1024).toFixed(0)} KB`;
  meresek.push(`page: app.js ${meret(path.join(oldal, 'app.js'))} (editor, worker and module inside)`);
  fs.writeFileSync(path.join(ki_mappa, 'meresek.txt'), `${meresek.join('\n')}\n`);
  for (const m of meresek) t.diagnostic(m);
});
