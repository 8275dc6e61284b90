// The poses in which the game shows what hurts the hero or holds him up: the kinds that do so,
// and, for each, every sprite and frame its instances stand in (with the mask they collide by)
// as the walkthroughs play the rooms. The walkthrough tool records them as it plays and holds
// them against tests/art/hurt_poses.tsv, which the hurt pictures' survey reads; the file is
// remade by scripts/hurt_poses.sh.
//
// The file: a line a kind, sprite and mask, tab-separated: the kind's name, the sprite's name
// ("-" for none), the mask's name ("-" for the sprite's own), and the frames shown, as single
// frames and ranges ("0-5 8 10-12"). `#` begins a comment line.
#pragma once

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/collision/bbox.h"
#include "engine/core/kind.h"
#include "engine/drawing/sprite.h"
#include "engine/runner/world.h"

namespace kv::test {

// The families whose every kind hurts the hero by the enemies' rule or holds him up.
inline const char* const kHurtFamilies[] = {"oEnemy",       "oBlockHurt", "oBlock",
                                            "oBlockParent", "oBlockHalf", "oBlockSlopeParent",
                                            "oMovingParent"};

// The kinds outside those families whose code hurts the hero, itself or through the helpers that
// do (hurtplayer, hurt_on_contact, hero_contact, contact_hurt, ...), and the hazards' and bosses'
// kinds.
inline const char* const kHurtKinds[] = {
    "oAnticurse",
    "oBadEyes",
    "oBadNote",
    "oBadNoteBomb",
    "oBadNoteMini",
    "oBadcake",
    "oBadcake_ball",
    "oBadcake_berry",
    "oBadcake_chase",
    "oBigClown",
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
    "oChessboy1",
    "oChessboy2",
    "oChessmaster",
    "oChessmaster_king1",
    "oChessmaster_king2",
    "oCloudwall",
    "oCorelit",
    "oCorelitShot",
    "oCorelit_final",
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
    "oOneup",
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
    "oSpacedasher",
    "oSpaceflyer",
    "oSpacepot",
    "oSpacepot_part",
    "oSpaceray",
    "oSpaceray_ball",
    "oSparkleshot",
    "oSpider",
    "oSpiderWalk",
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
    "oTntClown",
    "oTntClownSuper",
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
    "oVimbomama",
    "oWashingmachine",
    "oWaterClown",
    "oWoodhorse",
    "oYinyangEvil",
};

// The kinds above, and every kind of the families, by name.
inline std::set<std::string> hurting_kinds() {
    std::set<std::string> names(std::begin(kHurtKinds), std::end(kHurtKinds));
    const KindRegistry& kinds = KindRegistry::get();
    for (const char* family : kHurtFamilies)
        if (const Kind* f = kinds.find(family))
            for (int k : f->family)
                names.insert(kinds.find(k)->name);
    return names;
}

// A pose: the kind, its sprite and its mask by name ("-" for none, and for the sprite's own).
using Pose = std::tuple<std::string, std::string, std::string>;
// The frames shown in each pose.
using PoseTable = std::map<Pose, std::set<int>>;

// "0-5 8 10-12" for 0, 1, 2, 3, 4, 5, 8, 10, 11, 12.
inline std::string frame_ranges(const std::set<int>& frames) {
    std::string out;
    for (auto f = frames.begin(); f != frames.end();) {
        int last = *f;
        auto next = std::next(f);
        while (next != frames.end() && *next == last + 1)
            last = *next++;
        if (!out.empty()) out += ' ';
        out += std::to_string(*f);
        if (last != *f) out += '-' + std::to_string(last);
        f = next;
    }
    return out;
}

// Whether a line of a table is one of its rows: not blank, and not a comment (`#` first).
inline bool is_table_row(const std::string& line) {
    return !line.empty() && line[0] != '#';
}

// Calls `row(line)` for each row of the table in `path` (is_table_row), until one returns false.
// False with `error` set for a file missing, or for a row refused ("path:number: " then `refused`).
template <class Row>
bool for_each_row(const std::string& path, std::string& error, const std::string& refused,
                  Row row) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
        if (is_table_row(line) && !row(line)) {
            error = path + ":" + std::to_string(number) + ": " + refused;
            return false;
        }
    return true;
}

// A frame or a range of frames, "5" or "2-7", into `first` and `last` (the same for one frame);
// false for anything else: a frame below 0, a range that ends before it begins, or more after it.
inline bool parse_frame_range(const std::string& text, int& first, int& last) {
    std::istringstream r(text);
    char dash = 0, extra = 0;
    if (!(r >> first) || first < 0) return false;
    last = first;
    if (!(r >> dash)) return true;
    return dash == '-' && r >> last && last >= first && !(r >> extra);
}

// The table in `path`; false with `error` set for a file missing or a line broken.
inline bool read_poses(const std::string& path, PoseTable& out, std::string& error) {
    return for_each_row(
        path, error, "not a kind, sprite, mask and frames", [&](const std::string& line) {
            std::istringstream fields(line);
            std::string kind, sprite, mask, frames;
            const bool read = std::getline(fields, kind, '\t') &&
                              std::getline(fields, sprite, '\t') &&
                              std::getline(fields, mask, '\t') && std::getline(fields, frames);
            std::set<int>& into = out[{kind, sprite, mask}];
            std::istringstream ranges(frames);
            std::string range;
            bool good = read && !frames.empty();
            while (good && ranges >> range) {
                int first = 0, last = 0;
                good = parse_frame_range(range, first, last);
                for (int f = first; good && f <= last; ++f)
                    into.insert(f);
            }
            return good;
        });
}

inline bool write_poses(const std::string& path, const PoseTable& poses) {
    std::ofstream out(path);
    out << "# kind\tsprite\tmask\tframes: the poses the walkthroughs show "
           "(scripts/hurt_poses.sh)\n";
    for (const auto& [pose, frames] : poses)
        out << std::get<0>(pose) << '\t' << std::get<1>(pose) << '\t' << std::get<2>(pose) << '\t'
            << frame_ranges(frames) << '\n';
    return static_cast<bool>(out);
}

// Notes the pose of every instance of the hurting kinds that has a mask, step by step.
class PoseRecorder {
  public:
    PoseRecorder() {
        const KindRegistry& kinds = KindRegistry::get();
        for (const std::string& name : hurting_kinds())
            if (const Kind* k = kinds.find(name)) {
                if (static_cast<size_t>(k->number) >= watched_.size())
                    watched_.resize(static_cast<size_t>(k->number) + 1);
                watched_[static_cast<size_t>(k->number)] = true;
            }
    }

    void see(const World& w) {
        w.each(all, [this](Instance* i) {
            const size_t kind = static_cast<size_t>(i->object_index);
            if (kind >= watched_.size() || !watched_[kind] || !mask_of(*i)) return;
            const int frames = std::max(sprite_get_number(i->sprite_index), 1);
            const int frame = static_cast<int>(std::floor(i->image_index)) % frames;
            seen_[{i->object_index, i->sprite_index, i->mask_index}].insert(
                frame < 0 ? frame + frames : frame);
        });
    }

    PoseTable table() const {
        auto name = [](int sprite) {
            const SpriteInfo* s = sprite_find(sprite);
            return s ? s->name : std::string("-");
        };
        PoseTable out;
        for (const auto& [pose, frames] : seen_) {
            const auto [kind, sprite, mask] = pose;
            out[{KindRegistry::get().find(kind)->name, name(sprite), name(mask)}].insert(
                frames.begin(), frames.end());
        }
        return out;
    }

  private:
    std::vector<bool> watched_; // by kind number
    std::map<std::tuple<int, int, int>, std::set<int>> seen_;
};

// The poses of `seen` that `known` lacks, a line each.
inline std::string poses_lacking(const PoseTable& seen, const PoseTable& known) {
    std::string out;
    for (const auto& [pose, frames] : seen) {
        std::set<int> missing = frames;
        if (auto k = known.find(pose); k != known.end())
            for (int f : k->second)
                missing.erase(f);
        if (!missing.empty())
            out += std::get<0>(pose) + " " + std::get<1>(pose) + " " + frame_ranges(missing) +
                   " (mask " + std::get<2>(pose) + ")\n";
    }
    return out;
}

} // namespace kv::test
