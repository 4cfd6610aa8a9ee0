// The built site (ANGELSEAL_SITE) served on 127.0.0.1 and headless Chromium, for the
// tests of one file: both started before its first test and stopped after its last,
// the browser's profile removed with it.
import { after, before } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { launchBrowser } from './browser.mjs';
import { serveSite } from '../serve.mjs';

export const SITE = process.env.ANGELSEAL_SITE;

// browserArgs: more of Chromium's flags; onSent(path, bytes), when given, hears of every
// file the server sends and its size on the wire; started(), when given, runs once both
// are there (a file's before hooks run side by side, so one of its own could not wait
// for them).
export function siteAndBrowser({ browserArgs = [], onSent = null, started = null } = {}) {
  const site = {
    server: null,
    browser: null,
    get port() {
      return site.server.address().port;
    },
  };
  before(async () => {
    assert.ok(SITE && existsSync(join(SITE, 'index.html')), 'ANGELSEAL_SITE: the built site');
    site.server = await serveSite(SITE, 0, onSent);
    site.browser = await launchBrowser(browserArgs);
    await started?.();
  });
  after(async () => {
    await site.browser?.closeAndForget();
    site.server?.close();
  });
  return site;
}
