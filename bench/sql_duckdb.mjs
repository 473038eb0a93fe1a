// Runs a script that relalg --sql=duckdb wrote in an in-memory DuckDB
// database (npm's @duckdb/node-api, installed in tests/sql_kulonbseg) and
// writes the rows of its last statement to a file, values joined by ",".
// Usage: node bench/sql_duckdb.mjs SCRIPT ROWS   (run in the script's folder)
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const itt = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(itt, '..', 'tests', 'sql_kulonbseg', 'package.json'));
const { DuckDBInstance } = await import(require.resolve('@duckdb/node-api'));

const [szkript, sorok] = process.argv.slice(2);
const motor = await DuckDBInstance.create(':memory:');
const kapcsolat = await motor.connect();
const eredmeny = await kapcsolat.runAndReadAll(fs.readFileSync(szkript, 'utf8'));
const ki = fs.openSync(sorok, 'w');
let puffer = [];
for (const sor of eredmeny.getRowsJS()) {
  puffer.push(sor.join(','));
  if (puffer.length === 65536) {
    fs.writeSync(ki, puffer.join('\n') + '\n');
    puffer = [];
  }
}
if (puffer.length) fs.writeSync(ki, puffer.join('\n') + '\n');
fs.closeSync(ki);
