// The web edition in headless Chromium: the page, the keys, the profiles, the
// frames against rokkadu-sim's, the touch pad, a hidden tab and missing files.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import {
    HostBuildDir, SiteDir, canvasPixels, firstDifference, gameState, launchBrowser, openPage,
    readBmp, serveSite, waitFor,
} from "./harness.mjs";

const Sim = join(HostBuildDir, "bin", "rokkadu-sim");
const GameDir = join(SiteDir, "GAME");
const Manual = "?clock=manual"; // the page's timer runs only when the test ticks it
const Title = 0, Intro = 1, Playing = 2;

// The solution of the first level, from its source.
function levelOneSolution() {
    const source = readFileSync(new URL("../../data/levels/LEVEL01.txt", import.meta.url), "utf8");
    const match = /^solution:\s*\n([\s\S]*)$/m.exec(source);
    assert.ok(match, "LEVEL01.txt has a solution");
    return match[1].replace(/\s+/g, "");
}

// The keys of one step character: the arrow (null for none) and whether Shift is held.
function stepKeys(step) {
    const arrows = { L: "ArrowLeft", R: "ArrowRight", U: "ArrowUp", D: "ArrowDown", X: "Escape" };
    const upper = step.toUpperCase();
    return { key: arrows[upper] ?? null, shift: step !== upper || step === "," };
}

// Plays one step with the keys as the player would, around the step's tick:
// Shift goes down first and stays down through the tick, the arrow is tapped.
async function playStep(page, step) {
    const { key, shift } = stepKeys(step);
    if (shift) await page.keyboard.down("Shift");
    if (key) await page.keyboard.press(key);
    await tick(page);
    if (shift) await page.keyboard.up("Shift");
}

async function tick(page, times = 1) {
    for (let i = 0; i < times; ++i)
        assert.ok(await page.evaluate(() => window.Rokkadu.tick()), "the timer is running");
}

async function panel(page) {
    return page.evaluate(() => ({
        visible: !document.getElementById("Panel1").hidden,
        label: document.getElementById("Label1").textContent,
        box: document.getElementById("ComboBox1Edit").value,
        playEnabled: !document.getElementById("BitBtn1").disabled,
        playHint: document.getElementById("BitBtn1").title,
        focus: document.activeElement?.id ?? "",
        items: [...document.querySelectorAll("#ComboBox1List li")].map((li) => li.textContent),
    }));
}

// From the title: a key opens the menu, the name is typed, Enter starts its level.
async function startWithKeys(page, name) {
    await page.keyboard.press("Space");
    assert.equal((await panel(page)).focus, "ComboBox1Edit", "the menu gives the profile box the keys");
    await page.keyboard.type(name);
    await page.keyboard.press("Enter");
}

async function openBox(page) {
    return page.evaluate(() => {
        const box = document.getElementById("box");
        return box.open ? { kind: box.className, text: document.getElementById("boxText").textContent } : null;
    });
}

let site, browser;
before(async () => {
    site = await serveSite();
    browser = await launchBrowser();
});
after(async () => {
    await browser?.close();
    await site?.close();
});

describe("the page", () => {
    test("loads without a console error, shows the title picture, and its clock runs a level", async () => {
        const { page, errors } = await openPage(browser, site.url);
        await waitFor(page, () => window.Rokkadu.framesShown >= 1);
        const title = readBmp(join(GameDir, "RKPICT.BMP"));
        assert.equal(firstDifference(await canvasPixels(page), title.pixels), null);
        assert.equal(await page.evaluate(() => window.Rokkadu.timerRunning), false, "the title waits");
        // The page's own clock runs the wipe into the level.
        await startWithKeys(page, "Hodiny");
        await waitFor(page, (state) => window.Rokkadu.gameState === state, Playing);
        assert.deepEqual(errors, []);
        await page.close();
    });

    test("a second page of the game waits until the first is closed", async () => {
        const { page: first } = await openPage(browser, site.url);
        await waitFor(first, () => window.Rokkadu.framesShown >= 1);
        const second = await first.browserContext().newPage();
        await second.goto(site.url, { waitUntil: "load" });
        await waitFor(second, () => !document.getElementById("stopped").hidden);
        assert.match(await second.$eval("#stopped", (note) => note.textContent), /jiné kartě/);
        assert.equal(await second.evaluate(() => window.Rokkadu.framesShown), 0);
        await first.goto("about:blank"); // the first page goes
        await waitFor(second, () => window.Rokkadu.framesShown >= 1);
        assert.equal(await second.$eval("#stopped", (note) => note.hidden), true);
        await first.close();
    });

    test("the menu panel: texts, hints, sorted list, picking, deleting, limit, tab order and Enter", async () => {
        const { page, errors } = await openPage(browser, site.url + Manual);
        await page.evaluate(() => localStorage.setItem("RKPLAYER.LST", "Jan (level 03)\r\nEva (level 01)\r\n"));
        await page.reload({ waitUntil: "load" });
        await page.evaluate(() => window.Rokkadu.ready.then(() => window.Rokkadu.content));
        await page.keyboard.press("KeyQ");
        const shown = await panel(page);
        assert.equal(shown.label, "Volba hráče");
        assert.equal(shown.playHint, "Spustit hru");
        assert.deepEqual(shown.items, ["Eva (level 01)", "Jan (level 03)"]);
        assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll("#Panel1 [title]")].map((e) => e.title)),
                         ["Vyberte profil hráče nebo zadejte nový", "Spustit hru",
                          "Info o hře, pravidla a ovládání", "Vymaže vybraný profil hráče"]);
        // Typing a stored name shows its whole entry, which the limit keeps
        // from growing.
        await page.keyboard.type("Jan");
        assert.equal((await panel(page)).box, "Jan (level 03)");
        await page.keyboard.type("x");
        assert.equal((await panel(page)).box, "Jan (level 03)");
        // Picking from the list; the tab order is the box, Play, help, delete.
        await page.click("#ComboBox1Drop");
        await page.click("#ComboBox1List li:first-child");
        assert.equal((await panel(page)).box, "Eva (level 01)");
        const order = [];
        for (let i = 0; i < 4; ++i) {
            order.push(await page.evaluate(() => document.activeElement.id));
            await page.keyboard.press("Tab");
        }
        assert.deepEqual(order, ["ComboBox1Edit", "BitBtn1", "BitBtn2", "BitBtn3"]);
        // Delete removes the shown profile from the list and the stored file.
        await page.click("#BitBtn3");
        const left = await panel(page);
        assert.deepEqual([left.items, left.box, left.playEnabled, left.focus],
                         [["Jan (level 03)"], "", false, "ComboBox1Edit"]);
        assert.equal(await page.evaluate(() => localStorage.getItem("RKPLAYER.LST")), "Jan (level 03)\r\n");
        // A new name stops at ten characters.
        await page.keyboard.type("Žluťoučký kůň");
        assert.equal((await panel(page)).box, "Žluťoučký ");
        await page.keyboard.press("Tab");
        await page.keyboard.press("Tab");
        // The help button opens the help page in a tab of its own.
        const help = browser.waitForTarget((target) => target.url().endsWith("/DOC/ROKA.HTML"), { timeout: 5000 });
        await page.keyboard.press("Enter");
        const helpPage = await (await help).page();
        // The tab may still be on its way when it appears: wait for its document.
        await helpPage.waitForFunction(() => document.readyState === "complete", { timeout: 5000 }).catch(() => {});
        assert.match(await helpPage.title(), /\S/, "the help page has loaded");
        await helpPage.close();
        // The arrow keys in the box pick the list's entries; Enter on the box presses Play.
        await page.focus("#ComboBox1Edit");
        await page.keyboard.press("ArrowDown");
        assert.equal((await panel(page)).box, "Jan (level 03)");
        await page.keyboard.press("Enter");
        assert.equal(await gameState(page), Intro);
        assert.deepEqual(errors, []);
        await page.close();
    });
    test("an empty line of the stored list is an empty entry", async () => {
        const { page, errors } = await openPage(browser, site.url + Manual);
        await page.evaluate(() => localStorage.setItem("RKPLAYER.LST", "Eva (level 01)\r\n\r\n"));
        await page.reload({ waitUntil: "load" });
        await page.evaluate(() => window.Rokkadu.ready.then(() => window.Rokkadu.content));
        await page.keyboard.press("Space");
        await page.keyboard.type("Eva");
        assert.deepEqual((await panel(page)).items, ["", "Eva (level 01)"]);
        await page.click("#ComboBox1Drop");
        await page.click("#ComboBox1List li:first-child");
        const shown = await panel(page);
        assert.deepEqual([shown.box, shown.playEnabled], ["", false]);
        assert.equal(await page.$eval("#BitBtn3", (button) => button.disabled), true);
        assert.deepEqual(errors, []);
        await page.close();
    });

    test("the profile box shows the whole entry of the widest ten-character name", async () => {
        const { page, errors } = await openPage(browser, site.url + Manual);
        for (const name of ["WWWWWWWWWW", "ŠŠŠŠŠŠŠŠŠŠ", "Ondřej"]) {
            await page.evaluate((entry) => localStorage.setItem("RKPLAYER.LST", `${entry}\r\n`), `${name} (level 12)`);
            await page.reload({ waitUntil: "load" });
            await page.evaluate(() => window.Rokkadu.ready.then(() => window.Rokkadu.content));
            await page.keyboard.press("Space");
            await page.keyboard.type(name);
            const fit = await page.$eval("#ComboBox1Edit", (edit) => ({
                value: edit.value, fits: edit.scrollWidth <= edit.clientWidth }));
            assert.deepEqual(fit, { value: `${name} (level 12)`, fits: true });
        }
        assert.deepEqual(errors, []);
        await page.close();
    });
});

describe("playing", () => {
    test("the sound reaches the audio graph from the first key; M silences it and is remembered", async () => {
        const { page, errors } = await openPage(browser, site.url + Manual);
        await page.evaluate(() => window.Rokkadu.content);
        await startWithKeys(page, "Zvuk");
        await tick(page, 15);
        // Level 1 begins R D r: the third step takes the gem beside the miner.
        const steps = levelOneSolution().slice(0, 4);
        for (const step of steps) {
            await tick(page, 3);
            await playStep(page, step);
            await new Promise((resolve) => setTimeout(resolve, 60)); // the graph's own pace
        }
        const heard = await page.evaluate(() => ({ ...window.Rokkadu.sound }));
        assert.ok(heard.ticks > 0 && heard.scheduled > 0, `no tick reached the graph: ${JSON.stringify(heard)}`);
        assert.ok(heard.loudTicks > 0, "digging and the gem were silent");

        // Standing still: once the gem's sound has ended and the queue has
        // played out, silence schedules nothing and a second of it puts the
        // graph to rest; the next step's sound wakes it and is scheduled.
        await tick(page, 20);
        await new Promise((resolve) => setTimeout(resolve, 250));
        const quiet = await page.evaluate(() => ({ ...window.Rokkadu.sound }));
        await tick(page, 20);
        const rested = await page.evaluate(() => ({ ...window.Rokkadu.sound }));
        assert.equal(rested.loudTicks, quiet.loudTicks, "standing still was not silent");
        assert.equal(rested.scheduled, quiet.scheduled, "silence was scheduled");
        assert.equal(rested.rests, heard.rests + 1, "the graph was not put to rest");
        await page.waitForFunction(() => window.Rokkadu.sound.state === "suspended", { timeout: 5000 });
        let woken = rested;
        for (const step of levelOneSolution().slice(4, 14)) {
            await playStep(page, step);
            await tick(page, 3);
            await new Promise((resolve) => setTimeout(resolve, 60));
            woken = await page.evaluate(() => ({ ...window.Rokkadu.sound }));
            if (woken.loudTicks > rested.loudTicks) break;
        }
        assert.ok(woken.loudTicks > rested.loudTicks && woken.scheduled > rested.scheduled,
                  `the next sound was not scheduled: ${JSON.stringify(woken)}`);
        await page.waitForFunction(() => window.Rokkadu.sound.state === "running", { timeout: 5000 });

        await page.keyboard.press("m");
        assert.equal(await page.evaluate(() => localStorage.getItem("RKSOUND")), "off");
        const muted = await page.evaluate(() => window.Rokkadu.sound.ticks);
        await tick(page, 8);
        assert.equal(await page.evaluate(() => window.Rokkadu.sound.ticks), muted,
                     "nothing reaches the graph while M has the sound off");
        await page.reload({ waitUntil: "load" });
        await page.evaluate(() => window.Rokkadu.ready);
        assert.equal(await page.evaluate(() => localStorage.getItem("RKSOUND")), "off");
        assert.deepEqual(errors, []);
        await page.close();
    });

    test("real keys create a profile and play level 1 to the win; the level survives a reload", async () => {
        const { page, errors } = await openPage(browser, site.url + Manual);
        await startWithKeys(page, "Hráč");
        assert.equal(await gameState(page), Intro);
        assert.equal(await page.evaluate(() => localStorage.getItem("RKPLAYER.LST")), "Hráč (level 01)\r\n");
        await tick(page, 15);
        assert.equal(await gameState(page), Playing);
        for (const step of levelOneSolution()) {
            await tick(page, 3);
            await playStep(page, step);
        }
        // The frames of the last step, the outro and the title tick.
        for (let i = 0; i < 40 && (await page.evaluate(() => window.Rokkadu.tick())); ++i);
        assert.equal(await gameState(page), Title);
        const after = await panel(page);
        assert.equal(after.visible, true, "the menu opens by itself after a won level");
        assert.equal(after.box, "Hráč (level 02)");
        assert.equal(await page.evaluate(() => localStorage.getItem("RKPLAYER.LST")), "Hráč (level 02)\r\n");

        await page.reload({ waitUntil: "load" });
        await page.evaluate(() => window.Rokkadu.ready.then(() => window.Rokkadu.content));
        await page.keyboard.press("Enter");
        assert.deepEqual((await panel(page)).items, ["Hráč (level 02)"]);
        await page.keyboard.type("Hráč");
        assert.equal((await panel(page)).box, "Hráč (level 02)");
        assert.deepEqual(errors, []);
        await page.close();
    });

    test("the canvas shows the frames of rokkadu-sim --frames, pixel for pixel", async () => {
        const steps = "RRD.Lr,DD";
        const dir = mkdtempSync(join(tmpdir(), "rokkadu-frames-"));
        try {
            execFileSync(Sim, ["--frames", dir, "--sheet", join(GameDir, "RKICONS.BMP"), "--title",
                               join(GameDir, "RKPICT.BMP"), join(GameDir, "LEVEL01.MAP"), steps]);
            const { page, errors } = await openPage(browser, site.url + Manual);
            await startWithKeys(page, "Snímky");
            const expect = async (file) => {
                const difference = firstDifference(await canvasPixels(page), readBmp(join(dir, file)).pixels);
                assert.equal(difference, null, `${file} differs at ${difference}`);
            };
            for (let frame = 0; frame < 15; ++frame) {
                await tick(page);
                await expect(`intro-${String(frame).padStart(2, "0")}.bmp`);
            }
            for (let state = 0; state <= steps.length; ++state) {
                for (let phase = 1; phase <= 4; ++phase) {
                    if (phase === 4 && state < steps.length) await playStep(page, steps[state]);
                    else await tick(page);
                    await expect(`play-${String(state).padStart(4, "0")}-${phase}.bmp`);
                }
            }
            assert.deepEqual(errors, []);
            await page.close();
        } finally {
            rmSync(dir, { recursive: true, force: true });
        }
    });

    test("a held arrow walks on every step from the first and stops with the key", async () => {
        const steps = "RRR.";
        const dir = mkdtempSync(join(tmpdir(), "rokkadu-held-"));
        try {
            execFileSync(Sim, ["--frames", dir, "--sheet", join(GameDir, "RKICONS.BMP"),
                               join(GameDir, "LEVEL01.MAP"), steps]);
            const { page, errors } = await openPage(browser, site.url + Manual);
            await startWithKeys(page, "Držák");
            await tick(page, 15 + 3);
            await page.keyboard.down("ArrowRight");
            await tick(page, 1 + 4 + 4); // steps 1, 2 and 3
            await tick(page, 2);
            await page.keyboard.up("ArrowRight"); // in the middle of the third move
            await tick(page, 3);
            const difference = firstDifference(await canvasPixels(page), readBmp(join(dir, "play-0004-1.bmp")).pixels);
            assert.equal(difference, null, `not three cells to the right: ${difference}`);
            assert.deepEqual(errors, []);
            await page.close();
        } finally {
            rmSync(dir, { recursive: true, force: true });
        }
    });

    test("a touch-only device shows the pad; a tap walks a step, a held arrow walks on", async () => {
        const steps = "RRR.";
        const dir = mkdtempSync(join(tmpdir(), "rokkadu-touch-"));
        const context = await browser.createBrowserContext();
        try {
            execFileSync(Sim, ["--frames", dir, "--sheet", join(GameDir, "RKICONS.BMP"),
                               join(GameDir, "LEVEL01.MAP"), steps]);
            const page = await context.newPage();
            await page.setViewport({ width: 412, height: 860, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
            await page.goto(site.url + Manual, { waitUntil: "load" });
            await page.evaluate(() => window.Rokkadu.ready.then(() => window.Rokkadu.content));
            assert.equal(await page.$eval("#pad", (pad) => pad.hidden), false, "the pad shows");
            const centre = async (selector) => page.$eval(selector, (e) => {
                const r = e.getBoundingClientRect();
                return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
            });
            const expect = async (file) => {
                const difference = firstDifference(await canvasPixels(page), readBmp(join(dir, file)).pixels);
                assert.equal(difference, null, `${file} differs at ${difference}`);
            };
            let at = await centre("#Form1");
            await page.touchscreen.tap(at.x, at.y);
            assert.equal((await panel(page)).visible, true, "a tap on the picture opens the menu");
            await page.keyboard.type("Prst");
            at = await centre("#BitBtn1");
            await page.touchscreen.tap(at.x, at.y);
            await tick(page, 15 + 3);
            at = await centre("#padRight");
            await page.touchscreen.tap(at.x, at.y);
            await tick(page, 2); // the step, then the first frame after it
            await expect("play-0001-1.bmp");
            // Held through the next two steps, released right after the second.
            await tick(page, 2);
            await page.touchscreen.touchStart(at.x, at.y);
            await tick(page, 1 + 4);
            await page.touchscreen.touchEnd();
            await tick(page, 3 + 1 + 1);
            await expect("play-0004-1.bmp");
        } finally {
            await context.close();
            rmSync(dir, { recursive: true, force: true });
        }
    });

    for (const { when, before, after } of [
        { when: "while a level plays", before: 15 + 6, after: 0 },
        { when: "during the intro, once the level is under way", before: 5, after: 10 },
    ]) {
        test(`a hidden tab pauses the game ${when}`, async () => {
            const { page, errors } = await openPage(browser, site.url + Manual);
            await startWithKeys(page, "Skrytý");
            await tick(page, before);
            assert.equal((await panel(page)).visible, false);
            const other = await page.browserContext().newPage();
            await other.bringToFront();
            await waitFor(page, () => document.visibilityState === "hidden");
            await tick(page, after);
            const paused = await panel(page);
            assert.equal(paused.visible, true, "the pause menu shows");
            assert.equal(paused.label, "Pauza");
            assert.equal(await page.evaluate(() => window.Rokkadu.timerRunning), false, "the timer is off");
            assert.equal(await gameState(page), Playing);
            await other.close();
            assert.deepEqual(errors, []);
            await page.close();
        });
    }
});

describe("the stored profile list", () => {
    // Stores `text` as the list, and starts the page again on it.
    async function startOn(page, text) {
        await page.evaluate((value) => {
            localStorage.clear();
            localStorage.setItem("RKPLAYER.LST", value);
        }, text);
        await page.reload({ waitUntil: "load" });
        await page.evaluate(() => window.Rokkadu.ready.then(() => window.Rokkadu.content));
    }
    const stored = (page, key) => page.evaluate((name) => localStorage.getItem(name), key);

    test("a damaged list is read as far as it is sound, the rest kept aside, and names can be typed", async () => {
        const { page, errors } = await openPage(browser, site.url + Manual);
        const eva = "Eva (level 03)";
        const cases = [
            { what: "a character 0", text: `Anna (level 02)\r\n\u0000${eva}\r\n`,
              items: ["Anna (level 02)", eva], aside: "" },
            { what: "a lone surrogate", text: `A\uD800nna (level 02)\r\n${eva}\r\n`,
              items: ["A\uFFFDnna (level 02)", eva], aside: "" },
            { what: "junk", text: `\u0001\u0002junk\r\n${eva}\r\n`, items: [eva], aside: "\u0001\u0002junk\n" },
            { what: "a value of three million characters", text: `${"x".repeat(3e6)}\r\n${eva}\r\n`,
              items: [eva], aside: `${"x".repeat(3e6)}\n` },
            { what: "4.5 million characters over 10,000 lines",
              text: `${Array(10000).fill("y".repeat(449)).join("\n")}\n${eva}\n`,
              items: [eva], aside: `${Array(10000).fill("y".repeat(449)).join("\n")}\n` },
        ];
        for (const { what, text, items, aside } of cases) {
            await startOn(page, text);
            await page.keyboard.press("Space");
            assert.deepEqual((await panel(page)).items, items, what);
            // A typed name is never taken for an entry, whatever its last characters.
            await page.keyboard.type("Jan123");
            assert.equal((await panel(page)).box, "Jan123", what);
            await page.keyboard.press("Enter");
            assert.equal(await gameState(page), Intro, what);
            const list = items.map((item) => `${item}\r\n`).join("");
            assert.equal(await stored(page, "RKPLAYER.LST"), list + "Jan123 (level 01)\r\n", what);
            assert.equal((await stored(page, "RKPLAYER.LST.bad")) ?? "", aside, what);
        }
        assert.deepEqual(errors, []);
        await page.close();
    });

    test("two pages of a site without the browser's locks keep each other's profiles", async () => {
        // As on plain http with a host name: no navigator.locks, so both pages run.
        const withoutLocks = () => Object.defineProperty(Navigator.prototype, "locks", { get: () => undefined });
        const { page: first, errors } = await openPage(browser, site.url + Manual);
        await first.evaluateOnNewDocument(withoutLocks);
        await startOn(first, "Jan (level 03)\r\n");
        const second = await first.browserContext().newPage();
        await second.evaluateOnNewDocument(withoutLocks);
        await second.goto(site.url + Manual, { waitUntil: "load" });
        await second.evaluate(() => window.Rokkadu.ready.then(() => window.Rokkadu.content));
        await first.bringToFront();
        await startWithKeys(first, "Anna");
        await second.bringToFront();
        await startWithKeys(second, "Eva");
        assert.equal(await gameState(second), Intro);
        assert.equal(await stored(second, "RKPLAYER.LST"),
                     "Anna (level 01)\r\nEva (level 01)\r\nJan (level 03)\r\n");
        assert.deepEqual(errors, []);
        await second.close();
        await first.close();
    });

    test("storage that refuses a write tells the player once, and play goes on", async () => {
        const { page, errors } = await openPage(browser, site.url + Manual);
        await page.evaluate(() => {
            Storage.prototype.setItem = () => { throw new DOMException("full", "QuotaExceededError"); };
        });
        await startWithKeys(page, "Anna");
        const shown = await openBox(page);
        assert.equal(shown?.kind, "warning");
        assert.match(shown.text, /nelze uložit/);
        await page.click("#boxOk");
        await waitFor(page, () => !document.getElementById("box").open);
        assert.equal(await gameState(page), Intro);
        assert.equal(await openBox(page), null, "said once");
        assert.deepEqual(errors, []);
        await page.close();
    });
});

describe("missing files", () => {
    test("past the last level the player is congratulated, not warned", async () => {
        const levels = readFileSync(join(GameDir, "files.txt"), "utf8").match(/^LEVEL\d\d\.MAP$/gm);
        const next = Math.max(...levels.map((name) => Number(name.slice(5, 7)))) + 1;
        const entry = `Konec (level ${String(next).padStart(2, "0")})`;
        const { page, errors } = await openPage(browser, site.url + Manual);
        await page.evaluate((text) => localStorage.setItem("RKPLAYER.LST", `${text}\r\n`), entry);
        await page.reload({ waitUntil: "load" });
        await page.evaluate(() => window.Rokkadu.ready.then(() => window.Rokkadu.content));
        await startWithKeys(page, "Konec");
        const shown = await openBox(page);
        assert.equal(shown?.kind, "information");
        assert.match(shown.text, /Gratulujeme/);
        await page.click("#boxOk");
        await waitFor(page, () => !document.getElementById("box").open);
        assert.equal(await gameState(page), Title);
        assert.equal(await page.evaluate(() => window.Rokkadu.stopped), false);
        assert.deepEqual(errors, []);
        await page.close();
    });

    const cases = [
        { missing: "RKPICT.BMP", atStart: true, kind: "error", text: "Cannot open bitmap file RKPICT.BMP" },
        { missing: "RKICONS.BMP", atStart: false, kind: "error", text: "Cannot open bitmap file RKICONS.BMP" },
        { missing: "LEVEL01.MAP", atStart: false, kind: "warning", text: "Cannot open map file LEVEL01.MAP" },
    ];
    for (const { missing, atStart, kind, text } of cases) {
        test(`without ${missing} the page shows the box "${text}"`, async () => {
            const partial = await serveSite(SiteDir, [missing]);
            try {
                const page = await browser.newPage();
                await page.goto(partial.url + Manual, { waitUntil: "load" });
                await page.evaluate(() => window.Rokkadu.ready.then(() => window.Rokkadu.content));
                if (!atStart) await startWithKeys(page, "Chybí");
                assert.deepEqual(await openBox(page), { kind, text });
                await page.click("#boxOk");
                await waitFor(page, () => !document.getElementById("box").open);
                const stopped = await page.evaluate(() => window.Rokkadu.stopped);
                assert.equal(stopped, kind === "error", "a missing bitmap ends the game, a missing level does not");
                // The box's closing is an event of its own; the note follows it.
                if (stopped) await waitFor(page, () => !document.getElementById("stopped").hidden);
                else {
                    assert.equal(await gameState(page), Title);
                    assert.equal((await panel(page)).visible, false);
                }
                await page.close();
            } finally {
                await partial.close();
            }
        });
    }
});
