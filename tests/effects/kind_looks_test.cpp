// The looks of the kinds the rooms place, as a player meets them: two kinds that a room places
// together must not look alike, and whatever hurts the hero on contact must look like an enemy
// or a hazard. A kind's look is the family look (data/art/sprite_looks.tsv) of the sprite it
// draws most, once its room has run a step: its own sprite, or for a cut-out figure the sheet of
// its parts.
#include <cmath>
#include <map>
#include <set>

#include "engine/art/family_art.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "engine/runner/room_loader.h"
#include "game/game_world.h"
#include "hero/player.h"
#include "kavlin_data_dir.h"

namespace kv {
namespace {

class KindLooks : public test::GameWorldTest {
  protected:
    void SetUp() override {
        test::GameWorldTest::SetUp();
        std::string error;
        ASSERT_TRUE(library_.load(KAVLIN_DATA_DIR, error)) << error;
    }
    // The look each kind's first visible instance draws most, after a step in the room; nullptr
    // for a kind whose drawing uses no sprite with a family look.
    std::map<std::string, const SpriteLook*> looks_after_a_step() {
        steps_undrawn(1);
        std::map<std::string, const SpriteLook*> looks;
        for (Instance* i : w().snapshot(all)) {
            const std::string kind = object_get_name(i->object_index);
            if (!i->visible || looks.count(kind)) continue;
            draw_record_clear();
            draw_record_enable(true);
            i->draw();
            draw_record_enable(false);
            // Its own sprite when it draws that, else the look that covers the most pixels.
            std::map<const SpriteLook*, double> area;
            const SpriteLook* own = nullptr;
            for (const DrawCall& call : draw_record()) {
                if (call.function.rfind("draw_sprite", 0) != 0) continue;
                const int spr = static_cast<int>(call.args[0]);
                const SpriteLook* look = sprite_look(spr);
                if (!look) continue;
                if (spr == static_cast<int>(i->sprite_index)) own = look;
                const SpriteInfo* info = sprite_find(spr);
                const double scale =
                    call.args.size() > 5 ? std::fabs(call.args[4] * call.args[5]) : 1;
                area[look] += info ? info->width * info->height * scale : 0;
            }
            const SpriteLook* most = own;
            for (auto [look, a] : area)
                if (!most || (!own && a > area[most])) most = look;
            looks[kind] = most;
        }
        draw_record_clear();
        return looks;
    }
    RoomLibrary library_;
};

std::string describe(const SpriteLook& l) {
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02X%02X%02X", l.colour.r, l.colour.g, l.colour.b);
    return std::string(family_name(l.family)) + " " + l.shape + " " + colour;
}

bool same_look(const SpriteLook& a, const SpriteLook& b) {
    return a.family == b.family && a.shape == b.shape && a.colour == b.colour &&
           a.features == b.features;
}

TEST_F(KindLooks, KindsPlacedTogetherDifferInLook) {
    int rooms_seen = 0;
    for (const RoomRow& row : library_.rows()) {
        std::optional<RoomDesc> desc = library_.get(row.number);
        if (!desc || desc->instances.empty()) continue;
        SCOPED_TRACE(row.name);
        rooms[row.number] = *desc;
        enter(row.number);
        ++rooms_seen;
        const std::map<std::string, const SpriteLook*> drawn = looks_after_a_step();
        std::map<std::string, const SpriteLook*> looks; // the placed kinds that have a look
        for (const PlacedInstance& p : desc->instances) {
            auto it = drawn.find(p.kind);
            if (it != drawn.end() && it->second) looks.emplace(p.kind, it->second);
        }
        for (auto a = looks.begin(); a != looks.end(); ++a)
            for (auto b = std::next(a); b != looks.end(); ++b)
                EXPECT_FALSE(same_look(*a->second, *b->second))
                    << a->first << " and " << b->first << " both look " << describe(*a->second);
    }
    EXPECT_GT(rooms_seen, 100);
}

// Every kind a room places, put on the hero where it stands on a floor, with the settings of its
// first placement: one that hurts the hero within a second must show the look of an enemy, a
// boss or a hazard.
TEST_F(KindLooks, WhatHurtsOnContactLooksDangerous) {
    std::map<std::string, PlacedInstance> kinds;
    for (const RoomRow& row : library_.rows())
        if (std::optional<RoomDesc> desc = library_.get(row.number))
            for (const PlacedInstance& p : desc->instances)
                kinds.emplace(p.kind, p);
    // The rush controller is persistent: once placed it would stay on through every probe after it.
    const std::set<std::string> not_things = {"oGame", "oPlayer", "oBossrushController"};
    constexpr int kTestRoom = 900;
    int hurting = 0;
    for (auto& [kind, placement] : kinds) {
        if (not_things.count(kind)) continue;
        SCOPED_TRACE(kind);
        PlacedInstance thing = placement;
        thing.x = 96;
        thing.y = 208;
        rooms[kTestRoom] =
            test::tile_room(kTestRoom,
                            {"..............................", "..............................",
                             "..............................", "..............................",
                             "..............................", "..............................",
                             "..............................", "..............................",
                             "..............................", "..............................",
                             "..............................", "..............................",
                             "..............................", "##############################",
                             "##############################", "##############################",
                             "##############################"},
                            {test::placed("oPlayer", 96, 208), thing});
        enter(kTestRoom);
        const std::map<std::string, const SpriteLook*> drawn = looks_after_a_step();
        bool hurt = false;
        for (int s = 0; s < 60 && !hurt; ++s) {
            steps_undrawn(1);
            const oPlayer* hero = first<oPlayer>();
            hurt = hero && hero->hurt != 0;
        }
        if (!hurt) continue;
        ++hurting;
        auto it = drawn.find(kind);
        const SpriteLook* look = it != drawn.end() ? it->second : nullptr;
        EXPECT_NE(look, nullptr) << kind
                                 << " hurts the hero but draws no sprite with a family look";
        if (look) {
            EXPECT_TRUE(look->family == Family::Enemy || look->family == Family::Boss ||
                        look->family == Family::Hazard)
                << kind << " hurts the hero but looks " << describe(*look);
        }
    }
    EXPECT_GT(hurting, 3); // the check saw hurting kinds at all
}

} // namespace
} // namespace kv
