#!/usr/bin/env python3
"""The link check on a small tree of its own: what it must flag, and what it must leave alone."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_links  # noqa: E402

# The tree every case is checked against.
TREE = [
    "CMakePresets.json",
    "docs/game.png",
    "docs/network.md",
    "src/ui/wnd_main.cpp",
    "src/ui/wnd_startup.cpp",
    "tests/sim/expected/first_shot.jsonl",
    "tools/play.sh",
]

# (markdown in docs/case.md, the problems expected: (line, part of the message)).
CASES = [
    ("link to a sibling", "See [the network game](network.md).", []),
    ("link with a fragment", "See [the messages](network.md#the-messages).", []),
    ("link up and down", "[Play](../tools/play.sh)", []),
    ("link from the root", "[Play](/tools/play.sh)", []),
    ("image", "![The game](game.png)", []),
    ("missing link", "intro\n\nSee [gone](gone.md).", [(3, "gone.md")]),
    ("missing image", "![Nothing](nothing.png)", [(1, "nothing.png")]),
    ("reference definition", "[net]: ./gone.md", [(1, "gone.md")]),
    ("web, mail and anchor", "[w](https://example.org/x) [m](mailto:a@example.org) [a](#top)", []),
    ("link inside code is no link", "`[x](gone.md)`\n\n```\n[x](gone.md)\n```", []),
    ("path in a code span", "The peer lives in `src/net/peer.cpp`.", [(1, "src/net/peer.cpp")]),
    ("path across a line break", "the\n`src/ui/wnd_main.cpp` and `src/ui/gone.cpp`", [(2, "src/ui/gone.cpp")]),
    ("glob that matches", "`src/ui/wnd_*` and `src/ui/wnd_main.*`", []),
    ("glob that matches nothing", "`src/ui/paint_*`", [(1, "nothing matches")]),
    ("words of a command", "`tools/play.sh --x`, `A=tools/gone.sh run`", [(1, "tools/gone.sh")]),
    ("fenced block", "text\n\n```sh\ntools/play.sh\ntools/test.sh\n```\n", [(5, "tools/test.sh")]),
    ("placeholders", "`tests/sim/expected/NAME.jsonl`, `tests/sim/<kind>/`", []),
    ("placeholder with nothing there", "`tests/sim/expected/NAME.json`", [(1, "NAME.json")]),
    ("top-level file", "`CMakePresets.json`, `LICENSE`", [(1, "LICENSE")]),
    ("left out", "`build/lonevector` `build-fuzz/crash-x` `$XDG_DATA_HOME/lonevector/best-runs` "
     "`~/.config/lonevector` `sound/subtitles.txt` `192.0.2.0/24` `https://lonevector.example/x`", []),
    ("known top folder that is gone", "`fuzz/fuzz_game.cpp`", [(1, "fuzz/fuzz_game.cpp")]),
    ("trailing punctuation", "`tools/play.sh`. `tools/play.sh:`", []),
]


class LinkCheckTest(unittest.TestCase):
    def test_cases(self):
        with tempfile.TemporaryDirectory() as root:
            for path in TREE:
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                open(os.path.join(root, path), "w").close()
            # Markdown that is not the project's docs: never read.
            for ignored in ("build/notes.md", "build-x/a.md", ".cache/a.md", "out/CMakeCache.txt", "out/a.md"):
                os.makedirs(os.path.join(root, os.path.dirname(ignored)), exist_ok=True)
                with open(os.path.join(root, ignored), "w") as f:
                    f.write("[x](gone.md) `src/gone.cpp`\n")
            for number, (_, text, _) in enumerate(CASES):
                with open(os.path.join(root, "docs", f"case{number}.md"), "w") as f:
                    f.write(text)
            checker = check_links.Checker(root)
            checker.run()
            for number, (name, _, expected) in enumerate(CASES):
                prefix = f"docs/case{number}.md:"
                found = [p[len(prefix):] for p in checker.problems if p.startswith(prefix)]
                with self.subTest(name):
                    self.assertEqual(len(found), len(expected), found)
                    for problem, (line, part) in zip(found, expected):
                        self.assertTrue(problem.startswith(f"{line}:"), problem)
                        self.assertIn(part, problem)
            strays = [p for p in checker.problems if not p.startswith("docs/case")]
            self.assertEqual(strays, [])


if __name__ == "__main__":
    unittest.main()
