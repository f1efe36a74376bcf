// Rokkadu in a web browser: fetching the game's files with a note of the
// progress. The scripts, the program and the content are stored gzipped on
// the site (NAME.gz, made by the build), so they travel compressed whatever
// the web server does, and are unpacked here with the browser's
// DecompressionStream. This is the page's one plain script: it fetches the
// program and the page's script at once and runs them in their order.
"use strict";

window.RokkaduLoader = (() => {
    const note = document.getElementById("loading");
    let loaded = 0;   // bytes arrived of the files the title waits for
    let expected = 0; // their sizes, as far as known
    let noting = true;

    function showProgress() {
        if (!noting) return;
        const share = expected > 0 ? Math.min(99, Math.floor(100 * loaded / expected)) : 0;
        note.textContent = `Načítám hru… ${share} %`;
    }

    // The bytes of a response, counted into the note's progress when `counted`.
    async function readBody(response, counted) {
        const size = Number(response.headers.get("Content-Length")) || 0;
        if (!counted || !response.body) return new Uint8Array(await response.arrayBuffer());
        expected += size;
        showProgress();
        const reader = response.body.getReader();
        const parts = [];
        let total = 0;
        for (;;) {
            const { done, value } = await reader.read();
            if (done) break;
            parts.push(value);
            total += value.length;
            loaded += value.length;
            showProgress();
        }
        if (size === 0) expected += total;
        const bytes = new Uint8Array(total);
        let at = 0;
        for (const part of parts) {
            bytes.set(part, at);
            at += part.length;
        }
        return bytes;
    }

    // Unpacks gzip data. A server that already unpacked it on the way (one
    // that sends .gz files with a content encoding) hands over plain bytes,
    // which are kept as they are.
    async function gunzip(bytes) {
        if (bytes.length < 2 || bytes[0] !== 0x1f || bytes[1] !== 0x8b) return bytes;
        const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
        return new Uint8Array(await new Response(stream).arrayBuffer());
    }

    // The bytes of the site's file `path`: its gzipped copy where the browser
    // can unpack it, the plain file otherwise. Null when neither can be fetched.
    async function fetchFile(path, { counted = false } = {}) {
        try {
            if (typeof DecompressionStream === "function") {
                const response = await fetch(`${path}.gz`);
                if (response.ok) return await gunzip(await readBody(response, counted));
            }
            const response = await fetch(path);
            if (response.ok) return await readBody(response, counted);
        } catch (error) {
            console.warn(`Rokkadu: cannot fetch ${path}`, error);
        }
        return null;
    }

    // The body of `response`, counted into the note's progress as it flows.
    function countedBody(response) {
        const size = Number(response.headers.get("Content-Length")) || 0;
        expected += size;
        showProgress();
        let total = 0;
        return response.body.pipeThrough(
            new TransformStream({
                transform(chunk, controller) {
                    total += chunk.length;
                    loaded += chunk.length;
                    showProgress();
                    controller.enqueue(chunk);
                },
                flush() {
                    if (size === 0) expected += total;
                },
            })
        );
    }

    // The program, compiled. Where the browser can, it is compiled while it
    // arrives, unpacked on the way, so that little is left to do when its
    // last byte comes; otherwise from its bytes once all are here. Null when
    // it cannot be fetched.
    async function fetchProgram() {
        if (typeof DecompressionStream === "function" &&
            typeof WebAssembly.compileStreaming === "function") {
            try {
                const response = await fetch("rokkadu-core.wasm.gz");
                if (response.ok && response.body) {
                    let body = countedBody(response);
                    // A server that sends the file with a content encoding
                    // has it unpacked by the browser already.
                    if (!response.headers.get("Content-Encoding"))
                        body = body.pipeThrough(new DecompressionStream("gzip"));
                    const wasm = new Response(body, { headers: { "Content-Type": "application/wasm" } });
                    return await WebAssembly.compileStreaming(wasm);
                }
            } catch (error) {
                console.warn("Rokkadu: the program cannot be compiled as it arrives", error);
            }
        }
        const bytes = await fetchFile("rokkadu-core.wasm", { counted: true });
        return bytes && WebAssembly.compile(bytes);
    }

    // The program and the title picture's bytes, on their way from the start
    // (the page asks for them in its head as well).
    const program = fetchProgram();
    const EarlyFile = "GAME/RKPICT.BMP";
    const early = fetchFile(EarlyFile, { counted: true });

    // The bytes of the site's file `path`, as fetchFile gives them; the
    // title picture's from the fetch begun at the start.
    function fetchEarly(path, options) {
        return path === EarlyFile ? early : fetchFile(path, options);
    }

    // For the program's module: makes an instance of the compiled program.
    function instantiateWasm(imports, receive) {
        program
            .then((module) => {
                if (!module) throw new Error("rokkadu-core.wasm cannot be fetched");
                return WebAssembly.instantiate(module, imports).then((instance) =>
                    receive(instance, module)
                );
            })
            .catch((error) => {
                console.error("Rokkadu:", error);
                failed();
            });
        return {}; // the exports come through `receive`
    }

    function done() {
        noting = false;
        note.hidden = true;
    }

    function failed() {
        noting = false;
        note.textContent = "Hru se nepodařilo načíst. Zkuste stránku načíst znovu.";
        note.hidden = false;
    }

    // Once the game runs: the service worker, which keeps the site for
    // playing without the network. Registered after the title, so that its
    // copying never slows the first start.
    function keepOffline() {
        if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
        navigator.serviceWorker.register("sw.js").catch((error) => console.warn("Rokkadu: no offline copy", error));
    }

    // Runs the scripts, fetched together, one after the other in their order.
    async function runScripts(names) {
        const bodies = names.map((name) => fetchFile(name, { counted: true }));
        for (const body of bodies) {
            const bytes = await body;
            if (!bytes) throw new Error("a script of the game cannot be fetched");
            const url = URL.createObjectURL(new Blob([bytes], { type: "text/javascript" }));
            await new Promise((ran, failedToRun) => {
                const script = document.createElement("script");
                script.src = url;
                script.onload = ran;
                script.onerror = failedToRun;
                document.body.appendChild(script);
            });
            URL.revokeObjectURL(url);
        }
    }

    showProgress();
    const scriptsRun = runScripts(["rokkadu-core.js", "sound.js", "app.js"]);
    scriptsRun.catch((error) => {
        console.error("Rokkadu:", error);
        failed();
    });
    // Until the page's script runs and puts its own here: what it will show
    // its observers (see app.js), once it is there.
    const stand = {
        ready: scriptsRun.then(() => ours()).then((page) => page.ready),
        get content() { return scriptsRun.then(() => ours()).then((page) => page.content); },
    };
    const ours = () => {
        if (window.Rokkadu === stand) throw new Error("the page's script did not start");
        return window.Rokkadu;
    };
    window.Rokkadu = stand;
    return { fetchFile: fetchEarly, instantiateWasm, done, failed, keepOffline };
})();
