// The secret boss's attacks: each phase opens with its special salvos (lasers, spike rows, or
// both) and then fires volleys of dark balls and swaying bullets every 80 steps, alternating
// two variants by `dir`, until the eye opens. All are made at the boss's position, the spike
// rows at its x − 16 on fixed rows.
#include <array>

#include "bosses/gloomkin/darkball.h"
#include "bosses/secret/secret_boss.h"
#include "bosses/secret/secret_rules.h"
#include "bosses/vexhollow/vexhollow_bosses.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"

namespace kv {

using namespace secret;

namespace {
constexpr int kVolleyEvery = 80, kSalvoLead = 10;
constexpr float kSpikeDx = -16, kRow = 32;
constexpr float kBulletHspeed = -3, kBallSpeed = 3;

// One volley: its swaying bullets (a pair at -sway and +sway, none at 0) and then its dark
// balls at these directions.
struct Volley {
    double sway;
    int balls;
    std::array<double, 7> directions;
};
// By phase, then by dir (1 first, -1 second).
constexpr std::array<std::array<Volley, 2>, 5> kVolleys{{
    {{{0, 3, {180, 135, 225}}, {0, 4, {157.5, 112.5, 202.5, 247.5}}}},
    {{{0, 3, {180, 157.5, 202.5}}, {0, 4, {135, 112.5, 225, 247.5}}}},
    {{{6, 0, {}}, {4, 0, {}}}},
    {{{6, 1, {180}}, {4, 2, {135, 225}}}},
    {{{0, 7, {180, 135, 225, 157.5, 112.5, 202.5, 247.5}},
      {0, 7, {180, 135, 225, 157.5, 112.5, 202.5, 247.5}}}},
}};

void laser(const oSecretBoss& b, double angle, bool sound) {
    auto* l = instance_create_layer<oVexhollow2_laser>(b.x, b.y, "Instances");
    l->image_angle = static_cast<float>(angle);
    l->image_yscale = 3;
    if (!sound) l->sound = 0;
}

// `rows` spike rows 32 apart from `top` down.
void spike_rows(const oSecretBoss& b, float top, int rows) {
    for (int r = 0; r < rows; ++r)
        instance_create_layer<oSecretBoss_spikes>(b.x + kSpikeDx,
                                                  top + kRow * static_cast<float>(r), "Instances");
}

// The start of a salvo: counted, the eye shows it.
void salvo(oSecretBoss& b) {
    b.projectiles += 1;
    b.eyeindex = 1;
    b.alarm[8] = 30;
}
} // namespace

void oSecretBoss::alarm0() {
    audio_play_sound(snd_secret_attacks_attack, 1, false);
    projectiles = 0;
    const bool guarded = real_eq(subPhase, kGuarded);
    if (real_eq(subPhase, kOpening))
        alarm[1] = kSalvoLead;
    else if ((real_eq(phase, 1) || real_eq(phase, 3)) && guarded)
        alarm[2] = kSalvoLead;
    else if (real_eq(phase, 2) && guarded)
        alarm[3] = kSalvoLead;
    else if (real_eq(phase, 4) && guarded)
        alarm[4] = kSalvoLead;
}

void oSecretBoss::alarm1() {
    audio_play_sound(snd_secret_attacks_volley, 1, false);
    const int p = static_cast<int>(phase);
    if (real_eq(phase, p) && p >= 0 && p < static_cast<int>(kVolleys.size())) {
        const Volley& v = kVolleys[static_cast<size_t>(p)][real_eq(dir, 1) ? 0 : 1];
        if (v.sway > 0) {
            for (double vs : {-v.sway, v.sway}) {
                auto* s = instance_create_layer<oSwaybullet>(x, y, "Instances");
                s->vspeed = static_cast<float>(vs);
                s->hspeed = kBulletHspeed;
            }
        }
        for (int i = 0; i < v.balls; ++i) {
            auto* d = instance_create_layer<oDarkball>(x, y, "Instances");
            d->speed = kBallSpeed;
            d->direction = static_cast<float>(v.directions[static_cast<size_t>(i)]);
        }
    }
    dir = -dir;
    alarm[1] = kVolleyEvery;
}

// Laser salvos leave `dir` as it is.
void oSecretBoss::alarm2() {
    salvo(*this);
    if (real_eq(phase, 1)) {
        laser(*this, 270, true);
    } else if (real_eq(phase, 3)) {
        laser(*this, 270, true);
        laser(*this, 225, false);
        laser(*this, 315, false);
    }
    if (real_eq(projectiles, 6))
        alarm[1] = 150;
    else
        alarm[2] = 130;
}

void oSecretBoss::alarm3() {
    salvo(*this);
    if (real_eq(dir, -1))
        spike_rows(*this, 0, 4);
    else if (real_eq(dir, 1))
        spike_rows(*this, 144, 4);
    dir = -dir;
    if (real_eq(projectiles, 6))
        alarm[1] = 120;
    else
        alarm[3] = 100;
}

void oSecretBoss::alarm4() {
    salvo(*this);
    if (real_eq(dir, -1)) {
        laser(*this, 290, true);
        spike_rows(*this, 0, 5);
    } else if (real_eq(dir, 1)) {
        laser(*this, 250, true);
        spike_rows(*this, 112, 5);
    }
    dir = -dir;
    if (real_eq(projectiles, 8))
        alarm[1] = kVolleyEvery;
    else
        alarm[4] = kVolleyEvery;
}

void oSecretBoss::alarm8() {
    eyeindex = 0;
}

} // namespace kv
