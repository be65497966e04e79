#!/usr/bin/env python3
"""Times whole headless starts of one or more game binaries to the first playable frame (boot,
the main scene's load and 120 frames, then the process's end), alternating the binaries round by
round, pinned to one core. Warm: each binary's data folder is filled by one start first (as every
start after the first); cold: a fresh data folder for every run. Prints the median and the middle
half of the wall and CPU (user + system) times of each, and each one's speed-up on the first
binary, round by round (runs side by side share the machine's load). Asserts nothing about time.

  bench/boot/compare.py [--core 7] [--rounds 16] [--mode warm|cold] [--frames 120] NAME=BINARY...

A baseline binary comes from an older commit built in its own tree, e.g.
  git archive <commit> | tar -x -C /tmp/base && (cd /tmp/base && cmake --preset release &&
  cmake --build --preset release --target megastomp)
"""
import argparse
import os
import shutil
import statistics
import subprocess
import tempfile
import time


def run(binary, data, core, frames):
    env = dict(os.environ, MEGASTOMP_HEADLESS="1", SDL_AUDIODRIVER="dummy")
    start = time.perf_counter()
    p = subprocess.Popen(["taskset", "-c", core, binary, "--headless", "--frames", str(frames), "--quiet",
                          "--data-dir", data], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    _, status, usage = os.wait4(p.pid, 0)
    if status != 0:
        raise SystemExit(f"{binary} failed (status {status})")
    return time.perf_counter() - start, usage.ru_utime + usage.ru_stime


def spread(values):
    v = sorted(values)
    q = lambda f: v[int(round(f * (len(v) - 1)))]
    return f"{statistics.median(v):.3f} ({q(0.25):.3f}-{q(0.75):.3f})"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--core", default="7")
    ap.add_argument("--rounds", type=int, default=16)
    ap.add_argument("--mode", choices=["warm", "cold"], default="warm")
    ap.add_argument("--frames", type=int, default=120)
    ap.add_argument("binaries", nargs="+", metavar="NAME=BINARY")
    args = ap.parse_args()
    binaries = [b.split("=", 1) for b in args.binaries]
    folders = {name: tempfile.mkdtemp(prefix=f"boot-{name}-") for name, _ in binaries}
    try:
        if args.mode == "warm":
            for name, binary in binaries:
                run(binary, folders[name], args.core, args.frames)
        times = {name: [] for name, _ in binaries}
        for _ in range(args.rounds):
            for name, binary in binaries:
                if args.mode == "cold":
                    shutil.rmtree(folders[name])
                    os.mkdir(folders[name])
                times[name].append(run(binary, folders[name], args.core, args.frames))
        first = binaries[0][0]
        for name, _ in binaries:
            wall = [t[0] for t in times[name]]
            cpu = [t[1] for t in times[name]]
            line = f"{name:8s} {args.mode}  wall {spread(wall)} s  cpu {spread(cpu)} s"
            if name != first:
                line += "  speed-up on %s: wall %s, cpu %s" % (
                    first, spread([a[0] / b[0] for a, b in zip(times[first], times[name])]),
                    spread([a[1] / b[1] for a, b in zip(times[first], times[name])]))
            print(line)
    finally:
        for folder in folders.values():
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
