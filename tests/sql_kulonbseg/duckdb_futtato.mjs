// Runs relalg's DuckDB scripts for the differential test. Reads a JSON list
// of jobs, {"mappa": folder, "szkript": file in it}, from the file named by
// the first argument, and prints one JSON line per job: the column names
// and rows of the script's last statement, or the error it stopped with.
// One engine serves every job, each in a fresh in-memory database of its
// own, in its folder (the CSV files are named relative to it).
import { DuckDBInstance } from '@duckdb/node-api';
import fs from 'node:fs';
import path from 'node:path';

const munkak = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
const motor = await DuckDBInstance.create(':memory:');
const kapcsolat = await motor.connect();

for (const [i, m] of munkak.entries()) {
  const db = `eset_${i}`;
  let eredmeny;
  try {
    process.chdir(m.mappa);
    await kapcsolat.run(`ATTACH ':memory:' AS ${db}; USE ${db};`);
    const szkript = fs.readFileSync(path.join(m.mappa, m.szkript), 'utf8');
    const r = await kapcsolat.runAndReadAll(szkript);
    eredmeny = { nevek: r.columnNames(), sorok: r.getRowsJS() };
  } catch (e) {
    eredmeny = { hiba: String(e && e.message ? e.message : e) };
    try {
      await kapcsolat.run('ROLLBACK');
    } catch {
      // no transaction was open
    }
  }
  try {
    await kapcsolat.run(`USE memory; DETACH ${db};`);
  } catch {
    // the database was never attached
  }
  process.stdout.write(JSON.stringify(eredmeny) + '\n');
}
