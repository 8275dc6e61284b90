/*
 * Gives the five note sparkles their shared behaviour. The constructor's look_ picks a row of
 * kSparkles, and create, step and draw all read the run length or animation name from that row.
 * step advances the frame counter, and alarm 0 ends the wait by starting the run again.
 */
#include "effects/note_sparkle.h"

#include "animation/animation.h"
#include "core/scripts.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "ids/sprites.h"

namespace kv {

namespace {

struct Sparkle {
    double run_end; // the run's frames are 0 to run_end - 1; the start is one of them
    const char* anim;
};

// In the order of the kinds' looks (note_sparkle.h).
constexpr Sparkle kSparkles[] = {
    {5, "anim_notesparkle_yellow"},
    {8, "anim_notesparkle_cyan"},
    {spr_player_grimace, "anim_notesparkle_purple"},
    {spr_player_idle_fast, "anim_notesparkle_bluepurple"},
    {spr_player_heli, "anim_notesparkle_green"},
};

constexpr double kWait = 60;

} // namespace

void NoteSparkle::create() {
    // irandom includes its upper bound, hence the - 1: a run_end of 5 gives a start from 0 to 4.
    // The random start keeps sparkles of one look from running in step.
    frame = irandom(kSparkles[look_].run_end - 1);
    anim_make(kSparkles[look_].anim, anim_call(*this, spr_notesparkle_parts, x, y, 1));
}

void NoteSparkle::step() {
    increase_frame_alarm(*this, kSparkles[look_].run_end, kWait);
}

void NoteSparkle::alarm0() {
    frame = 0;
    pauseFrame = 0;
}

void NoteSparkle::draw() {
    anim_draw_self(kSparkles[look_].anim, *this, spr_notesparkle_parts, image_xscale);
}

template <class T> void register_sparkle(KindBuilder<T>& k) {
    // The fields belong to the base, so the address is a pointer to a NoteSparkle member; the cast
    // makes it one of T, the class being registered.
    k.var("frame", static_cast<double T::*>(&NoteSparkle::frame));
    k.var("pauseFrame", static_cast<double T::*>(&NoteSparkle::pauseFrame));
}

static KindRegistration<oEffect_note_yellow> reg_yellow("oEffect_note_yellow",
                                                        register_sparkle<oEffect_note_yellow>);
static KindRegistration<oEffect_note_cyan> reg_cyan("oEffect_note_cyan",
                                                    register_sparkle<oEffect_note_cyan>);
static KindRegistration<oEffect_note_purple> reg_purple("oEffect_note_purple",
                                                        register_sparkle<oEffect_note_purple>);
static KindRegistration<oEffect_note_bluepurple>
    reg_bluepurple("oEffect_note_bluepurple", register_sparkle<oEffect_note_bluepurple>);
static KindRegistration<oEffect_note_green> reg_green("oEffect_note_green",
                                                      register_sparkle<oEffect_note_green>);

} // namespace kv
