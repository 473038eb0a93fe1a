// The class report (--report=html of the native program) in a real browser
// (Debian's chromium, headless, driven by playwright-core), opened from its
// file: it opens without an error, its chart of points is drawn, every
// answer is listed under its group, and nothing is fetched from anywhere.
//
// Environment:
//   RELALG_NATIVE    the native program (build/relalg)
//   RELALG_TESZT_KI  where the screenshot goes (build-wasm/teszt)
//   CHROMIUM         the browser (/usr/bin/chromium)
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { chromium } from 'playwright-core';

const gyoker = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const nativ_program = process.env.RELALG_NATIVE || path.join(gyoker, 'build/relalg');
const ki_mappa = process.env.RELALG_TESZT_KI || path.join(gyoker, 'build-wasm/teszt');
const chromium_ut = process.env.CHROMIUM || '/usr/bin/chromium';

const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'relalg-osztalyjelentes-'));
let bongeszo;

before(async () => {
  assert.ok(fs.existsSync(nativ_program), `the native program is missing: ${nativ_program}`);
  fs.mkdirSync(ki_mappa, { recursive: true });
  bongeszo = await chromium.launch({
    executablePath: chromium_ut,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--disable-dev-shm-usage'],
  });
});

after(async () => {
  await bongeszo?.close();
  fs.rmSync(tmp, { recursive: true, force: true });
});

// The example task's answers, one of them twice, one whose name is markup
// (it must be shown as text, not read as markup) and one that is missing.
function osztaly() {
  const valaszok = path.join(gyoker, 'examples/javitas/valaszok');
  const utak = fs.readdirSync(valaszok).sort().map((n) => path.join(valaszok, n));
  const furcsa = path.join(tmp, '<b>jelolt<b> & "idezett".txt');
  fs.copyFileSync(path.join(valaszok, 'hibas_gt.txt'), furcsa);
  return [...utak, utak[0], furcsa, path.join(tmp, 'nincs.txt')];
}

// The page of `utak`, written by the program, with what the browser made of it.
async function megnyit(utak, cim) {
  const r = spawnSync(nativ_program, ['--grade', path.join(gyoker, 'examples/javitas/feladat'), '--report=html', ...utak]);
  assert.equal(r.status, 0, r.stdout.toString());
  assert.equal(r.stderr.toString(), '');
  const fajl = path.join(tmp, `${cim}.html`);
  fs.writeFileSync(fajl, r.stdout);
  const cim_url = pathToFileURL(fajl).href;
  const lap = await bongeszo.newPage();
  const hibak = [];
  const kerdesek = [];
  lap.on('pageerror', (e) => hibak.push(e.message));
  lap.on('console', (u) => {
    if (u.type() === 'error') hibak.push(`console: ${u.text()}`);
  });
  lap.on('request', (k) => kerdesek.push(k.url()));
  await lap.goto(cim_url, { waitUntil: 'load' });
  return { lap, hibak, kerdesek, cim_url, html: r.stdout.toString() };
}

test('the class report opens, draws its chart, lists every answer and fetches nothing', async () => {
  const utak = osztaly();
  const { lap, hibak, kerdesek, cim_url } = await megnyit(utak, 'osztaly');
  assert.deepEqual(hibak, []);
  // Nothing but the file itself: no style, font, image or script from
  // anywhere, not even a data: address.
  assert.deepEqual(kerdesek, [cim_url]);

  // The chart: one bar per score from 0 to the task's maximum, the heights
  // in proportion to the counts, drawn with a size on the screen.
  const maximum = Number((await lap.textContent('td.fajl + td')).split('/')[1]);
  const oszlopok = await lap.$$eval('svg.abra rect.oszlop', (rs) =>
    rs.map((r) => ({ pont: Number(r.dataset.pont), db: Number(r.dataset.db), h: r.getBBox().height,
      w: r.getBoundingClientRect().width })));
  assert.ok(maximum >= 5, `maximum ${maximum}`);
  assert.deepEqual(oszlopok.map((o) => o.pont), [...Array(maximum + 1).keys()]);
  assert.equal(oszlopok.reduce((s, o) => s + o.db, 0), utak.length);
  const legtobb = Math.max(...oszlopok.map((o) => o.db));
  for (const o of oszlopok) {
    assert.ok(o.w > 0, 'a bar with no width');
    assert.ok(Math.abs(o.h - (160 * o.db) / legtobb) < 1, `bar of ${o.pont} points: ${o.h}`);
  }

  // Every answer listed once per time it was handed in, by its path as
  // given, in the group of its meaning; the largest group first.
  const csoportok = await lap.$$eval('section.csoport', (ss) =>
    ss.map((s) => ({ szam: Number(s.dataset.csoport), helyes: s.classList.contains('helyes'),
      fajlok: [...s.querySelectorAll('td.fajl')].map((td) => td.textContent) })));
  assert.deepEqual(csoportok.flatMap((c) => c.fajlok).sort(), [...utak].sort());
  for (let i = 1; i < csoportok.length; ++i) {
    assert.ok(csoportok[i - 1].fajlok.length >= csoportok[i].fajlok.length, 'groups not ordered by size');
  }
  const helyes = csoportok.filter((c) => c.helyes);
  assert.equal(helyes.length, 1);
  assert.equal(helyes[0].szam, 1);
  const valaszok = path.join(gyoker, 'examples/javitas/valaszok');
  const helyesek = ['helyes_1.txt', 'helyes_1.txt', 'helyes_2.txt', 'tiltott_minus.txt'].map((n) => path.join(valaszok, n));
  assert.deepEqual(helyes[0].fajlok.sort(), helyesek);
  // The file named in markup is text: no <b> came of it.
  assert.equal(await lap.$$eval('td.fajl b', (bs) => bs.length), 0);
  // A wrong group shows its counterexample, never from hidden data.
  assert.match(await lap.textContent('body'), /Legkisebb ellenpelda \((a nyilvanos adatokbol|generalt adatbazis), /);

  await lap.screenshot({ path: path.join(ki_mappa, 'osztalyjelentes.png'), fullPage: true });
  await lap.close();
});
