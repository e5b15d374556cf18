#!/usr/bin/env python3
"""Fails when an #include in src/, or a link between the subsystem libraries, points to a folder
higher up the layer order.

The order lives in cmake/layers.txt (one layer a line, lowest first, folders of one layer on one
line); CMake reads the same file to add the subsystems in that order. An include of a folder on
the same layer or below is fine; anything else is reported with its file and line. With --links
FILE, the link graph CMake wrote at configure time (build/<tree>/subsystem-links.txt, one
"library: what it links" line each) is checked the same way.

Usage: check_layers.py [ROOT] [--links FILE]
"""

import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/')


def read_layers(path):
    layers = {}
    for level, line in enumerate(l for l in path.read_text().splitlines() if l.strip() and not l.startswith("#")):
        for folder in line.split():
            layers[folder] = level
    return layers


def upward_includes(src, layers):
    for path in sorted(src.rglob("*")):
        if path.suffix not in {".hpp", ".cpp", ".h", ".in"} or not path.is_file():
            continue
        own = path.relative_to(src).parts[0]
        if own not in layers:
            yield f"{path}: folder '{own}' is not in the layer list"
            continue
        for number, line in enumerate(path.read_text().splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            if target not in layers:
                continue  # a system header written with quotes, or a local one
            if layers[target] > layers[own]:
                yield f"{path}:{number}: {own} includes {target}, which sits above it"


def upward_links(graph, layers):
    for line in graph.read_text().splitlines():
        if not line.strip():
            continue
        library, _, linked = line.partition(":")
        library = library.strip()
        if library not in layers:
            yield f"{graph}: library '{library}' is not in the layer list"
            continue
        for target in linked.split():
            if target in layers and layers[target] > layers[library]:
                yield f"{graph}: {library} links {target}, which sits above it"


def main():
    arguments = sys.argv[1:]
    graph = None
    if "--links" in arguments:
        at = arguments.index("--links")
        graph = Path(arguments[at + 1])
        del arguments[at:at + 2]
    root = Path(arguments[0]) if arguments else Path(__file__).resolve().parents[1]
    layers = read_layers(root / "cmake" / "layers.txt")
    problems = list(upward_includes(root / "src", layers))
    if graph is not None:
        problems += list(upward_links(graph, layers))
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
