// What the bosses' test fixtures share: the boss difficulty and the invincibility cheat put
// back after each test, and counts of the sounds playing, of the effects shown and of the boss
// bar's health, and how well a boss's picture lies over its box.
#pragma once

#include <vector>

#include "bosses/boss_stats.h"
#include "common/drawn_instance.h"
#include "effects/effect.h"
#include "enemies/enemy_fixture.h"
#include "engine/drawing/draw.h"
#include "engine/drawing/image.h"
#include "engine/sound/audio.h"

namespace kv::test {

class BossTest : public EnemyTest {
  protected:
    void TearDown() override {
        global.bossdifficulty = 0;
        global.cheat[kCheatInvincible] = 0;
        EnemyTest::TearDown();
    }

    // How many voices of a sound are playing.
    static int voices(int snd) {
        int n = 0;
        for (const AudioVoiceState& v : audio_debug_playing())
            n += v.sound == snd;
        return n;
    }
    // The effects with that sprite.
    static int effects(int sprite) {
        int n = 0;
        for (oEffect* e : with<oEffect>())
            n += e->sprite_index == sprite;
        return n;
    }
    // What `self`'s draw event draws, as the draw record keeps it.
    static std::vector<DrawCall> drawn(Instance& self) {
        draw_record_clear();
        draw_record_enable(true);
        self.draw();
        draw_record_enable(false);
        return draw_record();
    }
    // The share of `self`'s box, as collisions see it, within 3 px of what its draw event draws
    // into a frame cleared to black round the box.
    static double box_covered(Instance& self) { return cover_of(self, box_of(self), 3).covered; }
    static double bar_hp() { return first<oBossStats>()->hp; }
    static void set_bar_hp(double hp) {
        for (oBossStats* b : with<oBossStats>())
            b->hp = hp;
    }
};

} // namespace kv::test
