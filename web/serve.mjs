// Serves the browser build's folder on the loopback interface only and prints the address.
// Usage: node web/serve.mjs FOLDER [PORT]   (PORT 0, the default, takes any free port)
//
// Only the site's own files are sent (by their kind; nothing of the build around them, such as
// cmake_install.cmake or CMakeFiles/), each precompressed when the build made FILE.br or
// FILE.gz beside it and the browser takes that encoding. Every answer carries a validator (ETag
// and Last-Modified): the browser keeps the files and asks again with it, and an unchanged file
// costs a "304 Not Modified" and no body. A file whose name holds the hash of its contents
// (pitch-tycoon.<hash>.wasm) never changes under that name: the browser keeps it for a year
// without asking again. The page and the other files are asked for again at every visit.
import { createServer } from "node:http";
import { createReadStream, statSync } from "node:fs";
import { extname, join, normalize, resolve, sep } from "node:path";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".webmanifest": "application/manifest+json",
  ".wav": "audio/wav",
};
// A name made of the file's contents, as the build gives the program's files.
const hashedName = /\.[0-9a-f]{12,}\.[a-z]+$/;
// Best first.
const encodings = [["br", ".br"], ["gzip", ".gz"]];

function fileInfo(file) {
  try {
    const info = statSync(file);
    return info.isFile() ? info : null;
  } catch {
    return null;
  }
}

// The encodings the request takes ("br;q=0" refuses it).
function accepted(header) {
  const out = new Set();
  for (const part of String(header || "").split(",")) {
    const [name, ...params] = part.trim().split(";").map((s) => s.trim());
    const q = params.find((p) => p.startsWith("q="));
    if (name && !(q && Number(q.slice(2)) === 0)) out.add(name.toLowerCase());
  }
  return out;
}

export function serve(folder, port = 0, host = "127.0.0.1") {
  const root = resolve(folder);
  const server = createServer((request, response) => {
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (path.endsWith("/")) path += "index.html";
    const file = normalize(join(root, path));
    // Nothing outside the folder is served, whatever the address says, and nothing of the
    // build inside it: only the kinds of file a page loads, in no hidden or build folder.
    const inside = file.startsWith(root + sep) ? file.slice(root.length + 1).split(sep) : null;
    if (!inside || inside.some((part) => part.startsWith(".") || part === "CMakeFiles")) {
      response.writeHead(404).end();
      return;
    }
    const type = types[extname(file)];
    const info = type && fileInfo(file);
    if (!info) {
      response.writeHead(404).end();
      return;
    }
    const takes = accepted(request.headers["accept-encoding"]);
    let sent = file, size = info.size, encoding = null;
    for (const [name, suffix] of encodings) {
      const packed = takes.has(name) && fileInfo(file + suffix);
      if (packed && packed.mtimeMs >= info.mtimeMs) {
        sent = file + suffix;
        size = packed.size;
        encoding = name;
        break;
      }
    }
    const tag = `"${info.size.toString(36)}-${Math.floor(info.mtimeMs).toString(36)}` +
                `${encoding ? "-" + encoding : ""}"`;
    const modified = new Date(Math.floor(info.mtimeMs / 1000) * 1000);
    const headers = {
      "Content-Type": type,
      "Cache-Control": hashedName.test(file) ? "public, max-age=31536000, immutable" : "no-cache",
      ETag: tag,
      "Last-Modified": modified.toUTCString(),
      Vary: "Accept-Encoding",
      "X-Content-Type-Options": "nosniff",
    };
    const match = request.headers["if-none-match"];
    const since = Date.parse(request.headers["if-modified-since"] || "");
    if (match ? match.split(",").some((t) => t.trim().replace(/^W\//, "") === tag)
              : !Number.isNaN(since) && since >= modified.getTime()) {
      response.writeHead(304, headers).end();
      return;
    }
    if (encoding) headers["Content-Encoding"] = encoding;
    headers["Content-Length"] = size;
    response.writeHead(200, headers);
    if (request.method === "HEAD") response.end();
    else createReadStream(sent).pipe(response);
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, host, () => done(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error("usage: node web/serve.mjs FOLDER [PORT]");
    process.exit(2);
  }
  const server = await serve(folder, Number(port || 0));
  console.log(`Pitch Tycoon is served at http://127.0.0.1:${server.address().port}/`);
}
