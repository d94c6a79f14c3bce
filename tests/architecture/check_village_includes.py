#!/usr/bin/env python3
"""Fails when a village area includes a header of an area it does not name in
src/village/CMakeLists.txt (every area may include `common` and its own headers)."""
import os
import re
import sys

root = sys.argv[1]
village = os.path.join(root, "src", "village")
deps = {}
with open(os.path.join(village, "CMakeLists.txt")) as f:
    for m in re.finditer(r"^quill_village_area\((\w+)(?:\s+DEPS\s+([\w\s]+))?\)", f.read(), re.M):
        deps[m.group(1)] = set((m.group(2) or "").split()) | {m.group(1), "common"}

bad = []
for area in sorted(os.listdir(village)):
    folder = os.path.join(village, area)
    if not os.path.isdir(folder):
        continue
    if area not in deps:
        bad.append(f"src/village/{area}: not declared with quill_village_area")
        continue
    for dirpath, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(dirpath, name)
            with open(path, encoding="utf-8") as f:
                for n, line in enumerate(f, 1):
                    m = re.match(r'\s*#include "village/(\w+)/', line)
                    if m and m.group(1) not in deps[area]:
                        rel = os.path.relpath(path, root)
                        bad.append(f"{rel}:{n}: {area} includes {m.group(1)} "
                                   f"(declare it in DEPS or move the header to common)")
for line in bad:
    print(line)
sys.exit(1 if bad else 0)
