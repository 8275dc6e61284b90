// The road into the final area as its rooms lay it out: the lonely cliff during the chaos event,
// played by its walkthrough through both dialogues to Vimbo, who carries the hero to Final1;
// Final2's Vimbo, left behind at the start, who talks to a hero turning back and then boards him
// back to Final1, whatever the story's progress; and Final2's two ways to its exit ledge, either
// of which makes the stepping stone.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/globals.h"
#include "cutscenes/final_lineup.h"
#include "engine/input/input_script.h"
#include "hero/player.h"
#include "items/health_powerups.h"
#include "level/rings/furniture.h"
#include "platforms/pressed_platforms.h"
#include "rooms/level_rooms.h"
#include "story/dialogue.h"

namespace kv {
namespace {

constexpr int kFinal1 = 122;
constexpr int kRide = 104; // Vimbo's picture while he carries the hero

class FinalRoad : public test::LevelRoomsTest {
  protected:
    // Enters the room with the story's chaos event at `chaos`, the game already started.
    void enter_with_chaos(const std::string& name, double chaos) {
        const int number = load_room_file(name);
        ASSERT_GE(number, 0);
        enter(number); // a first entry starts the game, which sets every global
        global.chaosevent = chaos;
        enter(number);
    }
    int npcs_showing(double sprite) {
        int n = 0;
        for (oCS_finalnpc* npc : with<oCS_finalnpc>())
            if (real_eq(npc->sprite_index, sprite)) ++n;
        return n;
    }
};

// A walkthrough file without its `global` lines, which the walkthrough tool reads and the input
// replay does not.
InputScript script_without_globals(const std::string& name) {
    std::ifstream in(std::string(KAVLIN_DATA_DIR) + "/../tests/walkthroughs/" + name);
    std::string text, line;
    while (std::getline(in, line))
        if (line.rfind("global ", 0) != 0) text += line + "\n";
    std::vector<std::string> errors;
    InputScript script = InputScript::parse(text, name, errors);
    EXPECT_TRUE(errors.empty()) << errors[0];
    EXPECT_FALSE(script.changes().empty()) << name;
    return script;
}

// The chaos walkthrough reads Fennora's lines and the Gloomkin's before it reaches Vimbo, who
// takes the hero away unhurt: no death, no life lost, the cliff's line-up there all along, and
// the final area entered at its first room with level 29 current.
TEST_F(FinalRoad, TheChaosWalkthroughReadsBothDialoguesAndFliesToTheFinalArea) {
    load_room_file("Final1");
    enter_with_chaos("LonelyCliff", 1);
    const int cliff = w().room();
    ASSERT_EQ(instance_number<oCS_Text>(), 2);
    ASSERT_EQ(instance_number<oCS_finalnpc>(), 10);
    const double lives = global.lives;
    const InputScript script = script_without_globals("final/LonelyCliff_chaos.txt");
    const int entry = static_cast<int>(w().step_count());
    w().hooks.poll_input.replace([&](uint64_t step) {
        script.apply(static_cast<int>(step) - entry, input());
        input_poll();
    });
    int texts_when_carried = -1;
    bool died = false;
    const int limit = entry + script.changes().back().step + 400;
    while (w().room() == cliff && static_cast<int>(w().step_count()) < limit) {
        steps_undrawn(1);
        died = died || global.dead > 0.5;
        if (texts_when_carried < 0 && npcs_showing(kRide) == 1)
            texts_when_carried = instance_number<oCS_Text>();
    }
    w().hooks.poll_input.replace([](uint64_t) { input_poll(); });
    EXPECT_EQ(texts_when_carried, 0) << "both dialogues read before Vimbo boards the hero";
    EXPECT_FALSE(died);
    EXPECT_EQ(global.lives, lives);
    EXPECT_EQ(w().room(), kFinal1);
    EXPECT_EQ(global.currentlevel, 29);
}

// Final2's Vimbo stands behind the hero's start, his dialogue in front of him: walking back, the
// hero is held for his two lines (no follow-up), and then Vimbo boards him and flies him back to
// Final1. So it goes outside the chaos event too, where the cliff's NPCs would have gone.
TEST_F(FinalRoad, FinalTwosVimboTalksAndBoardsTheHeroBackToTheFirstRoom) {
    for (const double chaos : {0.0, 1.0}) {
        SCOPED_TRACE(testing::Message() << "chaosevent " << chaos);
        load_room_file("Final1");
        enter_with_chaos("Final2", chaos);
        const int room = w().room();
        ASSERT_EQ(npcs_showing(199), 1);
        ASSERT_EQ(instance_number<oCS_Text>(), 1);
        oPlayer* hero = first<oPlayer>();
        ASSERT_NE(hero, nullptr);
        EXPECT_GT(hero->x, first<oCS_Text>()->bbox_right())
            << "the hero starts clear of the dialogue";
        EXPECT_DOUBLE_EQ(first<oCS_Text>()->bonus, 0);
        input().key_down(static_cast<int>(global.key_left));
        bool held = false;
        for (int i = 0; i < 600 && instance_exists<oCS_Text>(); ++i) {
            steps_undrawn(1);
            if (oPlayer* p = first<oPlayer>(); p && p->freeze > 0.5) held = true;
            if (held && i % 15 == 0) tap(static_cast<int>(global.key_jump));
        }
        EXPECT_TRUE(held);
        EXPECT_FALSE(instance_exists<oCS_Text>());
        for (int i = 0; i < 300 && instance_exists<oPlayer>(); ++i)
            steps_undrawn(1);
        EXPECT_FALSE(instance_exists<oPlayer>());
        EXPECT_EQ(npcs_showing(kRide), 1);
        for (int i = 0; i < 400 && w().room() == room; ++i)
            steps_undrawn(1);
        input().key_up(static_cast<int>(global.key_left));
        EXPECT_EQ(w().room(), kFinal1);
        EXPECT_EQ(global.currentlevel, 29);
    }
}

// Final2's two triggers of number 10 stand one on the upper way and one on the lower: whichever
// the hero touches, the big power, the stepping stone down from the high ledge and the pink ring
// appear, once.
TEST_F(FinalRoad, EitherWayToFinalTwosExitMakesTheSteppingStone) {
    for (const int which : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "trigger " << which);
        enter_with_chaos("Final2", 1);
        std::vector<oGendoor*> tens;
        for (oGendoor* d : with<oGendoor>())
            if (real_eq(d->gen, 10)) tens.push_back(d);
        ASSERT_EQ(tens.size(), 2u);
        EXPECT_NE(tens[0]->y, tens[1]->y) << "one trigger on each way";
        oGendoor& door = *tens[which];
        oPlayer* hero = first<oPlayer>();
        ASSERT_NE(hero, nullptr);
        hero->x = door.x + 8;
        hero->y = door.bbox_bottom();
        hero->xspeed = hero->yspeed = 0;
        const int powers = instance_number<oBigpower>(), rings = instance_number<oPinkring>();
        steps(3);
        EXPECT_EQ(instance_number<oBigpower>(), powers + 1);
        EXPECT_EQ(instance_number<oPinkring>(), rings + 1);
        int stones = 0;
        for (oVoidPlat* p : with<oVoidPlat>())
            if (p->xstart == 2288 && p->ystart == 240) ++stones;
        EXPECT_EQ(stones, 1);
    }
}

} // namespace
} // namespace kv
