// The saxophone boss's first meeting with the hero, oBrassoloShoot: asleep until the dialogue
// with follow-up 7 ends (cutscene_end sets `active` and alarm 0), then he holds the hero 32
// pixels off, blows two bad notes 80 steps apart, flinches at good notes without harm, and after
// the second note waits, turns and walks off to the right out of the room.
#include "bosses/brassolo/brassolo.h"
#include "bosses/brassolo/brassolo_rules.h"
#include "core/scripts.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "terrain/tiles.h"

namespace kv {

using namespace brassolo;

namespace {

constexpr double kBarrier = 32;
constexpr double kNotes = 2;
constexpr double kHornBack = 24, kHornRise = 64, kBlowFrame = 26;
// As he blows his horn from frame 25 on, his body sways ever further off the box that hurts, to
// 40 px past its side by the blow's end: drawn back by so much there, he blows over his box.
struct Lean {
    int first, last;
    double back;
};
constexpr Lean kBlowLeans[] = {{25, 26, 15}, {27, 34, 30}, {35, 38, 45}};
constexpr int kNextBlow = 80, kBeforeTurn = 120;
constexpr float kWalkOff = 2;

KindRegistration<oBrassoloShoot> reg("oBrassoloShoot", [](KindBuilder<oBrassoloShoot>& k) {
    k.pictures(meeting_pictures);
    k.makes<oBadNote>();
    k.var("active", &oBrassoloShoot::active);
    k.var("shoot", &oBrassoloShoot::shoot);
    k.collision<oFist>(&oBrassoloShoot::on_fist);
    k.collision<oGoodNote>(&oBrassoloShoot::on_good_note);
});

} // namespace

void oBrassoloShoot::create() {
    image_xscale = -1;
}

void oBrassoloShoot::alarm0() {
    if (real_lt(shoot, kNotes))
        sprite_set_framed(*this, kBlow, 0);
    else
        alarm[1] = kBeforeTurn;
}

void oBrassoloShoot::alarm1() {
    alarm[0] = -1;
    sprite_set_framed(*this, kTurn, 0);
}

void oBrassoloShoot::step() {
    if (const oPlayer* hero = first<oPlayer>()) {
        if (hero->x > x - kBarrier && flag(active))
            for (oPlayer* p : with<oPlayer>())
                p->x = static_cast<float>(x - kBarrier);
        if (place_meeting<oPlayer>(x, y)) hurtplayer();
    }
    if (in_pose(*this, kBlow) && at_frame(*this, kBlowFrame)) {
        sound(kSndBlow);
        blow_bad_note(x - kHornBack, y - kHornRise, -1);
        shoot += 1;
    }
    if (in_pose(*this, kWalk) && (at_frame(*this, 0) || at_frame(*this, 25))) sound(kSndStep);
}

void oBrassoloShoot::on_fist(oFist&) {
    fist_bounce();
}

void oBrassoloShoot::on_good_note(oGoodNote& note) {
    if (!flag(active)) return;
    good_note_burst(note);
    note.instance_destroy();
    if (!in_pose(*this, kTurn) && !in_pose(*this, kWalk)) sprite_set_framed(*this, kHurt, 0);
}

void oBrassoloShoot::outside_room() {
    if (x > room_width()) instance_destroy();
}

void oBrassoloShoot::animation_end() {
    if (in_pose(*this, kBlow) || in_pose(*this, kHurt)) {
        sprite_set_framed(*this, kIdle, 0);
        alarm[0] = kNextBlow;
    } else if (in_pose(*this, kTurn)) {
        image_xscale = 1;
        sprite_set_framed(*this, kWalk, 0);
        hspeed = kWalkOff;
    }
}

void oBrassoloShoot::draw() {
    double back = 0;
    if (in_pose(*this, kBlow))
        for (const Lean& l : kBlowLeans)
            if (image_index >= l.first && image_index < l.last + 1) back = l.back;
    if (back == 0) {
        brassolo::draw(*this, kSheet);
        return;
    }
    anim_draw_at(look_anim(kLooks, kBlow), *this, kSheet, x + back * image_xscale, y, image_xscale);
}

void oBrassoloShoot::room_start() {
    make_look(*this, kLooks, kSheet);
}

} // namespace kv
