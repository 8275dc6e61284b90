/*
 * Sends out notes from a plant and a violin, and lets sparkles play, rest and play again. Both
 * senders go through one helper, which creates the note and then gives it its sideways speed; the
 * note itself sets its rise, brakes on its own alarm and ends in an effect. Random first frames
 * keep neighbours from moving in step.
 */
#include "level/scenery/music_scenery.h"

#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "ids/sprites.h"

namespace kv {

namespace {

constexpr int kViolinPeriod = 60;
constexpr int kSprPop = spr_fx_sparkle;

// A plant note: at frame `frame`, from (dx, dy), drifting by hspeed.
struct PlantNote {
    double frame, dx, dy, hspeed;
};
// A plant at (100, 100) on frame 19 puts its note at (86, 85), moving left by 1 a step.
constexpr PlantNote kPlantNotes[] = {{19, -14, -15, -1}, {30, 15, -12, 1}, {41, 1, -19, 0}};

void random_frame(Instance& self) {
    self.image_index = static_cast<float>(irandom(self.image_number()));
}

void note(double x, double y, double hspeed) {
    instance_create_layer<oScenNotes>(static_cast<float>(x), static_cast<float>(y), "Instances")
        ->hspeed = static_cast<float>(hspeed);
}

} // namespace

void SceneSparkle::create() {
    random_frame(*this);
}

void SceneSparkle::animation_end() {
    image_speed = 0;
    image_index = static_cast<float>(image_number() - 1);
    alarm[0] = static_cast<int>(irandom_range(30, 60));
}

void SceneSparkle::alarm0() {
    image_speed = 1;
    image_index = 0;
}

void oMusicPlant::create() {
    random_frame(*this);
}

void oMusicPlant::step() {
    for (const PlantNote& n : kPlantNotes) {
        // An image_index between whole frames sends nothing, and one that stayed on 19 for two
        // steps would send two notes.
        if (!real_eq(image_index, n.frame)) continue;
        note(x + n.dx, y + n.dy, n.hspeed);
        break;
    }
}

void oMusicPlant::draw() {
    draw_self();
}

void oViolin::create() {
    random_frame(*this);
    alarm[0] = kViolinPeriod;
}

void oViolin::alarm0() {
    alarm[0] = kViolinPeriod;
    note(x, y, random_range(-1, 1));
}

void oScenNotes::create() {
    random_frame(*this);
    image_speed = 0;
    vspeed = -2;
    alarm[0] = static_cast<int>(random_range(20, 40));
}

void oScenNotes::alarm0() {
    // At 0.05 a run, the upward speed of 2 is used up after 40 runs, and the run after that pops
    // the note.
    if (!real_eq(vspeed, 0)) {
        vspeed += 0.05f;
        alarm[0] = 1;
    } else {
        effect(x, y, kSprPop, 1, 1);
        instance_destroy();
    }
}

namespace {
KindRegistration<oSpikeSparkle1> reg_sparkle1("oSpikeSparkle1");
KindRegistration<oSpikeSparkle2> reg_sparkle2("oSpikeSparkle2");
KindRegistration<oMusicPlant> reg_plant("oMusicPlant");
KindRegistration<oViolin> reg_violin("oViolin");
KindRegistration<oScenNotes> reg_notes("oScenNotes");
} // namespace

} // namespace kv
