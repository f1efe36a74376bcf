// What the browser tests and the web figures share: the site served from a
// folder, headless Chromium, bitmap files and the canvas's pixels.
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const RepoDir = resolve(dirname(fileURLToPath(import.meta.url)), "../..");

// The built site, the desktop build with the content and rokkadu-sim, and the
// browser; by default those scripts/web.sh makes.
export const SiteDir = resolve(RepoDir, process.env.ROKKADU_SITE ?? "build-web/site");
export const HostBuildDir = resolve(RepoDir, process.env.ROKKADU_HOST_BUILD ?? "build-web/host");
export const ChromiumPath = process.env.ROKKADU_CHROMIUM ?? "/usr/bin/chromium";

const ContentTypes = {
    ".html": "text/html; charset=utf-8",
    ".HTML": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".txt": "text/plain; charset=utf-8",
    ".png": "image/png",
    ".gz": "application/gzip",
    ".webmanifest": "application/manifest+json",
};

// Serves `dir` as a plain static site on 127.0.0.1 at a free port, sending
// every file as it is stored (no compression of its own). Files named in
// `missing` answer 404, their gzipped copies too, as if they had never been
// put there.
export async function serveSite(dir = SiteDir, missing = []) {
    const root = resolve(dir);
    const server = createServer((request, response) => {
        const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
        let file = normalize(join(root, path));
        if (!file.startsWith(root + sep) && file !== root) {
            response.writeHead(403).end();
            return;
        }
        try {
            if (statSync(file).isDirectory()) file = join(file, "index.html");
            if (missing.some((name) => path.endsWith(`/${name}`) || path.endsWith(`/${name}.gz`)))
                throw new Error("left out");
            const body = readFileSync(file);
            response.writeHead(200, {
                "Content-Type": ContentTypes[extname(file)] ?? "application/octet-stream",
                "Cache-Control": "no-store",
            });
            response.end(body);
        } catch {
            response.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
        }
    });
    await new Promise((done) => server.listen(0, "127.0.0.1", done));
    const { port } = server.address();
    return {
        url: `http://127.0.0.1:${port}/`,
        close: () => new Promise((done) => server.close(done)),
    };
}

// Headless Chromium with a fresh profile of its own, and nothing that phones home.
export async function launchBrowser() {
    const profile = mkdtempSync(join(tmpdir(), "rokkadu-chromium-"));
    const browser = await puppeteer.launch({
        executablePath: ChromiumPath,
        headless: true,
        args: [
            "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            `--user-data-dir=${profile}`,
        ],
    });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        rmSync(profile, { recursive: true, force: true });
    };
    return browser;
}

// Opens the page in a browser context of its own (its own localStorage), and
// collects its console errors and uncaught exceptions.
export async function openPage(browser, url, { viewport = { width: 1100, height: 760 } } = {}) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.once("close", () => context.close().catch(() => {}));
    await page.setViewport(viewport);
    const errors = [];
    page.on("console", (message) => {
        if (message.type() === "error") errors.push(message.text());
    });
    page.on("pageerror", (error) => errors.push(String(error)));
    await page.goto(url, { waitUntil: "load" });
    await page.evaluate(() => window.Rokkadu.ready);
    await page.evaluate(() => window.Rokkadu.content);
    return { page, errors };
}

// A new page in `context` on the slow link the title is measured on:
// 1.6 Mbit/s down with 150 ms delay (Chromium's network emulation), no cache.
export async function slowLinkPage(context) {
    const page = await context.newPage();
    const client = await page.createCDPSession();
    await client.send("Network.enable");
    await client.send("Network.setCacheDisabled", { cacheDisabled: true });
    await client.send("Network.emulateNetworkConditions", {
        offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8,
    });
    return page;
}

// With the title shown: the menu by a key, `name` typed as a new profile,
// Enter, and level 1 playing.
export async function startLevelOne(page, name) {
    await page.keyboard.press("Space");
    await page.keyboard.type(name);
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => window.Rokkadu.gameState === 2, { polling: 20 });
}

// Reads a 24-bit bottom-up Windows bitmap of 360 x 240 into 0xRRGGBB values,
// rows top to bottom.
export function readBmp(path) {
    const bytes = readFileSync(path);
    const offset = bytes.readUInt32LE(10);
    const width = bytes.readInt32LE(18);
    const height = bytes.readInt32LE(22);
    const bits = bytes.readUInt16LE(28);
    if (bits !== 24 || width <= 0 || height === 0) throw new Error(`${path}: not a 24-bit bitmap`);
    const rows = Math.abs(height);
    const stride = Math.ceil((width * 3) / 4) * 4;
    const pixels = new Uint32Array(width * rows);
    for (let y = 0; y < rows; ++y) {
        const line = offset + (height > 0 ? rows - 1 - y : y) * stride;
        for (let x = 0; x < width; ++x) {
            const at = line + x * 3;
            pixels[y * width + x] = (bytes[at + 2] << 16) | (bytes[at + 1] << 8) | bytes[at];
        }
    }
    return { width, height: rows, pixels };
}

// The canvas's pixels as 0xRRGGBB values, rows top to bottom.
export async function canvasPixels(page) {
    const data = await page.evaluate(() => {
        const canvas = document.getElementById("Form1");
        const rgba = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
        let text = "";
        for (let i = 0; i < rgba.length; i += 4)
            text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
        return btoa(text);
    });
    const rgb = Buffer.from(data, "base64");
    const pixels = new Uint32Array(rgb.length / 3);
    for (let i = 0; i < pixels.length; ++i)
        pixels[i] = (rgb[i * 3] << 16) | (rgb[i * 3 + 1] << 8) | rgb[i * 3 + 2];
    return pixels;
}

// The first pixel where two pictures differ, as text; null when they are the same.
export function firstDifference(actual, expected, width = 360) {
    for (let i = 0; i < expected.length; ++i) {
        if (actual[i] !== expected[i]) {
            const hex = (v) => v.toString(16).padStart(6, "0");
            return `(${i % width}, ${Math.floor(i / width)}): ${hex(actual[i])} instead of ${hex(expected[i])}`;
        }
    }
    return null;
}

// The state the page's game is in, and a wait for a condition on the page.
export async function gameState(page) {
    return page.evaluate(() => window.Rokkadu.gameState);
}

export async function waitFor(page, predicate, arg, timeout = 10000) {
    await page.waitForFunction(predicate, { timeout, polling: 20 }, arg);
}
