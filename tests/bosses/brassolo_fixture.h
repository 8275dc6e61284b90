// Rooms for the saxophone boss's tests: his arena as text (the room's left edge for its left wall,
// since his box at the wall snap x 40 reaches x 8, and tile 1 from x 320 on; the floor's top at
// y 240), the hero where a test wants him or none, and the notes,
// fists and markers a test makes. Sounds started since a mark are counted.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "bonus/bonus.h"
#include "bosses/boss_fixture.h"
#include "bosses/boss_stats.h"
#include "bosses/brassolo/brassolo.h"
#include "bosses/brassolo/brassolo_rules.h"
#include "effects/background.h"
#include "effects/effect.h"
#include "enemies/music/music.h"
#include "engine/sound/audio.h"

namespace kv::test {

constexpr float kSaxFloor = 239; // feet on the arena floor

inline std::vector<std::string> sax_arena() {
    std::vector<std::string> rows;
    for (int r = 0; r < 15; ++r)
        rows.push_back(std::string(20, '.') + std::string(10, '#'));
    rows.insert(rows.end(), 2, std::string(30, '#'));
    return rows;
}

// A flat floor `cols` cells wide with nothing else.
inline std::vector<std::string> sax_floor(int cols) {
    std::vector<std::string> rows(15, std::string(static_cast<size_t>(cols), '.'));
    rows.insert(rows.end(), 2, std::string(static_cast<size_t>(cols), '#'));
    return rows;
}

class BrassoloTest : public BossTest {
  protected:
    void TearDown() override {
        global.saxHp = 0;
        BossTest::TearDown();
    }
    void fresh() {
        TearDown();
        SetUp();
    }

    // The arena with the hero at hero_x (none when negative), proof against harm so that long
    // runs go on, and the boss entered with `sax_hp` at (boss_x, floor).
    oBrassolo& arena_boss(double sax_hp, float boss_x = 200, float hero_x = 64) {
        if (hero_x >= 0)
            level(sax_arena(), std::pair<float, float>{hero_x, kSaxFloor});
        else
            level(sax_arena());
        global.cheat[kCheatInvincible] = 1;
        make<oBackground>(0, 0);
        global.saxHp = sax_hp;
        return *make<oBrassolo>(boss_x, kSaxFloor);
    }

    // A good note standing where it is put.
    oGoodNote* good_note(double x, double y) {
        auto* g = make<oGoodNote>(x, y);
        g->gravity = 0;
        g->vspeed = 0;
        return g;
    }

    int until_pose(const Instance& i, int sprite, int limit = 3000) {
        return step_until(
            w(), [&] { return i.sprite_index == sprite; }, limit);
    }

    // Steps one at a time, noting every sound instance that starts.
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            steps(1);
            note_sounds();
        }
    }
    // From now on: the sounds playing now are not counted (a new world numbers its sounds
    // afresh, so nothing seen before counts).
    void mark() {
        seen_.clear();
        note_sounds();
        started_.clear();
    }
    int starts(int snd) {
        note_sounds();
        int n = 0;
        for (int s : started_)
            n += s == snd;
        return n;
    }

  private:
    void note_sounds() {
        for (const auto& v : audio_debug_playing())
            if (seen_.insert(v.instance).second) started_.push_back(v.sound);
    }
    std::set<int> seen_;
    std::vector<int> started_;
};

} // namespace kv::test
