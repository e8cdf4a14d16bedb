#!/usr/bin/env python3
"""Checks that the docs name only what exists.

Usage: check_links.py [REPO_ROOT]   (default: two folders up from this script)

Which files: every *.md file under the repository root, except in folders whose name starts with
"." (.git and the like) and in build folders (a top-level folder whose name starts with "build", or
any folder holding a CMakeCache.txt).

What is checked in them:

1. Links. Every Markdown link or image target, `[text](target)`, `![alt](target)` and
   `[label]: target`, outside code, must exist relative to the file that holds it (a target
   starting with "/" relative to the repository root). Targets with a scheme (http:, https:,
   mailto:, ...) and pure #anchors are left out; a #fragment or ?query is cut off first.

2. Paths in code. Code in backticks (inline spans and fenced blocks) is cut into words at blanks,
   quotes, brackets, commas, semicolons, pipes and "=". A word is a repository path when
   - it contains a "/" and its first part is one of the repository's top-level folders (those the
     repository has, and the ones it is meant to have: src, tests, tools, docs, bench, fuzz,
     packaging, content, .ci): it must exist relative to the repository root; or
   - it has no "/" and is one of the files the root is meant to hold (CMakePresets.json, ...).
   Left out: words whose first part starts with "build" (build output such as build/lonevector,
   build-sanitize/, build-fuzz/crash-*), and words holding "$", "~", "@" or "://" (the player's
   folders, configured names, web addresses). A trailing "." or ":" is not part of a word.
   A word may be a glob (* and ?; no braces or brackets): it must match at least one file or
   folder. A path that does not exist as written is tried once more with its placeholders as "*":
   a part after the first, or its stem, written in capitals (NAME, DIR) or in angle brackets
   (<target>); so tests/sim/expected/NAME.jsonl needs some .jsonl file there.

Every broken reference is printed as FILE:LINE: what is wrong; the exit status is 1 when there is
any, else 0.
"""

import glob
import os
import re
import sys

KNOWN_TOP_FOLDERS = {"src", "tests", "tools", "docs", "bench", "fuzz", "packaging", "content", ".ci"}
KNOWN_TOP_FILES = {"CMakePresets.json", "CMakeLists.txt", "LICENSE", "README.md", ".clang-format"}

FENCE = re.compile(r"^ {0,3}(`{3,}|~{3,})")
# A code span never crosses a blank line.
CODE_SPAN = re.compile(r"(?<!`)(`+)(?!`)((?:(?!\n[ \t]*\n).)+?)(?<!`)\1(?!`)", re.S)
LINK_TARGET = re.compile(r"\]\(\s*<?([^)\s>]*)>?")
REFERENCE = re.compile(r"^ {0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s|$)", re.M)
SCHEME = re.compile(r"^[A-Za-z][A-Za-z0-9+.-]*:")
WORD_SPLIT = re.compile(r"[\s\"'()\[\]{},;|=`]+")
GLOB_CHARS = re.compile(r"[*?]")
PLACEHOLDER_PART = re.compile(r"^(<[^<>/]+>|[A-Z][A-Z0-9_]*)$")


def is_build_folder(path, name, root):
    if os.path.dirname(path) == root and name.startswith("build"):
        return True
    return os.path.exists(os.path.join(path, "CMakeCache.txt"))


def markdown_files(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(
            s for s in subfolders
            if not s.startswith(".") and not is_build_folder(os.path.join(folder, s), s, root))
        for name in sorted(files):
            if name.endswith(".md"):
                yield os.path.join(folder, name)


def split_code(text):
    """The text with fenced blocks blanked (newlines kept), and the fenced blocks' lines."""
    prose, fenced = [], []
    fence = None
    for number, line in enumerate(text.split("\n"), 1):
        match = FENCE.match(line)
        if fence is None and match:
            fence = match.group(1)
            prose.append("")
        elif fence is not None:
            if re.match(r"^ {0,3}" + re.escape(fence[0]) + "{%d,}\s*$" % len(fence), line):
                fence = None
            else:
                fenced.append((number, line))
            prose.append("")
        else:
            prose.append(line)
    return "\n".join(prose), fenced


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def exists_or_matches(path):
    if GLOB_CHARS.search(path):
        return bool(glob.glob(path))
    return os.path.exists(path)


def with_placeholders(word):
    first, *rest = word.split("/")
    parts = [first]
    for part in rest:
        stem, dot, rest = part.partition(".")
        if PLACEHOLDER_PART.match(part):
            part = "*"
        elif dot and PLACEHOLDER_PART.match(stem):
            part = "*." + rest
        part = re.sub(r"<[^<>/]+>", "*", part)
        parts.append(part)
    return "/".join(parts)


class Checker:
    def __init__(self, root):
        self.root = os.path.abspath(root)
        self.top_folders = set(KNOWN_TOP_FOLDERS)
        for name in os.listdir(self.root):
            path = os.path.join(self.root, name)
            if os.path.isdir(path) and name != ".git" and not is_build_folder(path, name, self.root):
                self.top_folders.add(name)
        self.problems = []

    def complain(self, path, line, message):
        self.problems.append(f"{os.path.relpath(path, self.root)}:{line}: {message}")

    def check_link(self, path, line, target):
        if not target or target.startswith("#") or SCHEME.match(target):
            return
        target = re.split(r"[#?]", target, maxsplit=1)[0]
        target = re.sub(r"%([0-9A-Fa-f]{2})", lambda m: chr(int(m.group(1), 16)), target)
        if target.startswith("/"):
            full = os.path.join(self.root, target.lstrip("/"))
        else:
            full = os.path.join(os.path.dirname(path), target)
        if not os.path.exists(full):
            self.complain(path, line, f"link to {target}: no such file or folder")

    def repo_path(self, word):
        word = word.rstrip(".:")
        if not word or any(mark in word for mark in ("$", "~", "@", "://")):
            return None
        first = word.split("/", 1)[0]
        if "/" in word:
            if first in self.top_folders and not first.startswith("build"):
                return word
            return None
        return word if word in KNOWN_TOP_FILES else None

    def check_code(self, path, line, code):
        for word in WORD_SPLIT.split(code):
            word = self.repo_path(word)
            if word is None:
                continue
            full = os.path.join(self.root, word)
            if exists_or_matches(full):
                continue
            loose = with_placeholders(word)
            if loose != word and exists_or_matches(os.path.join(self.root, loose)):
                continue
            kind = "nothing matches" if GLOB_CHARS.search(loose) else "no such file or folder"
            self.complain(path, line, f"`{word}`: {kind}")

    def check_file(self, path):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        prose, fenced = split_code(text)
        for number, code in fenced:
            self.check_code(path, number, code)
        spans = []
        for span in CODE_SPAN.finditer(prose):
            self.check_code(path, line_of(prose, span.start()), span.group(2))
            spans.append(span.span())
        # Links are read from the prose with its code spans blanked out.
        chars = list(prose)
        for start, end in spans:
            for i in range(start, end):
                if chars[i] != "\n":
                    chars[i] = " "
        prose = "".join(chars)
        for link in LINK_TARGET.finditer(prose):
            self.check_link(path, line_of(prose, link.start()), link.group(1))
        for ref in REFERENCE.finditer(prose):
            self.check_link(path, line_of(prose, ref.start()), ref.group(1))

    def run(self):
        files = list(markdown_files(self.root))
        for path in files:
            self.check_file(path)
        return files


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    checker = Checker(root)
    files = checker.run()
    for problem in checker.problems:
        print(problem)
    if checker.problems:
        print(f"{len(checker.problems)} broken reference(s) in {len(files)} Markdown file(s)")
        return 1
    print(f"{len(files)} Markdown file(s): every link and named path exists")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
