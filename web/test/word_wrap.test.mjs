// The word wrap's shared table of cases (tests/console/word_wrap_cases.txt), played by
// the game's wrap as compiled for the page; the Linux and Windows suites play the same
// table. The page draws the game's text as the game broke it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

test('the word wrap as compiled for the page passes the shared table of cases', () => {
  const runner = join(root, 'build', 'web-build', 'angelseal_word_wrap_cases.js');
  const table = join(root, 'tests', 'console', 'word_wrap_cases.txt');
  const run = spawnSync(process.execPath, [runner, table], { encoding: 'utf8' });
  assert.equal(run.status, 0, `${run.stdout}${run.stderr}`);
  assert.match(run.stdout, /word wrap cases, 0 failed/);
});
