#!/usr/bin/env python3
"""The layer check on small trees: each case is one include line in one file."""
import os
import subprocess
import sys
import tempfile

script = sys.argv[1]
CASES = [
    # (file, include line, expected exit code, what the output must say)
    ("game/level/A.cpp", '#include "game/meta/Wallet.h"', 0, "the tree holds"),
    ("game/meta/A.cpp", '#include "game/level/GameManager.h"', 1, "game/meta lies below game/level"),
    ("game/world/A.cpp", '#include <btBulletDynamicsCommon.h>', 1, "a backend header above the platform layer"),
    ("content/A.cpp", '#include <SDL2/SDL.h>', 1, "a backend header above the platform layer"),
    ("platform/core/A.cpp", '#include "game/level/GameManager.h"', 1, "platform may not include game"),
    ("game/ui/A.cpp", '#include "content/MainScene.h"', 1, "game may not include content"),
    ("platform/store/A.cpp", '#include <sqlite3.h>', 0, "the tree holds"),
    ("game/newfolder/A.cpp", '#include "game/meta/Wallet.h"', 1, "is not in the chain"),
]
failures = 0
for path, line, code, says in CASES:
    with tempfile.TemporaryDirectory() as root:
        full = os.path.join(root, "src", path)
        os.makedirs(os.path.dirname(full))
        with open(full, "w") as f:
            f.write(line + "\n")
        allow = os.path.join(root, "none.txt")
        run = subprocess.run([sys.executable, script, "--root", root, "--allow", allow],
                             capture_output=True, text=True)
        if run.returncode != code or says not in run.stdout:
            failures += 1
            print(f"FAIL {path}: {line}: exit {run.returncode}, output:\n{run.stdout}")
# A listed back-edge that is gone is reported, so the list only shrinks.
with tempfile.TemporaryDirectory() as root:
    os.makedirs(os.path.join(root, "src"))
    allow = os.path.join(root, "allow.txt")
    with open(allow, "w") as f:
        f.write("src/game/meta/A.cpp -> game/level/GameManager.h\n")
    run = subprocess.run([sys.executable, script, "--root", root, "--allow", allow], capture_output=True, text=True)
    if run.returncode != 1 or "no longer there" not in run.stdout:
        failures += 1
        print(f"FAIL stale back-edge: exit {run.returncode}, output:\n{run.stdout}")
print(f"{len(CASES) + 1 - failures} passed, {failures} failed")
sys.exit(1 if failures else 0)
