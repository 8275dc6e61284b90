// What the tests of laid-out level rooms share: entering a room from its file, finding its cages
// by number, standing the hero on a trigger, breaking a cage with the fist, and playing rooms one
// after another by their walkthroughs as the level chains do.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/globals.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/runner/room_loader.h"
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

    // From now on the keys come from the walkthrough being played, and none between two.
    void connect_walkthroughs() {
        w().hooks.poll_input.replace([this](uint64_t step) {
            if (walkthrough_playing_)
                walkthrough_.apply(static_cast<int>(step) - walkthrough_entry_, input());
            input_poll();
        });
    }
    // Plays the rooms of `names` one after another by their walkthroughs (tests/walkthroughs/),
    // each counted from the step its room was entered with no key held, the globals carried over,
    // as the level chains play them (connect_walkthroughs first): each room must lead to the next
    // of `names`, the last to room `then`. `left(i)` runs once room i has been left. `folder`
    // holds the scripts, named from tests/.
    void play_walkthroughs(const std::vector<std::string>& names, int then,
                           const std::function<void(size_t)>& left = {},
                           const std::string& folder = "walkthroughs") {
        std::vector<int> numbers; // every room read from its file before the game goes there
        for (const std::string& n : names)
            numbers.push_back(load_room_file(n));
        numbers.push_back(then);
        for (size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(names[i]);
            const int room = numbers[i];
            ASSERT_EQ(w().room(), room);
            std::vector<std::string> errors;
            walkthrough_ = InputScript::load(std::string(KAVLIN_DATA_DIR) + "/../tests/" + folder +
                                                 "/" + names[i] + ".txt",
                                             errors);
            ASSERT_TRUE(errors.empty()) << errors[0];
            walkthrough_entry_ = static_cast<int>(w().step_count());
            walkthrough_playing_ = true;
            input() = Input();
            const int limit = walkthrough_entry_ + walkthrough_.changes().back().step + 1200;
            while (w().room() == room && static_cast<int>(w().step_count()) < limit)
                steps_undrawn(1);
            walkthrough_playing_ = false;
            input() = Input();
            ASSERT_EQ(w().room(), numbers[i + 1]);
            if (left) left(i);
        }
    }

  private:
    InputScript walkthrough_;
    bool walkthrough_playing_ = false;
    int walkthrough_entry_ = 0;
};

} // namespace kv::test
