// Rokkadu in a web browser: the page's front end over the game compiled to WebAssembly.
//
// The game itself (its flow, rules and drawing) runs in rokkadu-core.wasm.
// This script only turns the page's events into the game's handlers and
// carries out what the game asks of its host: show a frame, run the 57 ms
// timer, show a box, open the help page, make the menu panel look as the
// game says. The game keeps its profile list in local storage by itself.
"use strict";

(() => {
    // Ticks run at once to catch up after a late timer; a longer delay (the
    // machine asleep, the tab in the background) skips the lost time instead.
    const MostCatchUpTicks = 4;
    // The menu's controls are never smaller than this on their smaller side,
    // in CSS pixels, so that a finger hits them and their text reads.
    const SmallestControl = 40;
    const SmallestControlInGamePixels = 21; // the profile box's height and the delete button's side
    // The game's calls that belong to the timer itself, and those that only
    // read its state: while the timer sleeps, the first need no waking and
    // the second only the ticks slept through; every other call is an event.
    const TimerCalls = new Set(["RkTick", "RkPassTicks", "RkResting"]);
    const Queries = new Set(["RkGameState"]);

    // What the page shares with the game, read from the program once it is
    // loaded (RkDescribe): sizes, the tick, key codes and the orders of the kinds.
    let game = null;

    const canvas = document.getElementById("Form1");
    const context = canvas.getContext("2d", { alpha: false });
    let frame = null;       // the canvas's pixels as the game last showed them
    let framePixels = null; // the same bytes, a pixel to an element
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
    const spoken = document.getElementById("status");
    const fullScreenButton = document.getElementById("fullscreen");

    const params = new URLSearchParams(location.search);
    // clock=manual: the timer only runs when the page's owner calls Rokkadu.tick().
    const manualClock = params.get("clock") === "manual";

    let core = null;          // the game, once loaded
    let stopped = false;      // the game asked to end the program
    let profiles = [];        // the profile box's items, in list order
    let listPick = -1;        // the item marked in the open list
    let shiftOn = false;      // the pad's Shift switch
    let framesShown = 0;      // frames shown since the start, for the page's observers
    let firstFrameAt = null;  // performance.now() when the first frame was shown
    let unchangedFrames = 0;  // frames in a row that changed no pixel
    // The game's state behind the screen-reader line as last said, and
    // whether the panel's texts changed since; the line is worked out again
    // only then, so that an idle tick builds no text.
    const lastStatus = new Int32Array(6);
    let statusStale = true;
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
        // The game sees every event after the ticks before it, slept or not.
        if (timer.sleeping && !TimerCalls.has(name)) {
            if (Queries.has(name)) timer.catchUp();
            else timer.wake();
        }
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

    // Calls one of the game's handlers with `text` as its first argument (a
    // string in the program's memory for the call's length) and `more` after
    // it; gives what the handler gave.
    function callWithText(name, text, ...more) {
        if (!core || stopped) return undefined;
        const size = core.lengthBytesUTF8(text) + 1;
        const buffer = core._malloc(size);
        if (!buffer) return undefined;
        try {
            core.stringToUTF8(text, buffer, size);
            return call(name, buffer, ...more);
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
        // The level rests and the frames stopped changing: no timeout is
        // set, and the ticks due meanwhile are passed when the next event
        // comes (see wake), exactly as if they had run.
        sleeping: false,

        set(running) {
            if (running === this.running) return;
            this.running = running;
            this.sleeping = false;
            clearTimeout(this.handle);
            this.handle = 0;
            if (!running) return;
            // The very first tick, the title's, comes as soon as the game
            // has started, not a tick later: the player has waited for the
            // download already. Every later start keeps the whole tick.
            this.due = performance.now() + (this.generation === 0 ? 0 : game.tickMilliseconds);
            ++this.generation;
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
            if (now - this.due > MostCatchUpTicks * game.tickMilliseconds) this.due = now;
            let ticks = 0;
            while (this.running && generation === this.generation && now >= this.due &&
                   ticks < MostCatchUpTicks) {
                this.due += game.tickMilliseconds;
                ++ticks;
                call("RkTick");
            }
            speakStatus();
            // A tick that stopped and started the timer has scheduled it anew.
            if (generation !== this.generation) return;
            // A whole step drawn without a changed pixel, and the game says
            // nothing will change before the next event: nothing to wake for.
            if (unchangedFrames >= 4 && call("RkResting") === 1) {
                this.sleeping = true;
                window.RokkaduSound.rest();
                return;
            }
            this.schedule();
        },

        // The ticks that fell due while sleeping, passed without drawing;
        // the timer sleeps on.
        catchUp() {
            if (!this.sleeping) return;
            const now = performance.now();
            if (now < this.due) return;
            const ticks = Math.floor((now - this.due) / game.tickMilliseconds) + 1;
            this.due += ticks * game.tickMilliseconds;
            call("RkPassTicks", ticks);
        },

        // An event is about to reach the game: the ticks it slept through
        // first, then the timer runs on at its old pace.
        wake() {
            if (!this.sleeping) return;
            this.catchUp();
            this.sleeping = false;
            this.schedule();
        },
    };

    // --- Boxes: modal dialogs with one OK button. The game goes on only once
    // the box is closed; ticks and input wait meanwhile. ---

    function openNextBox() {
        if (box.open || boxes.length === 0) return;
        const { kind, text } = boxes.shift();
        box.className = game.boxKinds[kind] || "error";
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

    // --- Sizes. The picture takes the room the pad leaves: the lower part of
    // an upright screen, both sides of one held sideways. In that room it
    // takes the largest whole number of device pixels per game pixel, so
    // that every pixel is a sharp square; with the pad, when that would leave
    // more than a tenth of the room empty, it fills the room instead, still
    // pixel for pixel without blurring (image-rendering: pixelated). The canvas itself stays
    // at the game's size: the browser's compositor does the scaling. ---

    let scale = 1;      // game pixels to CSS pixels, for the picture
    let panelScale = 1; // the same for the menu panel, at least as large

    function layout() {
        if (!game) return;
        const width = game.screenWidth;
        const height = game.screenHeight;
        const ratio = window.devicePixelRatio || 1;
        const viewWidth = window.innerWidth;
        const viewHeight = window.innerHeight;
        const upright = viewHeight > viewWidth;
        let roomWidth = viewWidth;
        let roomHeight = viewHeight;
        let padButton = 0;
        if (!pad.hidden) {
            // Pad buttons of at least 44 CSS pixels, larger where there is room.
            padButton = Math.round(Math.max(44, Math.min(64, (upright ? viewWidth : viewHeight) * 0.15)));
            // As the style sheet leaves it: three rows or columns of buttons
            // 4 pixels apart, 12 pixels from the edge, 12 more from the picture.
            if (upright) roomHeight -= 3 * padButton + 32;
            else roomWidth -= 3 * padButton + 32 + padButton + 24;
        }
        const fill = Math.max(0.1, Math.min(roomWidth / width, roomHeight / height));
        const whole = Math.max(1, Math.floor(fill * ratio + 1e-6)) / ratio;
        // Whole pixels where they fill at least nine tenths of the room; a
        // phone's screen, or any window held upright, gets the room filled
        // where whole pixels would waste more. A wide window with a keyboard
        // keeps whole pixels. Never more than the room holds.
        const wholeFits = whole <= fill + 1e-6;
        scale = wholeFits && (whole >= 0.9 * fill || (pad.hidden && !upright)) ? whole : fill;
        panelScale = Math.max(scale, SmallestControl / SmallestControlInGamePixels);
        const root = document.documentElement.style;
        root.setProperty("--scale", String(scale));
        root.setProperty("--panel-scale", String(panelScale));
        root.setProperty("--pad-button", `${padButton}px`);
        document.body.dataset.pad = pad.hidden ? "" : upright ? "under" : "beside";
        placePanel();
        fitBoxText();
    }

    // The panel's place in game pixels, as the game last put it. A panel
    // drawn larger than the picture keeps the centre the game gave it, and
    // stays on the screen.
    let panelLeft = 0;
    let panelTop = 0;
    function placePanel() {
        if (!game) return;
        const width = game.panelWidth * panelScale;
        const height = game.panelHeight * panelScale;
        let left = (panelLeft + game.panelWidth / 2) * scale - width / 2;
        let top = (panelTop + game.panelHeight / 2) * scale - height / 2;
        const screen = document.getElementById("screen").getBoundingClientRect();
        left = Math.max(-screen.left, Math.min(left, window.innerWidth - screen.left - width));
        top = Math.max(-screen.top, Math.min(top, window.innerHeight - screen.top - height));
        panel.style.left = `${left}px`;
        panel.style.top = `${top}px`;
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
        let size = width > room && width > 0 ? Math.max(5, Math.floor(110 * room / width) / 10) : 11;
        edit.style.fontSize = `${size}px`;
        // The measure is the canvas's; the box's own layout has the last word.
        while (edit.scrollWidth > edit.clientWidth && size > 5) {
            size = Math.max(5, size - 0.5);
            edit.style.fontSize = `${size}px`;
        }
    }

    // --- The host: what the game asks of the page. ---

    const host = {
        showFrame: guarded((pixels, rects, count) => {
            if (framesShown === 0) firstFrameAt = performance.now();
            ++framesShown;
            if (count === 0) {
                ++unchangedFrames;
                return; // nothing changed: nothing to draw
            }
            unchangedFrames = 0;
            const width = game.screenWidth;
            const source = new Uint32Array(core.HEAPU8.buffer, pixels, width * game.screenHeight);
            const corners = new Int32Array(core.HEAPU8.buffer, rects, 4 * count);
            // Only the rectangles that changed: converted, then drawn.
            for (let r = 0; r < count; ++r) {
                const left = corners[4 * r], top = corners[4 * r + 1];
                const right = corners[4 * r + 2], bottom = corners[4 * r + 3];
                for (let y = top; y < bottom; ++y) {
                    for (let i = y * width + left, end = y * width + right; i < end; ++i) {
                        // 0xffRRGGBB in the game, bytes R G B A on the canvas.
                        const p = source[i];
                        framePixels[i] = (p & 0xff00ff00) | ((p >>> 16) & 0xff) | ((p & 0xff) << 16);
                    }
                }
                context.putImageData(frame, 0, 0, left, top, right - left, bottom - top);
            }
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
            statusStale = true;
            speakStatus();
        }),

        setFocus: guarded((target) => {
            focusTarget = target;
            if (box.open) return;
            const element = { profileBox: edit, playButton }[game.focusTargets[target]] || canvas;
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
        const named = game.keys[event.key];
        if (named !== undefined) return named;
        // Letters and digits have their upper-case character's code.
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
        if (!game) return;
        if (event.key === "F11" && !event.ctrlKey && !event.altKey && !event.metaKey && canFullScreen()) {
            event.preventDefault();
            toggleFullScreen();
            return;
        }
        // Tab moves the keyboard on, out of the picture, in every state.
        if (event.key === "Tab" || box.open || forControls(event)) return;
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
        if (!game) return;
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
        const x = Math.floor((event.clientX - bounds.left) * game.screenWidth / bounds.width);
        const y = Math.floor((event.clientY - bounds.top) * game.screenHeight / bounds.height);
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
        const key = () => game.keys[button.dataset.key];
        const release = () => {
            if (!button.classList.contains("down")) return;
            button.classList.remove("down");
            call("RkKey", key(), 0, shiftOn ? 1 : 0, 0);
        };
        button.addEventListener("pointerdown", (event) => {
            event.preventDefault();
            if (box.open) return;
            button.setPointerCapture(event.pointerId);
            button.classList.add("down");
            call("RkKey", key(), 1, shiftOn ? 1 : 0, 0);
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
        call("RkKey", game.keys.Shift, shiftOn ? 1 : 0, shiftOn ? 1 : 0, 0);
    });

    // --- The button pictures, drawn by the game's own drawing code. ---

    // A picture as an image address, from the program's pixels (0xAARRGGBB).
    function pictureUrl(index, greyed) {
        const size = game.buttonPictureSize;
        const pixels = new Uint32Array(core.HEAPU8.buffer, core._RkButtonPicture(index, greyed ? 1 : 0), size * size);
        const canvas16 = document.createElement("canvas");
        canvas16.width = size;
        canvas16.height = size;
        const draw = canvas16.getContext("2d");
        const image = draw.createImageData(size, size);
        pixels.forEach((p, i) => image.data.set([(p >>> 16) & 0xff, (p >>> 8) & 0xff, p & 0xff, p >>> 24], 4 * i));
        draw.putImageData(image, 0, 0);
        return canvas16.toDataURL();
    }

    function drawButtonPictures() {
        const style = document.createElement("style");
        style.textContent = game.buttonPictures.map((name, index) =>
            `.picture[data-picture="${name}"] { background-image: url(${pictureUrl(index, false)}); }\n` +
            `:disabled > .picture[data-picture="${name}"] { background-image: url(${pictureUrl(index, true)}); }`).join("\n");
        document.head.appendChild(style);
    }

    // --- What the picture cannot say: a line for screen readers, in Czech. ---

    function gems(count) {
        if (count === 1) return "1 drahokam";
        if (count >= 2 && count <= 4) return `${count} drahokamy`;
        return `${count} drahokamů`;
    }

    function statusText() {
        const [state, panelShown, gemsLeft, present, won, completed] = lastStatus;
        const menu = `Menu: ${label.textContent}.`;
        switch (state) {
        case 0:
            if (panelShown) return completed ? `Úroveň dokončena. ${menu}` : menu;
            return `${completed ? "" : "Titulní obrázek. "}${canvas.title || "Klikni nebo stiskni klávesu pro menu"}.`;
        case 1:
            return "Úroveň začíná.";
        case 2:
            if (panelShown) return `Pauza. ${menu}`;
            if (!present) return won ? "Úroveň vyhrána." : "Úroveň prohrána.";
            return gemsLeft > 0 ? `Hraje se. Zbývá sebrat ${gems(gemsLeft)}.`
                : "Hraje se. Všechny drahokamy sebrány, východ je otevřený.";
        case 3:
            return won ? "Úroveň vyhrána." : "Úroveň prohrána.";
        default:
            return "";
        }
    }

    // Said only when it changed, so that a reader is not talked over.
    function speakStatus() {
        if (!core || stopped) return;
        const at = core._RkStatus() / 4;
        let same = !statusStale;
        for (let i = 0; i < lastStatus.length; ++i) {
            if (lastStatus[i] !== core.HEAP32[at + i]) same = false;
            lastStatus[i] = core.HEAP32[at + i];
        }
        if (same) return;
        statusStale = false;
        const text = statusText();
        if (spoken.textContent !== text) spoken.textContent = text;
    }

    // --- The whole screen: F11 or the button; the picture then takes the
    // largest whole-number scale on the black field (see layout). ---

    const canFullScreen = () => document.fullscreenEnabled === true;

    function toggleFullScreen() {
        if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
        else document.documentElement.requestFullscreen({ navigationUI: "hide" }).catch(() => {});
    }

    fullScreenButton.addEventListener("click", () => {
        toggleFullScreen();
        canvas.focus({ preventScroll: true });
    });
    document.addEventListener("fullscreenchange", () => {
        fullScreenButton.setAttribute("aria-pressed", String(Boolean(document.fullscreenElement)));
        fullScreenButton.title = document.fullscreenElement ? "Zpět do okna" : "Celá obrazovka";
        layout();
    });

    // --- Start: the content into the game's working directory, then the game. ---

    const TitlePictureFile = "RKPICT.BMP"; // the one file the title needs

    // The bytes of GAME/name; null when it cannot be fetched, which the game
    // then reports as a missing file.
    function fetchFile(name, options) {
        return RokkaduLoader.fetchFile(`GAME/${name}`, options);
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

    // Hands a fetched file to the game: its bytes go straight into the room
    // the game makes for them.
    function putFile(name, bytes) {
        if (!bytes) return;
        const at = callWithText("RkPutFile", name, bytes.length);
        if (at) core.HEAPU8.set(bytes, at);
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
        pad.hidden = !touchOnly();
        const [module, title] = await Promise.all([
            RokkaduCore({ host, sound: window.RokkaduSound, instantiateWasm: RokkaduLoader.instantiateWasm }),
            fetchFile(TitlePictureFile, { counted: true }), claimGame()]);
        core = module;
        game = JSON.parse(core.UTF8ToString(core._RkDescribe()));
        canvas.width = game.screenWidth;
        canvas.height = game.screenHeight;
        frame = context.createImageData(game.screenWidth, game.screenHeight);
        framePixels = new Uint32Array(frame.data.buffer);
        fullScreenButton.hidden = !canFullScreen();
        layout();
        putFile(TitlePictureFile, title);
        canvas.focus({ preventScroll: true });
        call("RkSetSoundOn", window.RokkaduSound.storedOn() ? 1 : 0);
        call("RkStart");
        // The rest is asked for only now: before the title, every request
        // stands in the way of the files the title needs.
        contentReady = fetchFileList().then((names) => Promise.all(
            names.filter((name) => name !== TitlePictureFile)
                .map(async (name) => putFile(name, await fetchFile(name)))))
            .then(() => call("RkLoadSounds"));
        // The menu's button pictures are not on the title: drawn once it is painted.
        requestAnimationFrame(() => setTimeout(drawButtonPictures));
        RokkaduLoader.done();
        speakStatus();
        document.documentElement.dataset.ready = "true";
        contentReady.then(() => RokkaduLoader.keepOffline());
    }

    // What the page shows to those who watch it: its tests and measurements.
    window.Rokkadu = {
        // Settles once the title is shown; `content` once the levels are in place too.
        ready: start().catch((error) => {
            console.error("Rokkadu cannot start:", error);
            RokkaduLoader.failed();
            stopped = true;
            stoppedNote.textContent = "Hru se nepodařilo načíst. Zkuste stránku načíst znovu.";
            showStopped();
        }),
        // Runs one tick when the timer is on (for clock=manual); true if it ran.
        tick() {
            if (!timer.running || box.open || stopped) return false;
            call("RkTick");
            speakStatus();
            return true;
        },
        get content() { return contentReady; },
        get timerRunning() { return timer.running; },
        // The level rests and the timer sleeps until the next event.
        get timerSleeping() { return timer.sleeping; },
        get gameState() { return core ? call("RkGameState") : -1; },
        get framesShown() { return framesShown; },
        // Milliseconds from the start of the page's navigation to the first frame.
        get firstFrameMs() { return firstFrameAt; },
        get stopped() { return stopped; },
        // The ticks of sound that reached the audio graph (see sound.js).
        get sound() { return window.RokkaduSound.stats; },
    };
})();
