// Headless Chromium for the page's tests, in a profile of its own that goes with it.
// Without the background-networking flags Chromium keeps trying hosts a test machine's
// closed network refuses.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

export async function launchBrowser(extraArgs = []) {
  const userDataDir = mkdtempSync(join(tmpdir(), 'angelseal-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: 'new',
    userDataDir,
    args: [...extraArgs, '--no-sandbox', '--disable-gpu', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  // Closes the browser and removes its profile.
  browser.closeAndForget = async () => {
    await browser.close();
    rmSync(userDataDir, { recursive: true, force: true });
  };
  return browser;
}
