// What the browser tests share: the system's Chromium, a phone's profile, the game's test hooks
// (preset web-test) and a finger on the letterboxed frame.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = dirname(fileURLToPath(import.meta.url));
export const site = process.env.PT_WEB_SITE || join(here, "../build/web-test/app/web");

export function findChromium() {
  if (process.env.PT_CHROMIUM) return process.env.PT_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error("No chromium on PATH: run tools/setup, or set PT_CHROMIUM");
}

// How Chromium is started: the machine's network is closed (no background traffic), WebGL runs
// on the CPU, and the sandbox is left out only for root, who cannot have it.
export function launchOptions() {
  return {
    executablePath: findChromium(),
    headless: true,
    args: ["--disable-background-networking", "--disable-component-update", "--disable-sync",
           "--no-first-run", "--disable-quic", "--use-angle=swiftshader",
           "--enable-unsafe-swiftshader"],
    chromiumSandbox: !(process.getuid && process.getuid() === 0),
  };
}

// A phone held upright: touch, a small screen, two device pixels to a CSS pixel.
export async function openPhone(userDataDir, extra = {}) {
  return chromium.launchPersistentContext(userDataDir, {
    ...launchOptions(),
    viewport: { width: 390, height: 780 },
    deviceScaleFactor: 2,
    hasTouch: true,
    isMobile: true,
    ...extra,
  });
}

export const firstFrameShown = () => document.documentElement.dataset.firstFrame === "shown";

export async function load(page, url) {
  await page.goto(url);
  await page.waitForFunction(firstFrameShown, null, { timeout: 120000 });
  await frames(page, 3);
}

// Waits until the game has run n more frames.
export async function frames(page, n) {
  const start = await page.evaluate(() => Module.ptFrames);
  await page.waitForFunction((target) => Module.ptFrames >= target, start + n, { timeout: 30000 });
}

export const call = (page, name, returns, arg) =>
  page.evaluate(([n, r, a]) => Module.ccall(n, r, ["string"], [a]), [name, returns, arg]);
export const text = (page, path) => call(page, "pt_test_text", "string", path);
export const active = (page, path) => call(page, "pt_test_active", "number", path);
// A saved value as its text ("" when there is none), whatever its type.
export const pref = (page, key) => call(page, "pt_test_pref", "string", key);
export const savedGold = async (page) => Number(await pref(page, "Carrots"));

// Taps with a finger where the object shows: its place in the 1080 x 1920 frame, through the
// letterbox of the page.
export async function tapOn(page, path) {
  const point = await call(page, "pt_test_point", "string", path);
  assert.notEqual(point, "", `${path} is not on screen`);
  const [x, y] = point.split(" ").map(Number);
  const box = await page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const scale = Math.min(box.width / 1080, box.height / 1920);
  const left = box.left + (box.width - 1080 * scale) / 2;
  const top = box.top + (box.height - 1920 * scale) / 2;
  await page.touchscreen.tap(left + x * scale, top + y * scale);
  await frames(page, 3);
}

// A new club's first start shows the tutorial over the pitch: the player reads it through.
export async function readTutorial(page) {
  for (let step = 1; step <= 5; ++step) {
    const next = `TutorialCanvas/TutorialPanel${step}/NextButton`;
    if ((await active(page, next)) !== 1) continue;
    await tapOn(page, next);
    await page.waitForTimeout(300);
  }
  await page.waitForTimeout(600);
  assert.notEqual(await active(page, "TutorialCanvas/TutorialPanel1"), 1, "the tutorial stays");
}

// Waits until the save has been copied to IndexedDB after what was done so far.
export async function saved(page) {
  const before = await page.evaluate(() => Module.ptSaveCopies || 0);
  await page.waitForFunction((n) => (Module.ptSaveCopies || 0) > n, before, { timeout: 30000 });
}
