// The web edition on phones and tablets, installed and offline, on a slow
// link, with the keyboard alone and with a screen reader, in headless Chromium.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { SiteDir, gameState, launchBrowser, openPage, serveSite, slowLinkPage, waitFor } from "./harness.mjs";

const Manual = "?clock=manual";
const Playing = 2;

let site, browser;
before(async () => {
    site = await serveSite();
    browser = await launchBrowser();
});
after(async () => {
    await browser?.close();
    await site?.close();
});

async function tick(page, times = 1) {
    for (let i = 0; i < times; ++i)
        assert.ok(await page.evaluate(() => window.Rokkadu.tick()), "the timer is running");
}

// A box's place and size in CSS pixels.
async function box(page, selector) {
    return page.$eval(selector, (e) => {
        const r = e.getBoundingClientRect();
        return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    });
}

const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

describe("phones and tablets", () => {
    const phones = [
        { width: 320, height: 568, deviceScaleFactor: 2 },
        { width: 375, height: 667, deviceScaleFactor: 2 },
        { width: 412, height: 915, deviceScaleFactor: 2.625 },
    ];
    for (const phone of phones) {
        for (const upright of [true, false]) {
            const viewport = {
                width: upright ? phone.width : phone.height, height: upright ? phone.height : phone.width,
                deviceScaleFactor: phone.deviceScaleFactor, isMobile: true, hasTouch: true, isLandscape: !upright,
            };
            test(`${phone.width} CSS pixels wide, ${upright ? "upright" : "sideways"}: picture, menu and pad`, async () => {
                const { page, errors } = await openPage(browser, site.url + Manual, { viewport });
                const picture = await box(page, "#Form1");
                const ratio = phone.deviceScaleFactor;
                const pad = [await box(page, "#padArrows"), await box(page, "#padSide")];
                for (const part of pad) assert.ok(!overlap(picture, part), "the pad never covers the cave");
                assert.ok(picture.left >= 0 && picture.top >= 0 && picture.right <= viewport.width + 0.5 &&
                          picture.bottom <= viewport.height + 0.5, "the whole picture is on the screen");
                assert.ok(Math.abs(picture.width / picture.height - 1.5) < 0.01, "in its own proportions");
                if (upright) {
                    assert.ok(picture.width >= 0.9 * viewport.width, `${picture.width} of ${viewport.width} wide`);
                    assert.ok(pad.every((part) => part.top >= picture.bottom), "the pad under the picture");
                } else {
                    // Beside the pad: as large as the room between its two parts lets it be.
                    const room = pad[1].left - pad[0].right - 24; // 12 pixels from each part
                    assert.ok(pad[0].right <= picture.left && picture.right <= pad[1].left, "the pad beside it");
                    assert.ok(picture.width >= 0.9 * room || picture.height >= 0.9 * viewport.height,
                              `${picture.width} x ${picture.height} between the pad's parts ${room} apart`);
                }
                // A whole number of device pixels per game pixel, or the room
                // filled; never smoothed.
                const devicePixels = picture.width * ratio / 360;
                const whole = Math.abs(devicePixels - Math.round(devicePixels)) < 0.01;
                assert.ok(whole || !upright || picture.width >= 0.99 * viewport.width, `${devicePixels} device pixels a pixel`);
                assert.equal(await page.$eval("#Form1", (c) => getComputedStyle(c).imageRendering), "pixelated");
                assert.deepEqual(await page.$eval("#Form1", (c) => [c.width, c.height]), [360, 360 * 2 / 3],
                                 "the browser scales, the canvas keeps the game's size");

                // The menu, opened by a tap: every control large enough for a finger, its text readable.
                const centre = { x: (picture.left + picture.right) / 2, y: (picture.top + picture.bottom) / 2 };
                await page.touchscreen.tap(centre.x, centre.y);
                assert.equal(await page.$eval("#Panel1", (p) => p.hidden), false);
                for (const control of ["#ComboBox1Edit", "#ComboBox1Drop", "#BitBtn1", "#BitBtn2", "#BitBtn3"]) {
                    const shown = await box(page, control);
                    assert.ok(Math.min(shown.width, shown.height) >= 40 - 0.01,
                              `${control} is ${shown.width} x ${shown.height}`);
                }
                const panel = await box(page, "#Panel1");
                assert.ok(panel.left >= 0 && panel.top >= 0 && panel.right <= viewport.width + 0.5 &&
                          panel.bottom <= viewport.height + 0.5, "the whole menu is on the screen");
                const text = await page.$eval("#BitBtn1", (b) =>
                    parseFloat(getComputedStyle(b).fontSize) * b.getBoundingClientRect().width / b.offsetWidth);
                assert.ok(text >= 14, `the menu's text is ${text} CSS pixels high`);
                assert.deepEqual(errors, []);
                await page.close();
            });
        }
    }

    test("a narrow upright window without a touch screen fills its width too", async () => {
        for (const viewport of [{ width: 320, height: 568, deviceScaleFactor: 1 },
                                { width: 320, height: 568, deviceScaleFactor: 2 },
                                { width: 375, height: 667, deviceScaleFactor: 2 }]) {
            const { page, errors } = await openPage(browser, site.url + Manual, { viewport });
            const picture = await box(page, "#Form1");
            const size = `${picture.width} of ${viewport.width} at ${viewport.deviceScaleFactor}`;
            assert.ok(picture.width >= 0.9 * viewport.width && picture.right <= viewport.width + 0.5, size);
            assert.equal(await page.$eval("#Form1", (c) => getComputedStyle(c).imageRendering), "pixelated");
            assert.deepEqual(errors, []);
            await page.close();
        }
    });

    test("the page lets the player zoom", async () => {
        const { page } = await openPage(browser, site.url + Manual);
        const viewport = await page.$eval("meta[name=viewport]", (m) => m.content);
        assert.doesNotMatch(viewport, /user-scalable\s*=\s*(no|0)|maximum-scale/);
        await page.close();
    });
});

describe("installed and offline", () => {
    test("the tab icon and the manifest's icons load; without script a note says why nothing plays", async () => {
        const { page, errors } = await openPage(browser, site.url + Manual);
        const icons = await page.evaluate(async () => {
            const manifest = await (await fetch(document.querySelector("link[rel=manifest]").href)).json();
            const load = (src) => new Promise((done) => {
                const image = new Image();
                image.onload = () => done(`${image.naturalWidth}x${image.naturalHeight}`);
                image.onerror = () => done("broken");
                image.src = new URL(src, document.baseURI).href;
            });
            return {
                tab: await load(document.querySelector("link[rel=icon]").href),
                listed: await Promise.all(manifest.icons.map(async (icon) => [icon.sizes, await load(icon.src)])),
                start: manifest.start_url,
                display: manifest.display,
            };
        });
        assert.equal(icons.tab, "32x32");
        assert.deepEqual(icons.listed, [["192x192", "192x192"], ["512x512", "512x512"]]);
        assert.deepEqual([icons.start, icons.display], ["./", "fullscreen"]);
        assert.deepEqual(errors, []);
        await page.close();

        const context = await browser.createBrowserContext();
        const bare = await context.newPage();
        await bare.setJavaScriptEnabled(false);
        await bare.goto(site.url, { waitUntil: "load" });
        const note = await bare.evaluate(() => document.body.innerText);
        assert.match(note, /JavaScript/);
        await context.close();
    });

    test("after the first visit the game starts and plays with the network off; a new site replaces the cache", async () => {
        // A copy of the site of our own, so that it can change.
        const dir = mkdtempSync(join(tmpdir(), "rokkadu-site-"));
        cpSync(SiteDir, dir, { recursive: true });
        const copy = await serveSite(dir);
        const context = await browser.createBrowserContext();
        try {
            const page = await context.newPage();
            await page.goto(copy.url + Manual, { waitUntil: "load" });
            await page.evaluate(() => window.Rokkadu.ready.then(() => window.Rokkadu.content));
            const first = await page.evaluate(async () => {
                await navigator.serviceWorker.ready;
                return caches.keys();
            });
            assert.equal(first.length, 1);

            await page.setOfflineMode(true);
            await page.reload({ waitUntil: "load" });
            await page.evaluate(() => window.Rokkadu.ready.then(() => window.Rokkadu.content));
            await tick(page); // the title
            await page.keyboard.press("Space");
            await page.keyboard.type("Bez sítě");
            await page.keyboard.press("Enter");
            await tick(page, 15);
            assert.equal(await gameState(page), Playing, "a level is loaded and runs offline");
            assert.equal(await page.evaluate(() => document.getElementById("box").open), false);
            await page.setOfflineMode(false);

            // A changed site: a new worker, whose cache replaces the old one.
            const index = join(dir, "index.html");
            writeFileSync(index, readFileSync(index, "utf8").replace("<title>Rokkadu</title>", "<title>Rokkadu 2</title>"));
            execFileSync("cmake", [`-DSITE=${dir}`, `-DTEMPLATE=${resolve(SiteDir, "../../web/site/sw.js.in")}`, "-P",
                                   resolve(SiteDir, "../../web/ServiceWorker.cmake")]);
            await page.reload({ waitUntil: "load" });
            await waitFor(page, async (old) => (await caches.keys()).join() !== old && (await caches.keys()).length === 1,
                          first.join(), 30000);
            await page.reload({ waitUntil: "load" });
            assert.equal(await page.title(), "Rokkadu 2");
            await page.close();
        } finally {
            await context.close();
            await copy.close();
            rmSync(dir, { recursive: true, force: true });
        }
    });

    test("on a 1.6 Mbit/s link with 150 ms delay the title waits for little, with a note until then", async () => {
        const context = await browser.createBrowserContext();
        try {
            const page = await slowLinkPage(context);
            const fetched = [];
            page.on("request", (request) => fetched.push(new URL(request.url()).pathname));
            // Every text the loading note shows until the title.
            await page.evaluateOnNewDocument(() => {
                window.notes = [];
                document.addEventListener("DOMContentLoaded", () => {
                    const note = document.getElementById("loading");
                    const seen = () => window.notes.push(note.hidden ? "" : note.textContent);
                    seen();
                    new MutationObserver(seen).observe(note, { childList: true, attributes: true, subtree: true });
                });
            });
            await page.goto(site.url, { waitUntil: "domcontentloaded" });
            await page.waitForFunction(() => window.Rokkadu.firstFrameMs != null, { polling: 10, timeout: 20000 });
            const ms = await page.evaluate(() => window.Rokkadu.firstFrameMs);
            // What was asked for before the title shows, and the bytes on the
            // wire until then (headers included), as the page's own timings
            // count them.
            const { beforeTitle, bytes } = await page.evaluate((title) => {
                const entries = [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")];
                return {
                    beforeTitle: entries.filter((entry) => entry.startTime < title)
                        .map((entry) => new URL(entry.name).pathname).sort(),
                    bytes: entries.filter((entry) => entry.responseEnd <= title)
                        .reduce((sum, entry) => sum + entry.transferSize, 0),
                };
            }, ms);
            console.log(`# title shown after ${ms.toFixed(0)} ms on the slow link, ${(bytes / 1024).toFixed(1)} KiB loaded`);
            // The link carries 200 KB a second: what the title waits for fits
            // well within a second with the delays. The time itself depends on
            // the machine's load as well; bench/web gives it.
            assert.ok(bytes <= 120 * 1024, `${bytes} bytes before the title`);
            const notes = await page.evaluate(() => window.notes);
            assert.ok(notes.some((note) => /^Načítám hru… [1-9]\d? %$/.test(note)), `progress shown: ${notes}`);
            assert.equal(notes.at(-1), "", "the note goes with the title");
            assert.ok(!fetched.some((path) => /\.(BMP|MAP|wasm)$/.test(path)), `only compressed files: ${fetched}`);
            // The page carries its style and loader; before the title only
            // what the title needs travels (and the tab's icon, which the
            // browser asks for once the scripts have run).
            assert.deepEqual(beforeTitle.filter((path) => path !== "/icon-32.png"),
                             ["/", "/GAME/RKPICT.BMP.gz", "/app.js.gz", "/rokkadu-core.js.gz", "/rokkadu-core.wasm.gz",
                              "/sound.js.gz"]);
        } finally {
            await context.close();
        }
    });
});

describe("keyboard and screen readers", () => {
    test("Tab leaves the picture in every state; the live line says what the picture cannot", async () => {
        const { page, errors } = await openPage(browser, site.url + Manual);
        const spoken = () => page.$eval("#status", (s) => s.textContent);
        const tabLeaves = async (when) => {
            assert.equal(await page.evaluate(() => document.activeElement.id), "Form1");
            await page.keyboard.press("Tab");
            assert.notEqual(await page.evaluate(() => document.activeElement.id), "Form1", `Tab ${when}`);
        };
        assert.equal(await page.$eval("#status", (s) => s.getAttribute("aria-live")), "polite");
        assert.match(await spoken(), /Titulní obrázek/);
        await tabLeaves("at the title");
        assert.equal(await page.$eval("#Panel1", (p) => p.hidden), true, "Tab is no key for the game");
        // Back to the page with a click, which opens the menu.
        await page.click("#Form1");
        assert.equal(await spoken(), "Menu: Volba hráče.");
        await page.keyboard.type("Čtenář");
        await page.keyboard.press("Enter");
        assert.equal(await spoken(), "Úroveň začíná.");
        await tick(page, 15 + 4);
        assert.match(await spoken(), /^Hraje se\. Zbývá sebrat \d+ drahokam(y|ů)?\.$/);
        await page.keyboard.press("KeyP");
        assert.equal(await spoken(), "Pauza. Menu: Pauza.");
        await page.keyboard.press("Enter");
        await page.keyboard.press("Escape");
        for (let i = 0; i < 40 && !/prohrána/.test(await spoken()); ++i) await tick(page);
        assert.equal(await spoken(), "Úroveň prohrána.");
        // In play too Tab moves on; leaving the page pauses the game.
        await page.click("#Form1");
        await page.keyboard.type("Čtenář");
        await page.keyboard.press("Enter");
        await tick(page, 15 + 4);
        await tabLeaves("in play");
        assert.deepEqual(errors, []);
        await page.close();
    });
});

describe("the whole screen and the power", () => {
    test("F11 shows the picture at the largest whole-number scale on black, and back", async () => {
        const { page, errors } = await openPage(browser, site.url + Manual, { viewport: { width: 800, height: 500 } });
        assert.equal((await box(page, "#Form1")).width, 720);
        await page.keyboard.press("F11");
        await waitFor(page, () => document.fullscreenElement !== null);
        const full = await page.evaluate(() => [window.innerWidth, window.innerHeight,
            document.getElementById("Form1").getBoundingClientRect().width, getComputedStyle(document.body).backgroundColor]);
        const largest = Math.floor(Math.min(full[0] / 360, full[1] / 240));
        assert.equal(full[2], 360 * largest, `the picture in ${full[0]} x ${full[1]}`);
        assert.equal(full[3], "rgb(0, 0, 0)");
        await page.keyboard.press("F11");
        await waitFor(page, () => document.fullscreenElement === null);
        await waitFor(page, () => document.getElementById("Form1").getBoundingClientRect().width === 720);
        assert.deepEqual(errors, []);
        await page.close();
    });

    test("a level where nothing moves lets the timer sleep, and a key wakes it", async () => {
        const { page, errors } = await openPage(browser, site.url);
        await page.keyboard.press("Space");
        await page.keyboard.type("Spáč");
        await page.keyboard.press("Enter");
        await waitFor(page, () => window.Rokkadu.gameState === 2);
        // A step of unchanged frames after the intro, and the timer sleeps.
        await waitFor(page, () => window.Rokkadu.timerSleeping, undefined, 2000);
        const asleep = await page.evaluate(() => window.Rokkadu.framesShown);
        await new Promise((done) => setTimeout(done, 1000));
        assert.equal(await page.evaluate(() => window.Rokkadu.framesShown), asleep, "no frame while asleep");
        await waitFor(page, () => window.Rokkadu.sound.state !== "running", undefined, 2000);
        // The key wakes the timer: its step, its frames and its sound come.
        const pressed = await page.evaluate(() => performance.now());
        await page.keyboard.press("ArrowDown");
        const woken = await page.evaluate(() => new Promise((done) => {
            const start = window.Rokkadu.framesShown;
            const poll = () => (window.Rokkadu.framesShown >= start + 5 ? done(performance.now()) : setTimeout(poll, 5));
            poll();
        }));
        // A step and five ticks, with room for a loaded machine.
        assert.ok(woken - pressed < 2000, `five frames ${Math.round(woken - pressed)} ms after the key`);
        assert.ok((await page.evaluate(() => window.Rokkadu.sound.loudTicks)) > 0, "the step was heard");
        await waitFor(page, () => window.Rokkadu.timerSleeping, undefined, 2000);
        assert.equal(await page.evaluate(() => window.Rokkadu.gameState), 2);
        assert.deepEqual(errors, []);
        await page.close();
    });

    test("while a level plays idle only the changed parts are drawn", async () => {
        const context = await browser.createBrowserContext();
        try {
            const page = await context.newPage();
            await page.evaluateOnNewDocument(() => {
                window.drawnArea = 0;
                const put = CanvasRenderingContext2D.prototype.putImageData;
                CanvasRenderingContext2D.prototype.putImageData = function (image, x, y, ...rect) {
                    window.drawnArea += rect.length === 4 ? rect[2] * rect[3] : image.width * image.height;
                    return put.call(this, image, x, y, ...rect);
                };
            });
            await page.setViewport({ width: 1100, height: 760 });
            await page.goto(site.url + Manual, { waitUntil: "load" });
            await page.evaluate(() => window.Rokkadu.ready.then(() => window.Rokkadu.content));
            await page.keyboard.press("Space");
            await page.keyboard.type("Šetřič");
            await page.keyboard.press("Enter");
            await tick(page, 15 + 8);
            const before = await page.evaluate(() => window.drawnArea);
            await tick(page, 40);
            const share = (await page.evaluate(() => window.drawnArea) - before) / (40 * 360 * 240);
            console.log(`# idle play draws ${(100 * share).toFixed(1)} % of the picture a frame`);
            assert.ok(share < 0.25, `${(100 * share).toFixed(1)} % of the picture a frame`);
        } finally {
            await context.close();
        }
    });
});
