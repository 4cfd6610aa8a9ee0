// The page's start on a phone's link, against a floor page (floor.html: the same
// terminal and style sheets writing the game's first line, nothing else), in headless
// Chromium with the link emulated on the page and its service worker (150 ms latency,
// 1.6 Mbit/s down, 750 kbit/s up) and the CPU slowed four times.
//
// Each round opens the floor and the game, each in a fresh browser context, taking
// turns which goes first; the game's context then waits for its worker to take over
// and reloads (the warm start). Printed: the time to the first glyph ("~") as median
// (min-max) of the rounds, the ratio of the medians, and the bytes the server sent for
// a cold visit with the music off (its worker included) and for a warm one; then the
// site's files as served (site_sizes.mjs).
//
// Usage: node web/bench/bench.mjs [site folder, default build/web] [rounds, default 7]
//        [an older build's site folder, measured alongside as the baseline]
import { copyFileSync, existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveSite } from '../serve.mjs';
import { launchBrowser } from '../test/browser.mjs';
import { printSiteSizes } from './site_sizes.mjs';

const HERE = dirname(fileURLToPath(import.meta.url));
const SITE = resolve(process.argv[2] ?? 'build/web');
const ROUNDS = Number(process.argv[3] ?? 7);
const BASELINE = process.argv[4] ? resolve(process.argv[4]) : null;
const GOALS = { coldRatio: 1.5, warmMs: 500, coldBytes: 600 * 1000 };
const LINK = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8,
  uploadThroughput: 750e3 / 8 };
const CPU_SLOWDOWN = 4;

if (!existsSync(join(SITE, 'index.html'))) {
  console.error(`No site in ${SITE}: build it with 'make web'.`);
  process.exit(1);
}

// Notes the moment the terminal first shows the glyph, in the page's own clock.
function watchForFirstGlyph() {
  const look = () => {
    const rows = document.querySelector('.xterm-rows');
    if (rows && rows.textContent.includes('~')) {
      window.firstGlyphAt = performance.now();
      observer.disconnect();
    }
  };
  const observer = new MutationObserver(look);
  observer.observe(document, { subtree: true, childList: true, characterData: true });
}

async function onPhoneLink(session, cpu) {
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions', LINK);
  if (cpu) {
    await session.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
  }
}

async function firstGlyph(page, timeout = 120000) {
  await page.waitForFunction(() => window.firstGlyphAt !== undefined, { timeout });
  return page.evaluate(() => window.firstGlyphAt);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Waits until the server has sent nothing for `quietMs`.
async function quiet(sent, quietMs = 1500) {
  let count = -1;
  while (count !== sent.length) {
    count = sent.length;
    await sleep(quietMs);
  }
}

const total = (sent) => sent.reduce((sum, { bytes }) => sum + bytes, 0);

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

function figure(values, unit = 'ms') {
  const shown = (value) => Math.round(value).toLocaleString('en');
  return `${shown(median(values))} ${unit} (${shown(Math.min(...values))}-${shown(Math.max(...values))})`;
}

const floorRoot = mkdtempSync(join(tmpdir(), 'angelseal-floor-'));
copyFileSync(join(HERE, 'floor.html'), join(floorRoot, 'index.html'));
for (const file of ['xterm.js', 'xterm.css', 'style.css']) {
  copyFileSync(join(SITE, file), join(floorRoot, file));
}
async function served(site) {
  const sent = [];
  const server = await serveSite(site, 0, (path, bytes) => sent.push({ path, bytes }));
  return { sent, server };
}
const game = await served(SITE);
const baseline = BASELINE ? await served(BASELINE) : null;
const floorServer = await serveSite(floorRoot, 0);
const browser = await launchBrowser();

// The worker of a context gets the phone's link as soon as it is there.
const contextsOnLink = new Set();
browser.on('targetcreated', async (target) => {
  if (target.type() === 'service_worker' && contextsOnLink.has(target.browserContext())) {
    await onPhoneLink(await target.createCDPSession(), false).catch(() => {});
  }
});

async function freshPage() {
  const context = await browser.createBrowserContext();
  contextsOnLink.add(context);
  const page = await context.newPage();
  await page.setViewport({ width: 412, height: 846, isMobile: true, hasTouch: true });
  await page.evaluateOnNewDocument(watchForFirstGlyph);
  await onPhoneLink(await page.createCDPSession(), true);
  return { context, page };
}

async function floorRun() {
  const { context, page } = await freshPage();
  await page.goto(`http://127.0.0.1:${floorServer.address().port}/`);
  const at = await firstGlyph(page);
  await context.close();
  return at;
}

async function gameRun({ sent, server }) {
  const { context, page } = await freshPage();
  sent.length = 0;
  await page.goto(`http://127.0.0.1:${server.address().port}/?music=off`);
  const cold = await firstGlyph(page);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null,
    { timeout: 120000 });
  await quiet(sent);
  const coldBytes = total(sent);
  sent.length = 0;
  await page.reload();
  const warm = await firstGlyph(page);
  // The browser looks for a new worker a second after the page stops asking.
  await quiet(sent, 2500);
  const warmBytes = total(sent);
  const warmRequests = sent.length;
  await context.close();
  return { cold, warm, coldBytes, warmBytes, warmRequests };
}

const floorRuns = [];
const gameRuns = [];
const baselineRuns = [];
const subjects = [() => floorRun().then((at) => floorRuns.push(at)),
  () => gameRun(game).then((run) => gameRuns.push(run))];
if (baseline) {
  subjects.push(() => gameRun(baseline).then((run) => baselineRuns.push(run)));
}
try {
  for (let round = 0; round < ROUNDS; ++round) {
    // Each round starts with the next subject, so that none is always first.
    for (let turn = 0; turn < subjects.length; ++turn) {
      await subjects[(round + turn) % subjects.length]();
    }
    process.stderr.write('.');
  }
} finally {
  process.stderr.write('\n');
  await browser.closeAndForget();
  for (const { server } of [game, baseline, { server: floorServer }].filter(Boolean)) {
    server.closeAllConnections();
    server.close();
  }
  rmSync(floorRoot, { recursive: true, force: true });
}

const floor = floorRuns;
const cold = gameRuns.map(({ cold: at }) => at);
const warm = gameRuns.map(({ warm: at }) => at);
const coldBytes = gameRuns.map(({ coldBytes: bytes }) => bytes);
const ratio = median(cold) / median(floor);
const verdict = (ok) => (ok ? 'goal met' : 'GOAL MISSED');
console.log(`The page on a phone's link (150 ms, 1.6 Mbit/s down, 750 kbit/s up; CPU / ${CPU_SLOWDOWN}), ` +
  `${ROUNDS} rounds, median (min-max):`);
console.log(`  first glyph, cold   game ${figure(cold)}, floor ${figure(floor)}: ` +
  `${ratio.toFixed(2)}x the floor (goal <= ${GOALS.coldRatio}x: ${verdict(ratio <= GOALS.coldRatio)})`);
console.log(`  first glyph, warm   game ${figure(warm)} (goal <= ${GOALS.warmMs} ms: ` +
  `${verdict(median(warm) <= GOALS.warmMs)})`);
console.log(`  bytes sent, cold    ${figure(coldBytes, 'B')}, music off, worker included ` +
  `(goal <= ${GOALS.coldBytes.toLocaleString('en')} B: ${verdict(median(coldBytes) <= GOALS.coldBytes)})`);
console.log(`  bytes sent, warm    ${figure(gameRuns.map(({ warmBytes }) => warmBytes), 'B')} in ` +
  `${figure(gameRuns.map(({ warmRequests }) => warmRequests), 'requests')}`);
if (baseline) {
  const of = (key) => baselineRuns.map((run) => run[key]);
  console.log(`The baseline (${BASELINE}), same rounds:`);
  console.log(`  first glyph, cold   ${figure(of('cold'))}: ` +
    `${(median(of('cold')) / median(floor)).toFixed(2)}x the floor`);
  console.log(`  first glyph, warm   ${figure(of('warm'))}`);
  console.log(`  bytes sent, cold    ${figure(of('coldBytes'), 'B')}; warm ${figure(of('warmBytes'), 'B')} ` +
    `in ${figure(of('warmRequests'), 'requests')}`);
}
printSiteSizes(SITE);
