// Figures of the web edition, one run: the site's download size, the time
// from page load to the title in headless Chromium, and the CPU use while a
// level plays, beside the desktop game's.
//
// node bench/web/figures.mjs [DESKTOP_BUILD_DIR]
// The site is build-web/site (scripts/web.sh --no-serve). With a desktop build
// holding bin/rokkadu-probe, its start-up and CPU use are measured as well.
import { execFileSync, spawn } from "node:child_process";
import { cpSync, existsSync, mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, relative, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { SiteDir, launchBrowser, openPage, serveSite, slowLinkPage, startLevelOne } from "../../tests/web/harness.mjs";
import { cpuSeconds, treeCpu } from "./processes.mjs";

const desktopBuild = process.argv[2] ? resolve(process.argv[2]) : null;
const Runs = 5;
const PlaySeconds = 5;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

function filesUnder(dir) {
    return readdirSync(dir, { withFileTypes: true }).flatMap((entry) =>
        entry.isDirectory() ? filesUnder(join(dir, entry.name)) : [join(dir, entry.name)]);
}


// A fresh copy of the desktop build's game directory for each run of the
// game, so that no profile list is left behind.
let scratch = null;
function desktopGame() {
    if (scratch) rmSync(scratch, { recursive: true, force: true });
    scratch = mkdtempSync(join(tmpdir(), "rokkadu-desktop-"));
    cpSync(join(desktopBuild, "GAME"), scratch, { recursive: true });
    rmSync(join(scratch, "RKPLAYER.LST"), { force: true });
    return scratch;
}

// --- Download size ---
function downloadSize() {
    const sizes = { wasm: 0, js: 0, page: 0, data: 0, help: 0 };
    const gzipped = { ...sizes };
    for (const file of filesUnder(SiteDir)) {
        const name = relative(SiteDir, file);
        const kind = name.endsWith(".wasm") ? "wasm" : name.endsWith(".js") ? "js"
            : name.startsWith("GAME/") ? "data" : name.startsWith("DOC/") ? "help" : "page";
        const bytes = readFileSync(file);
        sizes[kind] += bytes.length;
        gzipped[kind] += gzipSync(bytes, { level: 9 }).length;
    }
    console.log("Download (the help page only when opened; gzip -9 as a compressing host sends it):");
    for (const kind of Object.keys(sizes))
        console.log(`  ${kind.padEnd(5)} ${kib(sizes[kind]).padStart(11)}   gzip ${kib(gzipped[kind]).padStart(10)}`);
    const total = sizes.wasm + sizes.js + sizes.page + sizes.data;
    const totalGz = gzipped.wasm + gzipped.js + gzipped.page + gzipped.data;
    console.log(`  total to play ${kib(total)} (${(total / 1048576).toFixed(2)} MiB), gzip ${kib(totalGz)}`);
}

// --- Start-up ---
async function pageStartups(browser, site) {
    const times = [];
    for (let run = 0; run < Runs; ++run) {
        const { page } = await openPage(browser, site.url);
        await page.waitForFunction(() => window.Rokkadu.firstFrameMs !== null, { polling: 10 });
        times.push(await page.evaluate(() => window.Rokkadu.firstFrameMs));
        await page.close();
    }
    return times;
}

// The same on a slow link: 1.6 Mbit/s down with 150 ms delay (Chromium's
// network emulation), no cache, so every byte before the title counts.
async function slowLinkStartups(browser, site) {
    const times = [];
    for (let run = 0; run < Runs; ++run) {
        const context = await browser.createBrowserContext();
        const page = await slowLinkPage(context);
        await page.goto(site.url, { waitUntil: "domcontentloaded" });
        await page.waitForFunction(() => window.Rokkadu?.firstFrameMs != null, { polling: 10, timeout: 30000 });
        times.push(await page.evaluate(() => window.Rokkadu.firstFrameMs));
        await context.close();
    }
    return times;
}

function desktopStartups(probe) {
    const times = [];
    for (let run = 0; run < Runs; ++run) {
        const out = execFileSync(probe, ["startup"], {
            cwd: desktopGame(),
            env: { ...process.env, QT_QPA_PLATFORM: "offscreen", ROKKADU_PROBE_START: String(BigInt(Date.now()) * 1000000n) },
            encoding: "utf8", stdio: ["ignore", "pipe", "ignore"],
        });
        times.push(Number(/first-frame-ms ([\d.]+)/.exec(out)[1]));
    }
    return times;
}

// --- CPU while playing ---
async function pageCpu(browser, site) {
    const { page } = await openPage(browser, site.url);
    await page.evaluate(() => localStorage.clear());
    await startLevelOne(page, "Měření");
    await sleep(500);
    const pid = browser.process().pid;
    const start = { cpu: treeCpu(pid), frames: await page.evaluate(() => window.Rokkadu.framesShown), at: performance.now() };
    await sleep(PlaySeconds * 1000);
    const seconds = (performance.now() - start.at) / 1000;
    const cpu = treeCpu(pid);
    const kinds = {};
    for (const kind of Object.keys(cpu)) kinds[kind] = (cpu[kind] - (start.cpu[kind] ?? 0)) / seconds;
    const frames = ((await page.evaluate(() => window.Rokkadu.framesShown)) - start.frames) / seconds;
    const state = await page.evaluate(() => window.Rokkadu.gameState);
    await page.close();
    return { tree: Object.values(kinds).reduce((a, b) => a + b, 0), renderer: kinds.renderer ?? 0, kinds, frames, state };
}

// rokkadu-probe play starts level 1 at 0.2 s and quits at 3.2 s; the window
// from 1.3 s to 3.1 s is play alone. The process's CPU time counts in
// hundredths of a second, so the windows of five runs are added up. `xserver`,
// when given, is the pid of the X server the game draws on, whose work is
// counted too.
async function desktopCpu(probe, env, xserver = 0) {
    let cpu = 0, seconds = 0, out = "";
    for (let run = 0; run < Runs; ++run) {
        const child = spawn(probe, ["play"], {
            cwd: desktopGame(),
            env: { ...process.env, ...env, ROKKADU_PROBE_START: String(BigInt(Date.now()) * 1000000n) },
            stdio: ["ignore", "pipe", "ignore"],
        });
        child.stdout.on("data", (data) => { out += data; });
        const ended = new Promise((done) => child.on("exit", done));
        const used = () => cpuSeconds(child.pid) + (xserver ? cpuSeconds(xserver) : 0);
        await sleep(1300);
        const from = { cpu: used(), at: performance.now() };
        await sleep(1800);
        cpu += used() - from.cpu;
        seconds += (performance.now() - from.at) / 1000;
        await ended;
    }
    return { cpu: cpu / seconds, clock: /clock stopped/.test(out) ? "its clock stopped" : "its clock running" };
}

// An X server of our own on a free display, when Xvfb is installed.
async function startXvfb() {
    let display = 90;
    while (existsSync(`/tmp/.X${display}-lock`)) ++display;
    try {
        const server = spawn("Xvfb", [`:${display}`, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                             { stdio: "ignore" });
        await new Promise((done, fail) => { server.on("error", fail); setTimeout(done, 1000); });
        return { server, display: `:${display}` };
    } catch {
        return null;
    }
}

const percent = (share) => `${(share * 100).toFixed(1)} %`;

downloadSize();
const site = await serveSite();
const browser = await launchBrowser();
try {
    const probe = desktopBuild && join(desktopBuild, "bin", "rokkadu-probe");
    const haveDesktop = probe && existsSync(probe) && existsSync(join(desktopBuild, "GAME", "RKPICT.BMP"));
    if (desktopBuild && !haveDesktop) console.log(`(no ${probe} or game content: desktop figures left out)`);

    const web = await pageStartups(browser, site);
    console.log(`Page load to title shown, headless Chromium, local server (ms): ${web.map((t) => t.toFixed(1)).join(" ")}; median ${median(web).toFixed(1)}`);
    const slow = await slowLinkStartups(browser, site);
    console.log(`Page load to title shown, 1.6 Mbit/s with 150 ms delay (ms): ${slow.map((t) => t.toFixed(1)).join(" ")}; median ${median(slow).toFixed(1)}`);
    if (haveDesktop) {
        const desktop = desktopStartups(probe);
        console.log(`Desktop game, process start to first frame, offscreen (ms): ${desktop.map((t) => t.toFixed(1)).join(" ")}; median ${median(desktop).toFixed(1)}`);
        console.log(`  ratio web / desktop: ${(median(web) / median(desktop)).toFixed(2)}`);
    }

    const play = await pageCpu(browser, site);
    console.log(`Level 1 playing (state ${play.state}), ${play.frames.toFixed(2)} frames/s (the 57 ms timer: ${(1000 / 57).toFixed(2)}):`);
    console.log(`  web, all Chromium processes: ${percent(play.tree)} of one core (${Object.entries(play.kinds).map(([k, v]) => `${k} ${percent(v)}`).join(", ")})`);
    if (haveDesktop) {
        const desktop = await desktopCpu(probe, { QT_QPA_PLATFORM: "offscreen" });
        console.log(`  desktop game, Qt offscreen (${desktop.clock}): ${percent(desktop.cpu)} of one core`);
        console.log(`  ratio web / desktop: ${(play.tree / desktop.cpu).toFixed(1)} (the page's renderer alone: ${(play.renderer / desktop.cpu).toFixed(1)})`);
        const x = await startXvfb();
        if (x) {
            try {
                const onX = await desktopCpu(probe, { QT_QPA_PLATFORM: "xcb", DISPLAY: x.display }, x.server.pid);
                console.log(`  desktop game on Xvfb, the X server's work included (${onX.clock}): ${percent(onX.cpu)} of one core`);
                console.log(`  ratio web / desktop on X: ${(play.tree / onX.cpu).toFixed(1)}`);
            } finally {
                x.server.kill();
            }
        }
    }
} finally {
    await browser.close();
    await site.close();
    if (scratch) rmSync(scratch, { recursive: true, force: true });
}
