// The hero moves itself: this stretch of the step adds the speeds to the position (the engine's
// motion variables are not used), keeps it inside the room, moves the audio listener, blinks an
// invincible hero and keeps the idle and falling counts.
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/kinds.h"
#include "ids/sounds.h"
#include "terrain/block_collision.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kSpeedLimit = 8;
constexpr double kTopLimit = 4;      // smallest y
constexpr double kListenerRise = 24; // the listener sits this far above the hero
constexpr double kBlinkMs = 100;     // shown, then hidden, 100 ms each
constexpr double kIdleSoundAt = 120;
} // namespace

void oPlayer::step_position() {
    // 1. The move: whole pixels vertically (half to even), fractions horizontally. A hanging
    // hero stays on his ledge: a push (a flame, a shove) would carry him along its wall and
    // through whatever stands beside it.
    if (flag(ledge)) xspeed = 0;
    xspeed = clamp(xspeed, -kSpeedLimit, kSpeedLimit);
    x = static_cast<float>(x + xspeed);
    y = static_cast<float>(y + round(yspeed));
    if (real_le(x, 0)) {
        x = 1;
        xspeed = 0;
    }
    if (real_ge(x, room_width())) {
        x = static_cast<float>(room_width() - 1);
        xspeed = 0;
    }
    if (real_le(y, kTopLimit)) y = static_cast<float>(kTopLimit);

    // 2. The listener.
    audio_listener_position(x, y - kListenerRise, 0);

    // 3. Blinking follows the clock, not the step count.
    if (inviTimer > 0) {
        image_alpha =
            static_cast<long long>(round(current_time() / kBlinkMs)) % 2 == 0 ? 1.0f : 0.0f;
        inviTimer -= 1;
    } else {
        image_alpha = 1;
    }

    // 4. Off a moving platform its drawing offset goes.
    if (!onground(*this, 8, kinds::oMovingParent, 0) && platydiff != 0) platydiff = 0;

    // 5. Standing still.
    if (movx == 0 && xspeed == 0 && flag(onGround) && freeze == 0) {
        idleTime += 1;
        if (idleTime == kIdleSoundAt && edgeAnimation == 0) audio_play_sound(snd_idle, 1, false);
    } else {
        idleTime = 0;
    }

    // 6. Falling time.
    if (!flag(onGround) && real_gt(yspeed, 0) && heli == 0 && ledge == 0)
        airTime += 1;
    else
        airTime = 0;
}

} // namespace kv
