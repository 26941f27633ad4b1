// The page from its first paint: the crest, the title and the download's bar show before the
// game does; a download that fails or a browser without storage says so in both languages, and
// its button starts the game once the cause is gone.
import { test } from "node:test";
import assert from "node:assert/strict";
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync,
         writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serve } from "../serve.mjs";
import { firstFrameShown, launchOptions, site } from "../testkit.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const sheet = readFileSync(join(here, "../../content/localisation/web.csv"), "utf8");
// The key's [English, Turkish] texts.
function words(key) {
  const line = sheet.split("\n").find((l) => l.startsWith(key + ","));
  return [...line.slice(key.length + 1).matchAll(/"([^"]*)"|([^,]+)/g)].map((m) => m[1] ?? m[2]);
}

const startState = (page) => page.evaluate(() => {
  const visible = (id) => {
    const e = document.getElementById(id);
    return !!e && e.checkVisibility();
  };
  return { failed: document.documentElement.dataset.startFailed || "",
           title: visible("start-title") ? document.getElementById("start-title").textContent : "",
           bar: visible("start-bar"), error: visible("start-error") ?
             document.getElementById("start-error").innerText : "" };
});

test("the start shows the game's colours at once and every failed start offers a retry",
     { timeout: 300000 }, async (t) => {
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch(launchOptions());
  t.after(async () => {
    await browser.close();
    server.close();
  });
  const [download, retry] = [words("web.start.download"), words("web.start.retry")];

  for (const file of ["pitch-tycoon.wasm", "pitch-tycoon.data", "pitch-tycoon.js"]) {
    const context = await browser.newContext({ viewport: { width: 390, height: 780 } });
    const page = await context.newPage();
    // The site names the file by its contents: pitch-tycoon.<hash>.wasm.
    const [stem, kind] = file.split(".");
    const address = new RegExp(`/${stem}\\.[0-9a-f]{12}\\.${kind}$`);
    await page.route(address, (route) => route.abort("connectionrefused"));
    await page.goto(url);
    const painted = await startState(page);
    assert.equal(painted.title, "Pitch Tycoon", `${file}: the title from the first paint`);
    await page.waitForFunction(() => document.documentElement.dataset.startFailed, null,
                               { timeout: 60000 });
    const failed = await startState(page);
    assert.equal(failed.failed, "start-download", file);
    for (const text of [...download, ...retry])
      assert.ok(failed.error.includes(text), `${file}: "${text}" in ${failed.error}`);
    assert.equal(failed.bar, false);

    // The file comes back: the button starts the game.
    await page.unroute(address);
    await page.click("#start-retry");
    await page.waitForFunction(firstFrameShown, null, { timeout: 120000 });
    assert.equal((await startState(page)).title, "", `${file}: the start screen is gone`);
    await context.close();
  }

  // No IndexedDB: the page says so before it starts, and plays without a save if asked.
  const context = await browser.newContext({ viewport: { width: 390, height: 780 } });
  await context.addInitScript(() => {
    Object.defineProperty(window, "indexedDB", { value: undefined, configurable: true });
  });
  const page = await context.newPage();
  await page.goto(url);
  const state = await startState(page);
  assert.equal(state.failed, "start-storage");
  for (const text of [...words("web.start.noStorage"), ...words("web.start.playAnyway")])
    assert.ok(state.error.includes(text), `"${text}" in ${state.error}`);
  await page.click("#start-anyway");
  await page.waitForFunction(firstFrameShown, null, { timeout: 120000 });
  await page.waitForFunction(() => !document.getElementById("notice").hidden, null,
                             { timeout: 30000 });
  assert.equal(await page.evaluate(() => document.getElementById("notice-text").textContent),
               words("web.save.refused")[0]);
  await context.close();
});

test("once started, the game installs as an app and starts again offline", { timeout: 300000 },
     async (t) => {
  let server = await serve(site);
  const port = server.address().port;
  const url = `http://127.0.0.1:${port}/`;
  const browser = await chromium.launch(launchOptions());
  t.after(async () => {
    await browser.close();
    server.close();
  });
  const context = await browser.newContext({ viewport: { width: 390, height: 780 } });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(firstFrameShown, null, { timeout: 120000 });

  // The manifest names the app, prefers portrait and gives its icons, drawn at their sizes.
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    const data = await (await fetch(link.href)).json();
    const sizes = [];
    for (const icon of data.icons) {
      const image = new Image();
      image.src = new URL(icon.src, link.href).href;
      await image.decode();
      sizes.push(`${image.naturalWidth}x${image.naturalHeight}`);
    }
    return { name: data.name, orientation: data.orientation, declared: data.icons.map((i) => i.sizes),
             sizes };
  });
  assert.equal(manifest.name, "Pitch Tycoon");
  assert.equal(manifest.orientation, "portrait");
  assert.deepEqual(manifest.sizes, manifest.declared);

  // The service worker keeps every file; then the server goes away and the network with it.
  // (Polled from here: a predicate that returns a promise counts as true at once.)
  const keptAll = () => page.evaluate(async () => {
    const names = await caches.keys();
    if (names.length !== 1) return false;
    const kept = await (await caches.open(names[0])).keys();
    return kept.length >= 7 && !!navigator.serviceWorker.controller;
  });
  const deadline = Date.now() + 60000;
  while (!(await keptAll()) && Date.now() < deadline) await page.waitForTimeout(500);
  assert.ok(await keptAll(), "the worker keeps every file and controls the page");
  await new Promise((done) => server.close(done));
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(firstFrameShown, null, { timeout: 120000 });
  assert.equal(await page.evaluate(() => document.documentElement.dataset.startFailed), undefined);
  server = await serve(site, port);
  await context.close();
});

// A new build on the server is what the next visit runs: the page is asked of the network
// first, and the worker of the new build takes the place of the old one and its files.
test("the next visit after a new build runs it, and the worker updates itself",
     { timeout: 300000 }, async (t) => {
  const copy = mkdtempSync(join(tmpdir(), "pitch-tycoon-build-"));
  for (const name of readdirSync(site))
    if (/^(index\.html|sw\.js|manifest\.webmanifest|icon[-.].*|pitch-tycoon\.[0-9a-f]{12}\..*)$/
        .test(name))
      copyFileSync(join(site, name), join(copy, name));
  mkdirSync(join(copy, "sounds"));
  for (const name of readdirSync(join(site, "sounds")))
    copyFileSync(join(site, "sounds", name), join(copy, "sounds", name));
  const server = await serve(copy);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch(launchOptions());
  t.after(async () => {
    await browser.close();
    server.close();
    rmSync(copy, { recursive: true, force: true });
  });
  const context = await browser.newContext({ viewport: { width: 390, height: 780 } });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(firstFrameShown, null, { timeout: 120000 });
  const kept = () => page.evaluate(async () => (await caches.keys()).join(" "));
  const installed = Date.now() + 60000;
  while (!(await page.evaluate(async () => (await caches.keys()).length === 1 &&
                                           !!navigator.serviceWorker.controller)) &&
         Date.now() < installed)
    await page.waitForTimeout(500);
  const first = await kept();
  assert.match(first, /^game-[0-9a-f]{16}$/);

  // The next build: another page and another worker (its version made of the new files).
  const pageFile = join(copy, "index.html");
  writeFileSync(pageFile, readFileSync(pageFile, "utf8")
    .replace("<head>", '<head><meta name="pt-build" content="next">'));
  const workerFile = join(copy, "sw.js");
  const worker = readFileSync(workerFile, "utf8");
  const version = /const version = "([^"]+)"/.exec(worker)[1];
  writeFileSync(workerFile, worker.replace(`"${version}"`, '"next-build"'));

  await page.reload();
  await page.waitForFunction(firstFrameShown, null, { timeout: 120000 });
  assert.equal(await page.evaluate(
    () => document.querySelector('meta[name="pt-build"]')?.content), "next",
    "the visit after the new build runs it");
  // The worker of the new build installs beside the old one, takes over and drops its files.
  const until = Date.now() + 60000;
  while ((await kept()) !== "game-next-build" && Date.now() < until) await page.waitForTimeout(500);
  assert.equal(await kept(), "game-next-build", `the caches were ${first}`);
  await context.close();
});
