// CPU time of processes from /proc, for the page's and the desktop's figures.
import { readFileSync, readdirSync } from "node:fs";

const ClockTicks = 100; // USER_HZ: /proc's CPU times count in these per second

// CPU seconds (user and system) a process has used; 0 once it is gone.
export function cpuSeconds(pid) {
    try {
        const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
        const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
        return (Number(fields[11]) + Number(fields[12])) / ClockTicks;
    } catch {
        return 0;
    }
}

// The process and all its descendants.
export function processTree(pid) {
    const children = new Map();
    for (const name of readdirSync("/proc")) {
        if (!/^\d+$/.test(name)) continue;
        try {
            const stat = readFileSync(`/proc/${name}/stat`, "utf8");
            const parent = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
            if (!children.has(parent)) children.set(parent, []);
            children.get(parent).push(Number(name));
        } catch { /* gone meanwhile */ }
    }
    const tree = [pid];
    for (let i = 0; i < tree.length; ++i) tree.push(...(children.get(tree[i]) ?? []));
    return tree;
}

// CPU seconds of Chromium's processes by their kind (browser, renderer, gpu-process, ...).
export function treeCpu(pid) {
    const kinds = {};
    for (const p of processTree(pid)) {
        let kind = "browser";
        try {
            kind = /--type=([\w-]+)/.exec(readFileSync(`/proc/${p}/cmdline`, "utf8"))?.[1] ?? "browser";
        } catch { /* gone meanwhile */ }
        kinds[kind] = (kinds[kind] ?? 0) + cpuSeconds(p);
    }
    return kinds;
}
