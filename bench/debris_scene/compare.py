#!/usr/bin/env python3
"""Runs the debris scene on the game's destruction layer (budget on and off) and in plain Bullet
(bench_debris_scene_bullet), alternating, pinned to one core, and prints the figures of each and
their ratios. Medians over --repeat runs; for the budget off, also each step's least time over the
repeats (the figure a loaded machine disturbs least). Asserts nothing about time.

  bench/debris_scene/compare.py [--build build/release] [--core 3] [--repeat 3] [--pieces 2000 8000] [--seconds 30]
"""
import argparse
import csv
import os
import statistics
import subprocess
import sys
import tempfile


def run(cmd, prefix):
    out = subprocess.run(cmd + ["--out", prefix], check=True, capture_output=True, text=True,
                         env=dict(os.environ, MEGASTOMP_HEADLESS="1", SDL_AUDIODRIVER="dummy")).stdout
    line = next(l for l in out.splitlines() if l.startswith("debris-scene "))
    figures = {k: v for k, v in (w.split("=", 1) for w in line.split()[1:])}
    with open(prefix + "-steps.csv") as f:
        rows = list(csv.DictReader(f))
    figures["steps"] = [(float(r["physics_ms"]), int(r["awake"])) for r in rows]
    return figures


def least_disturbed_us_per_awake_body(runs):
    """Each step's least physics time over the repeats (a shared machine only ever adds time),
    summed over the run and divided by the awake body-steps."""
    steps = zip(*(r["steps"] for r in runs))
    total_ms = awake = 0
    for same_step in steps:
        total_ms += min(ms for ms, _ in same_step)
        awake += statistics.median(n for _, n in same_step)
    return 1e3 * total_ms / max(awake, 1)


def median(runs, key):
    return statistics.median(float(r[key]) for r in runs)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build/release")
    ap.add_argument("--core", default="3")
    ap.add_argument("--repeat", type=int, default=3)
    ap.add_argument("--pieces", type=int, nargs="+", default=[2000, 8000])
    ap.add_argument("--seconds", default="30")
    a = ap.parse_args()
    game = os.path.join(a.build, "src/app/megastomp")
    bullet = os.path.join(a.build, "bench/debris_scene/bench_debris_scene_bullet")
    pin = ["taskset", "-c", a.core]
    for pieces in a.pieces:
        scene = ["--pieces", str(pieces), "--per-building", "40", "--wave-every", "0.5", "--seconds", a.seconds]
        runs = {"budget": [], "none": [], "bullet": []}
        with tempfile.TemporaryDirectory() as data:
            head = pin + [game, "--headless", "--quiet", "--data-dir", data, "--debris-scene"] + scene
            for i in range(a.repeat):
                out = os.path.join(data, f"run{i}")
                runs["budget"].append(run(head + ["--budget", "game"], out + "-budget"))
                runs["none"].append(run(head + ["--budget", "none"], out + "-none"))
                runs["bullet"].append(run(pin + [bullet] + scene, out + "-bullet"))
        sums = {k[0]["checksum"] for k in runs.values()}
        print(f"{pieces} pieces, {a.seconds} s, median of {a.repeat} runs on core {a.core}"
              f"{'' if len(sums) == 1 else ' (SCENES DIFFER: ' + ' '.join(sorted(sums)) + ')'}")
        print(f"  {'':22} {'physics mean':>12} {'p95':>9} {'frame mean':>11} {'us/awake body':>14} {'peak live':>10}"
              f" {'>0.3 m over support':>20} {'>0.3 m over ground':>19}")
        for name, label in (("budget", "game, debris budget"), ("none", "game, budget off"), ("bullet", "plain Bullet")):
            r = runs[name]
            print(f"  {label:22} {median(r, 'physics_mean_ms'):9.3f} ms {median(r, 'physics_p95_ms'):6.3f} ms"
                  f" {median(r, 'frame_mean_ms'):8.3f} ms {median(r, 'physics_us_per_awake_body'):14.3f}"
                  f" {median(r, 'peak_live'):10.0f} {100 * median(r, 'above_support_share'):19.1f}%"
                  f" {100 * median(r, 'above_ground_share'):18.1f}%")
        b, n, p = runs["budget"], runs["none"], runs["bullet"]
        ratio = median(p, "physics_mean_ms") / max(median(b, "physics_mean_ms"), 1e-9)
        p95 = median(p, "physics_p95_ms") / max(median(b, "physics_p95_ms"), 1e-9)
        per_body = median(n, "physics_us_per_awake_body") / max(median(p, "physics_us_per_awake_body"), 1e-9)
        # Each repeat ran the two side by side: their ratios give the spread of a loaded machine.
        per_repeat = [float(x["physics_us_per_awake_body"]) / max(float(y["physics_us_per_awake_body"]), 1e-9)
                      for x, y in zip(n, p)]
        # The whole frame too: the game releases a wave's pieces in game code, outside the physics
        # phase, where plain Bullet's wake-up is timed.
        frame_per_body = (median(n, "frame_mean_ms") / median(n, "awake_mean")) / max(
            median(p, "frame_mean_ms") / median(p, "awake_mean"), 1e-9)
        support = 100 * (median(b, "above_support_share") - median(p, "above_support_share"))
        print(f"  budget on: plain Bullet / game step {ratio:.1f}x mean, {p95:.1f}x p95; over-support share "
              f"{support:+.1f} points against plain Bullet")
        least = least_disturbed_us_per_awake_body(n) / max(least_disturbed_us_per_awake_body(p), 1e-9)
        print(f"  budget off: game cost per awake body {per_body:.2f}x plain Bullet's (each repeat "
              f"{min(per_repeat):.2f}-{max(per_repeat):.2f}x; whole frame {frame_per_body:.2f}x; "
              f"each step's best of the repeats {least:.2f}x)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
