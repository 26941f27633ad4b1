// The save in the browser as a player leaves it: each way of leaving the page keeps what was
// done up to the last frame and the moment the club was left, a killed browser what was done
// up to the frames in progress, and a browser with no room left says so where it covers
// nothing, then saves again by itself.
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readdirSync, readFileSync, readlinkSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { serve } from "../serve.mjs";
import { active, firstFrameShown, frames, load, openPhone, pref, readTutorial, saved, site,
         tapOn } from "../testkit.mjs";

const here = dirname(fileURLToPath(import.meta.url));

// The English text of a key of the page's sheet.
function words(key) {
  const line = readFileSync(join(here, "../../content/localisation/web.csv"), "utf8")
    .split("\n").find((l) => l.startsWith(key + ","));
  const english = line.slice(key.length + 1);
  return english.startsWith('"') ? english.slice(1, english.indexOf('"', 1)) : english.split(",")[0];
}

const level = async (page) => Number((await pref(page, "Increment")) || 1);

// Buys the next club house level and waits for nothing more than the frames of the tap.
async function buyLevel(page) {
  await tapOn(page, "Canvas/BottomBar/HouseButton");
  await page.waitForTimeout(400);
  const before = await level(page);
  await tapOn(page, "Canvas/Panels/ClubHousePanel/Content/UpgradeButton");
  assert.equal(await level(page), before + 1, "the club house level was bought");
  return before + 1;
}

// The offer of the time away is counted up to the start; claiming it clears the screen.
async function claimTimeAway(page) {
  const seconds = Number((await pref(page, "OfflineUnclaimedSeconds")) || 0);
  await page.keyboard.press("Escape");
  await frames(page, 3);
  return seconds;
}

async function start(t) {
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), "pitch-tycoon-saves-"));
  const context = await openPhone(profile);
  t.after(async () => {
    await context.close().catch(() => {});
    server.close();
    rmSync(profile, { recursive: true, force: true });
  });
  return { url, context };
}

test("each way of leaving keeps the last purchase and the time away", { timeout: 300000 },
     async (t) => {
  const { url, context } = await start(t);
  let page = context.pages()[0] || (await context.newPage());
  const errors = [];
  const watch = (p) => p.on("pageerror", (e) => errors.push(e.message));
  watch(page);
  // A page before the game, for the back gesture to go to.
  await page.goto("about:blank");
  await load(page, url);
  await readTutorial(page);

  const ways = [
    // The window lost its focus first and was played on for a few seconds: those seconds were
    // played, not away.
    { name: "closing the tab after the window lost its focus",
      before: async () => {
        await page.evaluate(() => window.dispatchEvent(new Event("blur")));
        await page.waitForTimeout(3000);
      },
      leave: async () => {
        await page.close({ runBeforeUnload: true });
        page = await context.newPage();
        watch(page);
      } },
    { name: "navigating away", leave: () => page.goto("about:blank") },
    // The first step back closes the club house panel, as Escape does; the next leaves.
    { name: "the back gesture",
      leave: async () => {
        const game = page.url();
        await page.goBack();
        await page.waitForTimeout(600);
        assert.equal(page.url(), game, "the back gesture left with a panel open");
        assert.equal(await active(page, "Canvas/Panels/ClubHousePanel"), 0, "the panel is open");
        await page.goBack();
        await page.waitForURL("about:blank");
      } },
  ];
  for (const way of ways) {
    if (way.before) await way.before();
    const bought = await buyLevel(page);
    const leftAt = Date.now();
    await way.leave();
    await page.waitForTimeout(2000);
    await load(page, url);
    const awayMs = Date.now() - leftAt;
    assert.equal(await level(page), bought, `${way.name}: the last purchase is kept`);
    const away = await claimTimeAway(page);
    assert.ok(away >= 1 && away <= Math.ceil(awayMs / 1000) + 1,
              `${way.name}: ${away} s paid for ${awayMs} ms away`);
  }
  assert.deepEqual(errors, []);
});

test("a full disk shows a notice that covers no control, and saving resumes by itself",
     { timeout: 300000 }, async (t) => {
  const { url, context } = await start(t);
  const page = context.pages()[0] || (await context.newPage());
  await load(page, url);
  await readTutorial(page);
  await page.waitForTimeout(1500);
  // The disk fills up: IndexedDB refuses every write as a browser out of room does.
  const diskFull = (full) => page.evaluate((on) => {
    if (!window.ptRealPut) {
      window.ptRealPut = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        if (window.ptDiskFull) throw new DOMException("No room left", "QuotaExceededError");
        return window.ptRealPut.apply(this, args);
      };
    }
    window.ptDiskFull = on;
  }, full);
  await diskFull(true);
  const bought = await buyLevel(page);
  const notice = () => page.evaluate(() => {
    const n = document.getElementById("notice");
    const r = n.getBoundingClientRect();
    return { hidden: n.hidden, text: document.getElementById("notice-text").textContent,
             place: n.dataset.place, top: r.top, bottom: r.bottom, left: r.left, right: r.right };
  });
  await page.waitForFunction(() => !document.getElementById("notice").hidden, null,
                             { timeout: 30000 });
  assert.equal((await notice()).text, words("web.save.retrying"));

  // Where the frame leaves a bar above it or beside it, the notice stays inside that bar.
  const frameBox = (w, h) => {
    const scale = Math.min(w / 1080, h / 1920);
    return { left: (w - 1080 * scale) / 2, top: (h - 1920 * scale) / 2,
             right: (w + 1080 * scale) / 2, bottom: (h + 1920 * scale) / 2 };
  };
  for (const [w, h, place] of [[390, 780, "top"], [1000, 640, "side"]]) {
    await page.setViewportSize({ width: w, height: h });
    await frames(page, 2);
    const n = await notice();
    const f = frameBox(w, h);
    assert.equal(n.place, place, `${w}x${h}`);
    assert.ok(n.bottom <= f.top + 0.5 || n.right <= f.left + 0.5,
              `${w}x${h}: the notice ${JSON.stringify(n)} overlaps the frame ${JSON.stringify(f)}`);
  }
  // A 9:16 phone has no bars: the notice is a pop-up the player closes.
  await page.setViewportSize({ width: 360, height: 640 });
  await frames(page, 2);
  assert.equal((await notice()).place, "popup");
  await page.click("#notice-close");
  assert.equal((await notice()).hidden, true);

  // Room again: the copy that was refused lands by itself and the purchase is kept.
  const copies = await page.evaluate(() => Module.ptSaveCopies || 0);
  await diskFull(false);
  await page.waitForFunction((n) => (Module.ptSaveCopies || 0) > n, copies, { timeout: 60000 });
  await frames(page, 2);
  assert.equal((await notice()).hidden, true);
  await page.reload();
  await load(page, url);
  assert.equal(await level(page), bought);
  assert.equal(await active(page, "Canvas/BottomBar/HouseButton"), 1);
});

test("two tabs play one at a time and keep both purchases", { timeout: 300000 }, async (t) => {
  const { url, context } = await start(t);
  const first = context.pages()[0] || (await context.newPage());
  await load(first, url);
  await readTutorial(first);
  const screen = (page) => page.evaluate(() => ({
    hidden: document.getElementById("elsewhere").hidden,
    text: document.getElementById("elsewhere-text").textContent,
  }));
  const shows = (page) => page.waitForFunction(
      () => !document.getElementById("elsewhere").hidden, null, { timeout: 60000 });
  const boughtFirst = await buyLevel(first);

  // A second tab finds the club open: it says so and does not start.
  const second = await context.newPage();
  await second.goto(url);
  await shows(second);
  assert.equal((await screen(second)).text, words("web.tab.elsewhere"));
  assert.equal(await second.evaluate(firstFrameShown), false);

  // Played here: the first tab saves, stops and says so; the second starts from its save.
  await second.click("#elsewhere-button");
  await second.waitForFunction(firstFrameShown, null, { timeout: 120000 });
  await frames(second, 3);
  await shows(first);
  assert.equal((await screen(first)).text, words("web.tab.movedAway"));
  assert.equal(await level(second), boughtFirst);
  await claimTimeAway(second);
  const boughtSecond = await buyLevel(second);

  // And back: the first tab starts again from what the second played.
  const reloaded = first.waitForEvent("load");
  await first.click("#elsewhere-button");
  await reloaded;
  await first.waitForFunction(firstFrameShown, null, { timeout: 120000 });
  await frames(first, 3);
  await shows(second);
  assert.equal(await level(first), boughtSecond);
});

// The browser's processes: the one that holds the profile's lock and all it started.
function browserProcesses(profile) {
  const lock = readlinkSync(join(profile, "SingletonLock"));
  const root = Number(lock.slice(lock.lastIndexOf("-") + 1));
  const parents = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      parents.set(Number(name), Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]));
    } catch {}
  }
  const tree = [root];
  for (let i = 0; i < tree.length; ++i)
    for (const [pid, parent] of parents) if (parent === tree[i]) tree.push(pid);
  return tree;
}

test("a killed browser loses at most the frames in progress and keeps the time away",
     { timeout: 300000 }, async (t) => {
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), "pitch-tycoon-kill-"));
  let context = await openPhone(profile);
  t.after(async () => {
    await context.close().catch(() => {});
    server.close();
    rmSync(profile, { recursive: true, force: true });
  });
  let page = context.pages()[0] || (await context.newPage());
  await load(page, url);
  await readTutorial(page);
  await saved(page);
  const bought = await buyLevel(page);
  // A few frames after the purchase, in the middle of play, every process of the browser dies
  // at once: no page event, no journal.
  await frames(page, 6);
  const processes = browserProcesses(profile);
  for (const pid of processes) {
    try { process.kill(pid, "SIGKILL"); } catch {}
  }
  const killedAt = Date.now();
  await context.close().catch(() => {});
  await new Promise((done) => setTimeout(done, 2000));

  context = await openPhone(profile);
  page = context.pages()[0] || (await context.newPage());
  await load(page, url);
  const awayMs = Date.now() - killedAt;
  assert.equal(await level(page), bought, "the purchase before the kill is kept");
  // The time was saved with each second of play: the seconds since then are away.
  const away = await claimTimeAway(page);
  assert.ok(away >= 2 && away <= Math.ceil(awayMs / 1000) + 2,
            `${away} s paid for ${awayMs} ms away after ${processes.length} processes were killed`);
});
