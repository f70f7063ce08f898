#!/usr/bin/env python3
"""Whole-process timing of the viewer driven by key scripts.

A pass costs (T(N steps) - T(0 steps)) / N, where T is the time of the
whole process for the same scene with N time steps (key j) before the stop
keys, so start-up, reading the data and stopping cancel out. Each figure is
the smallest of several runs (the run least disturbed by other work on the
machine); the median is shown beside it. CPU time is user + system time of
the process; wall time is the elapsed time.

    bench/whole_process.py [--build DIR] [--runs N] [--window] [--only NAME]

--window runs the window host instead of the headless one (needs a display:
run it under xvfb-run, as bench/whole_process.sh does).
"""
import argparse
import os
import resource
import statistics
import subprocess
import tempfile
import time

SCENES = {
    # Voyager 2 at Saturn near closest approach: field 50 degrees, stars to
    # magnitude 5.0, finest resolution, landmarks and every label.
    "v2s_rich": ("v2s.ctr", ".81 08 26 02 00 00{Enter}!50{Enter}q5.0{Enter}&5{Enter}z,10{Enter}"),
    # Voyager 1 at Saturn, the same settings at the mission's start time.
    "v1s_rich": ("v1s.ctr", "!50{Enter}q5.0{Enter}&5{Enter}z,10{Enter}"),
    # The shipped start scene of Voyager 2 at Neptune, as it comes up.
    "v2n_start": ("v2n.ctr", ",10{Enter}"),
}


def run_once(build, control, keys, window, adapter="ega"):
    """Wall and CPU seconds of one whole run."""
    args = [os.path.join(build, "skelmar")]
    if not window:
        args.append("--headless")
    args += ["--mission", control, "--adapter", adapter, "--keys", keys + "ys{Enter}"]
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run(args, cwd=os.path.join(build, "missions"), check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, cpu


def measure(build, control, keys, runs, window, adapter="ega"):
    walls, cpus = [], []
    for _ in range(runs):
        w, c = run_once(build, control, keys, window, adapter)
        walls.append(w)
        cpus.append(c)
    return walls, cpus


def per_item(base, loaded, n):
    """Smallest and median cost per item, microseconds, from paired runs."""
    lo = (min(loaded) - min(base)) / n * 1e6
    med = (statistics.median(loaded) - statistics.median(base)) / n * 1e6
    return lo, med


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build", "release"))
    p.add_argument("--runs", type=int, default=7)
    p.add_argument("--steps", type=int, default=200)
    p.add_argument("--window", action="store_true")
    p.add_argument("--only")
    a = p.parse_args()
    build = os.path.abspath(a.build)
    host = "window" if a.window else "headless"

    for name, (control, prefix) in SCENES.items():
        if a.only and a.only != name:
            continue
        n = a.steps if not a.window else max(10, a.steps // 4)
        w0, c0 = measure(build, control, prefix, a.runs, a.window)
        wn, cn = measure(build, control, prefix + "j" * n, a.runs, a.window)
        wl, wm = per_item(w0, wn, n)
        cl, cm = per_item(c0, cn, n)
        print(f"{host:8} {name:10} pass  wall {wl:9.1f} us (median {wm:9.1f})  cpu {cl:9.1f} us (median {cm:9.1f})"
              f"  [N={n}, whole run at N=0: wall {min(w0) * 1e3:.1f} ms, cpu {min(c0) * 1e3:.1f} ms]", flush=True)

    if a.only and a.only != "shot":
        return
    # A PNG shot of the start scene, per adapter: K shots against none.
    k = 20
    with tempfile.TemporaryDirectory() as work:
        shot = "{shot " + os.path.join(work, "s.png") + "}"
        for adapter in ("ega", "cga", "hercules"):
            w0, c0 = measure(build, "v2n.ctr", "", a.runs, a.window, adapter)
            wk, ck = measure(build, "v2n.ctr", shot * k, a.runs, a.window, adapter)
            wl, wm = per_item(w0, wk, k)
            cl, cm = per_item(c0, ck, k)
            print(f"{host:8} shot {adapter:8} wall {wl / 1e3:8.2f} ms (median {wm / 1e3:8.2f})"
                  f"  cpu {cl / 1e3:8.2f} ms (median {cm / 1e3:8.2f})", flush=True)
    if a.window:
        # Start-up: the whole run of a window that shows its first picture
        # and stops at once.
        w0, c0 = measure(build, "v2n.ctr", "", a.runs, True)
        print(f"window   start-up to first picture and stop: wall {min(w0) * 1e3:.1f} ms"
              f" (median {statistics.median(w0) * 1e3:.1f}), cpu {min(c0) * 1e3:.1f} ms", flush=True)


if __name__ == "__main__":
    main()
