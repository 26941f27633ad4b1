// The game's sound in the browser: Web Audio starts with the player's first touch, the sounds
// decode, the music loops on the main screen, and the sound settings last across a reload.
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { serve } from "../serve.mjs";
import { frames, load, openPhone, pref, readTutorial, saved, site, tapOn,
         text } from "../testkit.mjs";

const settings = "Canvas/Panels/SettingsPanel/Content/";

// What the page's Web Audio holds: its state, the sounds decoded, whether music is looping.
const audio = (page) => page.evaluate(() => {
  const a = Module.ptAudio;
  if (!a) return null;
  return { state: a.ctx.state, decoded: a.buffers.filter(Boolean).length, music: !!a.music };
});

test("sound starts with the first touch and its settings last across a reload",
     { timeout: 300000 }, async (t) => {
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), "pitch-tycoon-sound-"));
  const context = await openPhone(profile);
  t.after(async () => {
    await context.close().catch(() => {});
    server.close();
    rmSync(profile, { recursive: true, force: true });
  });
  const page = await context.newPage();
  await load(page, url);
  assert.notEqual(await audio(page), null, "the page has Web Audio");
  await readTutorial(page);
  await tapOn(page, "Pitch/PitchRenderer");
  await page.waitForFunction(() => Module.ptAudio.ctx.state === "running" &&
                                   Module.ptAudio.music !== null, null, { timeout: 30000 });
  const playing = await audio(page);
  assert.ok(playing.decoded >= 2, "the music and the tap's sound are decoded");

  await tapOn(page, "Canvas/TopBar/SettingsButton");
  await page.waitForTimeout(500);
  await tapOn(page, settings + "MusicButton");
  await tapOn(page, settings + "SoundVolumeDown");
  assert.equal(await text(page, settings + "MusicButton/Label"), "MUSIC OFF");
  assert.equal((await audio(page)).music, false, "music off stops the loop");
  await saved(page);

  await page.reload();
  await load(page, url);
  assert.equal(await pref(page, "MusicOff"), "1");
  assert.equal(await pref(page, "SoundVolume"), "70");
  await tapOn(page, "Canvas/TopBar/SettingsButton");
  await page.waitForTimeout(500);
  assert.equal(await text(page, settings + "MusicButton/Label"), "MUSIC OFF");
  assert.equal(await text(page, settings + "SoundVolume"), "70%");
  await frames(page, 10);
  assert.equal((await audio(page)).music, false, "the music stays off after the reload");
});
