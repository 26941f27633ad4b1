// Times the browser build's start on a slow phone: 1.6 Mbps down, 750 kbps up, 150 ms of
// latency and a CPU four times slower (Chromium's own throttling, through CDP), first with an
// empty cache, then as a repeat visit. Prints the time to the first frame and the bytes sent.
// Usage: node bench/web-start.mjs [SITE]   (default: build/web/app/web, made by preset web)
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "../web/node_modules/playwright-core/index.mjs";
import { serve } from "../web/serve.mjs";
import { firstFrameShown, launchOptions } from "../web/testkit.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const site = process.argv[2] || join(here, "../build/web/app/web");
const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), "pitch-tycoon-bench-"));
const context = await chromium.launchPersistentContext(profile, {
  ...launchOptions(), viewport: { width: 390, height: 780 }, deviceScaleFactor: 2,
  isMobile: true, hasTouch: true });
try {
  for (const visit of ["first visit", "repeat visit"]) {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", {
      offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 });
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    let bytes = 0;
    cdp.on("Network.loadingFinished", (e) => { bytes += e.encodedDataLength; });
    await page.goto(url);
    await page.waitForFunction(firstFrameShown, null, { timeout: 300000 });
    const ms = await page.evaluate(() => Module.ptFirstFrameMs);
    console.log(`${visit}: first frame ${(ms / 1000).toFixed(2)} s, ${(bytes / 1024).toFixed(0)} KB sent`);
    await page.close();
  }
} finally {
  await context.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
