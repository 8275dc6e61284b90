// The plain moving platforms: the parent's motion and carrying with their own looks and bobs;
// the spike platform hurts from below and the chocolate platform goes below the room.
#include "platforms/moving_platforms.h"
#include "animation/animation.h"
#include "core/scripts.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sprites.h"

namespace kv {

namespace {
// Offsets of the drawing per whole frame, in pixels (positive lowers it).
const std::vector<double> kTableA = {0, 1, 2, 2, 3, 3, 3, 2, 2, 1, 0, -1, -1, -2, -2, -2, -1, -1};
const std::vector<double> kTableB = {0, 0, 1, 1, 1, 0, -1, -1, -1};
const std::vector<double> kTableC = {0, 1,  2,  2,  3,  3,  3,  2,  2,  1,
                                     0, -1, -2, -2, -3, -3, -3, -2, -2, -1};
// The moving lily's 60 offsets, as (offset, count) runs; its animation's frames follow them.
std::vector<double> lily_table() {
    const std::pair<double, int> runs[] = {{0, 2},  {-1, 6}, {-2, 2},  {-3, 6}, {-4, 11},
                                           {-3, 3}, {-2, 6}, {-1, 10}, {0, 14}};
    std::vector<double> t;
    for (auto [v, n] : runs)
        t.insert(t.end(), static_cast<size_t>(n), v);
    return t;
}
const std::vector<double> kLilyTable = lily_table();

constexpr double kSpikeFrames = 47;
constexpr double kSpikeStrip = 16; // depth of the hurting strip under the spike platform

} // namespace

template <class T> static void register_bobbing(KindBuilder<T>& k) {
    k.template var<std::vector<double>>("ydiff", &T::ydiff);
}

static KindRegistration<oMovingCloud, oMovingParent> reg_cloud("oMovingCloud",
                                                               register_bobbing<oMovingCloud>);
// Its sheet's eleven small parts are made with the room, however it comes in (a spawner's lily
// among them), not in its first step.
static KindRegistration<oMovingLily, oMovingParent>
    reg_lily("oMovingLily", [](KindBuilder<oMovingLily>& k) {
        register_bobbing(k);
        k.pictures([] { sprite_art_make(spr_waterlily1_parts); });
    });
static KindRegistration<oCymbalPlat, oMovingParent> reg_cymbal("oCymbalPlat",
                                                               register_bobbing<oCymbalPlat>);
static KindRegistration<oSharpener, oMovingParent> reg_sharpener("oSharpener");
static KindRegistration<oSpikeplatform, oMovingParent> reg_spike("oSpikeplatform");
static KindRegistration<oPuzzlepiece, oMovingParent>
    reg_puzzle("oPuzzlepiece", [](KindBuilder<oPuzzlepiece>& k) {
        register_bobbing(k);
        k.var("pframe", &oPuzzlepiece::pframe);
    });
static KindRegistration<oCandyPlat, oMovingParent> reg_candy("oCandyPlat",
                                                             register_bobbing<oCandyPlat>);
static KindRegistration<oChocoPlat, oMovingParent> reg_choco("oChocoPlat");
static KindRegistration<oDarkPlat, oMovingParent> reg_dark("oDarkPlat",
                                                           register_bobbing<oDarkPlat>);

void BobbingPlatform::bobbing_create(const std::vector<double>& table) {
    oMovingParent::create();
    respawn = 1;
    frame = irandom(static_cast<double>(table.size()) - 1);
    ydiff = table;
}

void BobbingPlatform::begin_step() {
    increase_frame(*this, static_cast<double>(ydiff.size()));
}

void BobbingPlatform::draw() {
    draw_sprite(sprite_index, 0, x, static_cast<float>(y + bob()));
}

void oMovingCloud::create() {
    bobbing_create(kTableA);
}
void oCymbalPlat::create() {
    bobbing_create(kTableB);
}
void oCandyPlat::create() {
    bobbing_create(kTableA);
}
void oDarkPlat::create() {
    bobbing_create(kTableB);
}

void oPuzzlepiece::create() {
    bobbing_create(kTableC);
    pframe = irandom(image_number());
}

void oPuzzlepiece::draw() {
    draw_sprite(sprite_index, static_cast<int>(pframe), x, static_cast<float>(y + bob()));
}

void oMovingLily::create() {
    bobbing_create(kLilyTable);
}

void oMovingLily::room_start() {
    anim_make("anim_waterlily1", anim_call(*this, spr_waterlily1_parts, x, y, image_xscale));
}

void oMovingLily::draw() {
    anim_draw_self("anim_waterlily1", *this, spr_waterlily1_parts, image_xscale);
}

void oSharpener::create() {
    oMovingParent::create();
    respawn = 1;
}

void oSpikeplatform::create() {
    oMovingParent::create();
    respawn = 1;
    frame = irandom(kSpikeFrames - 1);
}

void oSpikeplatform::begin_step() {
    increase_frame(*this, kSpikeFrames);
}

// The strip under the platform, 2 pixels in from either side of its box.
HurtRect oSpikeplatform::strip_zone() const {
    const double left = bbox_left(), right = bbox_right(), bottom = bbox_bottom();
    return {left + 2, bottom, right - 2, bottom + kSpikeStrip};
}

void oSpikeplatform::step() {
    oMovingParent::step();
    if (instance_exists<oPlayer>() && collision_rectangle<oPlayer>(strip_zone(), this))
        hurtplayer();
}

// Its animation is read, and its pictures made, with the room.
void oSpikeplatform::room_start() {
    anim_make("anim_spikeplat", anim_call(*this, spr_spikeplat_parts, x, y, image_xscale));
}

void oSpikeplatform::draw() {
    anim_draw_self("anim_spikeplat", *this, spr_spikeplat_parts, image_xscale);
}

void oChocoPlat::draw() {
    draw_sprite(sprite_index, 0, x, y);
}

void oChocoPlat::outside_room() {
    if (y > room_height()) instance_destroy();
}

} // namespace kv
