// Small scripts nearly every object uses: sprite switching that keeps a running animation, an
// instance's own frame counter, the view test and the debug text state. (The one-shot effects
// are effects/effect.h's, an enemy's death is enemies/enemy_dead.h's.)
#pragma once

#include "engine/core/instance.h"
#include "engine/core/value.h"
#include "engine/drawing/sprite.h"
#include "engine/runner/world.h"

namespace kv {

// Switches the caller to `sprite` at `frame` only when it shows another sprite, so that an
// animation already running goes on.
void sprite_set_framed(Instance& self, int sprite, double frame);

// The step of a caller's own frame counter: its sprite's speed per step times image_speed.
inline double frame_step(const Instance& self) {
    return sprite_get_speed(self.sprite_index) / game_get_speed(0) * self.image_speed;
}

// Advances the caller's `frame` for an animation of `count` frames, wrapping at both ends
// (an overshoot is dropped: the counter restarts at 0, or at count - 1 going backwards).
template <class T> void increase_frame(T& self, double count) {
    self.frame += frame_step(self);
    if (real_ge(self.frame, count))
        self.frame = 0;
    else if (real_lt(self.frame, 0))
        self.frame = count - 1;
}

// As increase_frame, but at the end the counter is not reset: the caller's `pauseFrame` is set
// and its alarm 0 started with `wait`, once, until the caller clears `pauseFrame`.
template <class T> void increase_frame_alarm(T& self, double count, double wait) {
    self.frame += frame_step(self);
    if (real_ge(self.frame, count)) {
        if (!(self.pauseFrame > 0.5)) {
            self.pauseFrame = 1;
            self.alarm[0] = static_cast<int>(wait);
        }
    } else if (real_lt(self.frame, 0)) {
        self.frame = count - 1;
    }
}

// Whether the caller's origin lies within the 480 by 270 area at the view's corner (reaching
// 80 pixels further left in 4:3), grown on every side by `margin`.
bool in_view(const Instance& self, double margin);

// The font and colour for debug text.
void draw_debug(double colour);

} // namespace kv
