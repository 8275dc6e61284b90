#!/usr/bin/env python3
"""Writes the game's cut-out animation files (data/animations/*.anim) from the frame-table JSON
of the animation table extractor, completed by the hand-made import data in
data/animations/import/.

    python3 tools/anim_import.py TABLES.json [--out DIR] [--report]

The import data:
  attributes.txt   catalogue files, call forms, frame sources, extra offsets, reversals.
  *.recipe         per-animation corrections and authored art, see the directives below.

Recipe directives, inside "anim NAME" ... "end" (RANGES is e.g. "0-4,9,12-13"; K is a
1-based slot, the position of a part in its frame's list; a leading "~" marks a directive
whose values are authored art rather than given numbers):

  replace                       drop the extracted frames, build the animation from scratch
  cycle                         interpolation wraps round from the last frame to frame 0
  track slot|ident              match parts between frames by slot, or by subimage+mirror
  [~]parts RANGES: TOKENS       the part list of those frames (tokens as in .anim files; the
                                offsets may be left out, e.g. "27m"; "~" before a token marks
                                only that part's offsets as authored)
  [~]at RANGES K: (DX,DY)       the offset of slot K
  [~]dx K RANGES: V...          the dx of slot K in those frames, one value each or one for all
  [~]dy K RANGES: V...
  s K RANGES: S...              the subimage of slot K, one value each or one for all
  rel K J RANGES: DDX DDY       slot K stands at slot J + (DDX, DDY) (after filling)
  same F: G                     frame F draws exactly what frame G draws (after filling)
  tracks RANGES: L...            the layer of each position in those frames (for frames that
                                leave a layer out); "L<n>" then addresses a layer in place of K
  run RANGES [m]: S[xN]...       one-part frames: pose S held N frames, in turn (m: mirrored)
  drop RANGES                   no frame entries for those numbers
  clamp K dx|dy LO HI           keep the filled values of slot K within LO..HI

Offsets nobody gave are filled by linear interpolation between the nearest known values of
the same track (slot, or identity), rounded half away from zero; a frame with any filled or
authored value is written with the authored mark.
"""

import argparse
import collections
import json
import math
import os
import re
import sys
import tempfile

FORMS = ("generic", "hero", "positioned", "ring", "ride", "villain")
SOURCES = ("image_index", "frame", "photoframe", "frame2", "argument8", "pose")
POSE = "pose"

TOKEN_RE = re.compile(
    r"^(?P<sheet>[HM])?(?P<s>\d+)(?:\+a(?P<arg>\d+))?"
    r"(?:\((?P<dx>-?\d+),(?P<dy>-?\d+)\))?(?P<flags>[mv]*)(?P<cond>\?shield)?$")


class ImportError_(Exception):
    pass


def fail(where, msg):
    raise ImportError_(f"{where}: {msg}")


def parse_ranges(text, where):
    out = []
    for item in text.split(","):
        item = item.strip()
        m = re.fullmatch(r"(\d+)(?:-(\d+))?", item)
        if not m:
            fail(where, f"bad frame range '{item}'")
        a = int(m.group(1))
        b = int(m.group(2)) if m.group(2) else a
        if b < a:
            fail(where, f"range '{item}' runs backwards")
        out.extend(range(a, b + 1))
    return out


def new_part(s, dx=None, dy=None, kx=1, ky=1, sheet=0, arg=None, cond=False):
    return {"s": s, "dx": dx, "dy": dy, "kx": kx, "ky": ky, "sheet": sheet, "arg": arg,
            "cond": cond, "given": [dx is not None, dy is not None]}


def parse_token(tok, where):
    m = TOKEN_RE.match(tok)
    if not m:
        fail(where, f"bad part '{tok}'")
    dx = int(m.group("dx")) if m.group("dx") is not None else None
    dy = int(m.group("dy")) if m.group("dy") is not None else None
    flags = m.group("flags")
    sheet = {"H": 1, "M": 2, None: 0}[m.group("sheet")]
    arg = int(m.group("arg")) if m.group("arg") else None
    return new_part(int(m.group("s")), dx, dy, -1 if "m" in flags else 1,
                    -1 if "v" in flags else 1, sheet, arg, bool(m.group("cond")))


def part_token(p):
    t = {0: "", 1: "H", 2: "M"}[p["sheet"]] + str(p["s"])
    if p["arg"] is not None:
        t += f"+a{p['arg']}"
    t += f"({p['dx']},{p['dy']})"
    if p["kx"] < 0:
        t += "m"
    if p["ky"] < 0:
        t += "v"
    if p["cond"]:
        t += "?shield"
    return t


# ---------------------------------------------------------------- attributes

def read_attributes(path):
    attrs = {"catalogue": {}, "form": {}, "source": {}, "extra_y": {}, "reverse": {}}
    with open(path, encoding="utf-8") as f:
        for no, line in enumerate(f, 1):
            where = f"{path}:{no}"
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            kind, rest = words[0], words[1:]
            if kind == "catalogue" and len(rest) == 2:
                attrs["catalogue"][int(rest[0])] = rest[1]
            elif kind == "form" and rest and rest[0] in FORMS:
                for n in rest[1:]:
                    attrs["form"][n] = rest[0]
            elif kind == "source" and rest and rest[0] in SOURCES:
                for n in rest[1:]:
                    attrs["source"][n] = rest[0]
            elif kind == "extra_y" and len(rest) == 2:
                attrs["extra_y"][rest[0]] = int(rest[1])
            elif kind == "reverse" and len(rest) == 3:
                attrs["reverse"][rest[0]] = (rest[1], int(rest[2]))
            else:
                fail(where, f"cannot read '{line.strip()}'")
    return attrs


# ---------------------------------------------------------------- recipes

def read_recipes(folder):
    recipes = {}
    for fn in sorted(os.listdir(folder)):
        if not fn.endswith(".recipe"):
            continue
        path = os.path.join(folder, fn)
        cur = None
        with open(path, encoding="utf-8") as f:
            for no, line in enumerate(f, 1):
                text = line.split("#", 1)[0].strip()
                if not text:
                    continue
                where = f"{path}:{no}"
                if text.startswith("anim "):
                    if cur is not None:
                        fail(where, "'anim' inside another block")
                    name = text.split()[1]
                    if name in recipes:
                        fail(where, f"second recipe for {name}")
                    cur = recipes[name] = []
                elif text == "end":
                    if cur is None:
                        fail(where, "'end' outside a block")
                    cur = None
                elif cur is None:
                    fail(where, "directive outside an 'anim' block")
                else:
                    cur.append((where, text))
        if cur is not None:
            fail(path, "last block has no 'end'")
    return recipes


class Anim:
    def __init__(self, name, sub):
        self.name = name
        self.sub = sub
        self.frames = {}          # frame number (or POSE) -> list of parts
        self.authored = set()     # frames whose structure was authored
        self.cycle = False
        self.track = None


def from_json(name, entry):
    a = Anim(name, entry["sub"])
    for key, parts in entry["frames"].items():
        f = POSE if key == "pose" else int(key)
        lst = []
        for p in parts:
            arg = None
            if p.get("s_arg"):
                arg = int(p["s_arg"].replace("argument", ""))
            q = new_part(p["s"] if p["s"] is not None else 0, p["dx"], p["dy"], p["kx"],
                         p["ky"], p.get("sheet", 0), arg, p.get("cond") == "shield")
            lst.append(q)
        a.frames[f] = lst
    return a


def values_for(frames, vals, where):
    if len(vals) == 1:
        return {f: vals[0] for f in frames}
    if len(vals) != len(frames):
        fail(where, f"{len(vals)} values for {len(frames)} frames")
    return dict(zip(frames, vals))


def slot_of(a, f, k, where):
    if f not in a.frames:
        fail(where, f"frame {f} has no entry")
    parts = a.frames[f]
    if isinstance(k, str) and k.startswith("L"):
        layer = float(k[1:])
        for p in parts:
            if p.get("track") == layer:
                return p
        fail(where, f"frame {f} has nothing in layer {k[1:]}")
    k = int(k)
    if not 1 <= k <= len(parts):
        fail(where, f"frame {f} has no slot {k} ({len(parts)} parts)")
    return parts[k - 1]


def set_value(p, ch, v, authored):
    i = 0 if ch == "dx" else 1
    if authored and p["given"][i]:
        return  # authored art never overrides a given number
    p[ch] = v
    p["given"][i] = not authored
    if authored:
        p.setdefault("authored", set()).add(ch)


def apply_recipe(a, steps):
    post = []
    layers = {}  # frame -> {layer: part}, built into frames once the layer lines are read
    built = False
    for where, text in steps:
        if layers and not built and not text.lstrip("~").startswith("layer "):
            build_layers(a, layers)
            built = True
        authored = text.startswith("~")
        body = text[1:] if authored else text
        head, _, tail = body.partition(":")
        words = head.split()
        cmd = words[0]
        if cmd == "replace" and len(words) == 1 and not tail:
            a.frames = {}
        elif cmd == "cycle" and len(words) == 1:
            a.cycle = True
        elif cmd == "track" and len(words) == 2 and words[1] in ("slot", "ident"):
            a.track = words[1]
        elif cmd == "parts" and len(words) == 2:
            frames = [POSE] if words[1] == "pose" else parse_ranges(words[1], where)
            toks = tail.split()
            for f in frames:
                parts = []
                for t in toks:
                    # "~" before one token marks just that part's offsets as authored
                    p = parse_token(t.lstrip("~"), where)
                    if (authored or t.startswith("~")) and p["dx"] is not None:
                        p["given"] = [False, False]
                        p["authored"] = {"dx", "dy"}
                    parts.append(p)
                if authored:
                    a.authored.add(f)
                old = a.frames.get(f)
                if old and [p["s"] for p in old] == [p["s"] for p in parts]:
                    for p, q in zip(parts, old):
                        if "track" in q:
                            p["track"] = q["track"]
                a.frames[f] = parts
        elif cmd == "tracks" and len(words) == 2:
            # which layer each position of those frames belongs to, when a frame leaves one out
            ids = [float(t) for t in tail.split()]
            for ps in a.frames.values():
                for k, p in enumerate(ps):
                    p.setdefault("track", float(k + 1))
            for f in parse_ranges(words[1], where):
                if f not in a.frames or len(a.frames[f]) != len(ids):
                    fail(where, f"frame {f} does not have {len(ids)} parts")
                for p, t in zip(a.frames[f], ids):
                    p["track"] = t
        elif cmd == "run" and len(words) in (2, 3):
            # single-part frames, one pose after another: "2x3" holds pose 2 for three frames
            frames = parse_ranges(words[1], where)
            mirrored = len(words) == 3 and words[2] == "m"
            seq = []
            for t in tail.split():
                m = re.fullmatch(r"(\d+)(?:x(\d+))?", t)
                if not m:
                    fail(where, f"bad pose run '{t}'")
                seq += [int(m.group(1))] * int(m.group(2) or 1)
            if len(seq) != len(frames):
                fail(where, f"{len(seq)} poses for {len(frames)} frames")
            for f, pose in zip(frames, seq):
                a.frames[f] = [new_part(pose, kx=-1 if mirrored else 1)]
        elif cmd == "at" and len(words) == 3:
            m = re.fullmatch(r"\s*\((-?\d+),\s*(-?\d+)\)\s*", tail)
            if not m:
                fail(where, "expected (dx,dy)")
            for f in parse_ranges(words[1], where):
                p = slot_of(a, f, words[2], where)
                set_value(p, "dx", int(m.group(1)), authored)
                set_value(p, "dy", int(m.group(2)), authored)
        elif cmd in ("dx", "dy") and len(words) == 3:
            frames = parse_ranges(words[2], where)
            vals = values_for(frames, [int(v) for v in tail.split()], where)
            for f, v in vals.items():
                set_value(slot_of(a, f, words[1], where), cmd, v, authored)
        elif cmd == "s" and len(words) == 3:
            frames = parse_ranges(words[2], where)
            vals = values_for(frames, [int(v) for v in tail.split()], where)
            for f, v in vals.items():
                slot_of(a, f, words[1], where)["s"] = v
        elif cmd == "drop" and len(words) == 2:
            for f in parse_ranges(words[1], where):
                a.frames.pop(f, None)
        elif cmd == "layer" and len(words) == 3:
            layer = float(words[1])
            toks = tail.split()
            if len(toks) != 1:
                fail(where, "a layer line holds one part")
            for f in parse_ranges(words[2], where):
                p = parse_token(toks[0], where)
                p["track"] = layer
                if authored and p["dx"] is not None:
                    p["given"] = [False, False]
                    p["authored"] = {"dx", "dy"}
                layers.setdefault(f, {})[layer] = p
        elif cmd in ("rel", "same", "clamp"):
            post.append((where, cmd, words, tail, authored))
        else:
            fail(where, f"cannot read '{text}'")
    if layers and not built:
        build_layers(a, layers)
    if any("track" in p for ps in a.frames.values() for p in ps):
        # once some frames name their layers, every other part keeps its position as its layer
        for ps in a.frames.values():
            for k, p in enumerate(ps):
                p.setdefault("track", float(k + 1))
    return post


def build_layers(a, layers):
    """Puts each frame's layer parts in layer order; offsets given in an extracted frame with
    the same subimages are kept."""
    for f, by_layer in layers.items():
        parts = [by_layer[k] for k in sorted(by_layer)]
        old = a.frames.get(f)
        if old and [p["s"] for p in old] == [p["s"] for p in parts]:
            for p, q in zip(parts, old):
                for i, ch in enumerate(("dx", "dy")):
                    if p[ch] is None and q[ch] is not None:
                        p[ch] = q[ch]
                        p["given"][i] = q["given"][i]
        a.frames[f] = parts


def identity_keys(parts):
    seen = collections.Counter()
    keys = []
    for p in parts:
        ident = (p["s"], p["kx"], p["sheet"])
        keys.append(ident + (seen[ident],))
        seen[ident] += 1
    return keys


def fill(a):
    """Interpolates every offset that is still unknown."""
    numbered = sorted(f for f in a.frames if f != POSE)
    counts = {len(a.frames[f]) for f in numbered}
    mode = a.track or ("slot" if len(counts) <= 1 else "ident")
    period = numbered[-1] + 1 if numbered else 0
    known = {"dx": collections.defaultdict(dict), "dy": collections.defaultdict(dict)}
    by_slot = {"dx": collections.defaultdict(dict), "dy": collections.defaultdict(dict)}
    by_sub = {"dx": collections.defaultdict(dict), "dy": collections.defaultdict(dict)}
    ids = {}
    for f in a.frames:
        ids[f] = identity_keys(a.frames[f])
        for k, p in enumerate(a.frames[f]):
            for ch in ("dx", "dy"):
                if p[ch] is not None:
                    key = track_key(p, k, ids[f][k], mode)
                    known[ch][key][f] = p[ch]
                    by_slot[ch][k][f] = p[ch]
                    by_sub[ch][p["s"]].setdefault(f, p[ch])
    missing = []
    for f in a.frames:
        for k, p in enumerate(a.frames[f]):
            for ch in ("dx", "dy"):
                if p[ch] is not None:
                    continue
                key = track_key(p, k, ids[f][k], mode)
                v = interpolate(known[ch].get(key), f, a.cycle, period)
                if v is None:
                    v = interpolate(by_slot[ch].get(k), f, a.cycle, period)
                if v is None:
                    v = interpolate(by_sub[ch].get(p["s"]), f, a.cycle, period)
                if v is None and k > 0:
                    v = a.frames[f][k - 1][ch]  # stand with the part drawn before it
                if v is None:
                    missing.append((f, k))
                    v = 0
                p[ch] = v
                p.setdefault("authored", set()).add(ch)
    return missing


def track_key(p, slot, ident, mode):
    if "track" in p:
        return ("layer", p["track"])
    return slot if mode == "slot" else ident


def interpolate(series, f, cycle, period):
    if not series or f == POSE:
        if series and f == POSE:
            return next(iter(series.values()))
        return None
    frames = sorted(g for g in series if g != POSE)
    if not frames:
        return None
    prev = [g for g in frames if g <= f]
    nxt = [g for g in frames if g >= f]
    if prev and prev[-1] == f:
        return series[f]
    lo = (prev[-1], series[prev[-1]]) if prev else None
    hi = (nxt[0], series[nxt[0]]) if nxt else None
    if cycle and period:
        if lo is None:
            lo = (frames[-1] - period, series[frames[-1]])
        if hi is None:
            hi = (frames[0] + period, series[frames[0]])
    if lo is None:
        return hi[1]
    if hi is None:
        return lo[1]
    if hi[0] == lo[0]:
        return lo[1]
    t = (f - lo[0]) / (hi[0] - lo[0])
    v = lo[1] + (hi[1] - lo[1]) * t
    return int(math.floor(abs(v) + 0.5)) * (1 if v >= 0 else -1)


def apply_post(a, post):
    for where, cmd, words, tail, authored in post:
        if cmd == "rel" and len(words) == 4:
            k, j = words[1], words[2]
            d = tail.split()
            if len(d) != 2:
                fail(where, "expected DDX DDY")
            for f in parse_ranges(words[3], where):
                src = slot_of(a, f, j, where)
                dst = slot_of(a, f, k, where)
                for i, (ch, dv) in enumerate((("dx", d[0]), ("dy", d[1]))):
                    if dv != "_" and not dst["given"][i]:
                        dst[ch] = src[ch] + int(dv)
                        if authored or "authored" in src and ch in src["authored"]:
                            dst.setdefault("authored", set()).add(ch)
                        else:
                            dst.get("authored", set()).discard(ch)
        elif cmd == "same" and len(words) == 2:
            g = int(tail.strip())
            if g not in a.frames:
                fail(where, f"frame {g} has no entry")
            for f in parse_ranges(words[1], where):
                a.frames[f] = [dict(p, given=list(p["given"]), authored=set(p.get("authored", ())))
                               for p in a.frames[g]]
                if g in a.authored:
                    a.authored.add(f)
        elif cmd == "clamp" and len(words) == 5 and words[2] in ("dx", "dy"):
            k, ch, lo, hi = int(words[1]), words[2], int(words[3]), int(words[4])  # slot only
            for f, parts in a.frames.items():
                if len(parts) >= k:
                    p = parts[k - 1]
                    if "authored" in p and ch in p["authored"]:
                        p[ch] = max(lo, min(hi, p[ch]))
        else:
            fail(where, f"cannot read '{cmd} {' '.join(words[1:])}:{tail}'")


def frame_authored(a, f):
    if f in a.authored:
        return True
    return any(p.get("authored") for p in a.frames[f])


# ---------------------------------------------------------------- output

def write_catalogue(path, stem, anims, attrs):
    lines = [f"# Cut-out animations: {stem.replace('_', ' ')}.",
             "# Written by tools/anim_import.py; docs/animation-format.md describes the format.",
             "# A '*' after a frame number marks a frame whose numbers are authored art.", ""]
    for a in anims:
        lines.append(f"anim {a.name}")
        lines.append(f"form {form_of(a.name, attrs)}")
        src = attrs["source"].get(a.name, "image_index")
        lines.append("source argument 8" if src == "argument8" else f"source {src}")
        if a.name in attrs["extra_y"]:
            lines.append(f"extra_y {attrs['extra_y'][a.name]}")
        if a.name in attrs["reverse"]:
            of, last = attrs["reverse"][a.name]
            lines.append(f"reverse_of {of} {last}")
        if POSE in a.frames:
            mark = "*" if frame_authored(a, POSE) else ""
            lines.append(f"pose{mark}: " + " ".join(part_token(p) for p in a.frames[POSE]))
        for f in sorted(k for k in a.frames if k != POSE):
            mark = "*" if frame_authored(a, f) else ""
            body = " ".join(part_token(p) for p in a.frames[f])
            lines.append(f"frame {f}{mark}:" + (" " + body if body else ""))
        lines.append("end")
        lines.append("")
    text = "\n".join(lines)
    fd, tmp = tempfile.mkstemp(dir=os.path.dirname(path), prefix=".tmp-", suffix=".anim")
    with os.fdopen(fd, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


def form_of(name, attrs):
    if name in attrs["form"]:
        return attrs["form"][name]
    return "hero" if name.startswith("anim_player_") else "generic"


def check_reversals(by_name, attrs):
    problems = []
    for name, (of, last) in attrs["reverse"].items():
        a, b = by_name[name], by_name[of]
        for f, parts in a.frames.items():
            other = b.frames.get(last - f)
            if other is None or [part_token(p) for p in parts] != [part_token(p) for p in other]:
                problems.append(f"{name} frame {f} is not {of} frame {last - f}")
    return problems


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("tables", help="JSON written by the animation table extractor")
    here = os.path.dirname(os.path.abspath(__file__))
    ap.add_argument("--out", default=os.path.join(here, "..", "data", "animations"))
    ap.add_argument("--report", action="store_true", help="list authored frames per animation")
    opt = ap.parse_args()

    out = os.path.normpath(opt.out)
    imp = os.path.join(out, "import")
    try:
        attrs = read_attributes(os.path.join(imp, "attributes.txt"))
        recipes = read_recipes(imp)
        with open(opt.tables, encoding="utf-8") as f:
            tables = json.load(f)["animations"]
        unknown = [n for n in recipes if n not in tables]
        if unknown:
            fail("recipes", f"no such animation: {', '.join(unknown)}")
        anims = []
        warnings = []
        for name, entry in tables.items():
            a = from_json(name, entry)
            post = apply_recipe(a, recipes.get(name, []))
            missing = fill(a)
            if missing:
                f, k = missing[0]
                warnings.append(f"{name}: {len(missing)} offsets with nothing to go by, 0 used"
                                f" (first: frame {f} slot {k + 1})")
            apply_post(a, post)
            anims.append(a)
        by_name = {a.name: a for a in anims}
        warnings += check_reversals(by_name, attrs)
    except (ImportError_, OSError, ValueError, KeyError) as e:
        print(f"anim_import: {e}", file=sys.stderr)
        return 1

    groups = collections.defaultdict(list)
    for a in anims:
        groups[a.sub].append(a)
    for sub, group in sorted(groups.items()):
        stem = attrs["catalogue"][sub]
        group.sort(key=lambda x: x.name)
        write_catalogue(os.path.join(out, stem + ".anim"), stem, group, attrs)

    total_frames = sum(len([f for f in a.frames if f != POSE]) for a in anims)
    total_parts = sum(len(p) for a in anims for p in a.frames.values())
    print(f"{len(anims)} animations, {total_frames} frames, {total_parts} parts "
          f"in {len(groups)} files")
    for w in warnings:
        print("warning:", w)
    if opt.report:
        for a in anims:
            n = [f for f in a.frames if frame_authored(a, f)]
            if n:
                print(f"authored: {a.name}: {len(n)} of {len(a.frames)} frames")
    return 0


if __name__ == "__main__":
    sys.exit(main())
