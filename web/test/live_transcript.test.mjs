// The page's log for screen readers, on its own: lines of any length are taken in one
// pass. The log runs in a process of its own, ended if it is not done within a minute,
// so that a rule that slowed with the square of a line's length fails this test rather
// than holding the run.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';

const MODULE = new URL('../live_transcript.js', import.meta.url).href;

// In that process: the log over a stand-in for its element, given the game's text (on
// standard input, as JSON) in writes, with a wait after each; it prints the lines it holds.
const TAKE_WRITES = `
globalThis.document = {
  createElement: () => ({
    textContent: '',
    append(...nodes) {
      this.textContent += nodes.map((node) => (typeof node === 'string' ? node : node.textContent))
        .join('');
    },
  }),
};
const element = {
  children: [],
  append(line) { this.children.push(line); },
  get childElementCount() { return this.children.length; },
  get firstElementChild() { return { remove: () => element.children.shift() }; },
};
const { LiveTranscript } = await import(process.argv[1]);
let input = '';
for await (const piece of process.stdin) {
  input += piece;
}
const transcript = new LiveTranscript(element);
for (const text of JSON.parse(input)) {
  transcript.write(text);
  transcript.showPartLine();
}
process.stdout.write(JSON.stringify(element.children.map((line) => line.textContent)));
`;

function loggedLines(writes) {
  const taking = spawn(process.execPath, ['--input-type=module', '-e', TAKE_WRITES, MODULE],
    { timeout: 60000, killSignal: 'SIGKILL' });
  let printed = '';
  taking.stdout.setEncoding('utf8').on('data', (piece) => { printed += piece; });
  taking.stdin.end(JSON.stringify(writes));
  return new Promise((resolve, reject) => {
    taking.once('error', reject);
    taking.once('close', (status, signal) => {
      if (signal !== null) {
        reject(new Error('the log was still taking its text after a minute'));
      } else if (status !== 0) {
        reject(new Error(`the log's process ended with status ${status}`));
      } else {
        resolve(JSON.parse(printed));
      }
    });
  });
}

const MILLION_BLANKS = ' '.repeat(1000000);

test('a line with a million blanks, a prompt ending in them, and a million backspaces are each taken whole', async () => {
  const lines = await loggedLines([
    `-- Current Character: ${MILLION_BLANKS} (Num): 1 / 1 --\n`,
    `Enter a name:${MILLION_BLANKS}`,
    `${'x'.repeat(1000000)}${'\b'.repeat(999999)}\n`,
  ]);
  assert.deepEqual(lines.map((line) => line.replace(/ {2,}/g, (run) => `<${run.length}>`)),
    ['-- Current Character:<1000002>(Num): 1 / 1 --', 'Enter a name:', 'x']);
});
