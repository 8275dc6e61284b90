// What hurts the hero, or holds him up, is drawn where it does so: a thing whose collision box
// lies over empty air hurts him from nothing, or lets him stand on nothing.
//
// Each kind that the hero meets so is placed alone in a room (the hero, the controller and it),
// as the first room of the game's order that places it does: that room's size, layers and hero,
// the placement's position, scale, angle and creation settings. A kind that no room places is
// made with its defaults in a plain room. The frame of its first step is set against the same
// frame without it: the pixels it changes are its picture. Its box is the one collisions see
// (compute_box, from its mask, scale and angle). Most of the box must lie within kNear pixels of
// its picture ("covered"), and most of its picture within the box grown by kNear ("inside").
//
// The kinds looked at: those of the enemies' and the blocks' families (what hurts him by the
// enemies' rule, and the ground he stands on) and those of kTouching, whose own code hurts him
// (hurtplayer, hurt_on_contact) or that stand in the hazards' and the bosses' folders; of those,
// each that has a mask or a sprite once made (one without collides by no box).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/collision/bbox.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "engine/drawing/image.h"
#include "engine/runner/room_loader.h"
#include "game/game_world.h"
#include "kavlin_data_dir.h"

namespace kv::test {
namespace {

constexpr int kNear = 3;        // pixels of slack between a box and its picture
constexpr double kEnough = 0.5; // the share of each that must be met
constexpr int kView = 1536;     // the frame looked at, centred on the kind, each way

// The families whose every kind hurts the hero by the enemies' rule or holds him up.
const char* const kFamilies[] = {"oEnemy",     "oBlockHurt",        "oBlock",       "oBlockParent",
                                 "oBlockHalf", "oBlockSlopeParent", "oMovingParent"};

// The kinds outside those families whose code hurts the hero, and the hazards' and bosses' kinds.
const char* const kTouching[] = {
    "oAnticurse",
    "oBadEyes",
    "oBadNote",
    "oBadNoteBomb",
    "oBadNoteMini",
    "oBadcake",
    "oBadcake_ball",
    "oBadcake_berry",
    "oBadcake_chase",
    "oBigpower",
    "oBlueball",
    "oBomb",
    "oBossStats",
    "oBouldrek",
    "oBouldrekChase",
    "oBouldrekDead",
    "oBouldrekSmall",
    "oBouldrek_starter",
    "oBouldrek_stopper",
    "oBrassolo",
    "oBrassoloChase",
    "oBrassoloShoot",
    "oBulkmite",
    "oBullet",
    "oCS_Vimbo",
    "oCS_VimboDead",
    "oChessRibbon",
    "oChessmaster",
    "oChessmaster_king1",
    "oChessmaster_king2",
    "oCloudwall",
    "oCorelit",
    "oCorelitShot",
    "oCorelit_final",
    "oCueMarker",
    "oCurtain",
    "oCurtainDarkness",
    "oCymbalVimbo",
    "oDarkChimera",
    "oDarkVimbo",
    "oDarkball",
    "oDarkballFlame",
    "oFakewater1",
    "oFakewater2",
    "oFireBoy",
    "oFireline",
    "oFist",
    "oFlamefall",
    "oFork",
    "oGlasspainting",
    "oGloomkin1",
    "oGloomkin2",
    "oGloomkin3",
    "oGnatrix",
    "oGnatrixChace",
    "oGoodNote",
    "oHiplite",
    "oHiplite_die",
    "oHiplite_hard",
    "oHonker",
    "oHoplite_shield",
    "oKragg",
    "oKraggChase",
    "oKraggDie",
    "oKraggScissor",
    "oKraggScissor2",
    "oKraggTail",
    "oKraggWakeup",
    "oKraggnat",
    "oLavaball",
    "oLavaballBig",
    "oLavaballMedium",
    "oLavapart",
    "oMagicMinionFly",
    "oMallet",
    "oMegaNimbus",
    "oMovingcamera",
    "oOrbwidow",
    "oPen_fall",
    "oPen_up",
    "oPencildroparea",
    "oPestBomb",
    "oPestmama",
    "oPinDown",
    "oPinDual",
    "oPinLeft",
    "oPinRight",
    "oPinUp",
    "oPiranha",
    "oPirate1",
    "oPirate1_fall",
    "oPirate1_ring",
    "oPirate2",
    "oPirate2_ground",
    "oPirateknife",
    "oPirateknife2",
    "oPiratemama",
    "oPirateship",
    "oPlayer_vimbo",
    "oPrickly",
    "oPricklyBig",
    "oPricklyBounce",
    "oPricklyFall",
    "oPricklyMedium",
    "oPricklySwing",
    "oPricklybigSwing",
    "oPricklyfruit",
    "oRedboss",
    "oRedboss_starter",
    "oRedrobotSpikeball",
    "oRomama",
    "oSaxstone",
    "oScissors",
    "oSecretBoss",
    "oSecretBoss_spikes",
    "oSecretGlimmet",
    "oSnowball",
    "oSnowballsender",
    "oSpacepot",
    "oSpacepot_part",
    "oSpaceray",
    "oSpaceray_ball",
    "oSparkleshot",
    "oSpidermaster",
    "oSpidermasterLeg",
    "oSpiderspike",
    "oSpiketHor",
    "oSpiketVerBig",
    "oSpiketVerSmall",
    "oStatue",
    "oStonePile",
    "oStonehead",
    "oStoneheadBounce",
    "oStonekragg",
    "oSwaybullet",
    "oSwissKnifeSuper",
    "oTentacleman",
    "oTentacleman_starter",
    "oThePest",
    "oThunder",
    "oToyBossFloorEdge",
    "oVexhollow",
    "oVexhollow2",
    "oVexhollow2_dead",
    "oVexhollow2_fist",
    "oVexhollow2_grumbletball",
    "oVexhollow2_laser",
    "oVexhollow2_peashot",
    "oVexhollow2_start",
    "oVexhollowShield",
    "oVexhollow_curse",
    "oVexhollow_dead",
    "oVimbo",
    "oVimbo_shot",
    "oVimbomama",
    "oWashingmachine",
    "oWoodhorse",
    "oYinyangEvil",
};

// Kinds let off, with the reason.
struct Exception {
    const char* kind;
    const char* reason;
};
const std::vector<Exception> kExceptions = {};

struct Figures {
    double covered = 0, inside = 0;
    Box box{}, picture{};
    int drawn = 0;
    std::string note; // why it could not be measured, when it could not
};

// Where a kind is first placed: the room and the placement, or none.
struct FirstPlace {
    std::optional<RoomDesc> room;
    PlacedInstance placed;
};

std::map<std::string, FirstPlace> first_places() {
    std::map<std::string, FirstPlace> out;
    RoomLibrary library;
    std::string error;
    if (!library.load(KAVLIN_DATA_DIR, error)) return out;
    for (const RoomRow& row : library.rows()) {
        const std::optional<RoomDesc> room = library.get(row.number);
        if (!room) continue;
        for (const PlacedInstance& p : room->instances)
            if (!out.count(p.kind)) out[p.kind] = {room, p};
    }
    return out;
}

std::vector<std::string> surveyed_kinds() {
    std::set<std::string> names(std::begin(kTouching), std::end(kTouching));
    const KindRegistry& kinds = KindRegistry::get();
    for (const char* family : kFamilies)
        if (const Kind* f = kinds.find(family))
            for (int k : f->family)
                names.insert(kinds.find(k)->name);
    return {names.begin(), names.end()};
}

class HurtPictures : public GameWorldTest {
  protected:
    static constexpr int kRoom = 3000; // above the game's rooms

    // The kind's instance as made on the entry of a room of `place` that holds the hero, the
    // controller and it; nullptr when it went at once.
    Instance* make(const FirstPlace& place, const PlacedInstance& kind) {
        RoomDesc r;
        if (place.room) {
            r = *place.room;
            r.code_number = r.code_number >= 0 ? r.code_number : r.number;
            r.instances.clear();
            for (const PlacedInstance& p : place.room->instances)
                if (p.kind == "oGame" || p.kind == "oPlayer") r.instances.push_back(p);
        } else {
            r = game_room(kRoom);
            r.width = r.height = kView;
            r.instances.push_back(placed("oPlayer", kind.x - 96, kind.y));
        }
        r.creation_code = nullptr;
        r.number = kRoom;
        r.instances.push_back(kind);
        rooms[kRoom] = r;
        random_set_seed(1);
        enter(kRoom);
        return w().first(KindRegistry::get().find(kind.kind)->number);
    }

    // The instance's own drawing, its draw events run alone into a clear frame of kView a side
    // centred on (cx, cy), with the view centred there too; nothing for an invisible one, which
    // the draw stage leaves out.
    static Image drawing(Instance& self, float cx, float cy) {
        Camera& view = world().camera();
        view.x = cx - view.width / 2.0f;
        view.y = cy - view.height / 2.0f;
        draw_frame_begin(cx - kView / 2.0, cy - kView / 2.0, kView, kView);
        draw_clear_alpha(0, 0);
        if (self.visible) {
            self.draw_begin();
            self.draw();
            self.draw_end();
        }
        draw_frame_end();
        return application_surface_image();
    }

    Figures measure(const std::string& name, const std::map<std::string, FirstPlace>& places) {
        Figures f;
        FirstPlace place;
        PlacedInstance kind = placed(name, kView / 2.0f, kView / 2.0f);
        if (auto it = places.find(name); it != places.end()) {
            place = it->second;
            kind = it->second.placed;
        }
        Instance* subject = make(place, kind);
        if (!subject) {
            f.note = "gone as it was made";
            return f;
        }
        if (!mask_of(*subject)) {
            f.note = "no mask";
            return f;
        }
        // As it is first drawn, after a step; one that goes in that step, as it was made.
        float cx = subject->x, cy = subject->y;
        Image picture = drawing(*subject, cx, cy);
        Box box = compute_box(*subject, subject->x, subject->y);
        bool shown = subject->visible;
        const int id = subject->id;
        steps_undrawn(1);
        if (Instance* stepped = w().find(id);
            stepped && !stepped->destroyed() && mask_of(*stepped)) {
            cx = stepped->x;
            cy = stepped->y;
            picture = drawing(*stepped, cx, cy);
            box = compute_box(*stepped, stepped->x, stepped->y);
            shown = stepped->visible;
        }
        const int x0 = static_cast<int>(std::floor(cx - kView / 2.0)),
                  y0 = static_cast<int>(std::floor(cy - kView / 2.0));
        f.box = {box.l - x0, box.t - y0, box.r - x0, box.b - y0};
        // Counts of drawn pixels, summed from the frame's corner, for the squares about a pixel.
        const int n = kView;
        std::vector<int> sum(static_cast<size_t>(n + 1) * (n + 1), 0);
        auto at = [&](int x, int y) -> int& { return sum[static_cast<size_t>(y) * (n + 1) + x]; };
        f.picture = {n, n, -1, -1};
        long inside = 0;
        for (int y = 0; y < n; ++y) {
            const Rgba* row = picture.row(y);
            for (int x = 0; x < n; ++x) {
                const bool drawn = row[x].a > 0;
                at(x + 1, y + 1) = at(x, y + 1) + at(x + 1, y) - at(x, y) + (drawn ? 1 : 0);
                if (!drawn) continue;
                ++f.drawn;
                f.picture = {std::min(f.picture.l, x), std::min(f.picture.t, y),
                             std::max(f.picture.r, x), std::max(f.picture.b, y)};
                if (x >= f.box.l - kNear && x <= f.box.r + kNear && y >= f.box.t - kNear &&
                    y <= f.box.b + kNear)
                    ++inside;
            }
        }
        auto drawn_near = [&](int x, int y) {
            const int l = std::clamp(x - kNear, 0, n), r = std::clamp(x + kNear + 1, 0, n),
                      t = std::clamp(y - kNear, 0, n), b = std::clamp(y + kNear + 1, 0, n);
            return l < r && t < b && at(r, b) - at(l, b) - at(r, t) + at(l, t) > 0;
        };
        long box_pixels = 0, covered = 0;
        for (int y = f.box.t; y <= f.box.b; ++y)
            for (int x = f.box.l; x <= f.box.r; ++x) {
                ++box_pixels;
                covered += drawn_near(x, y) ? 1 : 0;
            }
        if (!shown) f.note = "invisible";
        f.covered = box_pixels ? static_cast<double>(covered) / box_pixels : 0;
        f.inside = f.drawn ? static_cast<double>(inside) / f.drawn : 0;
        return f;
    }
};

std::string describe(const std::string& kind, const Figures& f) {
    char line[256];
    if (!f.note.empty()) {
        std::snprintf(line, sizeof line, "  %-22s %s\n", kind.c_str(), f.note.c_str());
        return line;
    }
    std::snprintf(line, sizeof line,
                  "  %-22s covered %.2f inside %.2f  box %dx%d at %d,%d  picture %dx%d at %d,%d "
                  "(%d pixels)\n",
                  kind.c_str(), f.covered, f.inside, f.box.r - f.box.l + 1, f.box.b - f.box.t + 1,
                  f.box.l - kView / 2, f.box.t - kView / 2, f.picture.r - f.picture.l + 1,
                  f.picture.b - f.picture.t + 1, f.picture.l - kView / 2, f.picture.t - kView / 2,
                  f.drawn);
    return line;
}

TEST_F(HurtPictures, EveryKindThatHurtsOrHoldsTheHeroIsDrawnOverItsBox) {
    const std::map<std::string, FirstPlace> places = first_places();
    ASSERT_FALSE(places.empty());
    std::set<std::string> excepted;
    for (const Exception& e : kExceptions)
        excepted.insert(e.kind);
    std::string failing, unused;
    int measured = 0;
    for (const std::string& name : surveyed_kinds()) {
        const Kind* kind = KindRegistry::get().find(name);
        ASSERT_NE(kind, nullptr) << name;
        const Figures f = measure(name, places);
        if (f.note == "no mask") continue;
        ++measured;
        const bool good = f.note.empty() && f.covered > kEnough && f.inside > kEnough;
        if (!good && !excepted.count(name)) failing += describe(name, f);
        if (good && excepted.count(name)) unused += "  " + name + "\n";
    }
    EXPECT_EQ(failing, "") << "of " << measured
                           << " kinds, these are not drawn over their collision box "
                              "(box and picture in pixels from the placement):\n"
                           << failing;
    EXPECT_EQ(unused, "") << "excepted kinds that are drawn over their box now:\n" << unused;
}

} // namespace
} // namespace kv::test
