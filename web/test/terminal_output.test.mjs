// The page's terminal output as compiled for the page, run with node: memory that runs
// out while it gathers the game's text is said when the game ends, never a cut output
// passed off as whole (tests/platform/browser/terminal_output_memory_main.cpp).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

test('the page\'s terminal output knows when memory ran out and shows nothing after the loss', () => {
  const runner = join(root, 'build', 'web-build', 'angelseal_terminal_output_memory.js');
  const run = spawnSync(process.execPath, [runner], { encoding: 'utf8' });
  assert.equal(run.status, 0, `${run.stdout}${run.stderr}`);
  assert.doesNotMatch(run.stdout, /FAILED/);
});
