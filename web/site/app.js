// Rokkadu in a web browser: the page's front end over the game compiled to WebAssembly.
//
// The game itself (its flow, rules and drawing) runs in rokkadu-core.wasm.
// This script only turns the page's events into the game's handlers and
// carries out what the game asks of its host: show a frame, run the 57 ms
// timer, show a box, open the help page, make the menu panel look as the
// game says. The game keeps its profile list in local storage by itself.
"use strict";

(() => {
    const ClientWidth = 360;
    const ClientHeight = 240;
    const TickMilliseconds = 57;
    // Ticks run at once to catch up after a late timer; a longer delay (the
    // machine asleep, the tab in the background) skips the lost time instead.
    const MostCatchUpTicks = 4;
    const BoxKinds = ["error", "warning", "information"]; // the game's box kinds, in order
    const VkShift = 16;
    const PadRoom = 232; // CSS pixels the touch pad takes at an edge of the screen

    const canvas = document.getElementById("Form1");
    const context = canvas.getContext("2d", { alpha: false });
    const frame = context.createImageData(ClientWidth, ClientHeight);
    const framePixels = new Uint32Array(frame.data.buffer);
    const panel = document.getElementById("Panel1");
    const label = document.getElementById("Label1");
    const edit = document.getElementById("ComboBox1Edit");
    const drop = document.getElementById("ComboBox1Drop");
    const list = document.getElementById("ComboBox1List");
    const playButton = document.getElementById("BitBtn1");
    const helpButton = document.getElementById("BitBtn2");
    const deleteButton = document.getElementById("BitBtn3");
    const box = document.getElementById("box");
    const boxText = document.getElementById("boxText");
    const pad = document.getElementById("pad");
    const padShift = document.getElementById("padShift");
    const stoppedNote = document.getElementById("stopped");

    const params = new URLSearchParams(location.search);
    // clock=manual: the timer only runs when the page's owner calls Rokkadu.tick().
    const manualClock = params.get("clock") === "manual";

    let core = null;          // the game, once loaded
    let stopped = false;      // the game asked to end the program
    let scale = 1;            // client pixels to CSS pixels
    let profiles = [];        // the profile box's items, in list order
    let listPick = -1;        // the item marked in the open list
    let shiftOn = false;      // the pad's Shift switch
    let framesShown = 0;      // frames shown since the start, for the page's observers
    let firstFrameAt = null;  // performance.now() when the first frame was shown
    const boxes = [];         // boxes waiting to be shown after the open one
    const collator = new Intl.Collator("cs");

    // --- The game's calls. Each guards itself: a failure here must never
    // unwind through the game. ---

    function guarded(action) {
        return (...args) => {
            try {
                return action(...args);
            } catch (error) {
                console.warn("Rokkadu:", error);
                return undefined;
            }
        };
    }

    // Calls one of the game's handlers. The program ending itself (an
    // exhausted object pool) comes back as an exception and stops the page.
    function call(name, ...args) {
        if (!core || stopped) return undefined;
        try {
            return core["_" + name](...args);
        } catch (error) {
            if (error && error.name === "ExitStatus") {
                host.stopProgram(error.status);
                return undefined;
            }
            throw error;
        }
    }

    function callWithText(name, text) {
        if (!core || stopped) return;
        const size = core.lengthBytesUTF8(text) + 1;
        const buffer = core._malloc(size);
        if (!buffer) return;
        try {
            core.stringToUTF8(text, buffer, size);
            call(name, buffer);
        } finally {
            core._free(buffer);
        }
    }

    // --- The timer: a tick every 57 ms, counted from when it was started, so
    // that late timeouts do not add up. ---

    const timer = {
        running: false,
        due: 0,        // performance.now() of the next tick
        handle: 0,
        generation: 0, // grows with every start, so that a stale timeout does nothing

        set(running) {
            if (running === this.running) return;
            this.running = running;
            clearTimeout(this.handle);
            this.handle = 0;
            if (!running) return;
            ++this.generation;
            this.due = performance.now() + TickMilliseconds;
            this.schedule();
        },

        schedule() {
            if (manualClock || !this.running) return;
            clearTimeout(this.handle);
            const generation = this.generation;
            this.handle = setTimeout(() => this.fire(generation),
                                     Math.max(0, this.due - performance.now()));
        },

        fire(generation) {
            if (generation !== this.generation || !this.running) return;
            const now = performance.now();
            if (now - this.due > MostCatchUpTicks * TickMilliseconds) this.due = now;
            let ticks = 0;
            while (this.running && generation === this.generation && now >= this.due &&
                   ticks < MostCatchUpTicks) {
                this.due += TickMilliseconds;
                ++ticks;
                call("RkTick");
            }
            // A tick that stopped and started the timer has scheduled it anew.
            if (generation === this.generation) this.schedule();
        },
    };

    // --- Boxes: modal dialogs with one OK button. The game goes on only once
    // the box is closed; ticks and input wait meanwhile. ---

    function openNextBox() {
        if (box.open || boxes.length === 0) return;
        const { kind, text } = boxes.shift();
        box.className = BoxKinds[kind] || "error";
        boxText.textContent = text;
        box.showModal();
        document.getElementById("boxOk").focus();
    }

    // The game keeps its clock off while one of its boxes is up, and starts
    // it again once it hears that the box was closed.
    box.addEventListener("close", () => {
        call("RkBoxClosed");
        if (boxes.length > 0) {
            openNextBox();
            return;
        }
        if (stopped) {
            showStopped();
        } else {
            restoreFocus();
        }
    });

    // The focus the game last asked for, given back after a box.
    let focusTarget = 0;
    function restoreFocus() {
        host.setFocus(focusTarget);
    }

    function showStopped() {
        document.body.classList.add("stopped");
        panel.hidden = true;
        stoppedNote.hidden = false;
    }

    // --- Sizes: the largest whole number of device pixels per client pixel
    // that fits the page, so that every pixel is a sharp square. ---

    function layout() {
        const ratio = window.devicePixelRatio || 1;
        let width = window.innerWidth;
        let height = window.innerHeight;
        // The pad has the lower part of an upright screen and both sides of
        // one held sideways, so that it never hides the cave.
        if (!pad.hidden) {
            if (height > width) height -= PadRoom;
            else width -= 2 * PadRoom;
        }
        const devicePixels = Math.max(1, Math.floor(Math.min(width * ratio / ClientWidth,
                                                              height * ratio / ClientHeight)));
        scale = devicePixels / ratio;
        document.documentElement.style.setProperty("--scale", String(scale));
        document.getElementById("stage").style.height = `${Math.max(height, ClientHeight * scale)}px`;
        placePanel();
        fitBoxText();
    }

    // The panel's place in client pixels, as the game last put it.
    let panelLeft = 0;
    let panelTop = 0;
    function placePanel() {
        panel.style.left = `${panelLeft * scale}px`;
        panel.style.top = `${panelTop * scale}px`;
    }

    // The box's text at the largest size up to the panel's own at which the
    // whole text fits the box.
    const measure = document.createElement("canvas").getContext("2d");
    function fitBoxText() {
        if (edit.clientWidth === 0) return; // the panel is hidden: fitted when it shows
        const style = getComputedStyle(edit);
        const room = edit.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
        measure.font = `11px ${style.fontFamily}`;
        const width = measure.measureText(edit.value).width;
        const size = width > room && width > 0 ? Math.max(6, Math.floor(110 * room / width) / 10) : 11;
        edit.style.fontSize = `${size}px`;
    }

    // --- The host: what the game asks of the page. ---

    const host = {
        showFrame: guarded((pixels) => {
            const source = new Uint32Array(core.HEAPU8.buffer, pixels, ClientWidth * ClientHeight);
            // 0xffRRGGBB in the game, bytes R G B A on the canvas.
            for (let i = 0; i < source.length; ++i) {
                const p = source[i];
                framePixels[i] = (p & 0xff00ff00) | ((p >>> 16) & 0xff) | ((p & 0xff) << 16);
            }
            context.putImageData(frame, 0, 0);
            if (framesShown === 0) firstFrameAt = performance.now();
            ++framesShown;
        }),

        setTimer: guarded((running) => timer.set(running)),

        showBox: guarded((kind, text) => {
            boxes.push({ kind, text });
            openNextBox();
        }),

        // The address of the game's directory, from which the game names its files.
        gameDirectory: guarded(() => new URL("GAME", document.baseURI).href),

        // False when the browser would not open the page (a blocked pop-up):
        // the game then says where the page is.
        openHelp: guarded((address) => {
            const opened = window.open(address, "_blank");
            if (opened) opened.opener = null;
            return opened !== null;
        }),

        stopProgram: guarded((exitCode) => {
            stopped = true;
            timer.set(false);
            stoppedNote.textContent =
                `Hra byla ukončena (kód ${exitCode}). Pro nový začátek stránku znovu načtěte.`;
            if (!box.open && boxes.length === 0) showStopped();
        }),

        setProfiles: guarded((items) => {
            profiles = items;
            list.replaceChildren(...items.map((item, index) => {
                const row = document.createElement("li");
                row.setAttribute("role", "option");
                row.dataset.index = String(index);
                row.textContent = item;
                return row;
            }));
            listPick = -1;
        }),

        viewChanged: guarded((view) => {
            panelLeft = view.panelLeft;
            panelTop = view.panelTop;
            placePanel();
            label.textContent = view.label;
            playButton.title = view.playHint;
            canvas.title = view.windowHint;
            if (edit.value !== view.boxText) {
                edit.value = view.boxText;
                edit.setSelectionRange(edit.value.length, edit.value.length);
            }
            edit.disabled = !view.boxEnabled;
            drop.disabled = !view.boxEnabled;
            playButton.disabled = !view.playEnabled;
            deleteButton.disabled = !view.deleteEnabled;
            if (!view.boxEnabled || !view.panelVisible) closeList();
            panel.hidden = !view.panelVisible;
            fitBoxText();
        }),

        setFocus: guarded((target) => {
            focusTarget = target;
            if (box.open) return;
            const element = [canvas, edit, playButton][target] || canvas;
            element.focus({ preventScroll: true });
        }),

        compareEntries: guarded((a, b) => collator.compare(a, b) || (a < b ? -1 : a > b ? 1 : 0)),
    };

    // --- The profile box's list. ---

    function openList() {
        if (edit.disabled || profiles.length === 0) return;
        list.hidden = false;
        edit.setAttribute("aria-expanded", "true");
        markInList(profiles.indexOf(edit.value));
    }

    function closeList() {
        list.hidden = true;
        edit.setAttribute("aria-expanded", "false");
        listPick = -1;
    }

    function markInList(index) {
        listPick = index;
        for (const row of list.children)
            row.setAttribute("aria-selected", String(Number(row.dataset.index) === index));
        if (index >= 0) list.children[index].scrollIntoView({ block: "nearest" });
    }

    function pick(index) {
        if (index < 0 || index >= profiles.length) return;
        callWithText("RkComboChange", profiles[index]);
    }

    drop.addEventListener("mousedown", (event) => event.preventDefault());
    drop.addEventListener("click", () => {
        if (list.hidden) openList(); else closeList();
        edit.focus();
    });
    list.addEventListener("mousedown", (event) => event.preventDefault());
    list.addEventListener("click", (event) => {
        const row = event.target.closest("li");
        if (!row) return;
        closeList();
        pick(Number(row.dataset.index));
    });
    edit.addEventListener("blur", () => closeList());

    edit.addEventListener("input", (event) => {
        if (event.isComposing) return;
        closeList();
        callWithText("RkComboChange", edit.value);
    });
    edit.addEventListener("compositionend", () => callWithText("RkComboChange", edit.value));

    // Keys of the profile box: the arrows walk through the list as a combo
    // box does, Escape closes it, Enter picks the marked item or presses Play.
    edit.addEventListener("keydown", (event) => {
        if (event.key === "ArrowDown" || event.key === "ArrowUp") {
            event.preventDefault();
            if (event.altKey) {
                if (list.hidden) openList(); else closeList();
                return;
            }
            const current = list.hidden ? profiles.indexOf(edit.value) : listPick;
            const next = event.key === "ArrowDown" ? current + 1 : current < 0 ? profiles.length - 1 : current - 1;
            if (next < 0 || next >= profiles.length) return;
            if (list.hidden) pick(next); else markInList(next);
        } else if (event.key === "Escape" && !list.hidden) {
            event.preventDefault();
            closeList();
        } else if (event.key === "Enter" && !list.hidden && listPick >= 0) {
            event.preventDefault();
            const index = listPick;
            closeList();
            pick(index);
        }
    });

    // --- The panel's buttons and Enter. ---

    helpButton.addEventListener("click", () => call("RkHelpClick"));
    deleteButton.addEventListener("click", () => call("RkDeleteClick"));

    panel.addEventListener("keydown", (event) => {
        // Enter presses the focused button (the browser does that), otherwise Play.
        if (event.key === "Enter" && !event.defaultPrevented && !(event.target instanceof HTMLButtonElement)) {
            event.preventDefault();
            if (!playButton.disabled) playButton.click();
        }
    });

    // --- Keys and clicks of the window. ---

    // The virtual-key code of a key; 0 for keys the game has no code for.
    function virtualKey(event) {
        switch (event.key) {
        case "Escape": return 27;
        case "ArrowLeft": return 37;
        case "ArrowUp": return 38;
        case "ArrowRight": return 39;
        case "ArrowDown": return 40;
        case "Shift": return VkShift;
        default: break;
        }
        const code = event.code || "";
        if (/^Key[A-Z]$/.test(code)) return code.charCodeAt(3);
        if (/^Digit[0-9]$/.test(code)) return code.charCodeAt(5);
        return 0;
    }

    // Whether the event belongs to the panel, the box or the pad rather than
    // the window itself.
    function forControls(event) {
        return event.target instanceof Element &&
            (panel.contains(event.target) || box.contains(event.target) || pad.contains(event.target));
    }

    document.addEventListener("keydown", (event) => {
        if (box.open || forControls(event)) return;
        // The browser's own shortcuts stay the browser's.
        if (event.ctrlKey || event.metaKey || event.altKey || /^F\d+$/.test(event.key)) return;
        event.preventDefault();
        // The browser's repeats go to the game marked as such: it never takes
        // them for presses.
        call("RkKey", virtualKey(event), 1, event.shiftKey || event.key === "Shift" ? 1 : 0,
             event.repeat ? 1 : 0);
    });

    // Releases count wherever the keyboard is, so that no key stays held for
    // the game after it went up over the panel or a box.
    document.addEventListener("keyup", (event) => {
        call("RkKey", virtualKey(event), 0, event.shiftKey && event.key !== "Shift" ? 1 : 0, 0);
    });

    // Only the window gets the focus from a click on the picture; the game
    // then moves it where the panel wants it.
    canvas.addEventListener("mousedown", (event) => event.preventDefault());
    // Any button is a click for the game; the browser's menu has no place here,
    // nor on the pad, where a long touch would open it.
    canvas.addEventListener("contextmenu", (event) => event.preventDefault());
    pad.addEventListener("contextmenu", (event) => event.preventDefault());
    canvas.addEventListener("pointerdown", (event) => {
        if (box.open) return;
        event.preventDefault();
        canvas.focus({ preventScroll: true });
        const bounds = canvas.getBoundingClientRect();
        const x = Math.floor((event.clientX - bounds.left) * ClientWidth / bounds.width);
        const y = Math.floor((event.clientY - bounds.top) * ClientHeight / bounds.height);
        call("RkMouseDown", x, y);
    });

    // Leaving the page (another tab, another window, the browser minimised)
    // is leaving the window: the game lets the held keys go and pauses.
    let active = true;
    function followActivation() {
        const now = document.visibilityState === "visible" && document.hasFocus();
        if (now === active) return;
        active = now;
        call("RkActive", active ? 1 : 0);
    }
    document.addEventListener("visibilitychange", followActivation);
    window.addEventListener("blur", followActivation);
    window.addEventListener("focus", followActivation);

    // --- The touch pad, for devices without a keyboard or a fine pointer. ---

    const touchOnly = () => window.matchMedia("(pointer: coarse)").matches &&
        !window.matchMedia("(any-pointer: fine)").matches;

    function showPad() {
        pad.hidden = !touchOnly();
        layout();
    }

    for (const button of pad.querySelectorAll("button[data-key]")) {
        const key = Number(button.dataset.key);
        const release = () => {
            if (!button.classList.contains("down")) return;
            button.classList.remove("down");
            call("RkKey", key, 0, shiftOn ? 1 : 0, 0);
        };
        button.addEventListener("pointerdown", (event) => {
            event.preventDefault();
            if (box.open) return;
            button.setPointerCapture(event.pointerId);
            button.classList.add("down");
            call("RkKey", key, 1, shiftOn ? 1 : 0, 0);
        });
        button.addEventListener("pointerup", release);
        button.addEventListener("pointercancel", release);
        button.addEventListener("lostpointercapture", release);
    }
    padShift.addEventListener("pointerdown", (event) => event.preventDefault());
    padShift.addEventListener("click", () => {
        if (box.open) return;
        shiftOn = !shiftOn;
        padShift.setAttribute("aria-pressed", String(shiftOn));
        call("RkKey", VkShift, shiftOn ? 1 : 0, shiftOn ? 1 : 0, 0);
    });

    // --- The button pictures: 16 x 16, one character a pixel. ---

    const PictureColours = {
        k: [40, 40, 40], w: [240, 240, 240], c: [200, 225, 240], r: [210, 20, 20],
        y: [255, 220, 0], o: [150, 110, 0], b: [30, 60, 150], p: [240, 140, 160],
    };
    const Pictures = {
        play: [
            "kkkkkkkkkkkkkkkk", "kwwkkwwkkwwkkwwk", "kkkkkkkkkkkkkkkk", "kccccccccrrcccck",
            "kccccccccrrcccck", "kcccccrrrrrrcrck", "kccccrcccrrrrcck", "kcccccccrrrcccck",
            "kcccccccrrrcccck", "kccccccrrccrrcck", "kcccccrrccccrrck", "kccccrrcccccccrk",
            "kcccccccccccccck", "kkkkkkkkkkkkkkkk", "kwwkkwwkkwwkkwwk", "kkkkkkkkkkkkkkkk",
        ],
        help: [
            ".....oooooo.....", "....oyyyyyyo....", "....oyyooyyo....", ".....oo.oyyo....",
            "......ooyyo.....", "......oyyo......", ".......oo.......", "................",
            "......oyyo......", ".bbbbb.oo.bbbbb.", "bwwwwwbbbbwwwwwb", "bwkkkwwbbwwkkkwb",
            "bwwwwwwbbwwwwwwb", "bwkkkkwbbwkkkkwb", "bwwwwwwbbwwwwwwb", "bbbbbbbbbbbbbbbb",
        ],
        eraser: [
            "................", "................", "................", "........kkkkkkkk",
            ".......kppppppkk", "......kppppppkbk", ".....kppppppkbbk", "....kppppppkbbk.",
            "...kppppppkbbk..", "..kkkkkkkkbbk...", "..kbbbbbbkbk....", "..kbbbbbbkk.....",
            "..kkkkkkkk......", "................", "................", "................",
        ],
    };

    // A picture as an image address; greyed, it is a light grey of each
    // pixel's brightness, as disabled buttons look.
    function pictureUrl(rows, greyed) {
        const canvas16 = document.createElement("canvas");
        canvas16.width = 16;
        canvas16.height = 16;
        const draw = canvas16.getContext("2d");
        const image = draw.createImageData(16, 16);
        rows.forEach((row, y) => [...row].forEach((c, x) => {
            const colour = PictureColours[c];
            if (!colour) return;
            let [r, g, b] = colour;
            if (greyed) {
                const grey = 110 + Math.floor(Math.floor((r * 11 + g * 16 + b * 5) / 32) * 110 / 255);
                r = g = b = grey;
            }
            image.data.set([r, g, b, 255], (y * 16 + x) * 4);
        }));
        draw.putImageData(image, 0, 0);
        return canvas16.toDataURL();
    }

    const pictureStyle = document.createElement("style");
    pictureStyle.textContent = Object.entries(Pictures).map(([name, rows]) =>
        `.picture[data-picture="${name}"] { background-image: url(${pictureUrl(rows, false)}); }\n` +
        `:disabled > .picture[data-picture="${name}"] { background-image: url(${pictureUrl(rows, true)}); }`).join("\n");
    document.head.appendChild(pictureStyle);

    // --- Start: the content into the game's working directory, then the game. ---

    const TitlePictureFile = "RKPICT.BMP"; // the one file the title needs

    // The bytes of GAME/name; null when it cannot be fetched, which the game
    // then reports as a missing file.
    async function fetchFile(name) {
        try {
            const response = await fetch(`GAME/${name}`);
            if (response.ok) return new Uint8Array(await response.arrayBuffer());
        } catch (error) {
            console.warn(`Rokkadu: cannot fetch ${name}`, error);
        }
        return null;
    }

    // The files named in GAME/files.txt, one a line.
    async function fetchFileList() {
        try {
            const response = await fetch("GAME/files.txt");
            if (response.ok) {
                // Plain file names only: nothing in the list can reach outside GAME/.
                return (await response.text()).split(/\r?\n/)
                    .filter((name) => /^[A-Za-z0-9_][A-Za-z0-9_.-]*$/.test(name));
            }
        } catch (error) {
            console.warn("Rokkadu: no content list", error);
        }
        return [];
    }

    function putFile(name, bytes) {
        if (bytes) core.FS.writeFile(`/GAME/${name}`, bytes);
    }

    // Settles once every level file and bitmap is in place (or known missing).
    let contentReady = Promise.resolve();

    // Play loads a level and the tile images: it waits for the content, so
    // that a quick player never sees a file reported missing that is only
    // still on its way.
    playButton.addEventListener("click", () => contentReady.then(() => call("RkPlayClick")));

    // The title needs only the program and the title picture; the levels and
    // tile images follow while the player reads it.
    // One game per browser profile and site: two pages would each keep a
    // profile list of their own and the last to save would undo the other's
    // progress. A second page waits, and starts once the first is closed.
    // Without the browser's locks (a site not served securely) it just starts.
    function claimGame() {
        if (!navigator.locks) return Promise.resolve();
        const heldForThePageLife = () => new Promise(() => {});
        return new Promise((claimed) => {
            navigator.locks.request("rokkadu-game", { ifAvailable: true }, (lock) => {
                if (lock) {
                    claimed();
                    return heldForThePageLife();
                }
                stoppedNote.textContent =
                    "Rokkadu už běží v jiné kartě nebo okně. Hra začne tady, až ji tam zavřete.";
                stoppedNote.hidden = false;
                navigator.locks.request("rokkadu-game", () => {
                    stoppedNote.hidden = true;
                    claimed();
                    return heldForThePageLife();
                });
                return undefined;
            });
        });
    }

    async function start() {
        window.addEventListener("resize", layout);
        window.matchMedia("(pointer: coarse)").addEventListener("change", showPad);
        showPad();
        const fileList = fetchFileList();
        const [module, title] = await Promise.all([RokkaduCore({ host, sound: window.RokkaduSound }), fetchFile(TitlePictureFile),
                                                   claimGame()]);
        core = module;
        core.FS.mkdir("/GAME");
        core.FS.chdir("/GAME");
        putFile(TitlePictureFile, title);
        contentReady = fileList.then((names) => Promise.all(
            names.filter((name) => name !== TitlePictureFile)
                .map(async (name) => putFile(name, await fetchFile(name)))))
            .then(() => call("RkLoadSounds"));
        canvas.focus({ preventScroll: true });
        call("RkSetSoundOn", window.RokkaduSound.storedOn() ? 1 : 0);
        call("RkStart");
        document.documentElement.dataset.ready = "true";
    }

    // What the page shows to those who watch it: its tests and measurements.
    window.Rokkadu = {
        // Settles once the title is shown; `content` once the levels are in place too.
        ready: start().catch((error) => {
            console.error("Rokkadu cannot start:", error);
            stopped = true;
            stoppedNote.textContent = "Hru se nepodařilo načíst. Zkuste stránku načíst znovu.";
            showStopped();
        }),
        // Runs one tick when the timer is on (for clock=manual); true if it ran.
        tick() {
            if (!timer.running || box.open || stopped) return false;
            call("RkTick");
            return true;
        },
        get content() { return contentReady; },
        get timerRunning() { return timer.running; },
        get gameState() { return core ? call("RkGameState") : -1; },
        get framesShown() { return framesShown; },
        // Milliseconds from the start of the page's navigation to the first frame.
        get firstFrameMs() { return firstFrameAt; },
        get stopped() { return stopped; },
        // The ticks of sound that reached the audio graph (see sound.js).
        get sound() { return window.RokkaduSound.stats; },
    };
})();
