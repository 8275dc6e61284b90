/*
 * Ends a level when the hero reaches the sign. on_player replaces a walking hero with a victory
 * figure, checks the time trials and records the level; a riding hero goes to on_rider instead.
 * Alarm 0 then leads to the next room. In a bonus level, noted in room_start, the walking hero's
 * ending is left to bonus_finish, while the rider writes the bonus state himself and still uses
 * the alarm.
 */
#include "level/devices/exit_sign.h"

#include <string>

#include "animation/animation.h"
#include "bonus/bonus.h"
#include "core/array_entry.h"
#include "core/globals.h"
#include "engine/core/kind.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "hero/draw_player.h"
#include "hero/player.h"
#include "ids/achievements.h"
#include "ids/rooms.h"
#include "ids/sprites.h"
#include "rides/mosquito_ride.h"
#include "rides/ride_cameras.h"
#include "save/achievements.h"
#include "save/best_times.h"
#include "story/transition.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr double kStandReach = 2; // the hero stands at most this far above the base line
constexpr int kWaitWalk = 250, kWaitRide = 300;

// A time trial: in `room`, a time of at most `seconds` earns `achievement`.
struct Trial {
    int room;
    double seconds;
    int achievement;
};
constexpr Trial kLevelTrials[] = {{rooms::Tunevale2_4, 180, achis::HighTempo},
                                  {rooms::Toys2_3, 210, achis::FastestKidInTheBlock}};

// Yields null for an index that has no entry, so callers test the pointer before they write.
template <class A> double* entry(A& array, double index, const char* what) {
    return array_entry(array, index, "oSignExit", what);
}

} // namespace

void oSignExit::create() {
    image_speed = 0;
    image_index = 0;
}

void oSignExit::room_start() {
    if (instance_exists<oBonus>()) {
        inbonus = 1;
        image_index = 1;
    }
}

void oSignExit::alarm0() {
    transition_in(static_cast<int>(next));
}

void oSignExit::record_completion() {
    // A completed of -1 means that this sign records no level.
    if (!(completed > -1)) return;
    if (double* done = entry(global.levelcompleted, completed, "level")) {
        *done = 1;
        save_leveltime(completed);
    }
}

void oSignExit::on_player(oPlayer& hero) {
    if (hero.object_index == kind_of<oPlayer_vimbo>()) return on_rider(hero);
    // A walking hero has to stand on the ground near the sign's base; jumping past does not start
    // the victory.
    if (flag(hero.onGround) && real_ge(hero.y, y - kStandReach)) {
        reached = true;
        auto* win = instance_create_layer<oPlayerWin>(hero.x, hero.y, "Instances");
        // The victory figure takes the opposite sign: dirx -1 gives image_xscale 1.
        win->image_xscale = real_eq(hero.dirx, -1) ? 1 : -1;
        hero.instance_destroy();
        // In a bonus level no alarm is set here, so this sign does not change the room by itself.
        if (real_eq(inbonus, 0)) {
            alarm[0] = kWaitWalk;
            // What the next room's entry needs is made while the victory pose plays.
            make_ahead_for_room(static_cast<int>(next));
        }
        for (const Trial& t : kLevelTrials) {
            if (room() != t.room) continue;
            // levelTimer counts 60 to the second: 10800 is 180 seconds and still earns the first
            // trial.
            if (real_le(global.levelTimer / 60, t.seconds)) unlock_achievement(t.achievement);
            break;
        }
    }
    // These calls stand outside the landing test, so touching the sign is enough for them.
    record_completion();
    if (real_eq(inbonus, 1) && instance_exists<oBonus>()) bonus_results();
}

void oSignExit::bonus_results() {
    for (oBonus* b : with<oBonus>())
        bonus_finish(*b);
}

// A rider needs no ground under him: the first touch ends the level, and no time trial is checked.
void oSignExit::on_rider(oPlayer& rider) {
    reached = true;
    auto* win = instance_create_layer<oPlayerWin>(rider.x, rider.y, "Instances");
    win->sprite_index = spr_kavgnat_win;
    rider.instance_destroy();
    alarm[0] = kWaitRide;
    make_ahead_for_room(static_cast<int>(next));
    record_completion();
    if (real_eq(inbonus, 1) && instance_exists<oBonus>())
        if (double* state = entry(global.magician, first<oBonus>()->bonusId, "bonus level"))
            *state = 2;
}

namespace {
// The victory flight it turns a riding hero into, drawn from the rider's sheets (a walking hero's
// victory is drawn from his sheet, which he makes whole).
void victory_pictures() {
    // Without a rider in the room, the flight's pictures are not made.
    if (instance_exists<oPlayer_vimbo>()) anim_make("anim_kavgnat_win", rider_sheets());
}

KindRegistration<oSignExit> reg("oSignExit", [](KindBuilder<oSignExit>& k) {
    k.pictures(victory_pictures);
    k.var("next", &oSignExit::next, SettingName::room)
        .var("completed", &oSignExit::completed)
        .var("inbonus", &oSignExit::inbonus);
    k.collision<oPlayer>(&oSignExit::on_player);
});
} // namespace

} // namespace kv
