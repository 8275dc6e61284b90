#!/usr/bin/env python3
"""Checks that the code under src/ follows the layer order of tools/layers.txt.

Usage: check_layers.py [ROOT] [--objects OBJECT...]. Prints each fault against the order and
exits 1 if there is one.

Every include is checked: every file under src/, the runtime's (src/engine/, its window backend
src/engine/backend_sdl/ included) by its folder there (engine/core, engine/drawing, ...), which
stand below the game, so that it includes nothing of the game. An include is taken as the
compiler finds it: beside the including file first, then under src/, in quotes or in angle
brackets. An exception listed in the layers file that no longer matches an include is reported
too, so the list stays current.

With --objects, the compiled objects (one per source under src/, the runtime's and the game's) are
checked too, so that the order holds at link time as well: each function or variable a folder's
objects use and do not define must be defined by its own layer or one below, never only by an
object of a higher layer. A lower folder that needs a higher one's code
defines a hook (engine/core/hook.h) that the higher folder sets; a kind it must tell apart it
takes by number from the generated ids/kinds.h.
"""
import os
import re
import subprocess
import sys

args = sys.argv[1:]
objects = []
if '--objects' in args:
    at = args.index('--objects')
    # A target's objects may list its precompiled header beside them, which is no object.
    objects = [o for o in args[at + 1:] if o.endswith('.o')]
    args = args[:at]
root = args[0] if args else os.path.join(os.path.dirname(__file__), '..')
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

def folder_of_object(path):
    """The source folder of an object (.../src/hero/player.cpp.o: hero; .../src/engine/art/x.cpp.o:
    engine/art)."""
    rel = path.replace(os.sep, '/').rsplit('/src/', 1)[-1]
    return folder_of(rel[:-2] if rel.endswith('.o') else rel)

def link_faults(paths):
    """The uses of a symbol that only objects of a higher layer define."""
    symbol = re.compile(r'^(.*?\.o):\s*[0-9a-f]*\s+(\w)\s+(.*)$')
    defined, used = {}, {}
    for start in range(0, len(paths), 200):  # nm a batch of objects at a time
        out = subprocess.run(['nm', '-A', '-C', *paths[start:start + 200]], capture_output=True,
                             text=True, check=True).stdout
        for line in out.splitlines():
            m = symbol.match(line)
            if not m:
                continue
            path, kind, name = m.groups()
            if kind == 'U':
                used.setdefault(name, set()).add(path)
            elif kind in 'TDBR':  # a strong definition: weak ones (inline, templates) go anywhere
                defined.setdefault(name, set()).add(folder_of_object(path))
    found = []
    for name, users in used.items():
        owners = defined.get(name)
        if not owners:
            continue  # the libraries'
        lowest = min(owners, key=lambda f: layer_of.get(f, -1))
        for path in sorted(users):
            here = folder_of_object(path)
            if here in layer_of and lowest in layer_of and layer_of[lowest] > layer_of[here]:
                rel = path.replace(os.sep, '/').rsplit('/src/', 1)[-1][:-2]
                found.append(f'src/{rel}: uses {name}, defined only in {lowest} ({here} < {lowest})')
    return sorted(found)

links = link_faults(objects) if objects else []
for fault in faults + links:
    print(fault)
if faults:
    print(f'{len(faults)} include(s) against the layer order')
if links:
    print(f'{len(links)} use(s) at link time against the layer order')
if not faults and not links:
    print('layers: ok' + (f' ({len(objects)} objects checked)' if objects else ''))
sys.exit(1 if faults or links else 0)
