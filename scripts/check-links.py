#!/usr/bin/env python3
"""Checks every relative link and picture of the repository's Markdown files.

Usage: check-links.py <checkout>

A link's file must exist, relative to the file that names it; a link to a heading
("#journal", "docs/guide-ru.md#журнал-измерений") must name one that the target
has, under the name a Markdown renderer gives it. Links with a scheme (https:, mailto:)
are not followed. Prints each broken link and ends with 1 if there is any.
"""

import os
import re
import subprocess
import sys

FENCE = re.compile(r"^\s*(```|~~~)")
CODE_SPAN = re.compile(r"(`+)(.+?)\1")
# [text](target "title") and ![alt](target), the target maybe in angle brackets.
INLINE_LINK = re.compile(r"!?\[(?:[^\]\\]|\\.)*\]\(\s*<?([^)\s>]*)>?(?:\s+\"[^\"]*\")?\s*\)")
REFERENCE = re.compile(r"^\s{0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s|$)")
HEADING = re.compile(r"^\s{0,3}(#{1,6})\s+(.*?)\s*#*\s*$")
HTML_TARGET = re.compile(r"<a\s+(?:name|id)=\"([^\"]+)\"")
SCHEME = re.compile(r"^[A-Za-z][A-Za-z0-9+.-]*:")


def markdown_files(root):
    try:
        listed = subprocess.run(["git", "-C", root, "ls-files", "-z", "--", "*.md"],
                                check=True, capture_output=True).stdout.decode()
        return [name for name in listed.split("\0") if name]
    except (OSError, subprocess.CalledProcessError):
        found = []
        for folder, subfolders, files in os.walk(root):
            subfolders[:] = [s for s in subfolders if not s.startswith((".", "build")) and
                             s != "node_modules"]
            found += [os.path.relpath(os.path.join(folder, f), root)
                      for f in files if f.endswith(".md")]
        return found


def text_lines(path):
    """The file's lines outside fenced code, each with its number."""
    with open(path, encoding="utf-8") as file:
        fenced = False
        for number, line in enumerate(file, 1):
            if FENCE.match(line):
                fenced = not fenced
                continue
            if not fenced:
                yield number, line


def heading_name(heading):
    """The target a renderer gives a heading: its text in lower case, blanks as hyphens,
    signs other than hyphens and underscores left out."""
    text = CODE_SPAN.sub(r"\2", heading)
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", text)
    text = re.sub(r"[*_]{1,3}(\S.*?)[*_]{1,3}", r"\1", text)
    text = text.strip().lower()
    return "".join(c if c.isalnum() or c in "-_" else "-" if c == " " else ""
                   for c in text)


def targets(path, cache={}):
    if path not in cache:
        names, taken = set(), {}
        for _, line in text_lines(path):
            names.update(HTML_TARGET.findall(line))
            match = HEADING.match(line)
            if match:
                name = heading_name(match.group(2))
                repeat = taken.get(name, 0)
                taken[name] = repeat + 1
                names.add(name if repeat == 0 else f"{name}-{repeat}")
        cache[path] = names
    return cache[path]


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    broken = []
    files = markdown_files(root)
    for name in files:
        path = os.path.join(root, name)
        for number, line in text_lines(path):
            line = CODE_SPAN.sub("", line)
            links = INLINE_LINK.findall(line) + REFERENCE.findall(line)
            for link in links:
                if not link or SCHEME.match(link):
                    continue
                file_part, _, fragment = link.partition("#")
                if not file_part:
                    target = path
                elif file_part.startswith("/"):
                    target = os.path.join(root, file_part.lstrip("/"))
                else:
                    target = os.path.join(os.path.dirname(path), file_part)
                target = os.path.normpath(target)
                where = f"{name}:{number}: {link}"
                if not os.path.exists(target):
                    broken.append(f"{where}: no such file")
                elif fragment and target.endswith(".md") and \
                        fragment not in targets(target):
                    broken.append(f"{where}: no such heading")
    for line in broken:
        print(line)
    print(f"{len(files)} Markdown files, {len(broken)} broken links")
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
