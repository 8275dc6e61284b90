// The props the worlds' levels stand about in their hundreds, each painted as the thing it is
// rather than as a rock, a pillar or a flower: the sweets of the cake world (lollipops, a
// chocolate fountain, slices of cake, sponge, ice creams), the toys (balloons, pinwheels, a road
// sign, a star on a stick), the caves' stalagmites, the mountains' pines, the picture world's
// folded paper and scribbles, the stage's curtains, horns and speakers, and the hub's crate, top
// hat and crystal ball.
#pragma once

#include "art/scenery_things.h"

namespace kv::art {

void paint_lollipop(Image& img, const SceneryThing& t);
void paint_fountain(Image& img, const SceneryThing& t);
void paint_balloons(Image& img, const SceneryThing& t);
void paint_cake_slice(Image& img, const SceneryThing& t);
void paint_pinwheel(Image& img, const SceneryThing& t);
void paint_road_sign(Image& img, const SceneryThing& t);
void paint_star_wand(Image& img, const SceneryThing& t);
void paint_ice_cream(Image& img, const SceneryThing& t);
void paint_stalagmite(Image& img, const SceneryThing& t);
void paint_paper_fold(Image& img, const SceneryThing& t);
void paint_crate(Image& img, const SceneryThing& t);
void paint_curtain(Image& img, const SceneryThing& t);
void paint_pine(Image& img, const SceneryThing& t);
void paint_top_hat(Image& img, const SceneryThing& t);
void paint_crystal_ball(Image& img, const SceneryThing& t);
void paint_mouse_hole(Image& img, const SceneryThing& t);
void paint_umbrella(Image& img, const SceneryThing& t);
void paint_sand_castle(Image& img, const SceneryThing& t);
void paint_horn(Image& img, const SceneryThing& t);
void paint_speaker(Image& img, const SceneryThing& t);
void paint_sponge(Image& img, const SceneryThing& t);
void paint_scribble(Image& img, const SceneryThing& t);
void paint_toy_tree(Image& img, const SceneryThing& t);
void paint_basalt(Image& img, const SceneryThing& t);
void paint_sketch(Image& img, const SceneryThing& t);
void paint_gate(Image& img, const SceneryThing& t);
void paint_obelisk(Image& img, const SceneryThing& t);
void paint_leaf(Image& img, const SceneryThing& t);
void paint_saucer_wreck(Image& img, const SceneryThing& t);
void paint_spool(Image& img, const SceneryThing& t);
void paint_figure(Image& img, const SceneryThing& t);
void paint_friend(Image& img, const SceneryThing& t);
void paint_window(Image& img, const SceneryThing& t);
void paint_brush_plant(Image& img, const SceneryThing& t);
void paint_eight_ball(Image& img, const SceneryThing& t);
void paint_sand_pile(Image& img, const SceneryThing& t);
void paint_claw_rock(Image& img, const SceneryThing& t);
void paint_cracked_boulder(Image& img, const SceneryThing& t);
void paint_shed_shell(Image& img, const SceneryThing& t);
void paint_rail_post(Image& img, const SceneryThing& t);
void paint_thorns(Image& img, const SceneryThing& t);

} // namespace kv::art
