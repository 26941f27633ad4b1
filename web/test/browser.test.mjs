// The browser build played as a phone would: Playwright drives the system's Chromium with a
// touch screen against the test build (preset web-test) served on the loopback interface.
// Run by tools/test; PT_CHROMIUM names the browser when it is not `chromium` on PATH, and
// PT_WEB_SCREENSHOT, when set, is where a picture of the main screen is written.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serve } from "../serve.mjs";
import { active, call, frames, launchOptions, load, openPhone, readTutorial, saved,
         savedGold, site, tapOn, text } from "../testkit.mjs";

const here = dirname(fileURLToPath(import.meta.url));

test("the browser build plays with touch and keeps its save", { timeout: 600000 }, async (t) => {
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), "pitch-tycoon-browser-"));
  let context = await openPhone(profile);
  t.after(async () => {
    await context.close().catch(() => {});
    server.close();
    rmSync(profile, { recursive: true, force: true });
  });
  let page = context.pages()[0] || (await context.newPage());
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));

  await load(page, url);
  const firstFrameMs = await page.evaluate(() => Module.ptFirstFrameMs);
  assert.equal(await text(page, "Canvas/BottomBar/HouseButton/Label"), "Club");
  await readTutorial(page);
  if (process.env.PT_WEB_SCREENSHOT) {
    await frames(page, 30);
    await page.screenshot({ path: process.env.PT_WEB_SCREENSHOT });
  }

  // Five taps with a finger are five taps on the pitch (a touch is never also a mouse
  // press), each paying the tap income on top of what the players earn meanwhile.
  const taps = () => page.evaluate(() => Module.ccall("pt_test_pitch_taps", "number"));
  const tapIncome = Number(await call(page, "pt_test_pref", "string", "Increment") || 1);
  const tapsBefore = await taps();
  const before = await savedGold(page);
  assert.ok(before >= 5000, `a new club has its starting gold (${before})`);
  for (let i = 0; i < 5; ++i) await tapOn(page, "Pitch/PitchRenderer");
  assert.equal(await taps(), tapsBefore + 5);
  const afterTaps = await savedGold(page);
  assert.ok(afterTaps >= before + 5 * tapIncome, `${afterTaps} after 5 taps from ${before}`);
  await saved(page);

  // A reload starts from the save: the gold is not back at a new club's.
  await page.reload();
  await load(page, url);
  const reloaded = await savedGold(page);
  assert.ok(reloaded >= afterTaps, `${reloaded} after the reload, ${afterTaps} before`);
  // The seconds of the reload were time away: their offer, if any, is claimed (Escape does).
  await page.keyboard.press("Escape");
  await frames(page, 3);

  // The shop sells a player for a tap.
  await tapOn(page, "Canvas/BottomBar/ShopButton");
  await page.waitForTimeout(500);
  const card = "Canvas/Panels/ShopPanel/AllPlayers/Content/PlayerCard3";
  assert.equal(await active(page, `${card}/UpgradeButton/BuyButton`), 1);
  const beforeBuying = await savedGold(page);
  await tapOn(page, `${card}/UpgradeButton`);
  assert.equal(await active(page, `${card}/UpgradeButton/BuyButton`), 0);
  assert.equal(await active(page, `${card}/SoldBackground`), 1);
  // 360 paid once, less what the players earned during the few frames of the tap.
  const paid = (await savedGold(page)) - beforeBuying;
  assert.ok(paid <= -300 && paid >= -360, `the purchase changed the gold by ${paid}`);
  await tapOn(page, "Canvas/BottomBar/ShopButton");
  await page.waitForTimeout(500);

  // The club takes a name typed on the keyboard (Turkish letters included) in its profile.
  await tapOn(page, "Canvas/TopBar/TeamLogo");
  await page.waitForTimeout(500);
  await tapOn(page, "**/ChangeNameButton");
  await page.waitForTimeout(500);
  await tapOn(page, "Canvas/Panels/TeamNamePopUp/NameField");
  await page.keyboard.type("Kadıköy Lions");
  await frames(page, 3);
  await page.keyboard.press("Enter");
  await frames(page, 3);
  assert.equal(await text(page, "Canvas/TopBar/ClubName"), "Kadıköy Lions");
  await tapOn(page, "Canvas/Panels/ProfilePanel/CloseButton");
  await page.waitForTimeout(500);

  // The settings switch the game to Turkish.
  await tapOn(page, "Canvas/TopBar/SettingsButton");
  await page.waitForTimeout(500);
  // A browser that is not on Android has no store page to rate the game in.
  assert.equal(await active(page, "Canvas/Panels/SettingsPanel/Content/StoreButton"), 0);
  assert.equal(await active(page, "Canvas/Panels/SettingsPanel/Content/TurkishButton"), 1);
  if (process.env.PT_WEB_SETTINGS_SCREENSHOT)
    await page.screenshot({ path: process.env.PT_WEB_SETTINGS_SCREENSHOT });
  await tapOn(page, "Canvas/Panels/SettingsPanel/Content/TurkishButton");
  assert.equal(await text(page, "Canvas/BottomBar/HouseButton/Label"), "Kulüp");
  await saved(page);

  // The browser takes the WebGL context away and gives it back: the game draws again, the same.
  const centre = () => page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    const gl = canvas.getContext("webgl");
    const pixel = new Uint8Array(4);
    gl.readPixels(canvas.width >> 1, canvas.height >> 1, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    return Array.from(pixel.slice(0, 3));
  });
  await frames(page, 5);
  const drawnBefore = await centre();
  const lose = await page.evaluateHandle(
      () => document.getElementById("canvas").getContext("webgl").getExtension("WEBGL_lose_context"));
  await lose.evaluate((extension) => extension.loseContext());
  await page.waitForTimeout(300);
  await lose.evaluate((extension) => extension.restoreContext());
  await page.waitForFunction(() => !document.getElementById("canvas").getContext("webgl").isContextLost());
  await frames(page, 5);
  const drawnAfter = await centre();
  assert.ok(drawnAfter.every((v, i) => Math.abs(v - drawnBefore[i]) <= 2),
            `the centre was ${drawnBefore}, is ${drawnAfter} after the context came back`);
  assert.ok(drawnBefore.some((v) => v > 20), `the centre is drawn (${drawnBefore})`);

  // Measured, not checked: the work of a frame on the main screen, the browser's frame pace.
  await tapOn(page, "Canvas/Panels/SettingsPanel/CloseButton");
  await page.waitForTimeout(3000);
  const medianWorkMs = await page.evaluate(() => Module.ccall("pt_test_median_frame_ms", "number"));
  const paceMs = await page.evaluate(() => new Promise((done) => {
    const stamps = [];
    const step = (t) => {
      stamps.push(t);
      if (stamps.length < 121) requestAnimationFrame(step);
      else {
        const gaps = stamps.slice(1).map((s, i) => s - stamps[i]).sort((a, b) => a - b);
        done(gaps[gaps.length >> 1]);
      }
    };
    requestAnimationFrame(step);
  }));
  // The idle main screen is not drawn again: its frames are kept whole, or drawn only where a
  // counter changed, never in full.
  const redrawn = async () => (await call(page, "pt_test_redrawn", "string", "")).split(" ")
    .slice(0, 3).map(Number);
  const [fullBefore, , keptBefore] = await redrawn();
  await page.waitForTimeout(2000);
  const [fullAfter, , keptAfter] = await redrawn();
  assert.equal(fullAfter, fullBefore, "no idle frame is drawn in full");
  assert.ok(keptAfter > keptBefore, `idle frames are kept (${keptBefore}, then ${keptAfter})`);
  t.diagnostic(`first frame ${firstFrameMs.toFixed(0)} ms after the page started loading`);
  t.diagnostic(`median frame work ${medianWorkMs.toFixed(2)} ms, frame pace ${paceMs.toFixed(1)} ms`);

  // The browser closes and opens again: the club, its name and its player are kept (the
  // language is the browser's again, as the game takes the system's at every start).
  await context.close();
  context = await openPhone(profile);
  page = context.pages()[0] || (await context.newPage());
  await load(page, url);
  assert.ok((await savedGold(page)) >= beforeBuying - 360);
  assert.equal(await active(page, `${card}/SoldBackground`), 1);
  assert.equal(await text(page, "Canvas/TopBar/ClubName"), "Kadıköy Lions");
  assert.equal(await text(page, "Canvas/BottomBar/HouseButton/Label"), "Club");
  assert.deepEqual(errors, []);
});

// The same scripted state drawn by both back ends: a new club on the same clock and seed reads
// the tutorial and plays on for 300 frames (five seconds: the first pop-ups are gone); the
// desktop's headless run and the browser's WebGL frame must show the same pixels, but for
// antialiased edges.
test("the browser draws what the desktop draws", { timeout: 600000 }, async (t) => {
  const desktop = process.env.PT_DESKTOP_GAME || join(here, "../../build/debug/app/pitch-tycoon");
  const work = mkdtempSync(join(tmpdir(), "pitch-tycoon-compare-"));
  t.after(() => rmSync(work, { recursive: true, force: true }));
  const clock = "2026-12-23T06:00:00Z";
  const steps = [1, 2, 3, 4].map((i) => `TutorialCanvas/TutorialPanel${i}/NextButton`);
  // After the last click the desktop runs 300 frames, long past every panel's animation.
  const framesAfterClicks = 300;
  writeFileSync(join(work, "script.txt"), ["frames 2", ...steps.map((s) => `click ${s}`),
                                           "frames 300", `screenshot ${join(work, "desktop.png")}`,
                                           "quit", ""].join("\n"));
  execFileSync(desktop, ["--headless", "--content", join(here, "../../content"), "--save-dir",
                         join(work, "save"), "--clock", clock, "--seed", "1", "--language",
                         "English", "--culture", "en-US", "--script", join(work, "script.txt")],
               { stdio: ["ignore", "ignore", "pipe"] });

  const server = await serve(site);
  const browser = await chromium.launch(launchOptions());
  t.after(async () => {
    await browser.close();
    server.close();
  });
  // A window the frame's own size: the canvas shows it pixel for pixel.
  const page = await browser.newPage({ viewport: { width: 1080, height: 1920 },
                                       deviceScaleFactor: 1, locale: "en-US" });
  await page.goto(`http://127.0.0.1:${server.address().port}/?clock=${clock}&seed=1`);
  await page.waitForFunction(() => document.documentElement.dataset.firstFrame === "shown",
                             null, { timeout: 120000 });
  for (const step of steps) {
    // Each panel of the tutorial scales in after the one before it, its button moving with
    // it: the click waits until the button is on screen and at rest, however slowly the
    // machine draws, so that it lands where the button is.
    await page.waitForFunction((path) => Module.ccall("pt_test_point", "string", ["string"], [path]) !== "" &&
                                         Module.ccall("pt_test_still", "number", ["string"], [path]) === 1,
                               step, { timeout: 60000 });
    const [x, y] = (await call(page, "pt_test_point", "string", step)).split(" ").map(Number);
    await page.mouse.click(x, y);
    // The click has taken: its panel shrinks away.
    await page.waitForFunction((path) => Module.ccall("pt_test_still", "number", ["string"], [path]) !== 1 ||
                                         Module.ccall("pt_test_active", "number", ["string"], [path]) !== 1,
                               step, { timeout: 60000 });
  }
  // Counted from the last click, not from the start: the time the clicks took does not eat
  // into the frames the game runs after them.
  const lastFrame = await page.evaluate((n) => {
    const at = Module.ccall("pt_test_frames", "number") + n;
    Module.ccall("pt_test_hold_at", null, ["number"], [at]);
    return at;
  }, framesAfterClicks);
  await page.waitForFunction((n) => Module.ccall("pt_test_frames", "number") >= n, lastFrame,
                             { timeout: 480000 });
  await page.waitForTimeout(300);
  writeFileSync(join(work, "browser.png"), await page.screenshot());

  const [a, b] = ["desktop.png", "browser.png"].map((f) => readFileSync(join(work, f)).toString("base64"));
  const difference = await page.evaluate(async ([a, b]) => {
    const load = (data) => new Promise((done) => {
      const image = new Image();
      image.onload = () => done(image);
      image.src = "data:image/png;base64," + data;
    });
    const pixels = (image) => {
      const canvas = document.createElement("canvas");
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height).data;
    };
    const [ia, ib] = [await load(a), await load(b)];
    if (ia.width !== ib.width || ia.height !== ib.height)
      return { sizes: [ia.width, ia.height, ib.width, ib.height] };
    const [pa, pb] = [pixels(ia), pixels(ib)];
    let sum = 0, far = 0;
    const n = ia.width * ia.height;
    for (let i = 0; i < n; ++i) {
      let most = 0;
      for (let k = 0; k < 3; ++k) {
        const d = Math.abs(pa[i * 4 + k] - pb[i * 4 + k]);
        sum += d;
        most = Math.max(most, d);
      }
      if (most > 48) ++far;
    }
    return { sizes: [ia.width, ia.height], mean: sum / (n * 3), far: far / n };
  }, [a, b]);
  t.diagnostic(`mean difference ${difference.mean?.toFixed(2)} of 255, ` +
               `${((difference.far || 0) * 100).toFixed(2)}% of pixels differ by more than 48`);
  assert.deepEqual(difference.sizes, [1080, 1920]);
  assert.ok(difference.mean < 4, `mean difference ${difference.mean}`);
  assert.ok(difference.far < 0.035, `${difference.far * 100}% of the pixels differ much`);
});
