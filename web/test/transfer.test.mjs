// A club moved between browsers with its save code: exported in one profile (downloaded as a
// file), refused when damaged and imported from the file in a fresh profile, where it then
// plays and stays after a reload.
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { serve } from "../serve.mjs";
import { active, frames, load, openPhone, pref, readTutorial, saved, site, tapOn,
         text } from "../testkit.mjs";

const panel = "Canvas/Panels/TransferPanel";

async function openTransfer(page) {
  await tapOn(page, "Canvas/TopBar/SettingsButton");
  await page.waitForTimeout(500);
  await tapOn(page, "Canvas/Panels/SettingsPanel/Content/TransferButton");
  await page.waitForTimeout(500);
  assert.equal(await active(page, panel), 1);
}

// Pastes the text into the field that has the keyboard, as a phone's or a desktop's paste does.
async function paste(page, code) {
  await page.evaluate((value) => {
    const data = new DataTransfer();
    data.setData("text", value);
    document.getElementById("text-entry")
      .dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true }));
  }, code);
  await frames(page, 3);
}

test("an exported code imported in a fresh profile restores the club", { timeout: 300000 },
     async (t) => {
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profiles = [0, 1].map(() => mkdtempSync(join(tmpdir(), "pitch-tycoon-transfer-")));
  const contexts = [];
  t.after(async () => {
    for (const c of contexts) await c.close().catch(() => {});
    server.close();
    for (const p of profiles) rmSync(p, { recursive: true, force: true });
  });
  const errors = [];

  // The first browser: a club with a name and a club house level of its own is exported.
  contexts.push(await openPhone(profiles[0], { acceptDownloads: true }));
  let page = contexts[0].pages()[0] || (await contexts[0].newPage());
  page.on("pageerror", (e) => errors.push(e.message));
  await load(page, url);
  await readTutorial(page);
  await tapOn(page, "Canvas/TopBar/TeamLogo");
  await page.waitForTimeout(500);
  await tapOn(page, "**/ChangeNameButton");
  await page.waitForTimeout(500);
  await tapOn(page, "Canvas/Panels/TeamNamePopUp/NameField");
  await page.keyboard.type("Kadıköy Lions");
  await page.keyboard.press("Enter");
  await frames(page, 3);
  await tapOn(page, "Canvas/Panels/ProfilePanel/CloseButton");
  await page.waitForTimeout(500);
  await tapOn(page, "Canvas/BottomBar/HouseButton");
  await page.waitForTimeout(500);
  await tapOn(page, "Canvas/Panels/ClubHousePanel/Content/UpgradeButton");
  await tapOn(page, "Canvas/Panels/ClubHousePanel/Content/UpgradeButton");
  const level = await pref(page, "Increment");
  assert.equal(level, "3");
  await openTransfer(page);
  const gold = Number(await pref(page, "Carrots"));
  const download = page.waitForEvent("download");
  await tapOn(page, `${panel}/Content/ExportButton`);
  const file = await download;
  assert.match(file.suggestedFilename(), /^PitchTycoon-\d{8}-\d{6}\.txt$/);
  const code = readFileSync(await file.path(), "utf8");
  assert.match(code, /^PitchTycoon:1:[A-Za-z0-9+/=]+:[0-9a-f]{8}$/);
  const status = await text(page, `${panel}/Content/ExportStatus`);
  assert.ok([`Copied, and kept as the file ${file.suggestedFilename()}.`,
             `Kept as the file ${file.suggestedFilename()} (the clipboard could not be used).`]
              .includes(status), status);
  t.diagnostic(`save code of ${code.length} characters: ${status}`);
  await contexts[0].close();

  // The second browser starts a club of its own, refuses a damaged code and takes the file.
  contexts.push(await openPhone(profiles[1]));
  page = contexts[1].pages()[0] || (await contexts[1].newPage());
  page.on("pageerror", (e) => errors.push(e.message));
  await load(page, url);
  await readTutorial(page);
  assert.equal(await text(page, "Canvas/TopBar/ClubName"), "FC PITCH");
  await openTransfer(page);
  await tapOn(page, `${panel}/Content/CodeField`);
  const damaged = code.slice(0, 40) + (code[40] === "A" ? "B" : "A") + code.slice(41);
  await paste(page, damaged);
  assert.equal(await text(page, `${panel}/Content/ImportStatus`),
               "This code is damaged (cut short or changed): copy it again, whole. Nothing was changed.");
  assert.equal(await active(page, `${panel}/Content/ReplaceButton`), 0);
  assert.equal(await pref(page, "TeamName"), "");

  const chooser = page.waitForEvent("filechooser");
  await tapOn(page, `${panel}/Content/FileButton`);
  await (await chooser).setFiles({ name: file.suggestedFilename(), mimeType: "text/plain",
                                   buffer: Buffer.from(code) });
  await page.waitForFunction(
      (path) => Module.ccall("pt_test_active", "number", ["string"], [path]) === 1,
      `${panel}/Content/ReplaceButton`, { timeout: 10000 });
  const preview = await text(page, `${panel}/Content/ImportStatus`);
  assert.match(preview, /^This code holds Kadıköy Lions: .* gold, Bronze League\./);
  await tapOn(page, `${panel}/Content/ReplaceButton`);
  await frames(page, 5);
  assert.equal(await text(page, "Canvas/TopBar/ClubName"), "Kadıköy Lions");
  assert.equal(await pref(page, "Increment"), level);
  assert.ok(Number(await pref(page, "Carrots")) >= gold);
  assert.equal(await active(page, "Canvas/Panels/SettingsPanel/Content/StoreButton"), 0,
               "the new scene fits the browser too");
  await saved(page);

  // The imported club is this browser's save now.
  await page.reload();
  await load(page, url);
  assert.equal(await text(page, "Canvas/TopBar/ClubName"), "Kadıköy Lions");
  assert.equal(await pref(page, "Increment"), level);
  assert.deepEqual(errors, []);
});
