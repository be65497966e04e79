#!/usr/bin/env python3
"""Checks the layer order of the source tree from its include lines.

Layers point down only: app -> content -> game -> platform. Game, content and app files never
include a backend header (Bullet, GL, AL, SDL, SQLite, ImGui): the engine is reached through
src/platform headers. Inside src/game the folders form a chain (GAME_ORDER, lowest first): a
folder includes only folders below it, its library (src/game/<folder>/CMakeLists.txt) links only
the game libraries below it, and its tests (tests/game/<folder>/...) link only its own library
and those below (tests that need the whole game, content included, live in tests/content).

Usage: check-layers.py [--root DIR]   exit 0 when the tree holds, 1 otherwise.
"""
import argparse
import os
import re
import sys

GAME_ORDER = ["foundation", "persistence", "meta", "audio", "ads", "rating", "world", "level", "player", "ui",
              "analytics", "debug"]
BACKEND = re.compile(r"^(bullet/|btBullet|Bullet(Collision|Dynamics)/|LinearMath/|SDL|epoxy/|GLES\d?/|GL/|EGL/|"
                     r"AL/|sqlite3|imgui)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
TARGET = re.compile(r"(?:megastomp_(?:library|test)|target_link_libraries)\(\s*([\w.]+)\s+(?:DEPS\s+)?([^)]*)\)")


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


def check(root):
    src = os.path.join(root, "src")
    problems = []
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
                            problems.append(f"{where}: game/{here[1]} lies below game/{there[1]}")
    return problems + check_links(root)


def check_links(root):
    """The game libraries and the game folders' tests link down the chain only."""
    problems = []
    for base in ("src/game", "tests/game"):
        top = os.path.join(root, base)
        for dirpath, _, files in os.walk(top):
            if "CMakeLists.txt" not in files or dirpath == top:
                continue
            folder = os.path.relpath(dirpath, top).replace(os.sep, "/").split("/")[0]
            path = os.path.join(dirpath, "CMakeLists.txt")
            with open(path, encoding="utf-8", errors="replace") as f:
                text = "".join(line.split("#", 1)[0] for line in f)
            where = os.path.relpath(path, root).replace(os.sep, "/")
            for m in TARGET.finditer(text):
                for dep in m.group(2).split():
                    if base == "tests/game" and dep.startswith("megastomp_content"):
                        problems.append(f"{where}: {m.group(1)} links {dep}: a test of game/{folder} links only game "
                                        "folders (whole-game tests live in tests/content)")
                    if not dep.startswith("game_"):
                        continue
                    a, b = game_rank(folder), game_rank(dep[len("game_"):])
                    if a is None or b is None:
                        unknown = folder if a is None else dep[len("game_"):]
                        problems.append(f"{where}: {m.group(1)} links {dep}: "
                                        f"game folder '{unknown}' is not in the chain")
                    elif b > a:
                        problems.append(f"{where}: {m.group(1)} links {dep}: game/{folder} lies below game/{dep[5:]}")
    return problems


def main():
    parser = argparse.ArgumentParser()
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--root", default=os.path.dirname(here))
    args = parser.parse_args()
    problems = check(args.root)
    for p in problems:
        print(p)
    if problems:
        print(f"layers: {len(problems)} problem(s)")
        return 1
    print("layers: the tree holds app -> content -> game -> platform and the game chain")
    return 0


if __name__ == "__main__":
    sys.exit(main())
