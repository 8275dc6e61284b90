// The mega nimbus, a storm cloud pursuing the hero from the left: a second after the room starts
// it drifts right at a pixel a step, is dragged along never more than 160 pixels behind the
// hero, eases toward 16 pixels above him, and hurts and shoves a hero no more than 58 pixels
// ahead of it. The fist bounces off it. At a magic block it rises out of the room and creeps
// along above its top edge. The engine draws its sprite.
#include "bosses/boss_steps.h"
#include "bosses/brassolo/brassolo.h"
#include "bosses/brassolo/brassolo_rules.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "level/devices/magic_block.h"
#include "terrain/tiles.h"

namespace kv {

using namespace brassolo;

namespace {

constexpr int kStartAfter = 60;
constexpr int kSndStart = snd_thunder;
constexpr float kDrift = 1;
constexpr double kAbove = 16, kEase = 0.05, kLeash = 160, kReach = 58;
constexpr double kFistLeft = -58, kFistTop = -32, kFistRight = 50, kFistBottom = 128;

KindRegistration<oMegaNimbus> reg("oMegaNimbus", [](KindBuilder<oMegaNimbus>& k) {
    k.var("out", &oMegaNimbus::out);
});

} // namespace

void oMegaNimbus::create() {
    image_speed = 0;
    alarm[0] = kStartAfter;
}

void oMegaNimbus::alarm0() {
    hspeed = kDrift;
    sound(kSndStart);
}

void oMegaNimbus::step() {
    if (flag(out)) {
        leave_and_park(*this);
        return;
    }
    if (place_meeting<oBlockMagic>(x, y)) out = 1;
    if (const oPlayer* hero = first<oPlayer>()) {
        y = static_cast<float>(lerp(y, hero->y - kAbove, kEase));
        if (x < hero->x - kLeash) x = static_cast<float>(hero->x - kLeash);
        if (hero->x <= x + kReach) shove_hero();
    }
    if (collision_rectangle<oFist>(x + kFistLeft, y + kFistTop, x + kFistRight, y + kFistBottom,
                                   this))
        fist_bounce();
}

} // namespace kv
