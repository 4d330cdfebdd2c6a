// A static file server for the built page on 127.0.0.1, on a port of the system's choosing.
// For the tests nothing is cached and nothing compressed. For measuring, `asDeployed` answers
// as a web server set up for the site would: the precompressed copy the browser accepts
// (Brotli, then gzip), and "not modified" to a browser that has the file already. It counts the
// bytes it sends.
import {createReadStream} from 'node:fs';
import {stat} from 'node:fs/promises';
import {createServer} from 'node:http';
import {extname, join, normalize} from 'node:path';

const kContentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};
const kEncodings = [['br', '.br'], ['gzip', '.gz']];

async function isFile(path) {
  try {
    return (await stat(path)).isFile();
  } catch {
    return false;
  }
}

// The copy of `file` to send for `request`, and the encoding it has.
async function chooseCopy(file, request, asDeployed) {
  if (!asDeployed) return {path: file, encoding: null};
  const accepted = String(request.headers['accept-encoding'] ?? '');
  for (const [encoding, suffix] of kEncodings) {
    if (accepted.includes(encoding) && await isFile(file + suffix)) {
      return {path: file + suffix, encoding};
    }
  }
  return {path: file, encoding: null};
}

export async function serveSite(root, {asDeployed = false} = {}) {
  const counts = {bytes: 0, requests: 0};
  const server = createServer(async (request, response) => {
    counts.requests += 1;
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = join(root, normalize(path === '/' ? '/index.html' : path));
    if (!file.startsWith(root) || !(await isFile(file))) {
      response.writeHead(404).end();
      return;
    }
    const headers = {'Content-Type': kContentTypes[extname(file)] ?? 'application/octet-stream'};
    if (!asDeployed) {
      headers['Cache-Control'] = 'no-store';
    } else {
      const modified = (await stat(file)).mtime;
      modified.setMilliseconds(0);
      headers['Cache-Control'] = 'no-cache';
      headers['Last-Modified'] = modified.toUTCString();
      headers.Vary = 'Accept-Encoding';
      const since = Date.parse(request.headers['if-modified-since'] ?? '');
      if (since >= modified.getTime()) {
        response.writeHead(304, headers).end();
        return;
      }
    }
    const {path: copy, encoding} = await chooseCopy(file, request, asDeployed);
    if (encoding) headers['Content-Encoding'] = encoding;
    headers['Content-Length'] = (await stat(copy)).size;
    response.writeHead(200, headers);
    const stream = createReadStream(copy);
    stream.on('data', (chunk) => {
      counts.bytes += chunk.length;
    });
    stream.pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    counts,
    close: () => new Promise((resolve) => {
      server.closeAllConnections();
      server.close(resolve);
    }),
  };
}
