// What the tests of laid-out level rooms share: entering a room from its file, finding its cages
// by number, standing the hero on a trigger and breaking a cage with the fist.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/globals.h"
#include "game/game_world.h"
#include "hero/player.h"
#include "level/cages/cage.h"
#include "level/spawners/spawners.h"

namespace kv::test {

class LevelRoomsTest : public GameWorldTest {
protected:
    void enter_room(const std::string& name) {
        const int number = load_room_file(name);
        ASSERT_GE(number, 0) << name;
        enter(number);
        steps(1);
    }
    std::vector<oCage*> cages(double id) {
        std::vector<oCage*> out;
        for (oCage* c : with<oCage>())
            if (real_eq(c->cageId, id)) out.push_back(c);
        return out;
    }
    // Puts the hero on the room's trigger of `gen`, standing still; its spawners fire after.
    void touch_trigger(int gen) {
        oGendoor* door = nullptr;
        for (oGendoor* d : with<oGendoor>())
            if (real_eq(d->gen, gen)) door = d;
        ASSERT_NE(door, nullptr) << "no trigger " << gen;
        oPlayer* hero = first<oPlayer>();
        ASSERT_NE(hero, nullptr);
        hero->x = door->x + 8;
        hero->y = door->bbox_bottom();
        hero->xspeed = hero->yspeed = 0;
        steps(2);
    }
    void break_cage(oCage& cage) {
        for (int hits = 0; cage.hp > 0 && hits < 5; ++hits) {
            auto* fist = instance_create_layer<oFist>(-500, -500, "Instances");
            cage.on_fist(*fist);
            fist->instance_destroy();
        }
        ASSERT_LE(cage.hp, 0);
    }
};

}  // namespace kv::test
