#include "level/door.h"

#include "engine/audio.h"
#include "engine/kind.h"
#include "game/scripts.h"

namespace kv {

namespace {
constexpr int kSprOpen = 1078;
constexpr int kSndOpen = 165;
}  // namespace

// The keys set it; on an open door it does nothing.
void oDoor::alarm0() {
    if (locked != 1) return;
    locked = 0;
    effect(x, y, kSprOpen, -11, 1);
    audio_play_sound(kSndOpen, 1, false);
}

static KindRegistration<oDoor> reg("oDoor", [](KindBuilder<oDoor>& k) {
    k.var("type", &oDoor::type).var("locked", &oDoor::locked).var("talking", &oDoor::talking);
});

}  // namespace kv
