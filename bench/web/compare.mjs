// Idle power and title time of two or more builds side by side, measured
// interleaved in one run so that the machine's load falls on each alike.
//
// node bench/web/compare.mjs [--rounds N] [--seconds S] [--title] NAME=SITE_DIR[,DESKTOP_BUILD] ...
// Each round measures, for every build in turn: the page's Chromium processes
// while level 1 plays idle for S seconds, and (with a desktop build holding
// bin/rokkadu-probe) the desktop game plus its own Xvfb at scale 3 for as
// long. --title adds, per round and build, the time to the title on a
// 1.6 Mbit/s link with 150 ms delay.
// bench/web/floor as a SITE_DIR gives the browser's own floor for a page that
// wakes at the game's pace: an empty page with a timer every 57 ms;
// bench/web/still the floor for one that sleeps: an empty page, nothing running.
import { spawn } from "node:child_process";
import { cpSync, existsSync, mkdtempSync, rmSync } from "node:fs";
import { loadavg, tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { launchBrowser, openPage, serveSite, slowLinkPage, startLevelOne } from "../../tests/web/harness.mjs";
import { cpuSeconds, treeCpu } from "./processes.mjs";


const args = process.argv.slice(2);
let rounds = 5, seconds = 10, title = false;
const builds = [];
for (let i = 0; i < args.length; ++i) {
    if (args[i] === "--rounds") rounds = Number(args[++i]);
    else if (args[i] === "--seconds") seconds = Number(args[++i]);
    else if (args[i] === "--title") title = true;
    else {
        const [name, dirs] = args[i].split("=");
        const [site, desktop] = dirs.split(",");
        builds.push({ name, site: resolve(site), desktop: desktop ? resolve(desktop) : null });
    }
}
if (builds.length === 0) {
    console.error("usage: compare.mjs [--rounds N] [--seconds S] [--title] NAME=SITE_DIR[,DESKTOP_BUILD] ...");
    process.exit(2);
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percent = (share) => `${(share * 100).toFixed(2)} %`;


// The page's processes while level 1 plays idle (the sound woken by the keys,
// as a player's keys wake it), as shares of a core by process kind.
async function pageIdle(browser, url) {
    const { page } = await openPage(browser, url);
    await page.evaluate(() => localStorage.clear());
    await startLevelOne(page, "Měření");
    await sleep(1500);
    const pid = browser.process().pid;
    const from = { cpu: treeCpu(pid), at: performance.now() };
    await sleep(seconds * 1000);
    const cpu = treeCpu(pid);
    const elapsed = (performance.now() - from.at) / 1000;
    const state = await page.evaluate(() => window.Rokkadu.gameState);
    await page.close();
    if (state !== 2) throw new Error(`level 1 was no longer playing (state ${state})`);
    const kinds = {};
    for (const kind of Object.keys(cpu)) kinds[kind] = (cpu[kind] - (from.cpu[kind] ?? 0)) / elapsed;
    return kinds;
}

// The desktop game on an X server of its own (1920 x 1080, so scale 3) while
// level 1 plays idle: the game's and the X server's CPU together.
async function desktopIdle(build) {
    let display = 90;
    while (existsSync(`/tmp/.X${display}-lock`)) ++display;
    const server = spawn("Xvfb", [`:${display}`, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                         { stdio: "ignore" });
    const game = mkdtempSync(join(tmpdir(), "rokkadu-compare-"));
    try {
        await sleep(1000);
        cpSync(join(build, "GAME"), game, { recursive: true });
        rmSync(join(game, "RKPLAYER.LST"), { force: true });
        const child = spawn(join(build, "bin", "rokkadu-probe"), ["play", String(seconds + 2)], {
            cwd: game, env: { ...process.env, QT_QPA_PLATFORM: "xcb", DISPLAY: `:${display}` },
            stdio: ["ignore", "pipe", "ignore"],
        });
        let out = "";
        child.stdout.on("data", (data) => { out += data; });
        const ended = new Promise((done) => child.on("exit", done));
        const used = () => ({ game: cpuSeconds(child.pid), x: cpuSeconds(server.pid) });
        await sleep(1500);
        const from = { ...used(), at: performance.now() };
        await sleep(seconds * 1000);
        const to = used();
        const elapsed = (performance.now() - from.at) / 1000;
        await ended;
        if (!/clock running/.test(out)) throw new Error("the desktop game's clock stopped");
        return { game: (to.game - from.game) / elapsed, x: (to.x - from.x) / elapsed };
    } finally {
        server.kill();
        rmSync(game, { recursive: true, force: true });
    }
}

// The time to the title on the slow link, with nothing cached.
async function slowTitle(browser, url) {
    const context = await browser.createBrowserContext();
    const page = await slowLinkPage(context);
    await page.goto(url, { waitUntil: "domcontentloaded" });
    await page.waitForFunction(() => window.Rokkadu?.firstFrameMs != null, { polling: 10, timeout: 30000 });
    const ms = await page.evaluate(() => window.Rokkadu.firstFrameMs);
    await context.close();
    return { ms };
}

const results = new Map(builds.map((b) => [b.name, { page: [], desktop: [], title: [] }]));
const servers = await Promise.all(builds.map((b) => serveSite(b.site)));
const browser = await launchBrowser();
const loads = [loadavg()[0]];
try {
    for (let round = 0; round < rounds; ++round) {
        for (const [i, build] of builds.entries()) {
            const into = results.get(build.name);
            if (title && existsSync(join(build.site, "rokkadu-core.wasm"))) into.title.push(await slowTitle(browser, servers[i].url));
            into.page.push(await pageIdle(browser, servers[i].url));
            if (build.desktop) into.desktop.push(await desktopIdle(build.desktop));
        }
        loads.push(loadavg()[0]);
        process.stderr.write(`round ${round + 1} of ${rounds} done\n`);
    }
} finally {
    await browser.close();
    await Promise.all(servers.map((s) => s.close()));
}

console.log(`${rounds} rounds of ${seconds} s, interleaved; load average ${loads.map((l) => l.toFixed(1)).join(", ")}`);
for (const build of builds) {
    const r = results.get(build.name);
    const kind = (k) => median(r.page.map((p) => p[k] ?? 0));
    const rendererGpu = median(r.page.map((p) => (p.renderer ?? 0) + (p["gpu-process"] ?? 0)));
    const all = median(r.page.map((p) => Object.values(p).reduce((a, b) => a + b, 0)));
    console.log(`${build.name}:`);
    console.log(`  page, medians: renderer ${percent(kind("renderer"))}, gpu ${percent(kind("gpu-process"))}, ` +
                `renderer+gpu ${percent(rendererGpu)}, utility ${percent(kind("utility"))}, ` +
                `browser ${percent(kind("browser"))}, all ${percent(all)}`);
    if (r.desktop.length > 0) {
        const both = median(r.desktop.map((d) => d.game + d.x));
        console.log(`  desktop on Xvfb at scale 3, medians: game ${percent(median(r.desktop.map((d) => d.game)))}, ` +
                    `X ${percent(median(r.desktop.map((d) => d.x)))}, both ${percent(both)}`);
        console.log(`  page renderer+gpu / desktop game+X: ${(rendererGpu / both).toFixed(2)}`);
        // Per round, where the page and the desktop ran next to each other.
        console.log(`  per round: ${r.page.map((p, i) => (((p.renderer ?? 0) + (p["gpu-process"] ?? 0)) /
            (r.desktop[i].game + r.desktop[i].x)).toFixed(2)).join(" ")}`);
    }
    if (r.title.length > 0)
        console.log(`  title on 1.6 Mbit/s + 150 ms: ${r.title.map((t) => t.ms.toFixed(0)).join(" ")} ms, ` +
                    `median ${median(r.title.map((t) => t.ms)).toFixed(0)} ms`);
}
