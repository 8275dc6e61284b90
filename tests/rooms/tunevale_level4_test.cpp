// The rooms of level 4, the first of the music world, as their files lay them out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/globals.h"
#include "engine/runner/room_loader.h"
#include "engine/sound/audio.h"
#include "game/game_world.h"
#include "hero/player.h"
#include "items/tings.h"
#include "level/cages/cage.h"

namespace kv {
namespace {

class TunevaleLevel4 : public test::GameWorldTest {
  protected:
    void enter_room(const std::string& name) {
        const int number = load_room_file(name);
        ASSERT_GE(number, 0) << name;
        enter(number);
    }
    // Publishes a spawn number as a trigger does; the spawners fire in the next step.
    void fire(int gen) {
        global.gendoor = gen;
        steps(1);
    }
    std::vector<oTing_normal*> note_tings() {
        std::vector<oTing_normal*> out;
        for (oTing_normal* t : with<oTing_normal>())
            if (t->note != -1) out.push_back(t);
        return out;
    }
    std::vector<oCage*> cages(double id) {
        std::vector<oCage*> out;
        for (oCage* c : with<oCage>())
            if (real_eq(c->cageId, id)) out.push_back(c);
        return out;
    }
};

// The second cage of the first room comes out with the tune, not before, and once opened it is
// recorded as cage 1 of level 4, beside the placed cage 0.
TEST_F(TunevaleLevel4, TheTuneBringsOutCageOne) {
    enter_room("Tunevale1_1");
    steps(2);
    EXPECT_TRUE(cages(1).empty());
    ASSERT_EQ(cages(0).size(), 1u);
    EXPECT_EQ(cages(0)[0]->level, 4);
    EXPECT_TRUE(note_tings().empty());

    fire(1);
    const std::vector<oCage*> made = cages(1);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->level, 4);
    const auto before = global.cage;
    for (int hits = 0; made[0]->hp > 0 && hits < 5; ++hits) {
        auto* fist = instance_create_layer<oFist>(-500, -500, "Instances");
        made[0]->on_fist(*fist);
        fist->instance_destroy();
    }
    ASSERT_LE(made[0]->hp, 0);
    for (size_t l = 0; l < before.size(); ++l)
        for (size_t c = 0; c < before[l].size(); ++c)
            EXPECT_EQ(global.cage[l][c], l == 4 && c == 1 ? 1 : before[l][c]) << l << ", " << c;
}

// The eleven note tings lie along one arc in the order of their phrase, and each plays its own
// note whatever order they are taken in: here from the last to the first.
TEST_F(TunevaleLevel4, TheNoteTingsPlayTheirOwnPitches) {
    enter_room("Tunevale1_1");
    steps(1);
    fire(1);
    std::vector<oTing_normal*> tune = note_tings();
    ASSERT_EQ(tune.size(), 11u);
    std::sort(tune.begin(), tune.end(), [](auto* a, auto* b) { return a->x < b->x; });
    std::vector<double> phrase;
    for (oTing_normal* t : tune)
        phrase.push_back(t->note);
    EXPECT_EQ(phrase, (std::vector<double>{5, 5, 5, 7, 9, 7, 5, 9, 5, 7, 7}));

    oPlayer* hero = first<oPlayer>();
    ASSERT_NE(hero, nullptr);
    for (auto it = tune.rbegin(); it != tune.rend(); ++it) {
        const double note = (*it)->note;
        const float tx = (*it)->x, ty = (*it)->y;
        const int count = instance_number<oTing_normal>();
        hero->x = tx;
        hero->y = ty + 24;
        hero->xspeed = hero->yspeed = 0;
        steps(1);
        ASSERT_EQ(instance_number<oTing_normal>(), count - 1) << "the ting at " << tx << ", " << ty;
        double pitch = 0;
        for (const AudioVoiceState& v : audio_debug_playing())
            if (v.sound == static_cast<int>(global.tingSoundIndex)) pitch = v.pitch;
        EXPECT_NEAR(pitch, std::pow(2.0, note / 12), 1e-9) << "note " << note;
    }
}

} // namespace
} // namespace kv
