// The loopback server: only the site's files, precompressed as the browser takes them, and an
// unchanged file revalidated without its body.
import { test } from "node:test";
import assert from "node:assert/strict";
import { request } from "node:http";
import { mkdirSync, mkdtempSync, rmSync, utimesSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from "node:zlib";
import { serve } from "../serve.mjs";

function get(port, path, headers = {}, method = "GET") {
  return new Promise((done, fail) => {
    request({ host: "127.0.0.1", port, path, headers, method }, (response) => {
      const chunks = [];
      response.on("data", (c) => chunks.push(c));
      response.on("end", () => done({ status: response.statusCode, headers: response.headers,
                                      body: Buffer.concat(chunks) }));
    }).on("error", fail).end();
  });
}

test("the server sends the site's files compressed and revalidated, and nothing else",
     async (t) => {
  const site = mkdtempSync(join(tmpdir(), "pitch-tycoon-site-"));
  const wasm = Buffer.from("\0asm".repeat(5000));
  const page = "<!doctype html><title>Pitch Tycoon</title>";
  writeFileSync(join(site, "index.html"), page);
  writeFileSync(join(site, "pitch-tycoon.wasm"), wasm);
  writeFileSync(join(site, "pitch-tycoon.wasm.br"), brotliCompressSync(wasm));
  writeFileSync(join(site, "pitch-tycoon.wasm.gz"), gzipSync(wasm));
  writeFileSync(join(site, "pitch-tycoon.0123456789ab.wasm"), wasm);
  writeFileSync(join(site, "cmake_install.cmake"), "# build");
  mkdirSync(join(site, "CMakeFiles"));
  writeFileSync(join(site, "CMakeFiles", "main.js"), "build");
  const server = await serve(site);
  const port = server.address().port;
  t.after(() => {
    server.close();
    rmSync(site, { recursive: true, force: true });
  });

  // Each encoding as the browser takes it; the body is the file.
  for (const [accept, encoding, unpack] of [
      ["gzip, deflate, br", "br", brotliDecompressSync],
      ["gzip", "gzip", gunzipSync],
      ["br;q=0, gzip", "gzip", gunzipSync],
      ["", undefined, (b) => b]]) {
    const r = await get(port, "/pitch-tycoon.wasm", { "Accept-Encoding": accept });
    assert.equal(r.status, 200, accept);
    assert.equal(r.headers["content-encoding"], encoding, accept);
    assert.equal(r.headers["content-type"], "application/wasm");
    assert.equal(r.headers.vary, "Accept-Encoding");
    assert.deepEqual(unpack(r.body), wasm, accept);
  }
  // A compressed copy older than its file is not sent for it.
  utimesSync(join(site, "pitch-tycoon.wasm.br"), new Date(0), new Date(0));
  assert.equal((await get(port, "/pitch-tycoon.wasm", { "Accept-Encoding": "br" }))
                 .headers["content-encoding"], undefined);

  // The page is revalidated: its validators answer 304 without a body.
  const first = await get(port, "/");
  assert.equal(first.status, 200);
  assert.equal(first.body.toString(), page);
  assert.equal(first.headers["cache-control"], "no-cache");
  for (const headers of [{ "If-None-Match": first.headers.etag },
                         { "If-Modified-Since": first.headers["last-modified"] }]) {
    const again = await get(port, "/", headers);
    assert.equal(again.status, 304, JSON.stringify(headers));
    assert.equal(again.body.length, 0);
  }
  // A file named by its contents is kept for good; one that is not is asked for again.
  const hashed = await get(port, "/pitch-tycoon.0123456789ab.wasm");
  assert.equal(hashed.status, 200);
  assert.equal(hashed.headers["cache-control"], "public, max-age=31536000, immutable");
  assert.ok(hashed.headers.etag);
  assert.equal((await get(port, "/pitch-tycoon.wasm")).headers["cache-control"], "no-cache");
  // A changed page is sent again.
  writeFileSync(join(site, "index.html"), page + "<p>new</p>");
  utimesSync(join(site, "index.html"), new Date(), new Date(Date.now() + 5000));
  assert.equal((await get(port, "/", { "If-None-Match": first.headers.etag })).status, 200);

  // Nothing of the build, nothing outside the folder, nothing of another kind.
  for (const path of ["/cmake_install.cmake", "/CMakeFiles/main.js", "/pitch-tycoon.wasm.gz",
                      "/../" + site.split("/").pop() + "/index.html", "/%2e%2e/etc/passwd",
                      "/missing.js"])
    assert.equal((await get(port, path)).status, 404, path);
  assert.equal((await get(port, "/", {}, "POST")).status, 405);
});
