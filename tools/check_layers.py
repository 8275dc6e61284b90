#!/usr/bin/env python3
"""Checks that every include under src/ follows the layer order of tools/layers.txt.

Usage: check_layers.py [ROOT]. Prints each include against the order and exits 1 if there is one;
an exception listed in the layers file that no longer matches an include is reported too, so the
list stays current. Every file under src/ is checked, the runtime's (src/engine/, its window
backend src/engine/backend_sdl/ included) by its folder there (engine/core, engine/drawing, ...),
which stand below the game, so that it includes nothing of the game. An include is taken as the compiler finds it: beside the including file first, then
under src/, in quotes or in angle brackets.
"""
import os
import re
import sys

root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..')
src = os.path.join(root, 'src')
layer_of = {}
allowed = {}
with open(os.path.join(root, 'tools', 'layers.txt'), encoding='utf-8') as f:
    level = 0
    for line in f:
        line = line.split('#', 1)[0].strip()
        if not line:
            continue
        if line.startswith('allow '):
            parts = line.split(None, 3)
            if len(parts) < 4:
                sys.exit(f'layers.txt: an exception needs a file, an include and a reason: {line}')
            allowed[(parts[1], parts[2])] = False
            continue
        for folder in line.split():
            layer_of[folder] = level
        level += 1

def folder_of(path):
    parts = path.split('/')
    if parts[0] == 'engine' and len(parts) > 2:  # the runtime's folders stand in layers of their own
        return 'engine/' + parts[1]
    return 'main' if parts[0].endswith('.cpp') else parts[0]

# Both forms count: the build puts src/ on the include path, so <core/globals.h> reaches the game
# as "core/globals.h" does.
include = re.compile(r'\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')

def target_of(path, name):
    """The include as a path under src/, or None for one outside it (the C++ library, SDL)."""
    here = os.path.join(src, os.path.dirname(path))
    beside = os.path.normpath(os.path.join(here, name))
    if os.path.isfile(beside):  # found beside the including file first, as the compiler does
        rel = os.path.relpath(beside, src).replace(os.sep, '/')
        return None if rel.startswith('..') else rel
    rel = os.path.normpath(name).replace(os.sep, '/')
    return rel if '/' in rel and not rel.startswith('..') and folder_of(rel) in layer_of else None
faults = []
for dirpath, _, names in os.walk(src):
    for name in sorted(names):
        if not name.endswith(('.h', '.cpp')):
            continue
        path = os.path.relpath(os.path.join(dirpath, name), src).replace(os.sep, '/')
        here = folder_of(path)
        if here not in layer_of:
            faults.append(f'src/{path}: folder "{here}" has no layer in tools/layers.txt')
            continue
        with open(os.path.join(dirpath, name), encoding='utf-8', errors='replace') as f:
            for number, text in enumerate(f, 1):
                m = include.match(text)
                target = m and target_of(path, m.group(1) or m.group(2))
                if not target:
                    continue
                there = folder_of(target)
                if there not in layer_of or layer_of[there] <= layer_of[here]:
                    continue
                if (path, target) in allowed:
                    allowed[(path, target)] = True
                    continue
                faults.append(f'src/{path}:{number}: includes "{target}" from a higher layer ({here} < {there})')
for (path, target), used in sorted(allowed.items()):
    if not used:
        faults.append(f'tools/layers.txt: the exception "{path} {target}" matches no include')
for fault in faults:
    print(fault)
print(f'{len(faults)} include(s) against the layer order' if faults else 'layers: ok')
sys.exit(1 if faults else 0)
