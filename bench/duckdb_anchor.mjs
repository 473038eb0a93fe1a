// The DuckDB anchor of run.sh: runs a workload's duckdb.sql (gen.py writes
// it; it loads the tables and COPYs every printed table to a file) in an
// in-memory DuckDB database (npm's @duckdb/node-api, installed in
// tests/sql_kulonbseg) with the given number of threads.
// Usage: node bench/duckdb_anchor.mjs SCRIPT THREADS
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const itt = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(itt, '..', 'tests', 'sql_kulonbseg', 'package.json'));
const { DuckDBInstance } = await import(require.resolve('@duckdb/node-api'));

const [szkript, szalak] = process.argv.slice(2);
if (!szkript || !/^[1-9][0-9]*$/.test(szalak ?? '')) {
  console.error('usage: node bench/duckdb_anchor.mjs SCRIPT THREADS');
  process.exit(2);
}
const motor = await DuckDBInstance.create(':memory:', { threads: szalak });
const kapcsolat = await motor.connect();
await kapcsolat.run(fs.readFileSync(szkript, 'utf8'));
