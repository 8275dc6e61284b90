#include "animation/animation.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "enemies/enemy.h"
#include "enemies/spike_ball.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kThrowSprite = 279;
constexpr int kThrowFrame = 11;
constexpr int kPartSheet = 276;
constexpr double kBallAhead = 48;
constexpr double kBallRise = 44;
constexpr float kThrowSpeed = 12;
}  // namespace

void oRedbot::create() {
    thrown = hurt = 0;
    dirx = -1;
    sprite_index = kThrowSprite;
}

void oRedbot::step() {
    launchdir = dirx == 1 ? 0 : 180;
    if (sprite_index != kThrowSprite || static_cast<int>(image_index) != kThrowFrame || flag(thrown)) return;
    thrown = 1;
    image_speed = 0;
    image_index = kThrowFrame;
    auto* ball = instance_create_layer<oRedrobotSpikeball>(static_cast<float>(x + kBallAhead * dirx),
                                                           static_cast<float>(y - kBallRise), "Instances");
    ball->speed = kThrowSpeed;
    ball->direction = static_cast<float>(launchdir);
    ball->robot = id;
}

void oRedbot::draw() {
    anim_draw_self("anim_redrobot_attack", *this, kPartSheet, dirx);
}

static KindRegistration<oRedbot, oEnemy> reg("oRedbot", [](KindBuilder<oRedbot>& k) {
    k.var("thrown", &oRedbot::thrown);
    k.var("hurt", &oRedbot::hurt);
    k.var("dirx", &oRedbot::dirx);
    k.var("launchdir", &oRedbot::launchdir);
});

}  // namespace kv
