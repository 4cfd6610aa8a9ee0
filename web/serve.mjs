// Serves the built site on 127.0.0.1 only, gzipped where that helps and with an ETag
// that spares a browser a file it already has, the way any static host would. Usage: node serve.mjs <site folder> [port]   (port 0: any free)
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { createHash } from 'node:crypto';
import { gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.mp3': 'audio/mpeg',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};
const COMPRESSIBLE = new Set(['.html', '.js', '.mjs', '.css', '.wasm', '.txt', '.svg',
  '.webmanifest']);

// onSent(path, bytes), when given, hears of every file sent and its size on the wire.
export function serveSite(root, port = 0, onSent = null) {
  const siteRoot = resolve(root);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = normalize(join(siteRoot, path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(siteRoot)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if (!(await stat(file)).isFile()) {
        throw new Error('not a file');
      }
      let body = await readFile(file);
      const extension = extname(file);
      const gzipped = COMPRESSIBLE.has(extension) &&
        /\bgzip\b/.test(request.headers['accept-encoding'] || '');
      const etag = '"' + createHash('sha256').update(body).digest('base64url').slice(0, 22) +
        (gzipped ? '-gz"' : '"');
      const headers = { 'Content-Type': TYPES[extension] || 'application/octet-stream',
        'Cache-Control': 'no-cache', ETag: etag };
      if ((request.headers['if-none-match'] || '').split(/\s*,\s*/).includes(etag)) {
        response.writeHead(304, headers).end();
        onSent?.(path, 0);
        return;
      }
      if (gzipped) {
        body = gzipSync(body, { level: 9 });
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
      onSent?.(path, body.length);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    }
  });
  return new Promise((ready) => {
    server.listen(port, '127.0.0.1', () => ready(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const root = process.argv[2] || 'build/web';
  const server = await serveSite(root, Number(process.argv[3] || 8080));
  console.log(`Angel Seal is served at http://127.0.0.1:${server.address().port}/ ` +
    `(from ${root}; Ctrl-C stops it)`);
}
