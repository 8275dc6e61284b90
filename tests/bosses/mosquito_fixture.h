// Arenas for the mosquito's tests, built in code: the first fight's (its fixed coordinates need a
// room 800 pixels high with the floor's top at 768) and the second's (the band x 0 to 320 walled,
// the floor's top at 224), the fist put on the boss, and the sounds started since a mark.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bosses/mosquito/mosquito.h"
#include "core/globals.h"
#include "engine/sound/audio.h"
#include "hero/hero_fixture.h"
#include "story/transition.h"

namespace kv::test {

class MosquitoTest : public HeroTest {
  protected:
    static constexpr float kFloor1 = 767, kFloor2 = 223;

    // The first arena: 480 wide, open at both ends; the hero at (hx, kFloor1).
    oPlayer& arena1(float hx, std::vector<PlacedInstance> others = {}) {
        std::vector<std::string> rows(48, std::string(30, '.'));
        rows.insert(rows.end(), 2, std::string(30, '#'));
        oPlayer& h = level(rows, hx, kFloor1, std::move(others));
        clear_iris();
        return h;
    }
    // The second arena: walls left of x 16 and from x 320 on, unless `open` (the band with no
    // walls, 640 wide); the hero at (hx, kFloor2).
    oPlayer& arena2(float hx, std::vector<PlacedInstance> others = {}, bool open = false) {
        std::vector<std::string> rows;
        for (int r = 0; r < 14; ++r)
            rows.push_back(open ? std::string(40, '.')
                                : "#" + std::string(19, '.') + std::string(20, '#'));
        rows.insert(rows.end(), 2, std::string(40, '#'));
        oPlayer& h = level(rows, hx, kFloor2, std::move(others));
        clear_iris();
        return h;
    }
    void clear_iris() {
        for (auto* i : with<oTransitionOut>())
            i->instance_destroy();
    }
    void fresh() {
        TearDown();
        SetUp();
    }
    template <class T> T* make(double x, double y) {
        return instance_create_layer<T>(static_cast<float>(x), static_cast<float>(y), "Instances");
    }
    // The hero takes no damage (the invincibility code), for long runs; after the room's start,
    // whose game start sets the globals back.
    static void unhurtable() { global.cheat[kCheatInvincible] = 1; }

    // An unspent fist standing on `target`; it needs the hero.
    oFist* fist_on(const Instance& target) {
        auto* f = instance_create_layer<oFist>(target.x, target.y, "Instances");
        f->dir = 1;
        f->spd = 0;
        f->dif = 10000;
        return f;
    }

    // Steps one at a time, noting every sound instance that starts.
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            steps(1);
            note_sounds();
        }
    }
    void note_sounds() {
        for (const auto& v : audio_debug_playing())
            if (seen_.insert(v.instance).second) started_.push_back(v.sound);
    }
    // How many instances of `snd` started since the last mark.
    int starts(int snd) const {
        int n = 0;
        for (int s : started_)
            n += s == snd;
        return n;
    }
    void mark() {
        note_sounds();
        started_.clear();
    }

    // The room the closing iris leads to; -1 without one.
    static double iris_destination() {
        auto* t = first<oTransitionIn>();
        return t ? t->destination : -1;
    }

  private:
    std::set<int> seen_;
    std::vector<int> started_;
};

} // namespace kv::test
