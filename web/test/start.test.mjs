// The page from its first paint: the crest, the title and the download's bar show before the
// game does; a download that fails or a browser without storage says so in both languages, and
// its button starts the game once the cause is gone.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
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
    await page.route(`**/${file}`, (route) => route.abort("connectionrefused"));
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
    await page.unroute(`**/${file}`);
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
  await page.waitForFunction(async () => {
    const names = await caches.keys();
    if (names.length !== 1) return false;
    const kept = await (await caches.open(names[0])).keys();
    return kept.length >= 7 && !!navigator.serviceWorker.controller;
  }, null, { timeout: 60000, polling: 500 });
  await new Promise((done) => server.close(done));
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(firstFrameShown, null, { timeout: 120000 });
  assert.equal(await page.evaluate(() => document.documentElement.dataset.startFailed), undefined);
  server = await serve(site, port);
  await context.close();
});
