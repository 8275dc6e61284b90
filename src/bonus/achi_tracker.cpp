#include "bonus/achi_tracker.h"

#include "bonus/bonus.h"
#include "core/globals.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/achievements.h"
#include "ids/rooms.h"
#include "save/achievements.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

// The last room of each watched level: how its end shows, the tracker type it asks for and the
// achievement it earns.
struct LevelEnd {
    int room;
    bool boss_victory; // the hero's bossVictory, else the victory pose
    double type;
    int achievement;
};
constexpr LevelEnd kEnds[] = {{rooms::Jungle4_6, false, 0, achis::BadTings},
                              {rooms::Mountain3_5, true, 1, achis::HardAsARock},
                              {rooms::Legacy5, false, 1, achis::TrapMaster}};

bool level_ended(const LevelEnd& e) {
    if (!e.boss_victory) return instance_exists<oPlayerWin>();
    const oPlayer* hero = first<oPlayer>();
    return hero && flag(hero->bossVictory);
}

} // namespace

void oAchiTracker::step() {
    if (real_eq(type, 1)) {
        const oPlayer* hero = first<oPlayer>();
        if (hero && flag(hero->hurt)) global.achiTracker = 1;
    } else if (real_eq(type, 0)) {
        if (instance_exists<oEffect_ting>()) global.achiTracker = 1;
    }
    // A boss rush passes through room 49 and earns nothing there.
    if (!real_eq(win, 0) || instance_exists<oBossrushController>()) return;
    for (const LevelEnd& e : kEnds) {
        if (room() != e.room) continue;
        if (level_ended(e)) {
            win = 1;
            if (real_eq(type, e.type) && real_eq(global.achiTracker, 0))
                unlock_achievement(e.achievement);
        }
        break;
    }
}

static KindRegistration<oAchiTracker> reg("oAchiTracker", [](KindBuilder<oAchiTracker>& k) {
    k.var("type", &oAchiTracker::type).var("win", &oAchiTracker::win);
});

} // namespace kv
