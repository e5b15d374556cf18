#!/usr/bin/env python3
"""clang-tidy over every source file under src/, a few at a time, with a cache of clean results.

    scripts/clang_tidy.py BUILD_DIR [JOBS]

A file is checked by clang-tidy unless the very same input passed before. Its cache key is a hash
of what clang-tidy reads for it: the file and every header it includes from the repository or the
build folder (found through its #include lines, followed from header to header and resolved as
the compiler does; an include that is never taken only makes the key stricter), its compile
flags, the versions of the installed packages (which hold the library headers), the checks'
configuration and clang-tidy's version. Paths are taken relative to the repository, so another
clone of it shares the keys. Only a file that passed is kept, so a finding is reported on every
run until it is mended. The cache lives outside the clone, in $XDG_CACHE_HOME/quarantor/clang-tidy
(~/.cache by default), like the compiler's.

Prints the findings (and nothing of the warnings clang counts in library headers, which are never
reported) and exits 1 when there is any."""

import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
from pathlib import Path

TIDY = "clang-tidy-14"
ROOT = Path(__file__).resolve().parents[1]


def cache_folder():
    base = os.environ.get("XDG_CACHE_HOME") or str(Path.home() / ".cache")
    return Path(base) / "quarantor" / "clang-tidy"


def without_output(arguments):
    """A compile command's arguments (compiler left out) without -c and the object to write."""
    kept, skip = [], False
    for argument in arguments[1:]:
        if skip:
            skip = False
        elif argument == "-o":
            skip = True
        elif argument != "-c":
            kept.append(argument)
    return kept


INCLUDE = re.compile(rb'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"]+)[>"]', re.MULTILINE)


def include_folders(flags, directory):
    """The -I folders of a compile command, absolute (system folders are the packages' own)."""
    folders, take = [], False
    for flag in flags:
        if take:
            folders.append(Path(directory, flag))
            take = False
        elif flag == "-I":
            take = True
        elif flag.startswith("-I"):
            folders.append(Path(directory, flag[2:]))
    return folders


def own_headers(source, folders):
    """The file and every file it includes, directly or not, that lies in one of the -I folders
    (or beside the including file, for a quoted include), in a stable order."""
    found, pending = {}, [Path(source)]
    while pending:
        path = pending.pop()
        if path in found:
            continue
        text = path.read_bytes()
        found[path] = text
        for quote, name in INCLUDE.findall(text):
            candidates = ([path.parent] if quote == b'"' else []) + folders
            for folder in candidates:
                target = (folder / name.decode()).resolve()
                if target.is_file():
                    pending.append(target)
                    break
    return sorted(found.items())


# Library headers that make a file slow to check, with a rough weight each: parsing and matching
# Bullet's headers costs most. Files are checked heaviest first, so that the last one to finish
# does not keep a core waiting alone.
HEAVY = ((rb"<btBullet|<Bullet|<LinearMath/|<BulletCollision/|<BulletDynamics/", 4),
         (rb"<assimp/", 3), (rb"<imgui|<Recast|<Detour|<DetourNav", 2), (rb"<glm/", 1))


def fingerprint(entry, shared):
    """The cache key of one file and a guess at how long it takes to check."""
    arguments = entry.get("arguments") or shlex.split(entry["command"])
    flags = without_output(arguments)
    root = str(ROOT).encode()
    digest = hashlib.sha256(shared)
    digest.update(" ".join(flags).encode().replace(root, b"<root>") + b"\0")
    digest.update(os.path.relpath(entry["file"], ROOT).encode() + b"\0")
    headers = own_headers(entry["file"], include_folders(flags, entry["directory"]))
    for path, text in headers:
        digest.update(str(path).encode().replace(root, b"<root>") + b"\0" + text + b"\0")
    everything = b"".join(text for _, text in headers)
    weight = 1 + sum(each for pattern, each in HEAVY if re.search(pattern, everything))
    return digest.hexdigest(), weight


def check(entry, key, build, cache):
    """(file, findings text)."""
    result = subprocess.run([TIDY, "-p", str(build), "-quiet", entry["file"]], capture_output=True,
                            text=True)
    # clang counts the warnings it found in library headers, which the header filter keeps out
    # of the report: only findings and errors are shown.
    shown = [line for line in (result.stdout + result.stderr).splitlines()
             if not re.match(r"^[0-9]+ warnings?( and [0-9]+ errors?)? generated\.$", line)
             and not line.startswith("Suppressed ")
             and not line.startswith("Use -header-filter=")]
    text = "\n".join(shown).strip()
    if result.returncode == 0 and not text:
        cache.mkdir(parents=True, exist_ok=True)
        (cache / key).touch()
    elif result.returncode != 0 and not text:
        text = f"{TIDY} {entry['file']} exited with {result.returncode}"
    return entry["file"], text


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.split("\n\n")[1])
    build = Path(sys.argv[1]).resolve()
    jobs = int(sys.argv[2]) if len(sys.argv) == 3 else 2
    source = str(ROOT / "src") + os.sep
    entries = [entry for entry in json.loads((build / "compile_commands.json").read_text())
               if entry["file"].startswith(source) and entry["file"].endswith(".cpp")]
    entries.sort(key=lambda entry: entry["file"])
    version = subprocess.run([TIDY, "--version"], capture_output=True, check=True).stdout
    configs = b"".join(path.read_bytes() for path in sorted(ROOT.glob("**/.clang-tidy"))
                       if "build" not in path.relative_to(ROOT).parts)
    # The library headers are the installed packages' files: their versions stand for them.
    packages = subprocess.run(["dpkg-query", "-W", "-f", "${Package} ${Version}\\n"],
                              capture_output=True, check=True).stdout
    shared = version + b"\0" + configs + b"\0" + packages + b"\0"
    cache = cache_folder()
    print(f"{TIDY}: {len(entries)} files under src/, {jobs} at a time")
    to_check = []
    for entry in entries:
        key, weight = fingerprint(entry, shared)
        if not (cache / key).exists():
            to_check.append((weight, entry, key))
    cached = len(entries) - len(to_check)
    to_check.sort(key=lambda item: -item[0])  # stable: by name within a weight
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for file, text in pool.map(lambda item: check(item[1], item[2], build, cache), to_check):
            if text:
                failed += 1
                print(text, flush=True)
    print(f"{TIDY}: {cached} of {len(entries)} files passed before with the same input ({cache})")
    if failed:
        print(f"{TIDY} found problems in {failed} files (above)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
