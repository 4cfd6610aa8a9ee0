// The site's files as built and as the server sends them (gzip -9 for the kinds it
// compresses), largest first. Usage: node web/bench/site_sizes.mjs [site folder]
import { readFileSync, readdirSync } from 'node:fs';
import { extname, join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

const COMPRESSED = new Set(['.html', '.js', '.mjs', '.css', '.wasm', '.svg', '.webmanifest',
  '.txt']);

export function siteSizes(site) {
  return readdirSync(site, { recursive: true, withFileTypes: true })
    .filter((entry) => entry.isFile())
    .map((entry) => {
      const path = join(entry.parentPath ?? entry.path, entry.name);
      const body = readFileSync(path);
      const served = COMPRESSED.has(extname(entry.name)) ? gzipSync(body, { level: 9 }).length
        : body.length;
      return { name: path.slice(site.length + 1), size: body.length, served };
    })
    .sort((a, b) => b.served - a.served);
}

export function printSiteSizes(site) {
  const files = siteSizes(site);
  const total = files.reduce((sum, { served }) => sum + served, 0);
  console.log(`The site's files, bytes as built and as served (${total.toLocaleString('en')} in all):`);
  for (const { name, size, served } of files) {
    console.log(`  ${name.padEnd(26)} ${String(size).padStart(9)} ${String(served).padStart(9)}`);
  }
}

if (import.meta.url === `file://${process.argv[1]}`) {
  printSiteSizes(resolve(process.argv[2] ?? 'build/web'));
}
