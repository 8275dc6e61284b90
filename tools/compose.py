#!/usr/bin/env python3
"""Composes the game's music as score files (data/scores/NAME.score), one per music track and
jingle of data/sounds.tsv, in the style data/art/sound_looks.tsv gives the sound (the styles are
data/art/music_styles.tsv).

Every style (a world, or a purpose: boss, chase, map, ...) has two themes of its own, made from
the style's seed: the tracks of a world all play its themes, each with its own chords, rhythm
and instruments' textures, and a bridge of its own. A track is an intro, the themes in sections
that differ and return (the first theme, the second, the first varied, the bridge, ...) and an
ending on the dominant that leads back into the intro, at a tempo near the style's that makes the
whole last the track's length exactly. The jingles are short figures of their own.

The files it writes are the music: look at them (score_sheet, built with the game, draws them),
edit them by hand; the composer never reads them back, and running it again overwrites them.

    tools/compose.py [--data DIR] [NAME...]     # every score, or those named
"""
import argparse
import os
import random
import sys

MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]
NOTE_SHARP = ["c", "c#", "d", "d#", "e", "f", "f#", "g", "g#", "a", "a#", "b"]
NOTE_FLAT = ["c", "db", "d", "eb", "e", "f", "gb", "g", "ab", "a", "bb", "b"]
FLAT_KEYS = {"f major", "bb major", "eb major", "ab major", "db major", "d minor", "g minor",
             "c minor", "f minor", "bb minor"}

# The styles, read from data/art/music_styles.tsv (its columns say what each holds): by name,
# the composer's columns with the numbers and flags as numbers.
STYLES = {}
STYLE_TEXTS = ("harm", "bassline", "drums")
STYLE_FLAGS = ("minor", "urgent")
STYLE_NUMBERS = ("tonic", "tempo", "meter", "phrase", "melody", "counter", "harmony", "bass")


def read_styles(path):
    for row in read_tsv(path):
        style = {k: row[k] for k in STYLE_TEXTS}
        style.update({k: row[k] == "1" for k in STYLE_FLAGS})
        style.update({k: int(row[k]) for k in STYLE_NUMBERS})
        STYLES[row["name"]] = style

# Chord progressions, by the scale degree (0 the tonic) of each bar's chord.
PROGRESSIONS = {
    (False, "A"): [[0, 4, 5, 3], [0, 5, 3, 4], [0, 3, 4, 0], [0, 1, 4, 0], [0, 3, 0, 4],
                   [0, 2, 3, 4]],
    (False, "B"): [[3, 4, 2, 5], [5, 3, 0, 4], [3, 0, 3, 4], [1, 4, 0, 5], [5, 2, 3, 4]],
    (True, "A"): [[0, 5, 2, 6], [0, 3, 4, 0], [0, 6, 5, 4], [0, 5, 3, 4], [0, 3, 6, 4]],
    (True, "B"): [[5, 6, 0, 0], [3, 6, 2, 5], [5, 3, 6, 4], [2, 6, 5, 4]],
}

RHYTHMS = {
    4: {"calm": [[1, 1, 1, 1], [1.5, 0.5, 1, 1], [2, 1, 1], [1, 0.5, 0.5, 2], [1.5, 0.5, 2],
                 [0.5, 0.5, 1, 1, 1], [3, 1], [1, 1, 2]],
        "busy": [[0.5, 0.5, 0.5, 0.5, 1, 1], [1, 0.5, 0.5, 1, 0.5, 0.5], [0.5] * 8,
                 [1.5, 0.5, 0.5, 0.5, 1], [0.75, 0.25, 0.5, 0.5, 1, 1], [0.5, 1, 0.5, 1, 1]]},
    3: {"calm": [[1, 1, 1], [2, 1], [1.5, 0.5, 1], [3]],
        "busy": [[1, 0.5, 0.5, 1], [0.5, 0.5, 1, 1], [1, 1, 0.5, 0.5]]},
}


def key_name(style, shift):
    tonic = (style["tonic"] + shift) % 12
    mode = "minor" if style["minor"] else "major"
    flat = f"{NOTE_FLAT[tonic]} {mode}" in FLAT_KEYS
    names = NOTE_FLAT if flat else NOTE_SHARP
    return f"{names[tonic]} {mode}", names


class Music:
    """Pitches of a style in a key: scale degrees (0 the tonic, 7 the tonic an octave up) to MIDI
    keys, around a register."""

    def __init__(self, style, shift):
        self.style = style
        self.scale = MINOR if style["minor"] else MAJOR
        self.tonic = (style["tonic"] + shift) % 12
        self.key, self.names = key_name(style, shift)

    def midi(self, degree, octave_base):
        octave, step = divmod(degree, 7)
        return 12 * (octave_base + octave + 1) + self.tonic + self.scale[step]

    def chord_degrees(self, root):
        return [root, root + 2, root + 4]

    def chord_midi(self, root, octave_base):
        keys = [self.midi(d, octave_base) for d in self.chord_degrees(root)]
        # In a minor key the dominant's third is raised, so that it leads home.
        if self.style["minor"] and root % 7 == 4:
            keys[1] += 1
        return keys

    def name(self, key):
        return f"{self.names[key % 12]}{key // 12 - 1}"


def beats_text(b):
    for den in (1, 2, 4, 3, 6):
        num = round(b * den)
        if abs(num / den - b) < 1e-9:
            return str(num) if den == 1 else f"{num}/{den}"
    return f"{b:.4f}"


def token(keys, beats, music):
    if not keys:
        return f"r:{beats_text(beats)}"
    return "+".join(k if isinstance(k, str) else music.name(k) for k in keys) + ":" + beats_text(beats)


# --- themes -------------------------------------------------------------------------------------

def make_motif(rng, style):
    """A theme's motif: two bars of (beats, step) pairs, the steps in scale degrees from the
    previous note (the first from the chord's root an octave up)."""
    meter = style["meter"]
    pool = RHYTHMS[meter]["busy" if style["urgent"] or style["tempo"] >= 120 else "calm"]
    bars = [rng.choice(pool), rng.choice(pool)]
    motif = []
    first = True
    for bar in bars:
        for beats in bar:
            if first:
                step = rng.choice([0, 2, 4])
                first = False
            else:
                step = rng.choice([-2, -1, -1, -1, 1, 1, 1, 2, 2, 3, -3, 0])
            motif.append((beats, step))
    return motif


def realise(motif, chords, music, octave, rng, vary=0.0):
    """The motif played over one chord a bar: the steps taken from the chord's root, and every
    note on a beat moved to the nearest tone of its bar's chord."""
    meter = music.style["meter"]
    notes = []
    degree = chords[0] + 7
    t = 0.0
    for beats, step in motif:
        bar = int(t // meter)
        chord = chords[min(bar, len(chords) - 1)]
        if not notes:
            degree = chord + 7 + step
        else:
            degree += step
        if vary and rng.random() < vary:
            degree += rng.choice([-1, 1])
        # The tune stays within a tenth: past either end it turns back.
        if degree > 11:
            degree = 22 - degree
        if degree < 2:
            degree = 4 - degree
        on_beat = abs(t - round(t)) < 1e-9
        if on_beat:  # to the nearest chord tone, on the side the tune was moving to
            tones = [chord + 7 * o + i for o in range(-1, 3) for i in (0, 2, 4)]
            degree = min(tones, key=lambda d: (abs(d - degree), -d * (1 if step >= 0 else -1)))
        notes.append((music.midi(degree, octave), beats))
        t += beats
    return notes


def cadence(chords_last, music, octave, meter, home):
    """The last two bars of a phrase: a step into the final chord, held."""
    def fit(d):  # into the tune's tenth
        while d > 11:
            d -= 7
        while d < 4:
            d += 7
        return music.midi(d, octave)

    pen, last = chords_last
    first = fit(pen + 2) if meter == 4 else fit(pen)
    bar1 = [(fit(pen + 4), meter / 2), (first, meter / 2)] if meter == 4 else \
        [(fit(pen + 4), 2), (first, 1)]
    target = fit(last if home else last + 2)
    return bar1 + [(target, meter)]


class Theme:
    def __init__(self, rng, style):
        self.motif = make_motif(rng, style)
        self.answer = make_motif(rng, style)


def phrase(theme, chords, music, octave, rng, vary=0.0, home=True):
    """A phrase of len(chords) bars: the motif, its answer (or the motif again in a 4-bar phrase)
    and a cadence."""
    meter = music.style["meter"]
    notes = []
    n = len(chords)
    if n >= 8:
        notes += realise(theme.motif, chords[0:2], music, octave, rng, vary)
        notes += realise(theme.answer, chords[2:4], music, octave, rng, vary)
        notes += realise(theme.motif, chords[4:6], music, octave, rng, vary)
        notes += cadence(chords[6:8], music, octave, meter, home)
    else:
        notes += realise(theme.motif, chords[0:2], music, octave, rng, vary)
        notes += cadence(chords[2:4], music, octave, meter, home)
    return notes


# --- accompaniment ------------------------------------------------------------------------------

def voiced(music, root, previous):
    """The chord's tones in the middle register, in the inversion nearest the last chord."""
    best = None
    for octave in (3, 4):
        base = music.chord_midi(root, octave)
        for inv in range(3):
            keys = sorted(base[inv:] + [k + 12 for k in base[:inv]])
            if keys[0] < 50 or keys[-1] > 74:
                continue
            cost = sum(abs(a - b) for a, b in zip(keys, previous)) if previous else abs(keys[0] - 57)
            if best is None or cost < best[0]:
                best = (cost, keys)
    return best[1] if best else music.chord_midi(root, 3)


def harmony_bar(texture, music, root, previous, meter, rng):
    keys = voiced(music, root, previous)
    if texture == "pad":
        return [(keys, meter)], keys
    if texture == "arp":
        order = [keys[0], keys[1], keys[2], keys[1], keys[0] + 12, keys[2], keys[1], keys[2]]
        return [([k], 0.5) for k in order[:meter * 2]], keys
    if texture == "comp":
        return [([], 1), (keys, 1), ([], 0.5), (keys, 0.5), (keys, 1)][:5] if meter == 4 else \
            [([], 1), (keys, 1), (keys, 1)], keys
    if texture == "stab":
        return [(keys, 0.5), ([], 1), (keys, 0.5), ([], 0.5), (keys, 0.5), (keys, 0.5),
                ([], 0.5)], keys
    if texture == "ostinato":
        low = keys[0]
        figure = [low, keys[1], low, keys[2], low, keys[1], low, keys[2]]
        return [([k], 0.5) for k in figure], keys
    if texture == "waltz":
        return [([], 1), (keys, 1), (keys, 1)], keys
    raise ValueError(texture)


def bass_bar(texture, music, root, next_root, meter):
    r = music.midi(root, 1)
    if r < 36:
        r += 12
    fifth = music.midi(root + 4, 1)
    if fifth < r:
        fifth += 12
    if meter == 3:
        return [([r], 1), ([], 1), ([fifth - 12 if fifth - 12 >= 33 else fifth], 1)] \
            if texture != "root" else [([r], 3)]
    if texture == "root":
        return [([r], 2), ([r], 2)]
    if texture == "rootfifth":
        return [([r], 1.5), ([r], 0.5), ([fifth], 2)]
    if texture == "oompah":
        return [([r], 1), ([], 1), ([fifth - 12 if fifth - 12 >= 33 else fifth], 1), ([], 1)]
    if texture == "walk":
        third = music.midi(root + 2, 1)
        if third < r:
            third += 12
        target = music.midi(next_root, 1)
        if target < 36:
            target += 12
        approach = target - 1 if target > r else target + 1
        return [([r], 1), ([third], 1), ([fifth], 1), ([approach], 1)]
    if texture == "drive":
        return [([r], 0.5)] * 6 + [([r + 12], 0.5), ([r], 0.5)]
    raise ValueError(texture)


GROOVES = {
    # One bar of each groove, in eighths (None: nothing on that eighth), for four beats.
    "light": ["kick", None, "hat", None, "kick", None, "hat", "shaker"],
    "sparse": ["kick", None, None, None, "rim", None, None, None],
    "latin": ["kick+shaker", "shaker", "bongo+shaker", "lowbongo", "kick+shaker", "bongo",
              "conga+shaker", "lowconga"],
    "march": ["kick+snare", "snare", "snare", "snare", "kick+snare", None, "snare", "snare"],
    "shuffle": ["kick+ride", None, "ride+pedalhat", "ride", "kick+ride", None,
                "ride+pedalhat", "ride"],
    "brush": ["kick", "hat", "rim", "hat", "kick", "hat", "rim", "hat"],
    "full": ["kick+hat", "hat", "snare+hat", "hat", "kick+hat", "kick+hat", "snare+hat",
             "hat"],
    "waltz": ["kick", None, "hat", None, "hat", None],
    # The fights': the full kit's drive with the jungle's congas, a snare march, the caves' toms.
    "jungle_fight": ["kick+hat", "conga", "snare+hat", "lowconga", "kick+hat", "kick+bongo",
                     "snare+hat", "lowbongo"],
    "march_fight": ["kick+snare", "snare", "snare+hat", "snare", "kick+snare", "kick+snare",
                    "snare+hat", "snare"],
    "caves_fight": ["kick+ride", "ride", "snare+lowtom", "ride", "kick+ride", "kick+lowtom",
                    "snare+ride", "midtom"],
}


def drum_bar(groove, meter, fill=False, crash=False, half=False):
    pattern = list(GROOVES[groove])[: meter * 2]
    if half:  # a lighter version for the intro and the bridge
        pattern = [p.split("+")[0] if p and i % 4 == 0 else None for i, p in enumerate(pattern)]
    if fill:
        pattern[-4:] = ["hightom", "midtom", "lowtom", "lowtom+kick"][-len(pattern[-4:]):]
    if crash:
        pattern[0] = "crash+kick" if not pattern[0] else "crash+" + pattern[0].replace("crash+", "")
    out = []
    for p in pattern:
        if p:
            out.append((p.split("+"), 0.5))
        elif out and not out[-1][0]:
            out[-1] = ([], out[-1][1] + 0.5)
        else:
            out.append(([], 0.5))
    return [(sorted(set(k)), b) for k, b in out]


# --- a track ------------------------------------------------------------------------------------

class Track:
    def __init__(self, number, name, length, style_name, shift):
        self.number, self.name, self.length = number, name, length
        self.style_name = style_name
        self.style = STYLES[style_name]
        self.music = Music(self.style, shift)
        self.sections = {}  # name -> {part: [(keys, beats)]}
        self.order = []

    def add(self, name, parts):
        self.sections[name] = parts
        self.order.append(name)


def progression(rng, minor, which, bars):
    """A phrase's chords: the first theme's close on the tonic (dominant, tonic), the second's
    on the dominant, which leads back to the first."""
    p = rng.choice(PROGRESSIONS[(minor, which)])
    chords = (p * (bars // 4 + 1))[:bars]
    if which == "A":
        chords[-2:] = [4, 0]
    else:
        chords[-1] = 4
    return chords


def body_section(track, rng, theme, chords, variant, home):
    """A section of the body: the theme (or the bridge) on the melody, or on the counter-melody
    with a descant above, over the harmony, the bass and the drums."""
    st, music = track.style, track.music
    meter = st["meter"]
    parts = {p: [] for p in ("melody", "counter", "harmony", "bass", "drums")}
    tune = phrase(theme, chords, music, 4, rng,
                  vary=0.15 if variant == "varied" else 0.0, home=home)
    if variant == "varied":
        parts["counter"] = [([k - 12 if k >= 72 else k], b) for k, b in tune]
        for c in chords:  # a descant: the chord's third over the tune, two notes a bar
            top = voiced(music, c, None)[-1] + 12
            parts["melody"] += [([top], meter - 1), ([top - (1 if meter == 4 else 0)], 1)] \
                if meter == 4 else [([top], meter)]
    else:
        parts["melody"] = [([k], b) for k, b in tune]
    previous = None
    harm = st["harm"]
    if variant == "bridge" and harm in ("stab", "ostinato", "comp"):
        harm = "pad" if not st["urgent"] else "ostinato"
    for i, c in enumerate(chords):
        notes, previous = harmony_bar(harm, music, c, previous, meter, rng)
        parts["harmony"] += notes
        parts["bass"] += bass_bar(st["bassline"], music, c, chords[(i + 1) % len(chords)], meter)
        if st["drums"] != "none":
            parts["drums"] += drum_bar(st["drums"], meter, fill=i == len(chords) - 1,
                                       crash=i == 0 and variant != "bridge",
                                       half=variant == "bridge" and not st["urgent"])
    return {k: v for k, v in parts.items() if v}


def intro_section(track, rng, chords):
    st, music = track.style, track.music
    meter = st["meter"]
    parts = {"harmony": [], "bass": [], "drums": []}
    previous = None
    for i, c in enumerate(chords):
        notes, previous = harmony_bar("pad" if not st["urgent"] else st["harm"], music, c,
                                      previous, meter, rng)
        parts["harmony"] += notes
        parts["bass"] += bass_bar("root" if not st["urgent"] else "drive", music, c, c, meter)
        if st["drums"] != "none" and (st["urgent"] or i == len(chords) - 1):
            parts["drums"] += drum_bar(st["drums"], meter, fill=i == len(chords) - 1,
                                       half=not st["urgent"])
        elif st["drums"] != "none":
            parts["drums"].append(([], meter))
    return {k: v for k, v in parts.items() if v}


def ending_section(track, rng, theme, bars):
    """The last bars: the motif's opening over the subdominant, then the dominant held, which
    leads back into the intro."""
    st, music = track.style, track.music
    meter = st["meter"]
    chords = ([3, 4] * bars)[:bars] if bars <= 2 else ([0, 3] * bars)[: bars - 2] + [3, 4]
    parts = {"melody": [], "harmony": [], "bass": [], "drums": []}
    opening = realise(theme.motif, chords[:2], music, 4, rng)
    first_bars = []
    t = 0
    for k, b in opening:
        if t >= meter * (bars - 1):
            break
        first_bars.append(([k], b))
        t += b
    for c in chords[int(t // meter):bars - 1]:  # past the motif, each chord's third held
        first_bars.append(([music.midi(c + 2 + (7 if c + 2 < 4 else 0), 4)], meter))
    parts["melody"] = first_bars + [([music.midi(4 + 7, 4)], meter)]
    previous = None
    for i, c in enumerate(chords):  # the fights' endings keep driving into their intros
        notes, previous = harmony_bar(st["harm"] if st["urgent"] else "pad", music, c, previous,
                                      meter, rng)
        parts["harmony"] += notes
        parts["bass"] += bass_bar(st["bassline"] if st["urgent"] else "root", music, c, c, meter)
        if st["drums"] != "none":
            parts["drums"] += drum_bar(st["drums"], meter, fill=i == bars - 1)
    return {k: v for k, v in parts.items() if v}


def plan_form(length, style):
    """The intro, the number of body sections and the ending whose bars at a tempo nearest the
    style's last the track: three body sections at least, so that the themes differ and
    return."""
    meter, phrase_bars, tempo = style["meter"], style["phrase"], style["tempo"]
    best = None
    for intro in (2, 4):
        for end in (2, 4):
            for k in range(3, 40):
                bars = intro + end + k * phrase_bars
                t = bars * meter * 60 / length
                score = abs(t / tempo - 1)
                if best is None or score < best[0]:
                    best = (score, intro, k, end, t)
    return best[1:]


BODY = ["A", "B", "A", "C", "A2", "B2", "A", "C2", "B", "A2"]


# Another texture for the harmony of a track, so that a world's tracks do not all accompany its
# themes alike.
OTHER_HARMONY = {"arp": "pad", "pad": "arp", "comp": "arp", "stab": "ostinato",
                 "ostinato": "stab", "waltz": "waltz"}


def varied_rhythm(theme, rng):
    """The theme with one of its longer notes split in two, the second a step away: the same
    tune, told a little differently."""
    out = Theme.__new__(Theme)
    for part in ("motif", "answer"):
        notes = list(getattr(theme, part))
        long_ones = [i for i, (b, _) in enumerate(notes) if b >= 1 and i > 0]
        if long_ones:
            i = rng.choice(long_ones)
            beats, step = notes[i]
            notes[i:i + 1] = [(beats / 2, step), (beats / 2, rng.choice([-1, 1]))]
        setattr(out, part, notes)
    return out


def compose_track(number, name, length, style_name, shift):
    track = Track(number, name, length, style_name, shift)
    world = random.Random(style_name)  # the style's themes: the same in all its tracks
    theme_a, theme_b = Theme(world, track.style), Theme(world, track.style)
    rng = random.Random(number)
    # What makes each track of a world its own: which theme leads, the tune's rhythm, which
    # instrument sings it, the harmony's texture and the tempo.
    track.style = st = dict(track.style)
    if rng.random() < 0.3:
        theme_a, theme_b = theme_b, theme_a
    if rng.random() < 0.6:
        theme_a, theme_b = varied_rhythm(theme_a, rng), varied_rhythm(theme_b, rng)
    if rng.random() < 0.35:
        st["melody"], st["counter"] = st["counter"], st["melody"]
    if rng.random() < 0.4:
        st["harm"] = OTHER_HARMONY[st["harm"]]
    st["tempo"] = st["tempo"] * rng.uniform(0.94, 1.06)
    music = track.music
    own = Theme(rng, st)  # the track's own bridge
    intro, k, end, tempo = plan_form(length, st)
    bars = st["phrase"]
    prog_a = progression(rng, st["minor"], "A", bars)
    prog_b = progression(rng, st["minor"], "B", bars)
    prog_c = progression(rng, st["minor"], "B", bars)
    track.add("intro", intro_section(track, rng, (prog_a * 2)[:intro - 1] + [4]))
    made = {}
    form = ["intro"]
    for i in range(k):
        kind = BODY[i % len(BODY)]
        if kind not in made:
            if kind == "A":
                parts = body_section(track, rng, theme_a, prog_a, "plain", True)
            elif kind == "A2":
                parts = body_section(track, rng, theme_a, prog_a, "varied", True)
            elif kind == "B":
                parts = body_section(track, rng, theme_b, prog_b, "plain", False)
            elif kind == "B2":
                parts = body_section(track, rng, theme_b, prog_b, "varied", False)
            elif kind == "C":
                parts = body_section(track, rng, own, prog_c, "bridge", False)
            else:  # C2: the bridge's theme answered by the first theme's chords
                parts = body_section(track, rng, own, prog_a, "varied", True)
            track.add(kind, parts)
            made[kind] = True
        form.append(kind)
    track.add("ending", ending_section(track, rng, theme_a, end))
    form.append("ending")
    return track, tempo, form


# --- jingles ------------------------------------------------------------------------------------

JINGLES = {
    # A fanfare up the tonic chord, the brass answered by the snare, held on the tonic.
    "mus_victory": dict(tonic=0, program=57, second=61, tempo=160, figure=[0, 2, 4, 7],
                        drums=True),
    "mus_victory_alt": dict(tonic=2, program=62, second=57, tempo=150, figure=[4, 2, 4, 7],
                            drums=True),
    # The logo: a harp rising softly over strings.
    "mus_logo": dict(tonic=5, program=47, second=49, tempo=96, figure=[0, 4, 2, 7], drums=False),
    # An achievement: bells climbing to the octave.
    "mus_achievement": dict(tonic=7, program=10, second=9, tempo=132, figure=[0, 2, 4, 7],
                            drums=False),
}


def compose_jingle(name, length):
    j = JINGLES[name]
    style = dict(tonic=j["tonic"], minor=False, meter=4)
    music = Music(style, 0)
    beats_total = 8
    tempo = beats_total * 60 / length
    lead = []
    for d in j["figure"][:-1]:
        lead.append(([music.midi(d, 4)], 0.5))
    lead.append(([music.midi(j["figure"][-1], 4)], 2.5))
    lead.append(([music.midi(4, 4), music.midi(7, 4)], 0.5))
    lead.append(([music.midi(7, 4), music.midi(9, 4)], 0.5))
    lead.append(([music.midi(7, 4), music.midi(11, 4), music.midi(14, 4)], 3))
    chord = music.chord_midi(0, 3)
    under = [(music.chord_midi(4, 3), 2), ([], 2), (chord, 4)]
    bass = [([music.midi(4, 2)], 2), ([], 2), ([music.midi(0, 2)], 4)]
    parts = {"lead": lead, "second": under, "bass": bass}
    if j["drums"]:
        parts["drums"] = [(["snare"], 0.5)] * 3 + [(["crash", "kick"], 0.5), ([], 2),
                                                    (["snare"], 0.25), (["snare"], 0.25),
                                                    (["snare"], 0.5), (["crash", "kick"], 3)]
    programs = {"lead": j["program"], "second": j["second"], "bass": 33 if j["drums"] else 43}
    return music, tempo, parts, programs


# --- writing ------------------------------------------------------------------------------------

def bar_lines(part, notes, meter, music, per_line=4):
    """A part's notes as lines of bars, each bar closed by '|'."""
    bars, current, filled = [], [], 0.0
    for keys, beats in notes:
        while beats > 1e-9:
            room = meter - filled
            take = min(beats, room)
            # A note longer than its bar's rest is split; the score has no ties, so the rest of
            # it is struck again (only the pads and the drums' rests are ever this long).
            current.append(token(keys, take, music))
            filled += take
            beats -= take
            if filled >= meter - 1e-9:
                bars.append(" ".join(current))
                current, filled = [], 0.0
    if current:
        current.append(f"r:{beats_text(meter - filled)}")
        bars.append(" ".join(current))
    # As many bars to a line as fit in about a hundred columns, four at most.
    lines, line = [], []
    for bar in bars:
        if line and (len(line) == per_line or len(" | ".join(line + [bar])) > 88):
            lines.append(f"{part:<8} | " + " | ".join(line) + " |")
            line = []
        line.append(bar)
    if line:
        lines.append(f"{part:<8} | " + " | ".join(line) + " |")
    return lines


# Instruments of the SoundFont that sound much louder than the others at one volume: their
# parts are set back by these factors, so that the strings' chords do not drown the tune.
LOUD = {49: 0.62, 53: 0.62, 50: 0.7, 90: 0.8, 62: 0.8, 30: 0.85}


def part_line(name, program, volume, pan):
    prog = "drums" if program == 0 else str(program)
    volume = round(volume * LOUD.get(program, 1))
    return f"part {name:<8} {prog:>5} {volume:>3} {pan:>3}"


def write_track(path, track, tempo, form):
    st, music = track.style, track.music
    out = [f"# {track.name}: {track.style_name} music, {track.length:g} seconds. Composed by "
           f"tools/compose.py from the {track.style_name} themes",
           f"# (the track's own seed {track.number}); edit freely, the composer never reads it back.",
           f"tempo {tempo:.4f}", f"key {music.key}", f"meter {st['meter']}",
           part_line("melody", st["melody"], 100, 0),
           part_line("counter", st["counter"], 84, 24),
           part_line("harmony", st["harmony"], 72, -24),
           part_line("bass", st["bass"], 100, 0)]
    if st["drums"] != "none":
        out.append(part_line("drums", 0, 88, 0))
    for name in track.order:
        out.append("")
        out.append(f"section {name}")
        for part in ("melody", "counter", "harmony", "bass", "drums"):
            if part in track.sections[name]:
                out += bar_lines(part, track.sections[name][part], st["meter"], music)
    out.append("")
    out.append("form " + " ".join(form))
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def write_jingle(path, name, length):
    music, tempo, parts, programs = compose_jingle(name, length)
    out = [f"# {name}: a jingle of {length:g} seconds. Composed by tools/compose.py; edit freely.",
           f"tempo {tempo:.4f}", f"key {music.key}", "meter 4"]
    for p in ("lead", "second", "bass"):
        out.append(part_line(p, programs[p], 100 if p == "lead" else 80, {"lead": 0, "second": -20,
                                                                          "bass": 0}[p]))
    if "drums" in parts:
        out.append(part_line("drums", 0, 90, 0))
    out += ["", "section fanfare"]
    for p in ("lead", "second", "bass", "drums"):
        if p in parts:
            out += bar_lines(p, parts[p], 4, music)
    out += ["", "form fanfare"]
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def read_tsv(path):
    rows = []
    header = None
    with open(path) as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if header is None:
                header = cells
            else:
                rows.append(dict(zip(header, cells)))
    return rows


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--data", default=os.path.join(os.path.dirname(__file__), "..", "data"))
    ap.add_argument("names", nargs="*")
    args = ap.parse_args()
    read_styles(os.path.join(args.data, "art", "music_styles.tsv"))
    looks = read_tsv(os.path.join(args.data, "art", "sound_looks.tsv"))

    def look_of(number):
        for row in looks:
            if int(row["first"]) <= number <= int(row["last"]):
                return row
        return None

    folder = os.path.join(args.data, "scores")
    os.makedirs(folder, exist_ok=True)
    for row in read_tsv(os.path.join(args.data, "sounds.tsv")):
        if row["kind"] not in ("music", "jingle"):
            continue
        number, name, length = int(row["number"]), row["name"], float(row["length"])
        if args.names and name not in args.names:
            continue
        path = os.path.join(folder, name + ".score")
        look = look_of(number)
        if name in JINGLES:
            write_jingle(path, name, length)
        elif look and look["recipe"] == "tune":
            track, tempo, form = compose_track(number, name, length, look["style"],
                                               int(look["pitch"]))
            write_track(path, track, tempo, form)
        else:
            sys.exit(f"compose.py: sound {number} ({name}) has no style to compose in")
        print(path)


if __name__ == "__main__":
    main()
