#!/usr/bin/env python3
"""Checks the layer order of the source tree from its include lines.

Layers point down only: app -> content -> game -> platform. Game, content and app files never
include a backend header (Bullet, GL, AL, SDL, SQLite, ImGui): the engine is reached through
src/platform headers. Inside src/game the folders form a chain (GAME_ORDER, lowest first): a
folder includes only folders below it. The include lines that still run back up the chain are
listed in scripts/layer-back-edges.txt; that list may only shrink: a new back-edge fails.

Usage: check-layers.py [--root DIR] [--allow FILE]   exit 0 when the tree holds, 1 otherwise.
"""
import argparse
import os
import re
import sys

GAME_ORDER = ["foundation", "persistence", "meta", "audio", "ads", "rating", "world", "level", "player", "ui",
              "ui", "analytics", "debug"]
BACKEND = re.compile(r"^(bullet/|btBullet|Bullet(Collision|Dynamics)/|LinearMath/|SDL|epoxy/|GLES\d?/|GL/|EGL/|"
                     r"AL/|sqlite3|imgui)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(rel):
    """('platform', folder) | ('game', folder) | ('content', '') | ('app', '') for a path under src/."""
    parts = rel.split("/")
    if parts[0] in ("content", "app"):
        return parts[0], ""
    if parts[0] in ("platform", "game") and len(parts) > 2:
        return parts[0], parts[1]
    return None


RANK = {"platform": 0, "game": 1, "content": 2, "app": 3}


def game_rank(folder):
    return GAME_ORDER.index(folder) if folder in GAME_ORDER else None


def check(root, allowed):
    src = os.path.join(root, "src")
    problems, used = [], set()
    for dirpath, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            here = layer_of(rel)
            if here is None:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(2)
                    where = f"src/{rel}:{number}: includes {target}"
                    if here[0] != "platform" and BACKEND.match(target):
                        problems.append(f"{where}: a backend header above the platform layer")
                        continue
                    there = layer_of(target)
                    if there is None:
                        continue
                    if RANK[there[0]] > RANK[here[0]]:
                        problems.append(f"{where}: {here[0]} may not include {there[0]}")
                    elif here[0] == "game" and there[0] == "game" and here[1] != there[1]:
                        a, b = game_rank(here[1]), game_rank(there[1])
                        if a is None or b is None:
                            unknown = here[1] if a is None else there[1]
                            problems.append(f"{where}: game folder '{unknown}' is not in the chain")
                        elif b > a:
                            key = f"src/{rel} -> {target}"
                            if key in allowed:
                                used.add(key)
                            else:
                                problems.append(f"{where}: game/{here[1]} lies below game/{there[1]}")
    stale = sorted(allowed - used)
    return problems, stale


def main():
    parser = argparse.ArgumentParser()
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--root", default=os.path.dirname(here))
    parser.add_argument("--allow", default=os.path.join(here, "layer-back-edges.txt"))
    parser.add_argument("--write-allow", action="store_true", help="record today's back-edges")
    args = parser.parse_args()
    allowed = set()
    if os.path.exists(args.allow) and not args.write_allow:
        with open(args.allow, encoding="utf-8") as f:
            allowed = {l.strip() for l in f if l.strip() and not l.startswith("#")}
    problems, stale = check(args.root, allowed)
    if args.write_allow:
        edges = sorted(p.split(": includes ")[0].rsplit(":", 1)[0] + " -> " + p.split(": includes ")[1].split(":")[0]
                       for p in problems if "lies below" in p)
        with open(args.allow, "w", encoding="utf-8") as f:
            f.write("# Include lines that still run back up the game chain (scripts/check-layers.py).\n"
                    "# Remove a line when its include is gone; never add one.\n")
            f.writelines(e + "\n" for e in edges)
        problems = [p for p in problems if "lies below" not in p]
        stale = []
    for p in problems:
        print(p)
    for s in stale:
        print(f"{s}: listed as a back-edge but no longer there; remove it from {os.path.basename(args.allow)}")
    if problems or stale:
        print(f"layers: {len(problems) + len(stale)} problem(s)")
        return 1
    print("layers: the tree holds app -> content -> game -> platform and the game chain")
    return 0


if __name__ == "__main__":
    sys.exit(main())
