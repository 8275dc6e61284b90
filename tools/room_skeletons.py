#!/usr/bin/env python3
"""Writes a skeleton room file for every room from the JSON of the rooms' creation codes.

    tools/room_skeletons.py CODES.json [--data DATA_DIR] [--force]

A skeleton holds the room's number and name, whether the room has creation code of its own,
and its coded instances in code order with their settings exactly as given (strings byte for
byte); it has no geometry yet and is marked "layout none". Rooms whose coded instances include
no controller get an uncoded oGame first, as every room but the empty one holds a controller.
A few codes cannot be written as plain settings; they are rewritten below and commented.

Existing files are left alone unless --force is given, so rooms that have been laid out by hand
are never overwritten. Files are written through a temporary file and a rename.
"""

import argparse
import csv
import json
import os
import re
import sys
import tempfile

UNKNOWN = '?'

# The world map's 43 nodes: coord_id, up, down, left, right, type, wid, lvlId, lvlRoom, need,
# need2, customName, customColour (None: the node's code does not set it).
MAP_NODES = [
    (1, 29, 0, 0, 2, 0, 1, 0, 6, None, 0, '', 0),
    (2, 3, 37, 1, 5, 0, 1, 1, 10, 0, 0, '', 0),
    (3, 0, 2, 4, 0, 0, 1, 2, 14, 1, 0, '', 0),
    (4, 0, 0, 0, 3, 0, 1, 3, 17, 2, 0, '', 0),
    (5, 6, 30, 2, 0, 0, 2, 4, 23, 1, 0, '', 0),
    (6, 9, 5, 7, 0, 0, 2, 5, 28, 4, 0, '', 0),
    (7, 31, 0, 8, 6, 0, 2, 6, 32, 5, 0, '', 0),
    (8, 40, 0, 0, 7, 0, 2, 7, 35, 6, 0, '', 0),
    (9, 10, 6, 0, 0, 0, 3, 8, 40, 5, 0, '', 0),
    (10, 32, 9, 0, 11, 0, 3, 9, 42, 8, 0, '', 0),
    (11, 12, 13, 10, 0, 0, 3, 10, 45, 9, 0, '', 0),
    (12, 0, 11, 0, 0, 0, 3, 11, 50, 10, 0, '', 0),
    (13, 11, 15, 0, 14, 0, 4, 12, 55, 10, 0, '', 0),
    (14, 0, 16, 13, 0, 0, 4, 14, 62, 12, 0, '', 0),
    (15, 13, 33, 0, 16, 0, 4, 13, 59, 12, 0, '', 0),
    (16, 14, 17, 15, 38, 0, 4, 15, 66, 13, 14, '', 0),
    (17, 16, 0, 0, 18, 0, 5, 16, 71, 15, 0, '', 0),
    (18, 0, 39, 17, 19, 0, 5, 17, 74, 16, 0, '', 0),
    (19, 0, 34, 18, 20, 0, 5, 18, 80, 17, 0, '', 0),
    (20, 21, 0, 19, 42, 0, 5, 19, 86, 18, 0, '', 0),
    (21, 22, 20, 0, 0, 0, 6, 20, 92, 19, 0, '', 0),
    (22, 35, 21, 24, 23, 0, 6, 21, 95, 20, 0, '', 0),
    (23, 0, 0, 22, 0, 0, 6, 22, 98, 21, 0, '', 0),
    (24, 0, 0, 25, 22, 0, 6, 23, 101, 21, 0, '', 0),
    (25, 0, 0, 26, 24, 0, 7, 24, 105, 23, 0, '', 0),
    (26, 0, 25, 0, 27, 0, 7, 25, 108, 24, 0, '', 0),
    (27, 28, 0, 26, 36, 0, 7, 26, 112, 25, 0, '', 0),
    (28, 0, 27, 0, 0, 0, 7, 27, 115, 26, 0, '', 0),
    (29, 0, 1, 0, 0, 1, 8, -1, 128, 0, 0, "MAGICIAN'S CHALLENGES", 0),
    (30, 5, 0, 0, 0, 3, 8, -1, 129, 4, 0, 'THE SHOP', 5),
    (31, 0, 7, 0, 0, 4, 2, 30, 39, 6, 0, '', 0),
    (32, 0, 10, 0, 0, 4, 3, 31, 54, 9, 0, '', 0),
    (33, 15, 0, 0, 0, 4, 4, 32, 70, 14, 0, '', 0),
    (34, 19, 0, 0, 0, 4, 5, 33, 90, 18, 0, '', 0),
    (35, 0, 22, 0, 0, 4, 6, 34, 104, 21, 0, '', 0),
    (36, 0, 0, 27, 0, 4, 7, 35, 120, 26, 0, '', 0),
    (37, 2, 0, 0, 0, 2, 8, -1, 131, 1, 0, "FENNORA'S GARDEN", 6),
    (38, 0, 0, 16, 0, 5, 8, -1, 130, 15, 0, 'THE CASINO', 11),
    (39, 18, 0, 0, 0, 6, 8, -1, 132, 17, 0, "QUILBO'S WARES", 7),
    (40, 0, 8, 41, 0, 7, 9, 28, 121, 7, 0, '', 0),
    (41, 0, 0, 0, 40, 8, 9, 29, 122, 28, 0, '', 0),
    (42, 43, 0, 20, 0, 7, 10, 36, 162, None, 0, '', 0),
    (43, 0, 42, 0, 0, 7, 8, -1, 167, 36, 0, 'BREAKOUT MINIGAME', 1),
]
MAP_FIELDS = ['coord_id', 'coord_up', 'coord_down', 'coord_left', 'coord_right', 'type', 'wid',
              'lvlId', 'lvlRoom', 'need', 'need2', 'customName', 'customColour']
MAP_DEFAULTS = [0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, '', 0]
MAP_ROOM = 3
MAP_MUSIC = 273

# Codes that are more than plain settings: (room, code) -> (the settings that stand, or None to
# keep those given; a comment saying what the room's code in the game does beyond them).
OVERRIDES = {
    (61, 30): ([], 'next and completed are chosen when the sign is created: next 65 while '
               'mamaUnlockWhich is 1, otherwise completed 13 and next 3'),
    (64, 28): ([], 'next and completed are chosen when the sign is created: next 65 while '
               'mamaUnlockWhich is 2, otherwise completed 14 and next 3'),
    (73, 25): (None, 'moves itself 32 pixels down: set y to its placed y + 32 when laid out'),
    (78, 21): (None, 'moves itself 32 pixels down: set y to its placed y + 32 when laid out'),
    (78, 22): (None, 'moves itself 16 pixels down: set y to its placed y + 16 when laid out'),
    (78, 23): (None, 'moves itself 32 pixels down: set y to its placed y + 32 when laid out'),
    (81, 10): (None, 'moves itself 32 pixels down: set y to its placed y + 32 when laid out'),
    (81, 11): (None, 'moves itself 16 pixels down: set y to its placed y + 16 when laid out'),
    (83, 16): (None, 'moves itself 32 pixels down: set y to its placed y + 32 when laid out'),
    (101, 3): (None, 'its rows depend on masterkey when it is created: with masterkey 1 two rows '
               '(MASTER DOOR: "OH, YOU GOT THE KEY? COLOUR ME SURPRISED." / "WELL, YOU HAVE '
               'PROVEN YOURSELF WORTHY. YOU SHALL PASS."), otherwise three rows (MASTER DOOR: '
               '"HMM, YOU WISH TO GET PAST ME, LITTLE ONE? HA, YOU DON\'T HAVE WHAT IT TAKES!" / '
               '"MY KEY IS GUARDED BY THE CHESSMASTER AND HE IS A FORMIDABLE FOE!" / "COME BACK '
               'ONCE YOU HAVE THE MASTER KEY...")'),
    (121, 1): ([], 'backId is chosen when it is created: 40 while chaosevent is 1 or 2, otherwise 14'),
    (121, 12): (None, 'destroys itself when created unless chaosevent is not 0 and gamecompleted is not 1'),
    (121, 15): (None, 'destroys itself when created unless chaosevent is not 0 and gamecompleted is not 1'),
    (177, 1): (None, 'its code also calls dialogue_init, so that the first line types out at once'),
}

# Spawn numbers a room's triggers do not carry, and why.
SPAWNS_WITHOUT_TRIGGER = {
    17: ([1], 'nothing in the room sets gendoor to 1'),
    27: ([1], 'nothing in the room sets gendoor to 1'),
    77: ([2, 3], 'the light plug oQuilboPlug sets gendoor to 1, 3 (or 2 on a retry), the spider master to 2'),
    84: ([1], "the Gloomkin's last hit sets gendoor to 1"),
    111: ([1], "the bad cake's defeat sets gendoor to 1"),
    112: ([20], 'no trigger of the room has number 20: that pink spring never appears'),
    159: ([3], 'the light plug oQuilboPlug sets gendoor to 1, 3 (or 2 on a retry)'),
}

# Room code forms that mean the room has creation code of its own. An empty routine is none.
ROOM_CODE_FORMS = {'steps', 'prose'}


def read_tsv(path):
    with open(path, newline='', encoding='utf-8') as f:
        lines = [line for line in f if line.strip() and not line.startswith('#')]
    return list(csv.DictReader(lines, delimiter='\t'))


def real_literal(v):
    if isinstance(v, bool):
        v = int(v)
    if isinstance(v, int) or float(v).is_integer():
        return str(int(v))
    return repr(float(v))


def string_literal(s):
    """A string in quotes; characters from U+0080 on stay as they are (the file is UTF-8)."""
    escapes = {'"': '\\"', '\\': '\\\\', '\n': '\\n', '\r': '\\r', '\t': '\\t'}
    out = []
    for c in s:
        if c in escapes:
            out.append(escapes[c])
        elif ord(c) < 0x20 or ord(c) == 0x7f:
            out.append('\\x%02X' % ord(c))
        else:
            out.append(c)
    return '"' + ''.join(out) + '"'


def value_literal(v):
    return string_literal(v) if isinstance(v, str) else real_literal(v)


def clean_comment(text):
    """A comment for the room file: one line, no references to outside documents."""
    text = re.sub(r'\s*\([^()]*\bParts?\s+\d+\.\d+[^()]*\)', '', text)
    text = re.sub(r'[;,]?\s*\bParts?\s+\d+\.\d+(\s*(,|and|to)\s*\d+\.\d+)*', '', text)
    return ' '.join(text.split()).strip(' ;,')


def instance_lines(kind, code, settings, comment, setting_notes):
    head = 'instance %s' % kind
    if code is not None:
        head += ' code %d' % code
    if comment:
        head += '  # ' + comment
    lines = [head]
    for name, value in settings:
        line = '    %s = %s' % (name, value_literal(value))
        note = setting_notes.get(name)
        if note:
            line += '  # ' + note
        lines.append(line)
    return lines


def code_instance(room_number, c, kind_numbers):
    kind = c.get('object') or UNKNOWN
    settings = []
    setting_notes = {}
    for name, value in c['settings']:
        if isinstance(value, str) and name == 'obj':
            # An object given by its name only: its number comes from the object table.
            setting_notes[name] = value
            value = kind_numbers[value]
        settings.append((name, value))
    for entry in c.get('names') or []:
        name, shown = entry[0], entry[1]
        if name == 'obj' and kind_numbers.get(shown) != dict(settings).get('obj'):
            sys.exit('room %d code %d: obj %s is not %s in the object table'
                     % (room_number, c['code'], dict(settings).get('obj'), shown))
        setting_notes.setdefault(name, clean_comment(str(shown)))
    comments = []
    if kind == UNKNOWN:
        described = clean_comment(c.get('object_text') or '').strip('-\u2014 ')
        comments.append(described or 'kind left to the layout')
    for note in c.get('notes') or []:
        comments.append(clean_comment(note))
    override = OVERRIDES.get((room_number, c['code']))
    if override:
        new_settings, why = override
        if new_settings is not None:
            settings = new_settings
        comments.append(why)
    elif c.get('status') not in (None, 'ok'):
        sys.exit('room %d code %d is %s and has no rewrite' % (room_number, c['code'], c['status']))
    comment = '; '.join(x for x in comments if x)
    return kind, instance_lines(kind, c['code'], settings, comment, setting_notes)


def map_codes():
    codes = [instance_lines('oGame', 0, [('music[0]', MAP_MUSIC)], 'the map music', {})]
    for node in MAP_NODES:
        settings = []
        for name, value, default in zip(MAP_FIELDS, node, MAP_DEFAULTS):
            # need is set by every node but 1 and 42, even where it is 0; the others only differ.
            if value is None or (value == default and name != 'need'):
                continue
            settings.append((name, value))
        codes.append(instance_lines('oMapMedallion', node[0], settings, '', {}))
    return ['oGame', 'oMapMedallion'], codes


def room_text(room, kind_numbers):
    number = room['number']
    lines = ['# %s (room %d): not laid out yet. The coded instances stand in code order.'
             % (room['name'], number),
             'room %d %s' % (number, room['name']),
             'layout none',
             'room-code %s' % ('yes' if room['room_code_form'] in ROOM_CODE_FORMS else 'no')]
    if number in SPAWNS_WITHOUT_TRIGGER:
        numbers, why = SPAWNS_WITHOUT_TRIGGER[number]
        lines.append('spawns-without-trigger %s  # %s' % (' '.join(map(str, numbers)), why))
    if number == MAP_ROOM:
        kinds, blocks = map_codes()
    else:
        kinds, blocks = [], []
        for c in sorted(room['codes'], key=lambda c: c['code']):
            kind, block = code_instance(number, c, kind_numbers)
            kinds.append(kind)
            blocks.append(block)
    if blocks and 'oGame' not in kinds:
        blocks.insert(0, ['instance oGame  # the room\'s controller, without creation code'])
    for block in blocks:
        lines.append('')
        lines.extend(block)
    return '\n'.join(lines) + '\n'


def write_file(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    fd, tmp = tempfile.mkstemp(dir=os.path.dirname(path), prefix='.tmp-')
    with os.fdopen(fd, 'w', encoding='utf-8', newline='\n') as f:
        f.write(text)
    os.replace(tmp, path)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('codes', help='the JSON of the rooms\' creation codes')
    parser.add_argument('--data', default=os.path.join(here, '..', 'data'), help='the data folder')
    parser.add_argument('--force', action='store_true', help='replace existing room files')
    args = parser.parse_args()

    with open(args.codes, encoding='utf-8') as f:
        codes = json.load(f)['rooms']
    rooms = read_tsv(os.path.join(args.data, 'rooms.tsv'))
    kind_numbers = {r['name']: int(r['number']) for r in read_tsv(os.path.join(args.data, 'objects.tsv'))}
    written = kept = 0
    for row in rooms:
        room = codes.get(row['number'])
        if room is None or room['name'] != row['name']:
            sys.exit('room %s %s is missing from %s' % (row['number'], row['name'], args.codes))
        path = os.path.join(args.data, 'rooms', row['world'], row['name'] + '.room')
        if os.path.exists(path) and not args.force:
            kept += 1
            continue
        write_file(path, room_text(room, kind_numbers))
        written += 1
    print('%d room files written, %d kept' % (written, kept))


if __name__ == '__main__':
    main()
