#!/usr/bin/env python3
"""The include-layer check, run on small trees built in a temporary folder:
a clean tree passes, and each planted upward include or link fails it, named
by file and line."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check_layers.py")

CMAKE = """\
# stratum_layer(<target> <folder> [deps...]) as in the project
stratum_layer(stratum_platform_util src/platform/util)
stratum_layer(stratum_platform_core src/platform/core stratum_platform_util)
stratum_layer(stratum_platform_gfx  src/platform/gfx  stratum_platform_core PkgConfig::SDL2)
add_library(stratum_platform INTERFACE)
target_link_libraries(stratum_platform INTERFACE
  stratum_platform_util stratum_platform_core stratum_platform_gfx Threads::Threads)
stratum_layer(stratum_calc  src/calc)
stratum_layer(stratum_world src/world stratum_platform stratum_calc)
stratum_layer(stratum_game  src/game  stratum_world)
"""

# A clean tree: each layer uses only what lies below it.
CLEAN = {
    "CMakeLists.txt": CMAKE,
    "src/platform/util/Hash.h": "#pragma once\n#include <cstdint>\n",
    "src/platform/core/Node.h": '#pragma once\n#include "platform/util/Hash.h"\n',
    "src/platform/gfx/Draw.h": '#pragma once\n#include "platform/core/Node.h"\n#include <SDL.h>\n',
    "src/calc/Calc.h": "#pragma once\n#include <vector>\n",
    "src/calc/Calc.cpp": '#include "Calc.h"\n#include <cmath>\n',
    "src/world/World.h": '#pragma once\n#include "calc/Calc.h"\n#include "platform/gfx/Draw.h"\n',
    # Only real include lines count, not the words in a comment.
    "src/world/World.cpp": '#include "World.h"\n// never #include "game/Game.h" here\n',
    "src/game/Game.h": '#pragma once\n#include <world/World.h>\n#include "stratum_build_config.h"\n',
    "apps/app/main.cpp": '#include "Local.h"\n#include "game/Game.h"\n',
    "apps/app/Local.h": "#pragma once\n",
    "tools/gen/main.cpp": '#include "Paint.h"\n#include "gen/Paint.h"\n#include "platform/util/Hash.h"\n',
    "tools/gen/Paint.h": "#pragma once\n",
    "tools/other/Thing.h": "#pragma once\n",
}

UPWARD = [
    # (what is planted, files written over the clean tree, the one line expected)
    ("world includes game", {"src/world/Bad.h": '#pragma once\n#include "game/Game.h"\n'},
     'src/world/Bad.h:2: includes "game/Game.h" (src/game/Game.h): src/world may not use src/game'),
    ("the same through angle brackets", {"src/world/Bad.h": "#pragma once\n  #  include <game/Game.h>\n"},
     "src/world/Bad.h:2: includes <game/Game.h>"),
    ("the same through a relative path", {"src/world/Bad.cpp": '#include "../game/Game.h"\n'},
     'src/world/Bad.cpp:1: includes "../game/Game.h" (src/game/Game.h)'),
    ("platform core includes gfx, which links it", {"src/platform/core/Bad.h": '#include "platform/gfx/Draw.h"\n'},
     "src/platform/core/Bad.h:1: includes \"platform/gfx/Draw.h\" (src/platform/gfx/Draw.h): "
     "src/platform/core may not use src/platform/gfx"),
    ("platform includes world", {"src/platform/gfx/Bad.cpp": '#include <vector>\n#include "world/World.h"\n'},
     "src/platform/gfx/Bad.cpp:2: includes \"world/World.h\""),
    ("calc includes platform", {"src/calc/Bad.h": '#include "platform/util/Hash.h"\n'},
     "src/calc/Bad.h:1: includes \"platform/util/Hash.h\" (src/platform/util/Hash.h): src/calc may not use src/platform/util"),
    ("calc includes a library", {"src/calc/Bad.h": "#include <SDL.h>\n"},
     "src/calc/Bad.h:1: includes <SDL.h>: calc uses only the standard library"),
    ("calc reads the build settings", {"src/calc/Bad.h": '#include "stratum_build_config.h"\n'},
     "src/calc/Bad.h:1: includes \"stratum_build_config.h\": calc uses only the standard library"),
    ("a misspelt include hides what it names", {"src/world/Bad.h": '#include "game/Gmae.h"\n'},
     "src/world/Bad.h:1: includes \"game/Gmae.h\", which names no file of the tree"),
    ("the game reaches into an app", {"src/game/Bad.cpp": '#include "../../apps/app/Local.h"\n'},
     "src/game/Bad.cpp:1: includes \"../../apps/app/Local.h\" (apps/app/Local.h): src/game may include only files of src/"),
    ("a tool uses the world", {"tools/gen/Bad.cpp": '#include "world/World.h"\n'},
     "tools/gen/Bad.cpp:1: includes \"world/World.h\" (src/world/World.h): tools/gen may use only src/platform/ and its own folder"),
    ("a tool uses another tool", {"tools/gen/Bad.cpp": '#include "other/Thing.h"\n'},
     "tools/gen/Bad.cpp:1: includes \"other/Thing.h\" (tools/other/Thing.h)"),
    ("an app uses a tool", {"apps/app/Bad.cpp": '#include "../../tools/gen/Paint.h"\n'},
     "apps/app/Bad.cpp:1: includes \"../../tools/gen/Paint.h\" (tools/gen/Paint.h): apps/app may use only src/"),
    ("a file outside every layer folder", {"src/stray/Stray.h": "#pragma once\n"},
     "src/stray/Stray.h: lies in no layer folder of CMakeLists.txt"),
    ("the world links the game", {"CMakeLists.txt": CMAKE.replace("stratum_platform stratum_calc", "stratum_platform stratum_calc stratum_game")},
     "CMakeLists.txt: stratum_world links stratum_game, a higher layer (game above world)"),
    ("two platform libraries link each other",
     {"CMakeLists.txt": CMAKE.replace("stratum_layer(stratum_platform_util src/platform/util)",
                                      "stratum_layer(stratum_platform_util src/platform/util stratum_platform_gfx)")},
     "CMakeLists.txt: stratum_platform_core, stratum_platform_gfx, stratum_platform_util link each other in a circle"),
]


def build_tree(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def run_check(files):
    with tempfile.TemporaryDirectory() as root:
        build_tree(root, files)
        done = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
        return done.returncode, done.stderr.splitlines()


class CheckLayers(unittest.TestCase):
    def test_clean_tree_passes(self):
        code, lines = run_check(CLEAN)
        self.assertEqual(lines, [])
        self.assertEqual(code, 0)

    def test_each_planted_upward_include_or_link_fails_naming_its_place(self):
        for label, planted, expected in UPWARD:
            with self.subTest(label):
                code, lines = run_check({**CLEAN, **planted})
                self.assertEqual(code, 1, lines)
                problems = [l for l in lines if not l.startswith("check_layers:")]
                self.assertTrue(problems and problems[0].startswith(expected), problems)
                if "CMakeLists.txt" not in planted:  # an upward link closes a circle too
                    self.assertEqual(len(problems), 1, problems)

    def test_a_tree_without_layer_libraries_is_refused(self):
        code, lines = run_check({"CMakeLists.txt": "project(x)\n", "src/a/A.h": "#pragma once\n"})
        self.assertEqual(code, 2)
        self.assertIn("no stratum_layer", "\n".join(lines))


if __name__ == "__main__":
    unittest.main()
