#!/usr/bin/env python3
"""Reads and writes the game's one-line map files: the save slots (kavtalv1.txt to
kavtalv3.txt) and achievements.txt.

  slot.py decode FILE
      Prints the file's entries in file order as "key = value" lines; strings are quoted. Of a
      damaged file it prints the entries the game reads, those before the damage, says on standard
      error where the reading stops, in the game's words, and exits with 1.
  slot.py encode [--only] OUT [LINES]
      Writes "key = value" lines (from the file LINES, or standard input) into the slot file OUT.
      Every key of the slot's key table that is not given takes its value at the start of a new
      game, in table order, and keys the table does not name follow in the order given. With
      --only exactly the given keys are written, in the order given: for foreign or incomplete
      files, and for achievements.txt.

The file holds uppercase hexadecimal, two digits per byte, of: the little-endian 32-bit number
402, the 32-bit entry count, then each entry's key and value, each a 32-bit kind (0 real, 1
string) followed by an 8-byte double or by a 32-bit length and the characters. There is no line
end.
"""
import argparse
import json
import math
import struct
import sys

HEADER = 402
REAL, STRING = 0, 1


def slot_table():
    """The slot file's keys in the game's writing order, with their new-game values."""
    keys = [("savename%d" % i, "") for i in range(3)] + [("gamemode", 0)]
    for i in range(28):
        keys += [("levelcompleted%d" % i, 0), ("token%d" % i, 0), ("present%d" % i, 0)]
        keys += [("cage%d%d" % (i, j), 0) for j in range(6)]
        keys.append(("levelTime%d" % i, 0))
    keys.append(("levelcompleted28", 0))
    keys += [("levelcompleted29", 0), ("token29", 0), ("present29", 0), ("levelTime29", 0)]
    for n in range(30, 36):
        keys += [("levelcompleted%d" % n, 0), ("token%d" % n, 0), ("levelTime%d" % n, 0)]
    keys += [("levelcompleted36", 0), ("token36", 0), ("present36", 0), ("levelTime36", 0)]
    keys += [("token%d" % i, 0) for i in range(37, 41)]
    for i in range(24):
        keys += [("magician%d" % i, 0), ("magicianTime%d" % i, 0)]
    keys += [("pink%d" % i, 0) for i in range(3)]
    keys += [("masterkey", 0), ("gamecompleted", 0), ("chaosevent", 0), ("mamaside", 0),
             ("fennoraupgrade", 0), ("healthmax", 3), ("lives", 10), ("tings", 0), ("mapx", 0),
             ("mapy", 0), ("skin", 0), ("skingnat", 0), ("skincheckpoint", 0)]
    keys += [("unlock_skin%d" % i, 1 if i == 0 else 0) for i in range(24)]
    keys += [("unlock_gnatrix%d" % i, 1 if i == 0 else 0) for i in range(5)]
    keys += [("unlock_checkpoint%d" % i, 1 if i == 0 else 0) for i in range(13)]
    keys += [("shop_item%d" % i, 1 if i <= 10 or 22 <= i <= 24 else 0) for i in range(34)]
    keys += [("quilbo_item%d" % i, 0) for i in range(2)]
    keys += [("mile%d" % i, 0) for i in range(11)]
    return keys


class FormatError(Exception):
    pass


HEX_DIGITS = set("0123456789ABCDEFabcdef")


def hex_bytes(text):
    """The bytes a map text stands for, as the game reads them: up to the first pair that is not
    two hexadecimal digits, and the fault that ended them early (None when none did)."""
    start = len(text) - len(text.lstrip(" \t\r\n"))
    text = text.strip(" \t\r\n")
    if not text:
        return b"", "the text is empty"
    fault = "the text has an odd number of digits" if len(text) % 2 else None
    data = bytearray()
    for i in range(0, len(text) - 1, 2):
        pair = text[i:i + 2]
        if not set(pair) <= HEX_DIGITS:
            bad = 1 if pair[0] not in HEX_DIGITS else 2
            return bytes(data), "character %d is not a hexadecimal digit" % (start + i + bad)
        data.append(int(pair, 16))
    return bytes(data), fault


def read_entries(text):
    """The entries of a map text, as (key, value) in file order, strings str and reals float, and
    None; of a damaged text, the entries the game reads, those before the damage, and what is
    wrong in the game's words."""
    data, hex_fault = hex_bytes(text)
    pos = 0

    def take(n, what):
        nonlocal pos
        if pos + n > len(data):
            raise FormatError("the text ends inside %s" % what)
        chunk = data[pos:pos + n]
        pos += n
        return chunk

    def u32(what):
        return struct.unpack("<I", take(4, what))[0]

    def value(what):
        kind = u32(what)
        if kind == REAL:
            return struct.unpack("<d", take(8, what))[0]
        if kind == STRING:
            return take(u32(what), what).decode("utf-8", errors="replace")
        raise FormatError("%s has unknown kind %d" % (what, kind))

    entries = []
    try:
        header = u32("the header")
        if header != HEADER:
            raise FormatError("the header is %d, not %d" % (struct.unpack("<i", struct.pack("<I", header))[0],
                                                              HEADER))
        count = u32("the entry count")
        for i in range(count):
            try:
                entry = value("a key")
                entry = (entry, value("a value"))
            except FormatError as err:
                raise FormatError("entry %d of %d: %s" % (i + 1, count, err))
            entries.append(entry)
        if pos != len(data):
            raise FormatError("%d bytes follow the last entry" % (len(data) - pos))
        fault = None
    except FormatError as err:
        fault = str(err)
    return entries, hex_fault or fault


def decode(text):
    """The entries of a whole map text as a list of (key, value); strings are str, reals float.
    A damaged text raises FormatError."""
    entries, fault = read_entries(text)
    if fault:
        raise FormatError(fault)
    return entries


def encode(entries):
    def value(v):
        if isinstance(v, str):
            raw = v.encode("utf-8")
            return struct.pack("<II", STRING, len(raw)) + raw
        return struct.pack("<Id", REAL, float(v))

    data = struct.pack("<II", HEADER, len(entries))
    for key, v in entries:
        data += value(key) + value(v)
    return data.hex().upper()


def show(v):
    if isinstance(v, str):
        return json.dumps(v)
    # A damaged slot can hold an infinity or not-a-number: they print as "inf", "-inf", "nan",
    # which the encoder reads back.
    return str(int(v)) if math.isfinite(v) and v == int(v) else repr(v)


def parse_lines(lines):
    """'key = value' lines: a quoted value is a string, anything else a number."""
    entries = []
    for n, line in enumerate(lines, 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        key, sep, raw = line.partition("=")
        key, raw = key.strip(), raw.strip()
        if not sep or not key:
            raise FormatError("line %d: expected key = value" % n)
        if raw.startswith('"'):
            try:
                v = json.loads(raw)
            except ValueError:
                raise FormatError("line %d: a bad string" % n)
        else:
            try:
                v = float(raw)
            except ValueError:
                raise FormatError("line %d: %r is neither a number nor a quoted string" % (n, raw))
        entries.append((key, v))
    return entries


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    sub = ap.add_subparsers(dest="command", required=True)
    d = sub.add_parser("decode")
    d.add_argument("file")
    e = sub.add_parser("encode")
    e.add_argument("--only", action="store_true", help="write exactly the given keys")
    e.add_argument("out")
    e.add_argument("lines", nargs="?")
    args = ap.parse_args(argv)
    try:
        if args.command == "decode":
            # The game reads the first line only; every byte stands for one character here, as
            # the game counts them.
            with open(args.file, encoding="latin-1") as f:
                entries, fault = read_entries(f.readline())
            for key, v in entries:
                print("%s = %s" % (key if isinstance(key, str) else show(key), show(v)))
            if fault:
                print("slot.py: %s is damaged (%s); the game reads the %d entries above and no more"
                      % (args.file, fault, len(entries)), file=sys.stderr)
                return 1
            return 0
        if args.lines:
            with open(args.lines, encoding="utf-8") as f:
                given = parse_lines(f)
        else:
            given = parse_lines(sys.stdin)
        if args.only:
            entries = given
        else:
            values = dict(given)
            table = slot_table()
            names = {k for k, _ in table}
            entries = [(k, values.get(k, default)) for k, default in table]
            entries += [(k, v) for k, v in given if k not in names]
        with open(args.out, "w", encoding="utf-8", newline="") as f:
            f.write(encode(entries))
        return 0
    except (FormatError, OSError, UnicodeDecodeError) as err:
        print("slot.py: %s" % err, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
