// Records a short game in headless Chromium for the shared corpus of tests/replays:
// node web/test/record_in_browser.mjs <site> <seed> <name>, then NAME.replay and
// NAME.out (what the page's game printed) are written into tests/replays.
import { writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser } from './browser.mjs';
import { serveSite } from '../serve.mjs';

const [site, seed, name] = process.argv.slice(2);
const corpus = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'tests', 'replays');
// A name, a look at the hero, back, a rest, a trip, and the end; every key wait gets a key.
const answers = ['Zoe', '4', '1', '3', '3', '1'];

const server = await serveSite(site, 0);
const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/?test=1&music=off&seed=${seed}`);
  await page.waitForFunction(() => window.angelseal && window.angelseal.transcript.length > 3);
  const waitFor = async (count) => {
    const ok = await page.waitForFunction((before) => window.angelseal.waiting !== null &&
      window.angelseal.waits > before, { timeout: 30000 }, count).catch(async (error) => {
      console.error(await page.evaluate(() => JSON.stringify([window.angelseal.waiting,
        window.angelseal.waits, window.angelseal.screenText().slice(-300)])));
      throw error;
    });
    return ok && page.evaluate(() => window.angelseal.waits);
  };
  await page.focus('#terminal textarea');
  await page.keyboard.press('Space');
  let waits = await waitFor(0);
  for (let next = 0; next < answers.length;) {
    if (await page.evaluate(() => window.angelseal.waiting) === 'key') {
      await page.keyboard.press('Space');
    } else {
      await page.keyboard.type(answers[next++] + '\n');
    }
    waits = await waitFor(waits);
  }
  // Whatever the trip asks, the game goes on with answers of 1 and keys, then quits.
  let quitting = false;
  while (await page.evaluate(() => window.angelseal.ended) === null) {
    const tail = await page.evaluate(() => window.angelseal.transcriptText().slice(-300));
    if (await page.evaluate(() => window.angelseal.waiting) === 'key') {
      await page.keyboard.press('Space');
    } else if (/- \(0\) Quit\n - Choice: $/.test(tail)) {
      await page.keyboard.type('0\n');
      quitting = true;
    } else if (/1 \(Yes\) \| 2 \(No\) \n\n: $/.test(tail)) {
      await page.keyboard.type('2\n');
    } else if (/3\) Leave\n\n - Choice: $/.test(tail)) {
      await page.keyboard.type('3\n');
    } else if (/Select which enemy/.test(tail.slice(-200))) {
      await page.keyboard.type('0\n');
    } else {
      await page.keyboard.type('1\n');
    }
    await page.waitForFunction((before) => window.angelseal.ended !== null ||
      (window.angelseal.waiting !== null && window.angelseal.waits > before),
    { timeout: 30000 }, waits);
    waits = await page.evaluate(() => window.angelseal.waits);
    if (quitting && waits > 200) {
      break;
    }
  }
  const transcript = Buffer.from(await page.evaluate(() => window.angelseal.transcriptText()),
    'latin1');
  const replay = Buffer.from(await page.evaluate(
    () => Array.from(window.angelseal.FS.readFile('/replay/session.replay'))));
  writeFileSync(join(corpus, `${name}.replay`), replay);
  writeFileSync(join(corpus, `${name}.out`), transcript);
  console.log(`${name}.replay: ${replay.length} bytes; ${name}.out: ${transcript.length} bytes`);
} finally {
  await browser.closeAndForget();
  server.close();
}
