#!/usr/bin/env python3
"""The layer check on small trees: each case is one file (an include line or a target's links)."""
import os
import subprocess
import sys
import tempfile

script = sys.argv[1]
CASES = [
    # (file, its text, expected exit code, what the output must say)
    ("src/game/level/A.cpp", '#include "game/meta/Wallet.h"', 0, "the tree holds"),
    ("src/game/meta/A.cpp", '#include "game/level/GameManager.h"', 1, "game/meta lies below game/level"),
    ("src/game/world/A.cpp", '#include <btBulletDynamicsCommon.h>', 1, "a backend header above the platform layer"),
    ("src/content/A.cpp", '#include <SDL2/SDL.h>', 1, "a backend header above the platform layer"),
    ("src/platform/core/A.cpp", '#include "game/level/GameManager.h"', 1, "platform may not include game"),
    ("src/game/ui/A.cpp", '#include "content/MainScene.h"', 1, "game may not include content"),
    ("src/platform/store/A.cpp", '#include <sqlite3.h>', 0, "the tree holds"),
    ("src/game/newfolder/A.cpp", '#include "game/meta/Wallet.h"', 1, "is not in the chain"),
    # The libraries and the folders' tests link down the chain only (comments do not count).
    ("src/game/world/CMakeLists.txt",
     "megastomp_library(game_world DEPS game_foundation game_player\n  platform_physics)", 1,
     "game_world links game_player: game/world lies below game/player"),
    ("src/game/level/CMakeLists.txt", "# not game_ui\nmegastomp_library(game_level DEPS game_world platform_ui)", 0,
     "the tree holds"),
    ("tests/game/level/CMakeLists.txt", "megastomp_test(test_game_level DEPS game_level game_ui)", 1,
     "test_game_level links game_ui: game/level lies below game/ui"),
    ("tests/game/ui/flow/CMakeLists.txt", "megastomp_test(test_game_ui_flow DEPS game_ui game_level)", 0,
     "the tree holds"),
    ("tests/game/meta/CMakeLists.txt", "megastomp_test(test_game_meta DEPS game_newfolder)", 1, "is not in the chain"),
    ("tests/game/ui/hud/CMakeLists.txt", "megastomp_test(test_ui_hud DEPS megastomp_content)", 1,
     "whole-game tests live in tests/content"),
    ("tests/game/player/sheet/CMakeLists.txt", "target_link_libraries(sheet PRIVATE game_player game_ui)", 1,
     "sheet links game_ui: game/player lies below game/ui"),
    ("tests/content/hud/CMakeLists.txt", "megastomp_test(test_hud_content DEPS megastomp_content game_debug)", 0,
     "the tree holds"),
]
failures = 0
for path, text, code, says in CASES:
    with tempfile.TemporaryDirectory() as root:
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full))
        os.makedirs(os.path.join(root, "src"), exist_ok=True)
        with open(full, "w") as f:
            f.write(text + "\n")
        run = subprocess.run([sys.executable, script, "--root", root], capture_output=True, text=True)
        if run.returncode != code or says not in run.stdout:
            failures += 1
            print(f"FAIL {path}: {text}: exit {run.returncode}, output:\n{run.stdout}")
print(f"{len(CASES) - failures} passed, {failures} failed")
sys.exit(1 if failures else 0)
