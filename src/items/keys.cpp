#include "items/keys.h"

#include "core/globals.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/kinds.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr int kSndAppear = snd_golden;
constexpr double kRiseSpeed = -2, kRiseSlowing = 0.05;
constexpr double kFrontDepth = -9; // the first key in the queue; each place behind is 1 deeper
constexpr double kBehindHero = 16, kAboveHero = 24;
constexpr double kBehindKey = 8;
constexpr double kCatchUp = 8; // a follower covers an eighth of its gap each step
constexpr double kDoorReach = 96, kDoorSpeed = 4, kArrive = 4;
constexpr int kDoorOpens = 10;
constexpr double kAboveVictory = 64;
constexpr float kMasterFrame = 4;
constexpr int kQueue = 4;

// The carry queue in `toykey`. An entry counts as holding a key only while that id is an
// existing toy key: a key that left for a door, or vanished while the hero was absent, frees
// its place even where the entry still holds its id.
oToyKey* key_at(int n) {
    return instance_find<oToyKey>(static_cast<int>(global.toykey[static_cast<size_t>(n)]));
}
bool entry_free(int n) {
    return key_at(n) == nullptr;
}
int entry_of(int id) {
    for (int n = 0; n < kQueue; ++n)
        if (global.toykey[static_cast<size_t>(n)] == id) return n;
    return -1;
}

// The rise after a pick-up or an appearance: slower every step until it stops. Forty steps of
// 0.05 in single precision leave a remainder below 0.00001, which counts as stopped; the stopped
// key is set to rest exactly.
bool rise(Instance& self) {
    if (real_lt(self.vspeed, 0)) {
        self.vspeed += static_cast<float>(kRiseSlowing);
        if (real_eq(self.vspeed, 0)) {
            self.vspeed = 0;
            return true;
        }
    }
    return false;
}

void move_gently(Instance& self, double gx, double gy) {
    self.move_towards_point(gx, gy, point_distance(self.x, self.y, gx, gy) / kCatchUp);
}

// Moves towards the door and opens it on arrival; true when the key has arrived (and is gone).
bool enter_door(Instance& self, Instance& door) {
    self.move_towards_point(door.x, door.y, kDoorSpeed);
    if (point_distance(self.x, self.y, door.x, door.y) > kArrive) return false;
    door.alarm[0] = kDoorOpens;
    effect(self.x, self.y, spr_fx_burst, -11, 1);
    self.instance_destroy();
    return true;
}

} // namespace

// ---- oToyKey ----

void oToyKey::create() {
    image_speed = 0;
}

// A key touched while four are carried stays where it lies until a place is free.
void oToyKey::on_player(oPlayer&) {
    if (collected != 0) return;
    int n = 0;
    while (n < kQueue && !entry_free(n))
        ++n;
    if (n == kQueue) return;
    global.toykey[static_cast<size_t>(n)] = id;
    depth = kFrontDepth + n;
    collected = 1;
    vspeed = static_cast<float>(kRiseSpeed);
    audio_play_sound(kSndAppear, 10, false);
    effect(x, y, spr_fx_burst, -11, 1);
}

void oToyKey::step() {
    if (rise(*this)) {
        spin = 1;
        canopen = 1;
    }
    if (!instance_exists<oPlayer>()) {
        effect(x, y, spr_fx_burst, -10, 1);
        instance_destroy();
        return;
    }
    if (spin == 1) follow();
    fly_to_door();
}

// Moves up one place when the place ahead is free, then follows the nearest key ahead, or the
// hero when there is none.
void oToyKey::follow() {
    int n = entry_of(id);
    if (n > 0 && entry_free(n - 1)) {
        global.toykey[static_cast<size_t>(n - 1)] = id;
        global.toykey[static_cast<size_t>(n)] = -1;
        --n;
        depth = kFrontDepth + n;
    }
    oToyKey* leader = nullptr;
    for (int m = n - 1; m >= 0 && !leader; --m)
        leader = key_at(m);
    if (leader) {
        const double a = point_direction(x, y, leader->x, leader->y);
        move_gently(*this, leader->x + lengthdir_x(-kBehindKey, a),
                    leader->y + lengthdir_y(-kBehindKey, a));
    } else {
        const oPlayer* hero = first<oPlayer>();
        move_gently(*this, hero->x - hero->dirx * kBehindHero, hero->y - kAboveHero);
    }
}

// A carried key leaves the queue for the nearest door when that door is of its type, locked and
// near. It then keeps that door as its goal even when the door opens before it arrives or
// another door comes nearer; should the door be gone, the key vanishes.
void oToyKey::fly_to_door() {
    if (spin == 1 && canopen == 1 && instance_exists(kinds::oDoor)) {
        Instance* nearest = instance_nearest(x, y, kinds::oDoor);
        if (distance_to_point(nearest->x, nearest->y) < kDoorReach &&
            door_takes_key(*nearest, type)) {
            spin = 0;
            if (int n = entry_of(id); n >= 0) global.toykey[static_cast<size_t>(n)] = -1;
            door = nearest->id;
        }
    }
    if (door < 0) return;
    if (Instance* goal = find_door(door)) {
        enter_door(*this, *goal);
    } else {
        effect(x, y, spr_fx_burst, -11, 1);
        instance_destroy();
    }
}

void oToyKey::draw() {
    draw_sprite(sprite_index, static_cast<int>(type), x, y);
}

// ---- oMasterKey ----

void oMasterKey::create() {
    image_speed = 0;
    image_index = kMasterFrame;
    vspeed = static_cast<float>(kRiseSpeed);
    audio_play_sound(kSndAppear, 10, false);
    effect(x, y, spr_fx_burst, -11, 1);
}

// Hovers over the victory pose, unless a door stands anywhere in the room: the nearest one,
// whatever its type or state, is its goal.
void oMasterKey::step() {
    if (rise(*this)) spin = 1;
    if (spin != 1) return;
    if (const oPlayerWin* pose = first<oPlayerWin>())
        move_gently(*this, pose->x, pose->y - kAboveVictory);
    if (instance_exists(kinds::oDoor)) enter_door(*this, *instance_nearest(x, y, kinds::oDoor));
}

void oMasterKey::draw() {
    draw_sprite(sprite_index, static_cast<int>(image_index), x, y);
}

static KindRegistration<oToyKey> reg_toy("oToyKey", [](KindBuilder<oToyKey>& k) {
    k.var("collected", &oToyKey::collected)
        .var("spin", &oToyKey::spin)
        .var("canopen", &oToyKey::canopen)
        .var("type", &oToyKey::type)
        .var("door", &oToyKey::door);
    k.collision<oPlayer>(&oToyKey::on_player);
});
static KindRegistration<oMasterKey> reg_master("oMasterKey", [](KindBuilder<oMasterKey>& k) {
    k.var("spin", &oMasterKey::spin);
});

constinit Hook<Instance*(int)> find_door{"find_door"};
constinit Hook<bool(const Instance&, double)> door_takes_key{"door_takes_key"};

} // namespace kv
