// The poses whose figures once left their box, or drew nothing over it, while it hurt the hero
// or held him up: each is drawn over that box again. Each kind is made in a plain room beside
// the hero, put in the pose with the mask its code gives it there, and drawn at once; most of
// its box must lie within kNear pixels of what it draws.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/drawn_cover.h"
#include "engine/collision/bbox.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "engine/drawing/image.h"
#include "game/game_world.h"
#include "ids/sprites.h"

namespace kv::test {
namespace {

constexpr int kNear = 3;        // pixels of slack between the box and the picture
constexpr double kEnough = 0.6; // the share of the box that must lie near the picture
constexpr int kView = 1024;     // the frame drawn into, each way, centred on the kind
constexpr int kItsOwnMask = -1; // the pose keeps the mask the kind stands in

struct HurtingPose {
    const char* kind;
    int sprite;
    std::vector<int> frames;
    int mask = kItsOwnMask;
};

// The poses and what each is: the frames the game shows while the box hurts or holds him.
const std::vector<HurtingPose> kPoses = {
    {"oThePest", spr_menace_jump, {9, 10, 11}},                // springing up off the ground
    {"oThePest", spr_menace_walled_jump, {5, 6, 7}},           // pushing off the wall
    {"oJester", spr_jester_between, {0, 7}, mask_jester_open}, // out between two attacks
    {"oCymbalTrap", spr_cymbal_smash, {20, 24, 28}}, // clapping above the rail he stands on
    {"oGrumbletDash", spr_grumblet_mouth, {1}},      // the open mouth of its hop
    {"oGrumbletDash", spr_grumblet_dash, {2}},       // setting off on its dash
    {"oGnatrix", spr_gnatrix_dash, {0, 1, 2}, mask_mosquito_dash},
    {"oVimbo", spr_gnatrix_dash, {0, 2}, mask_mosquito_dash},
    {"oBrassoloShoot", spr_brassolo_hurt, {1, 5, 8}},  // thrown back by a good note
    {"oKraggChase", spr_kragg_walkback, {10, 30, 50}}, // walking back for the hero
    {"oKraggChase", spr_kragg_throw2, {5}},            // throwing his scissors
    {"oKraggChase", spr_kragg_shoot3, {10, 30}},       // shooting a ball
    {"oHiplite", spr_hoplite_stuck2, {5, 7}},          // tearing his spear out of the ground
    {"oStoneman1", spr_stoneman_turn, {13, 16, 20}},   // turned about
    {"oBrassoloChase", spr_brassolo_blow, {15, 20}},   // blowing his horn
};

class HurtingPoses : public GameWorldTest {};

TEST_F(HurtingPoses, AreDrawnOverTheBoxThatHurts) {
    for (const HurtingPose& pose : kPoses) {
        RoomDesc r = game_room(3000);
        r.width = r.height = kView;
        r.instances.push_back(placed("oPlayer", kView / 2.0f - 96, kView / 2.0f));
        r.instances.push_back(placed(pose.kind, kView / 2.0f, kView / 2.0f));
        rooms[3000] = r;
        enter(3000);
        steps(1);
        Instance* self = w().first(KindRegistry::get().find(pose.kind)->number);
        ASSERT_NE(self, nullptr) << pose.kind;
        for (int frame : pose.frames) {
            self->sprite_index = pose.sprite;
            self->image_index = static_cast<float>(frame);
            if (pose.mask != kItsOwnMask) self->mask_index = pose.mask;
            const Box box = compute_box(*self, self->x, self->y);
            const int x0 = static_cast<int>(std::floor(self->x - kView / 2.0));
            const int y0 = static_cast<int>(std::floor(self->y - kView / 2.0));
            draw_frame_begin(x0, y0, kView, kView);
            draw_clear_alpha(0, 0);
            self->draw();
            draw_frame_end();
            const Cover c = cover(application_surface_image(), x0, y0, box, opaque, kNear);
            EXPECT_GE(c.covered, kEnough)
                << pose.kind << " " << sprite_find(pose.sprite)->name << " " << frame;
        }
    }
}

} // namespace
} // namespace kv::test
