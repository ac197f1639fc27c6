#!/usr/bin/env python3
"""Runs every benchmark and the demo hunts several times and writes bench/REPORT.md.

Each figure is the median with the minimum and maximum over the runs. The machine may be
shared: figures of one report are comparable with each other (ratios), less so across reports.
Usage: report.py BUILD_BIN_DIR OUT_FILE [REPETITIONS]
"""
import datetime
import json
import os
import platform
import re
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

BIN = sys.argv[1]
OUT = sys.argv[2]
REPS = int(sys.argv[3]) if len(sys.argv) > 3 else 5
# Benchmarks that take minutes on their own run once.
ONCE = {"bench_sim_sweep"}
# Ours over the raw library, from names in the same run.
RATIOS = [
    ("physics: ray casts through the physics world / raw Bullet rayTest", "bench_physics_raycast",
     "BM_RaycastsThroughPhysicsWorld", "BM_RaycastsAsRawBulletRayTest"),
    ("navigation: the engine's crowd step / raw Detour crowd update", "bench_nav_crowd",
     "BM_NavigationStep/iterations:300", "BM_RawDetourCrowdUpdate/iterations:300"),
    ("hunt frame, forest at level 100 / the same ground without animals", "bench_hunt_frame",
     "BM_GroundFrame/forest_level100_22_animals", "BM_GroundWithoutAnimals/forest"),
]


def progress(text):
    print(text, file=sys.stderr, flush=True)


def run_benchmark(path, reps):
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as f:
        out = f.name
    cmd = [path, f"--benchmark_repetitions={reps}", "--benchmark_format=console",
           f"--benchmark_out={out}", "--benchmark_out_format=json"]
    subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    try:
        with open(out) as f:
            data = json.load(f)
    except (OSError, json.JSONDecodeError):
        return {}, {}
    finally:
        os.unlink(out)
    runs, counters = {}, {}
    for b in data.get("benchmarks", []):
        if b.get("run_type") != "iteration" or "error_occurred" in b and b["error_occurred"]:
            continue
        name = b.get("run_name", b["name"])
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b.get("time_unit", "ns")]
        runs.setdefault(name, []).append(b["real_time"] * scale)
        for key, value in b.items():
            if key in ("animals", "per_animal", "hunts_per_second_per_core", "peak_mb", "ratio", "overhead", "fps",
                       "drawCalls", "allocations", "per_frame", "scoped", "ours_us_a_frame", "raw_us_a_frame"):
                counters.setdefault(name, {}).setdefault(key, []).append(value)
    return runs, counters


def spread(values, fmt="{:.1f}"):
    if not values:
        return "-"
    med = statistics.median(values)
    if len(values) == 1:
        return fmt.format(med)
    return f"{fmt.format(med)} ({fmt.format(min(values))} – {fmt.format(max(values))})"


def run_demo(mode, reps):
    """CPU seconds, wall seconds and peak resident MB of `wildscope --<mode>` per run."""
    cpu, wall, peak = [], [], []
    for i in range(reps):
        data = tempfile.mkdtemp(prefix="wildscope-report-")
        cmd = ["/usr/bin/time", "-f", "%U %S %e %M", os.path.join(BIN, "wildscope"), f"--{mode}", "--seed", "1",
               "--data-dir", data]
        done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, check=False)
        shutil.rmtree(data, ignore_errors=True)
        last = done.stderr.strip().splitlines()[-1].split() if done.stderr.strip() else []
        if len(last) != 4:
            continue
        user, system, elapsed, kb = map(float, last)
        cpu.append(user + system)
        wall.append(elapsed)
        peak.append(kb / 1024)
        progress(f"  {mode} demo run {i + 1}: {user + system:.2f} s CPU, {elapsed:.2f} s, {kb / 1024:.0f} MB")
    return cpu, wall, peak


STARTUP_LINE = re.compile(r"^\[(\d\d):(\d\d):(\d\d)\.(\d{3})\] \[debug\] start-up: (.*) at [\d.]+ s$")


def startup_phases(args, env):
    """Seconds from the spawn of the game to each start-up phase it logs, from the log's clock."""
    data = tempfile.mkdtemp(prefix="wildscope-report-")
    midnight = datetime.datetime.now().replace(hour=0, minute=0, second=0, microsecond=0).timestamp()
    spawned = time.time()
    try:
        done = subprocess.run([os.path.join(BIN, "wildscope"), "--data-dir", data, "--log-level", "debug", *args],
                              env=env, capture_output=True, text=True, timeout=120, check=False)
    except subprocess.TimeoutExpired:
        return {}
    finally:
        shutil.rmtree(data, ignore_errors=True)
    phases = {}
    for line in (done.stdout + done.stderr).splitlines():
        m = STARTUP_LINE.match(line)
        if m:
            h, mi, sec, ms, phase = m.groups()
            phases[phase] = midnight + int(h) * 3600 + int(mi) * 60 + int(sec) + int(ms) / 1000 - spawned
    return phases


class VirtualDisplay:
    """An Xvfb of the report's own for the windowed start; `name` is None without Xvfb."""

    def __enter__(self):
        self.server, self.name = None, None
        if not shutil.which("Xvfb"):
            return self
        read, write = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x800x24",
                                        "-nolisten", "tcp"], pass_fds=(write,),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        self.name = f":{number}" if number else None
        return self

    def __exit__(self, *exc):
        if self.server:
            self.server.terminate()
            self.server.wait()


def run_startup(reps):
    """Per mode: seconds from launch to the first frame and to "Click to continue", and between them."""
    rows = []
    with VirtualDisplay() as display:
        modes = [("window (Xvfb)", ["play", "--frames", "100"], {"DISPLAY": display.name} if display.name else None),
                 ("offscreen", ["--offscreen", "play", "--frames", "100"], {"DISPLAY": ""}),
                 ("headless", ["--headless", "play", "--frames", "100"], {"DISPLAY": ""})]
        for mode, args, extra in modes:
            first, prompt, between = [], [], []
            for _ in range(reps if extra is not None else 0):
                env = dict(os.environ, ALSOFT_DRIVERS="null", SDL_AUDIODRIVER="dummy", **extra)
                phases = startup_phases(args, env)
                if "first frame drawn" in phases and "start prompt shown" in phases:
                    first.append(phases["first frame drawn"])
                    prompt.append(phases["start prompt shown"])
                    between.append(prompt[-1] - first[-1])
            progress(f"  start-up {mode}: first frame {spread(first, '{:.3f}')} s")
            rows.append(f"| {mode} | {spread(first, '{:.3f}')} | {spread(prompt, '{:.3f}')} | "
                        f"{spread(between, '{:.3f}')} |")
    return rows


def git(*args):
    try:
        return subprocess.run(["git", *args], capture_output=True, text=True, check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return "unknown"


def machine():
    cpu = "unknown cpu"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    mem = os.sysconf("SC_PAGE_SIZE") * os.sysconf("SC_PHYS_PAGES") / 2**30
    load = os.getloadavg()[0]
    return f"{platform.node()}: {cpu}, {os.cpu_count()} cores, {mem:.0f} GB, load {load:.1f} at the start"


def main():
    started = time.time()
    benches = sorted(b for b in os.listdir(BIN) if b.startswith("bench_"))
    results = {}
    for b in benches:
        reps = 1 if b in ONCE else REPS
        progress(f"{b} ({reps} runs)")
        results[b] = run_benchmark(os.path.join(BIN, b), reps)
    progress("headless demo")
    headless = run_demo("headless", REPS)
    progress("offscreen demo")
    offscreen = run_demo("offscreen", max(1, REPS // 2))
    progress("start-up")
    startup = run_startup(max(REPS, 5))

    lines = ["# Benchmark report", "",
             f"- machine: {machine()}",
             f"- date: {datetime.datetime.now().astimezone().isoformat(timespec='seconds')}",
             f"- commit: {git('rev-parse', '--short', 'HEAD')} {git('log', '-1', '--format=%s')[:100]}",
             f"- runs: {REPS} of each benchmark (the simulator sweep once); figures are median (min – max)",
             "- the machine may be shared with other work: compare figures within this report, as ratios", "",
             "## Ratios to the raw libraries (same run)", "",
             "| what | ratio | ours µs | raw µs |", "|---|---|---|---|"]
    for label, bench, ours, raw in RATIOS:
        runs = results.get(bench, ({}, {}))[0]
        a, b = runs.get(ours, []), runs.get(raw, [])
        if a and b:
            n = min(len(a), len(b))
            ratios = [a[i] / b[i] for i in range(n) if b[i] > 0]
            lines.append(f"| {label} | {spread(ratios, '{:.2f}')} | {spread(a)} | {spread(b)} |")
        else:
            lines.append(f"| {label} | not measured | | |")
    lines += ["", "## Demo hunts", "", "| mode | CPU s | wall s | peak MB |", "|---|---|---|---|",
              f"| headless | {spread(headless[0], '{:.2f}')} | {spread(headless[1], '{:.2f}')} | "
              f"{spread(headless[2], '{:.0f}')} |",
              f"| offscreen | {spread(offscreen[0], '{:.2f}')} | {spread(offscreen[1], '{:.2f}')} | "
              f"{spread(offscreen[2], '{:.0f}')} |", "",
              "## Start-up (seconds from launch, from the game's `start-up:` debug lines)", "",
              "| mode | first frame | \"Click to continue\" | prompt − first frame |", "|---|---|---|---|",
              *startup, "",
              "The start scene's own rule puts the prompt 0.3 s (its wait) + the home scene's load + 1 s (its",
              "count) after the scene starts, which is in the first frame. The offscreen and headless demos step",
              "a fixed 1/60 s a frame, so their prompt follows the frame count, not the clock.", ""]
    # Figures taken by hand around a change (before and after, same machine, back to back) are
    # kept beside this script and carried into every report.
    measured = os.path.join(os.path.dirname(os.path.abspath(__file__)), "before_after.md")
    if os.path.exists(measured):
        with open(measured) as f:
            lines += [f.read().rstrip(), ""]
    for b in benches:
        runs, counters = results[b]
        lines += [f"## {b[len('bench_'):]}", ""]
        if not runs:
            lines += ["(did not run)", ""]
            continue
        lines += ["| benchmark | µs per iteration | counters |", "|---|---|---|"]
        for name, times in runs.items():
            extra = ", ".join(f"{k} {spread(v, '{:.3g}')}" for k, v in counters.get(name, {}).items())
            lines.append(f"| {name} | {spread(times)} | {extra} |")
        lines.append("")
    lines.append(f"Written in {time.time() - started:.0f} s.")
    with open(OUT, "w") as f:
        f.write("\n".join(lines) + "\n")
    progress(f"wrote {OUT}")


if __name__ == "__main__":
    main()
