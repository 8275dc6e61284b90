/*
 * Launches a fish with a splash on a repeating alarm, which create() starts and alarm0() sets
 * again after each launch.
 */
#include "enemies/piranha_sender.h"

#include "core/scripts.h"
#include "effects/effect.h"
#include "enemies/piranha.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

namespace {
constexpr int kSplashSprite = spr_fx_splash;
constexpr double kSplashDepth = -15;
constexpr double kHearMargin = 64;
} // namespace

void oPiranhaSender::create() {
    // The random first wait usually puts senders created together out of step: a draw of 40
    // launches at steps 40, 190 and 340 with a loopTime of 150.
    alarm[0] = static_cast<int>(irandom_range(1, 100));
}

void oPiranhaSender::alarm0() {
    instance_create_layer<oPiranha>(x, y, "Instances");
    effect(x, y, kSplashSprite, kSplashDepth, 1);
    // Only the sound depends on the view; the fish and its splash are made regardless.
    if (in_view(*this, kHearMargin)) audio_play_sound(snd_splash, 10, false);
    alarm[0] = static_cast<int>(loopTime);
}

static KindRegistration<oPiranhaSender> reg("oPiranhaSender", [](KindBuilder<oPiranhaSender>& k) {
    k.var("loopTime", &oPiranhaSender::loopTime);
    k.makes<oPiranha>();
});

} // namespace kv
