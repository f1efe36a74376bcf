// The page's sound: each tick's samples from the game's mixer, played through
// Web Audio a tick after another, and the player's M switch kept in local
// storage. Browsers let a page make sound only after the player's own key or
// click, so the audio graph is made then; ticks before it are not heard.
"use strict";

window.RokkaduSound = (() => {
    const Rate = 48000;          // the mixer's rate
    const StorageKey = "RKSOUND"; // "off" while the player wants silence
    const Lead = 0.03;           // seconds queued ahead when the queue ran dry
    const MaxQueued = 0.15;      // a tick that would be heard later than this is dropped

    let context = null;
    let next = 0; // when the next tick is to start, in the context's time
    // The graph is put to rest after this many silent ticks in a row (about a
    // second), so that an idle game keeps no audio thread busy; the next
    // loud tick wakes it.
    const RestAfter = 18;
    let silentTicks = 0;
    let resting = false; // suspended by us (not by the browser) and not yet running again
    let restTimer = 0;   // set by rest(): puts the graph to rest once the queue has played
    // Ticks handed to the running (or resting) graph, of them the ones not
    // silent, the ones scheduled (the rest came too far ahead of the sound
    // card), how often the graph was put to rest, and its state now.
    const stats = {
        ticks: 0, loudTicks: 0, scheduled: 0, rests: 0,
        get state() { return context ? context.state : "none"; },
    };

    function suspend() {
        resting = true;
        stats.rests += 1;
        context.suspend().catch(() => {});
    }

    function wake() {
        try {
            if (!context) context = new AudioContext({ sampleRate: Rate, latencyHint: "interactive" });
            if (context.state === "suspended" && !resting) context.resume();
        } catch {
            context = null; // no sound on this browser: the game plays on silently
        }
    }
    for (const type of ["keydown", "pointerdown"])
        document.addEventListener(type, wake, { capture: true });

    return {
        stats,

        // Whether the sound is to be on at start.
        storedOn() {
            try {
                return localStorage.getItem(StorageKey) !== "off";
            } catch {
                return true;
            }
        },

        // M was pressed: keep the choice for the next visit.
        switched(on) {
            try {
                localStorage.setItem(StorageKey, on ? "on" : "off");
            } catch {
                // Storage refused: the choice holds for this visit only.
            }
        },

        // The game's timer sleeps: no tick comes until an event, so the
        // graph rests as soon as what is queued has played out.
        rest() {
            if (!context || resting || context.state !== "running") return;
            clearTimeout(restTimer);
            const left = Math.max(0, next - context.currentTime);
            restTimer = setTimeout(() => {
                if (context && !resting && context.state === "running") suspend();
            }, Math.ceil(left * 1000) + 10);
        },

        // One tick of interleaved stereo 16-bit samples, heard right after
        // what was queued before it; null for a tick whose every sample is 0.
        play(samples) {
            if (!context || (context.state !== "running" && !resting)) return;
            stats.ticks += 1;
            if (!samples) {
                // Silence needs no buffer: what is queued plays out, then the graph rests.
                if (!resting && ++silentTicks >= RestAfter && next <= context.currentTime) suspend();
                return;
            }
            stats.loudTicks += 1;
            silentTicks = 0;
            clearTimeout(restTimer);
            // Resting until the graph runs again: the ticks meanwhile are queued.
            if (resting)
                context.resume().then(() => { resting = false; }, () => {});
            const now = context.currentTime;
            if (next < now) next = now + Lead;
            if (next > now + MaxQueued) return;
            const frames = samples.length / 2;
            const buffer = context.createBuffer(2, frames, Rate);
            const left = buffer.getChannelData(0);
            const right = buffer.getChannelData(1);
            for (let i = 0; i < frames; ++i) {
                left[i] = samples[2 * i] / 32768;
                right[i] = samples[2 * i + 1] / 32768;
            }
            const source = context.createBufferSource();
            source.buffer = buffer;
            source.connect(context.destination);
            source.start(next);
            next += frames / Rate;
            stats.scheduled += 1;
        },
    };
})();
