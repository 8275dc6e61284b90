// Arenas for the secret boss's and the dark Vimbo's tests: one open 480 by 272 view with no
// floor (the rider flies), the rider where a test wants it (or none), rider's shots held where
// they are put, the sounds started since a mark and the instances made since a mark.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "boss_fixture.h"
#include "bosses/secret/secret_boss.h"
#include "rides/mosquito_ride.h"
#include "story/transition.h"

namespace kv::test {

class SecretTest : public BossTest {
  protected:
    // The open arena with `others`, the rider at (rx, ry) when rx is not negative; one step run.
    void arena(std::vector<PlacedInstance> others, float rx = -1, float ry = 135) {
        if (rx >= 0) others.insert(others.begin(), placed("oPlayer_vimbo", rx, ry));
        level(std::vector<std::string>(17, std::string(30, '.')), {}, std::move(others));
        mark();
    }
    void fresh() {
        TearDown();
        SetUp();
        seen_.clear();
        old_.clear();
        started_.clear();
    }
    // A rider's shot standing still at (x, y).
    oVimbo_shot* shot_at(double x, double y) {
        auto* s = make<oVimbo_shot>(x, y);
        s->hspeed = 0;
        return s;
    }
    static double iris_destination() {
        auto* t = first<oTransitionIn>();
        return t ? t->destination : -1;
    }

    // Steps one at a time, noting the sounds that start and the instances that appear.
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            steps(1);
            note();
        }
    }
    int starts(int snd) const {
        int k = 0;
        for (int s : started_)
            k += s == snd;
        return k;
    }
    // The instances of T that appeared since the mark and still exist, oldest first.
    template <class T> std::vector<T*> made() {
        std::vector<T*> out;
        for (T* t : with<T>())
            if (!old_.count(t->id)) out.insert(out.begin(), t);
        return out;
    }
    void mark() {
        note();
        started_.clear();
        old_.clear();
        for (Instance* i : with(all))
            old_.insert(i->id);
    }

  private:
    void note() {
        for (const auto& v : audio_debug_playing())
            if (seen_.insert(v.instance).second) started_.push_back(v.sound);
    }
    std::set<int> seen_, old_;
    std::vector<int> started_;
};

} // namespace kv::test
