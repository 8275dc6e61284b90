// The collision index against plain scans: every query answers as a test of each instance in
// turn would, whatever code changed between two queries, and collision events follow what the
// handlers before them moved.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/collision/bbox.h"
#include "engine/runner/world.h"
#include "test_kinds.h"

namespace kv {
namespace {

struct tCrate : Instance {};
KindRegistration<tCrate> reg_tCrate("tCrate", [](auto& k) {
    k.props({9700, test::spr_box, -1, 0, false, true, false});
});
struct tSmallCrate : tCrate {};
KindRegistration<tSmallCrate, tCrate> reg_tSmallCrate("tSmallCrate", [](auto& k) {
    k.props({9701, test::spr_box, -1, 0, false, true, false});
});
struct tProbe : Instance {};
KindRegistration<tProbe> reg_tProbe("tProbe", [](auto& k) {
    k.props({9702, test::spr_box, -1, 0, false, true, false});
});

// What a hitter's handler does besides recording the meeting (set by each case).
std::function<void(Instance& hitter, Instance& target)> g_on_hit;
std::vector<std::pair<int, int>> g_hits; // (hitter id, target id)
std::vector<Instance*> g_targets;        // the targets a case set up

struct tTarget : Instance {};
KindRegistration<tTarget> reg_tTarget("tTarget", [](auto& k) {
    k.props({9703, test::spr_box, -1, 0, false, true, false});
});
struct tHitter : Instance {
    void on_target(tTarget& t) {
        g_hits.emplace_back(id, t.id);
        if (g_on_hit) g_on_hit(*this, t);
    }
};
KindRegistration<tHitter> reg_tHitter("tHitter", [](KindBuilder<tHitter>& k) {
    k.props({9704, test::spr_box, -1, 0, false, true, false});
    k.collision<tTarget>(&tHitter::on_target);
});

constexpr int spr_wide = 9705; // 40 by 8, origin at its centre

class CollisionIndexTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::ensure_kinds();
        SpriteInfo s;
        s.number = spr_wide;
        s.width = 40;
        s.height = 8;
        s.xorig = 20;
        s.yorig = 4;
        s.bbox_right = 39;
        s.bbox_bottom = 7;
        sprite_add(s);
        g_hits.clear();
        g_on_hit = nullptr;
    }
    void TearDown() override { g_on_hit = nullptr; }
};

// The oldest active instance of the kind, other than `notme`, that `hit(id)` finds: the same
// query asked of one instance at a time (an id's query tests that instance alone).
Instance* oldest_by_ids(int kind, const Instance* notme, const std::function<bool(int id)>& hit) {
    Instance* found = nullptr;
    for (Instance* o : world().snapshot(kind)) // newest first: the last found is the oldest
        if (o != notme && hit(o->id)) found = o;
    return found;
}

TEST_F(CollisionIndexTest, QueriesAgreeWithScansWhateverChangedBetweenThem) {
    World w;
    w.start(0);
    std::mt19937 rng(12345);
    auto uni = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    // Enough crates for the grid, in two kinds of one family, and a probe that asks.
    for (int i = 0; i < 100; ++i)
        i % 4 ? (void)instance_create_layer<tCrate>(uni(0, 400), uni(0, 300), "Instances")
              : (void)instance_create_layer<tSmallCrate>(uni(0, 400), uni(0, 300), "Instances");
    tProbe* probe = instance_create_layer<tProbe>(100, 100, "Instances");

    const int kinds[] = {kind_of<tCrate>(), kind_of<tSmallCrate>(), all};
    int mismatches = 0;
    for (int round = 0; round < 600; ++round) {
        // One change of the kinds code makes, to a random crate.
        std::vector<Instance*> crates = w.snapshot(kind_of<tCrate>());
        Instance& c = *crates[static_cast<size_t>(pick(static_cast<int>(crates.size())))];
        switch (pick(14)) {
        case 0:
            c.x = uni(0, 400);
            break;
        case 1:
            c.y += uni(-20, 20);
            break;
        case 2:
            c.x++;
            break;
        case 3:
            c.sprite_index = c.sprite_index == -1 ? test::spr_box : -1;
            break;
        case 4:
            c.mask_index = c.mask_index == -1 ? spr_wide : -1;
            break;
        case 5:
            c.image_xscale = uni(-3, 3);
            break;
        case 6:
            c.image_angle = uni(0, 360);
            break;
        case 7:
            instance_set(c, "y", Value(static_cast<double>(uni(0, 300))));
            break;
        case 8:
            instance_create_layer<tSmallCrate>(uni(0, 400), uni(0, 300), "Instances");
            break;
        case 9:
            c.instance_destroy();
            w.run_step();
            break; // removed at the end of a stage
        case 10:
            instance_deactivate_all(*probe);
            instance_activate_object(kind_of<tSmallCrate>());
            break;
        case 11:
            instance_activate_all();
            break;
        case 12: { // the sprite table changes under the boxes
            SpriteInfo s = *sprite_find(spr_wide);
            s.width = s.bbox_right = 20 + pick(40);
            sprite_add(s);
            break;
        }
        default:
            break; // no change: the grid may serve the queries
        }
        // Several queries after each change, so that both the scan and the grid answer.
        for (int q = 0; q < 4; ++q) {
            const int kind = kinds[pick(3)];
            const float px = uni(-20, 420), py = uni(-20, 320);
            const double x2 = px + uni(-60, 60), y2 = py + uni(-60, 60), r = uni(0, 30);
            Instance* place = probe->instance_place(px, py, kind);
            Instance* place_ref = oldest_by_ids(
                kind, probe, [&](int id) { return probe->place_meeting(px, py, id); });
            Instance* rect = collision_rectangle(px, py, x2, y2, kind, probe);
            Instance* rect_ref = oldest_by_ids(kind, probe, [&](int id) {
                return collision_rectangle(px, py, x2, y2, id, probe);
            });
            Instance* line = collision_line(px, py, x2, y2, kind, nullptr);
            Instance* line_ref = oldest_by_ids(
                kind, nullptr, [&](int id) { return collision_line(px, py, x2, y2, id, nullptr); });
            Instance* circle = collision_circle(px, py, r, kind, probe);
            Instance* circle_ref = oldest_by_ids(
                kind, probe, [&](int id) { return collision_circle(px, py, r, id, probe); });
            Instance* point = instance_position(px, py, kind);
            Instance* point_ref =
                oldest_by_ids(kind, nullptr, [&](int id) { return instance_position(px, py, id); });
            if (place != place_ref || rect != rect_ref || line != line_ref ||
                circle != circle_ref || point != point_ref) {
                ++mismatches;
                ADD_FAILURE() << "round " << round << " query " << q << " kind " << kind;
            }
        }
        if (mismatches > 5) break;
    }
}

// The box an instance keeps is the box computed afresh from its fields, whichever way code wrote
// them (plainly, compoundly, by name) and at whatever place it is asked for.
TEST_F(CollisionIndexTest, KeptBoxesAreTheBoxesComputedAfresh) {
    World w;
    w.start(0);
    std::mt19937 rng(777);
    auto uni = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    Instance& c = *instance_create_layer<tCrate>(50, 50, "Instances");
    float px = 0, py = 0;
    int mismatches = 0;
    for (int round = 0; round < 2000 && mismatches < 5; ++round) {
        switch (pick(12)) {
        case 0:
            c.x = uni(-100, 100);
            break;
        case 1:
            c.y -= uni(-3, 3);
            break;
        case 2:
            c.sprite_index = c.sprite_index == -1 ? test::spr_box : -1;
            break;
        case 3:
            c.mask_index = c.mask_index == -1 ? spr_wide : -1;
            break;
        case 4:
            c.image_xscale *= -1.5f;
            break;
        case 5:
            c.image_yscale = uni(-2, 2);
            break;
        case 6:
            ++c.image_angle;
            break;
        case 7:
            c.image_angle = uni(-400, 400);
            break;
        case 8:
            instance_set(c, pick(2) ? "image_xscale" : "mask_index",
                         Value(static_cast<double>(pick(2) ? spr_wide : 1)));
            break;
        case 9:
            instance_set(c, "image_angle", Value(static_cast<double>(uni(0, 90))));
            break;
        case 10: { // the sprite table changes under the box
            SpriteInfo s = *sprite_find(spr_wide);
            s.width = s.bbox_right = 20 + pick(40);
            s.xorig = pick(20);
            sprite_add(s);
            break;
        }
        default:
            break; // asked again with nothing changed
        }
        // At its own place, at the place asked for last (where a box is kept), or elsewhere.
        switch (pick(3)) {
        case 0:
            px = c.x, py = c.y;
            break;
        case 1:
            break;
        default:
            px = uni(-100, 100), py = uni(-100, 100);
            break;
        }
        for (int ask = 0; ask < 2; ++ask) { // the second answer is the kept box
            Box kept = box_at(c, px, py), fresh = compute_box(c, px, py);
            if (kept.l != fresh.l || kept.t != fresh.t || kept.r != fresh.r || kept.b != fresh.b) {
                ++mismatches;
                ADD_FAILURE() << "round " << round << " ask " << ask;
            }
        }
        EXPECT_EQ(c.has_mask(), mask_of(c) != nullptr);
    }
}

// Events of hitters against targets: a set-up, what the first handler does, and the meetings
// of one step a scan of every pair (as the boxes are when each is tested) gives.
TEST_F(CollisionIndexTest, EventsFollowWhatEarlierHandlersMoved) {
    struct Case {
        const char* name;
        std::function<void(std::vector<Instance*>& h, std::vector<Instance*>& t)> setup;
        std::function<void(Instance& hitter, Instance& target)> on_hit;
        std::vector<std::pair<int, int>>
            hits; // (hitter, target), as indices into the set-up's lists
    };
    // Moves the set-up's target `which` to (x, y) in the first handler of the step.
    auto mover = [](size_t which, float x, float y) {
        return [which, x, y](Instance&, Instance&) {
            if (g_hits.size() == 1) {
                g_targets.at(which)->x = x;
                g_targets.at(which)->y = y;
            }
        };
    };
    const Case cases[] = {
        {"a target moved into the hitter's box is met in the same scan",
         [](auto& h, auto& t) {
             h.push_back(instance_create_layer<tHitter>(0, 0, "Instances"));
             t.push_back(instance_create_layer<tTarget>(4, 4, "Instances"));
             t.push_back(instance_create_layer<tTarget>(300, 300, "Instances"));
         },
         mover(1, 2, 2),
         {{0, 0}, {0, 1}}},
        {"a target moved away is not met by the next hitter",
         [](auto& h, auto& t) {
             h.push_back(instance_create_layer<tHitter>(0, 0, "Instances"));
             h.push_back(instance_create_layer<tHitter>(2, 0, "Instances"));
             t.push_back(instance_create_layer<tTarget>(4, 4, "Instances"));
         },
         [](Instance&, Instance& t) { t.x = 500; },
         {{0, 0}}},
        {"a hitter that moves itself meets what is at its new place",
         [](auto& h, auto& t) {
             h.push_back(instance_create_layer<tHitter>(0, 0, "Instances"));
             t.push_back(instance_create_layer<tTarget>(4, 4, "Instances"));
             t.push_back(instance_create_layer<tTarget>(300, 300, "Instances"));
         },
         [](Instance& a, Instance&) {
             if (g_hits.size() == 1) a.x = a.y = 296;
         },
         {{0, 0}, {0, 1}}},
        {"a wide hitter meets the targets oldest first, wherever they lie",
         [](auto& h, auto& t) {
             Instance* a = instance_create_layer<tHitter>(0, 0, "Instances");
             a->image_xscale = 20; // 320 pixels wide: many cells of the grid
             h.push_back(a);
             t.push_back(instance_create_layer<tTarget>(290, 0, "Instances"));
             t.push_back(instance_create_layer<tTarget>(10, 0, "Instances"));
             t.push_back(instance_create_layer<tTarget>(150, 0, "Instances"));
         },
         nullptr,
         {{0, 0}, {0, 1}, {0, 2}}},
        {"a target destroyed by a handler is not met again",
         [](auto& h, auto& t) {
             h.push_back(instance_create_layer<tHitter>(0, 0, "Instances"));
             h.push_back(instance_create_layer<tHitter>(1, 1, "Instances"));
             t.push_back(instance_create_layer<tTarget>(4, 4, "Instances"));
         },
         [](Instance&, Instance& t) { t.instance_destroy(); },
         {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        w.start(0);
        std::vector<Instance*> hitters, targets;
        c.setup(hitters, targets);
        g_targets = targets;
        // Targets far away, enough for the grid, which the index builds once the targets stayed
        // still between two queries (the first two steps).
        for (int i = 0; i < 60; ++i)
            instance_create_layer<tTarget>(static_cast<float>(2000 + 20 * i), 2000, "Instances");
        std::vector<std::pair<int, int>> want; // by id: a handler may destroy a target
        for (auto [a, b] : c.hits)
            want.emplace_back(hitters[static_cast<size_t>(a)]->id,
                              targets[static_cast<size_t>(b)]->id);
        w.run_steps(2);
        g_hits.clear();
        g_on_hit = c.on_hit;
        w.run_step();
        g_on_hit = nullptr;
        EXPECT_EQ(g_hits, want);
    }
}

} // namespace
} // namespace kv
