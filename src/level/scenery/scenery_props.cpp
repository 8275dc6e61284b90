/*
 * Gives decorations their starting picture: some begin on a random frame so that copies side by
 * side do not move alike, others have their animation stopped. The family is drawn as a cut-out
 * animation instead, so its sheet and animation are prepared at room start. The registrations at
 * the end tie each class to its kind name.
 */
#include "level/scenery/scenery_props.h"

#include "animation/animation.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "ids/sprites.h"

namespace kv {

namespace {

// irandom(image_number) may give image_number itself, which the next advance shows as frame 0.
void random_frame(Instance& self) {
    self.image_index = static_cast<float>(irandom(self.image_number()));
}
} // namespace

void oScenery::room_start() {
    // With an image_speed of 0 the frame is left as it is, so a still piece keeps its picture. The
    // test is made at room start, so a speed set after creation counts.
    if (!real_eq(image_speed, 0)) random_frame(*this);
    depth = 1;
}

void oTorch::room_start() {
    // Unlike oScenery, a torch takes a random frame whatever its image_speed.
    random_frame(*this);
    depth = 1;
}

void StaticProp::create() {
    random_frame(*this);
}

void ScenPin::create() {
    // Stops the animation but keeps the current frame, where SandProp also goes back to frame 0.
    image_speed = 0;
}

void oFamily::create() {
    random_frame(*this);
}

// As a frame scenery kind (frame_scenery.cpp): its sheet made and its animation read with the
// room, since it starts on a random frame.
void oFamily::room_start() {
    sprite_art_make(spr_family_parts);
    anim_exists("anim_family");
}

void oFamily::draw() {
    // The horizontal scale passed here is a fixed -1, not the instance's image_xscale.
    anim_draw_self("anim_family", *this, spr_family_parts, -1);
}

void SandProp::create() {
    image_speed = 0;
    image_index = 0;
}

void oDoorframe::create() {
    image_speed = 0;
}

namespace {
KindRegistration<oScenery> reg_scenery("oScenery");
KindRegistration<oTorch> reg_torch("oTorch");
KindRegistration<oMonflower> reg_monflower("oMonflower");
KindRegistration<oMonstones> reg_monstones("oMonstones");
KindRegistration<oScenrubber> reg_rubber("oScenrubber");
KindRegistration<oScenBrushplant> reg_brushplant("oScenBrushplant");
KindRegistration<oInkflower> reg_inkflower("oInkflower");
KindRegistration<oScenHole> reg_hole("oScenHole");
KindRegistration<oScenToypillar> reg_toypillar("oScenToypillar");
KindRegistration<oScen8ball> reg_8ball("oScen8ball");
KindRegistration<oScenCake> reg_cake("oScenCake");
KindRegistration<oScenUtensils> reg_utensils("oScenUtensils");
KindRegistration<oScenPin1> reg_pin1("oScenPin1");
KindRegistration<oScenPin2> reg_pin2("oScenPin2");
KindRegistration<oScenPin3> reg_pin3("oScenPin3");
KindRegistration<oScenPin4> reg_pin4("oScenPin4");
KindRegistration<oScenPin5> reg_pin5("oScenPin5");
KindRegistration<oTrebble> reg_trebble("oTrebble");
KindRegistration<oFamily> reg_family("oFamily");
KindRegistration<oSandpile1> reg_sand1("oSandpile1");
KindRegistration<oSandpile2> reg_sand2("oSandpile2");
KindRegistration<oSandrock> reg_sandrock("oSandrock");
KindRegistration<oDoorframe> reg_doorframe("oDoorframe");
KindRegistration<oRopeSmall> reg_rope("oRopeSmall");
KindRegistration<oScenNoseless> reg_noseless("oScenNoseless");
KindRegistration<oFrobble> reg_frobble("oFrobble");
} // namespace

} // namespace kv
