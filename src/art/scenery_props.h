// The props of the levels that a player must name at a glance, each painted as the thing it is:
// a torch with its flame, a violin and its bow, a cake, an eraser, a hanging rope, the water's
// surface, an ink flower, a mountain flower, a treble clef, an ink pipe and its drop, the pieces a
// broken thing leaves, notes and bubbles in the air, a statue... Those that play move through their
// frames (a flame flickers, a rope sways, a piece tumbles); those whose frames are variants a kind
// picks at random paint each variant its own.
#pragma once

#include "art/scenery_things.h"

namespace kv::art {

void paint_torch(Image& img, const SceneryThing& t);
void paint_violin(Image& img, const SceneryThing& t);
void paint_cake(Image& img, const SceneryThing& t);
void paint_eraser(Image& img, const SceneryThing& t);
void paint_rope(Image& img, const SceneryThing& t);
void paint_rope_piece(Image& img, const SceneryThing& t);
void paint_water(Image& img, const SceneryThing& t);
void paint_bar_piece(Image& img, const SceneryThing& t);
void paint_chunk(Image& img, const SceneryThing& t);
void paint_remains(Image& img, const SceneryThing& t);
void paint_notes(Image& img, const SceneryThing& t);
void paint_bubbles(Image& img, const SceneryThing& t);
void paint_stones(Image& img, const SceneryThing& t);
void paint_statue(Image& img, const SceneryThing& t);
void paint_toy_pillar(Image& img, const SceneryThing& t);
void paint_pins(Image& img, const SceneryThing& t);
void paint_links(Image& img, const SceneryThing& t);
void paint_music_plant(Image& img, const SceneryThing& t);
void paint_ink_flower(Image& img, const SceneryThing& t);
void paint_mountain_flower(Image& img, const SceneryThing& t);
void paint_treble(Image& img, const SceneryThing& t);
void paint_ink_pipe(Image& img, const SceneryThing& t);
void paint_ink_drop(Image& img, const SceneryThing& t);

} // namespace kv::art
