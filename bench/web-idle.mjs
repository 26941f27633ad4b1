// How busy the browser's main thread is while the game sits idle on its main screen, beside a
// page that only clears a WebGL canvas every animation frame: the share of five seconds that
// the page's tasks took (CDP's TaskDuration), and the frames the game drew in that time.
// Usage: node bench/web-idle.mjs [SITE]   (default: build/web-test/app/web, made by preset
// web-test, whose hooks read the tutorial through)
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { serve } from "../web/serve.mjs";
import { load, openPhone, readTutorial } from "../web/testkit.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const site = process.argv[2] || join(here, "../build/web-test/app/web");
const clearOnly = "data:text/html,<canvas id=c style='position:fixed;inset:0;width:100%;height:100%'>" +
  "</canvas><script>const gl=document.getElementById('c').getContext('webgl');" +
  "(function f(){gl.clearColor(0,0,0,1);gl.clear(gl.COLOR_BUFFER_BIT);requestAnimationFrame(f)})()" +
  "</script>";

async function busy(page, seconds) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  const task = async () => (await cdp.send("Performance.getMetrics")).metrics
    .find((m) => m.name === "TaskDuration").value;
  const frames = () => page.evaluate(() => (typeof Module === "object" && Module.ptFramesShown) || 0);
  const [t0, f0] = [await task(), await frames()];
  await page.waitForTimeout(seconds * 1000);
  const [t1, f1] = [await task(), await frames()];
  return { share: (t1 - t0) / seconds, shown: f1 - f0 };
}

const server = await serve(site);
const profile = mkdtempSync(join(tmpdir(), "pitch-tycoon-idle-"));
const context = await openPhone(profile);
try {
  const page = context.pages()[0] || (await context.newPage());
  await page.goto(clearOnly);
  await page.waitForTimeout(1000);
  const clear = await busy(page, 5);
  await load(page, `http://127.0.0.1:${server.address().port}/`);
  await readTutorial(page);
  await page.waitForTimeout(3000);
  const game = await busy(page, 5);
  console.log(`clear-only page: main thread ${(clear.share * 100).toFixed(1)}%`);
  console.log(`idle main screen: main thread ${(game.share * 100).toFixed(1)}%, ` +
              `${game.shown} frames drawn in 5 s`);
} finally {
  await context.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
