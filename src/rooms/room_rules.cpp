#include "rooms/room_rules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "core/view_size.h"
#include "engine/core/value.h"
#include "engine/drawing/sprite.h"
#include "engine/runner/room.h"
#include "engine/runner/room_check.h"
#include "engine/runner/room_loader.h"
#include "ids/kinds.h"
#include "ids/rooms.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr int kController = kinds::oGame;
constexpr int kHero = kinds::oPlayer;
constexpr int kDialogueBox = kinds::oCS_Text;
constexpr int kGardenController = kinds::oFennorashop;
constexpr int kChessmaster = kinds::oChessmaster;
constexpr int kWhiteKing = kinds::oChessmaster_king1;
constexpr int kFairyGarden = rooms::FennoraShop;
constexpr int kExitSign = kinds::oSignExit;
constexpr int kSpawner = kinds::oAppear_common;
constexpr int kRider = kinds::oPlayer_vimbo;
constexpr int kBonus = kinds::oBonus;
constexpr int kBell = kinds::oBell;
const char* const kBonusWorld = "bonus";
constexpr int kBreakout = kinds::oBreakout;
constexpr int kBrick = kinds::oBreakout_brick;
const std::set<int> kBreakoutField = {kinds::oBreakout_ufo, kinds::oBreakout_ball, kBrick};
constexpr double kFieldWidth = 320, kFieldHeight = 240;
// Brick frames: three wear stages down to the last hit (0), a switch still to hit, a brick locked
// until the room's switches are all hit.
constexpr int kBrickWorn = 2, kBrickSwitch = 8, kBrickLocked = 10;
constexpr int kRushController = kinds::oBossrushController;
constexpr int kTeleport = kinds::oTeleport;
constexpr int kBossLobby = rooms::BossLobby;
constexpr int kBellChallenge = 1; // the controller's `type` of a bell room
// A ride room's camera clamps the whole view into the room: it must hold the wide view.
constexpr int kRideMinWidth = kWideViewWidth, kRideMinHeight = kWideViewHeight;
const char* const kUnknownKind = "?";
constexpr int kLevelTimer = kinds::oLevelTimer;
// The folders whose rooms belong to a level (every room of a world, the rides and the last bonus
// level), and the rooms there that belong to none.
const std::set<std::string> kLevelWorlds = {"jungle", "tunevale", "mountain", "canvasburg", "caves",
                                            "toys",   "cake",     "final",    "legacy"};
const std::set<std::string> kOutsideLevels = {"CavesSecret"};
const char* const kCollisionLayer = "Collision";

// Kinds that set the global gendoor to their own `gen` and so wake the spawners of that number:
// the hidden trigger, the rope stone when cut, the block lever when struck, the chase starter.
// A kind the layout leaves open may be any of them.
const std::set<int> kTriggerKinds = {kinds::oGendoor, kinds::oRopestone, kinds::oQuilboBlockLever,
                                     kinds::oBouldrek_starter};

// The kinds of the object table by name, for telling apart the kinds a room's instances name:
// the rules name kinds by their generated numbers, so that a misspelt one does not compile.
class KindNumbers {
  public:
    explicit KindNumbers(const std::vector<ObjectRow>& objects) : objects_(objects) {
        for (const ObjectRow& r : objects)
            numbers_.emplace(r.name, r.number);
    }
    // The number of the instance's kind; -1 for one the table lacks or one left open ("?").
    int of(const RoomInstance& inst) const {
        auto found = numbers_.find(inst.kind);
        return found == numbers_.end() ? -1 : found->second;
    }
    // The name of kind `kind` in the table, for the problems' texts.
    std::string name(int kind) const {
        const ObjectRow* row = find_object(objects_, kind);
        return row ? row->name : "kind " + std::to_string(kind);
    }

  private:
    const std::vector<ObjectRow>& objects_;
    std::map<std::string, int> numbers_;
};

// The value creation code leaves in a variable: the last setting of that name.
const Value* setting(const RoomInstance& inst, const std::string& name) {
    const Value* found = nullptr;
    for (const auto& [n, v] : inst.settings)
        if (n == name) found = &v;
    return found;
}

// A problem of the instance's last setting `name`, on that setting's line where the file gives
// one (else the instance's).
std::string at_setting(const RoomInstance& inst, const std::string& name, const std::string& what) {
    for (size_t i = inst.settings.size(); i-- > 0;)
        if (inst.settings[i].first == name && i < inst.setting_sources.size() &&
            inst.setting_sources[i].line > 0)
            return "line " + std::to_string(inst.setting_sources[i].line) + ": " + what;
    return at_line(inst, what);
}

bool whole_number(const Value& v, int& out) {
    if (!v.is_real() || v.real() != std::floor(v.real()) || std::fabs(v.real()) > 1e9) return false;
    out = static_cast<int>(v.real());
    return true;
}

// Kinds that stand or walk on the ground, with their feet on their origin row, and the mask a
// kind sets itself where the object table gives it none (-1: the table's). Their boxes must not
// reach into solid terrain where the room places them.
const std::map<int, int> kStandingKinds = {
    {kHero, kHeroStandingMask},
    {kinds::oCage, -1},
    {kinds::oSignExit, -1},
    {kinds::oSignTutorial, -1},
    {kinds::oGrumbletWalk, -1},
    {kinds::oGrumbletChomp, -1},
    {kinds::oGrumbletDash, -1},
    {kinds::oHunter, -1},
    {kinds::oTrailwardenBig, -1},
    {kinds::oTrailwardenSmall, -1},
    {kinds::oTrailwardenFlower, -1},
    {kinds::oTrailwardenHuge, -1},
    {kinds::oStonedog, -1},
    {kinds::oStoneman1, -1},
    {kinds::oBrushboy, -1},
    {kinds::oStonehead, -1},
    {kinds::oBadNote, -1},
    {kinds::oRedbot, -1},
    {kinds::oMagmaMan, -1},
    {kinds::oJester, -1},
    {kinds::oToybot, -1},
    {kinds::oKraggWakeup, -1},
    {kinds::oKraggChase, -1},
    {kinds::oKragg, -1},
    {kinds::oCymbalVimbo, -1},
    {kinds::oSpider, 115},
    {kinds::oSpiderWalk, -1},
    {kinds::oDarkKavlin, kHeroStandingMask},
    {kinds::oChessboy1, -1},
    {kinds::oChessboy2, -1},
    {kinds::oToytrain, -1},
    {kinds::oNougatman, -1},
    {kinds::oBulkmite, -1},
    {kinds::oMagicMinionWalk, -1},
    {kinds::oWaterClown, -1},
    {kinds::oBigClown, -1},
    {kinds::oStonePile, -1},
    {kinds::oBouldrek, -1},
    {kinds::oBouldrekSmall, -1},
    {kinds::oBrassolo, -1},
    {kinds::oBrassoloChase, -1},
    {kinds::oBrassoloShoot, -1},
    {kinds::oPirate1, 115},
    {kinds::oPirate2_ground, 115},
    {kinds::oPiratemama, -1},
    {kinds::oChessmaster_king1, -1},
    {kinds::oChessmaster_king2, -1},
    {kinds::oTentacleman, -1},
    {kinds::oRedboss, -1},
};
// The roof spider climbs until a solid tile comes above it: without one it rises out of the room.
constexpr int kRoofSpider = kinds::oSpider;
constexpr int kScenery = kinds::oScenery;
// Where a standing kind has no sprite at all, the column this many pixels above its feet.
constexpr int kFeetProbe = 16;

// Whether the kind of row `row` is kind number `ancestor` or descends from it in the table.
bool descends_from(const std::vector<ObjectRow>& objects, const ObjectRow* row, int ancestor) {
    for (size_t depth = 0; row && depth < objects.size(); ++depth) {
        if (row->number == ancestor) return true;
        row = row->parent.empty() ? nullptr : find_object(objects, row->parent);
    }
    return false;
}

// The instance's box from a sprite's box, scaled (the angle is left aside: standing kinds and
// blocks stand upright).
std::optional<RoomBox> sprite_box(const RoomInstance& inst, int sprite) {
    return sprite_box_at(inst.x, inst.y, sprite, inst.xscale, inst.yscale);
}

int mask_of(const std::vector<ObjectRow>& objects, const std::string& kind) {
    const ObjectRow* row = find_object(objects, kind);
    if (!row) return -1;
    return row->mask >= 0 ? row->mask : row->sprite;
}

// Exactly equal, strings byte for byte and reals to the last bit.
bool same_value(const Value& a, const Value& b) {
    if (a.is_string() || b.is_string()) return a.is_string() && b.is_string() && a.str() == b.str();
    return a.is_real() && b.is_real() && a.real() == b.real();
}

void check_against_skeleton(const RoomFile& room, const RoomFile& skeleton,
                            std::vector<std::string>& problems) {
    std::map<int, const RoomInstance*> coded;
    for (const RoomInstance& inst : room.instances)
        if (inst.code >= 0) coded.emplace(inst.code, &inst);
    std::set<int> in_skeleton;
    for (const RoomInstance& want : skeleton.instances) {
        if (want.code < 0) continue;
        in_skeleton.insert(want.code);
        const std::string code = "code " + std::to_string(want.code);
        auto it = coded.find(want.code);
        if (it == coded.end()) {
            problems.push_back("the skeleton's " + code + " (" + want.kind + ") is missing");
            continue;
        }
        const RoomInstance& got = *it->second;
        if (want.kind != kUnknownKind && got.kind != want.kind)
            problems.push_back(
                at_line(got, code + " is " + got.kind + ", the skeleton's " + want.kind));
        bool same = got.settings.size() == want.settings.size();
        for (size_t i = 0; same && i < want.settings.size(); ++i)
            same = got.settings[i].first == want.settings[i].first &&
                   same_value(got.settings[i].second, want.settings[i].second);
        if (!same)
            problems.push_back(
                at_line(got, code + " does not carry the skeleton's settings exactly, in order"));
    }
    for (const auto& [code, inst] : coded)
        if (!in_skeleton.count(code))
            problems.push_back(
                at_line(*inst, "code " + std::to_string(code) + " is not in the skeleton"));
}

} // namespace

bool solid_tile(int t) {
    return t == tile_solid || t == tile_ice_solid || t == tile_bounce_solid;
}
bool ground_tile(int t) {
    return solid_tile(t) || t == tile_platform || t == tile_ice_platform ||
           (t >= tile_slope_right && t <= tile_slope_left_lower) ||
           (t >= tile_ice_slope_first && t <= tile_ice_slope_last);
}
bool deadly_tile(int t) {
    return t == tile_water || t == tile_hurt || t == tile_deadly_drop ||
           (t >= tile_water_2 && t <= tile_water_4);
}

std::optional<RoomBox> sprite_box_at(double x, double y, int sprite, double xscale, double yscale) {
    const SpriteInfo* s = sprite_find(sprite);
    if (!s) return std::nullopt;
    double l = x + (s->bbox_left - s->xorig) * xscale;
    double r = x + (s->bbox_right + 1 - s->xorig) * xscale - 1;
    double t = y + (s->bbox_top - s->yorig) * yscale;
    double b = y + (s->bbox_bottom + 1 - s->yorig) * yscale - 1;
    return RoomBox{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

RoomTerrain::RoomTerrain(const RoomFile& room, const std::vector<ObjectRow>& objects) {
    for (const RoomLayer& layer : room.layers)
        if (layer.type == RoomLayerType::Tiles && layer.name == kCollisionLayer &&
            layer.tiles.size() ==
                static_cast<size_t>(layer.columns) * static_cast<size_t>(layer.rows))
            grid_ = &layer;
    // What each kind of the room is as terrain, worked out once a kind: the game reads every
    // room it enters, some of them of thousands of instances.
    struct Block {
        bool solid, slope, ground;
        int mask;
    };
    std::map<std::string, Block> blocks;
    for (const RoomInstance& inst : room.instances) {
        auto found = blocks.find(inst.kind);
        if (found == blocks.end()) {
            const ObjectRow* row = find_object(objects, inst.kind);
            const bool solid = descends_from(objects, row, kinds::oBlock);
            const bool slope = descends_from(objects, row, kinds::oBlockSlopeParent);
            const bool ground = solid || slope || descends_from(objects, row, kinds::oBlockHalf);
            found =
                blocks.emplace(inst.kind, Block{solid, slope, ground, mask_of(objects, inst.kind)})
                    .first;
        }
        const Block& block = found->second;
        if (!block.ground) continue;
        if (std::optional<RoomBox> box = sprite_box(inst, block.mask)) {
            ground_blocks_.push_back(*box);
            if (block.solid) solid_blocks_.push_back(*box);
            if (block.slope) slope_blocks_.push_back(*box);
        }
    }
}

int RoomTerrain::tile(long long column, long long row) const {
    if (!grid_ || column < 0 || row < 0 || column >= grid_->columns || row >= grid_->rows)
        return -1;
    return grid_->tiles[static_cast<size_t>(row * grid_->columns + column)];
}

int RoomTerrain::tile_at_pixel(double px, double py) const {
    if (px < 0 || py < 0) return -1;
    return tile(static_cast<long long>(px) / kTileSize, static_cast<long long>(py) / kTileSize);
}

bool RoomTerrain::solid_in(const RoomBox& box) const {
    for (const RoomBox& b : solid_blocks_)
        if (b.overlaps(box)) return true;
    if (!grid_) return false;
    const long long c0 = std::max(0LL, static_cast<long long>(std::floor(box.left / kTileSize)));
    const long long c1 = std::min<long long>(
        grid_->columns - 1, static_cast<long long>(std::floor(box.right / kTileSize)));
    const long long r0 = std::max(0LL, static_cast<long long>(std::floor(box.top / kTileSize)));
    const long long r1 = std::min<long long>(
        grid_->rows - 1, static_cast<long long>(std::floor(box.bottom / kTileSize)));
    for (long long r = r0; r <= r1; ++r)
        for (long long c = c0; c <= c1; ++c)
            if (solid_tile(tile(c, r))) return true;
    return false;
}

bool RoomTerrain::ground_block_at(double px, double py) const {
    for (const RoomBox& b : ground_blocks_)
        if (b.left <= px && px <= b.right && b.top <= py && py <= b.bottom) return true;
    return false;
}

bool RoomTerrain::ground_below(double left, double right, double from, double to) const {
    // The first pixel row a ground block meets in the columns.
    double block = to;
    for (const RoomBox& b : ground_blocks_)
        if (b.left <= right && left <= b.right)
            if (const double row = std::max(from, std::ceil(b.top)); row <= b.bottom)
                block = std::min(block, row);
    // The tile rows above it, from the first pixel row of each: ground under any column stands
    // him there, even beside a deadly tile, which kills him only where no ground is.
    if (grid_) {
        const long long c0 = std::max(0LL, static_cast<long long>(std::floor(left / kTileSize)));
        const long long c1 = std::min<long long>(
            grid_->columns - 1, static_cast<long long>(std::floor(right / kTileSize)));
        for (long long r = static_cast<long long>(from) / kTileSize;
             r < grid_->rows && std::max(from, static_cast<double>(r * kTileSize)) < block; ++r) {
            bool deadly = false;
            for (long long c = c0; c <= c1; ++c) {
                if (ground_tile(tile(c, r))) return true;
                deadly = deadly || deadly_tile(tile(c, r));
            }
            if (deadly) return false;
        }
    }
    return block < to;
}

std::vector<std::string> check_room_layout(const RoomFile& room,
                                           const std::vector<ObjectRow>& objects,
                                           const RoomFile* skeleton) {
    std::vector<std::string> problems;
    if (!room.laid_out) return problems;
    if (skeleton) check_against_skeleton(room, *skeleton, problems);
    const KindNumbers kinds_of(objects);

    if (room.view.enabled &&
        (room.view.x < 0 || room.view.y < 0 || room.view.x + room.view.width > room.width ||
         room.view.y + room.view.height > room.height))
        problems.push_back("the view (" + std::to_string(room.view.width) + " by " +
                           std::to_string(room.view.height) + " at " + Value(room.view.x).text() +
                           ", " + Value(room.view.y).text() + ") is not inside the room");

    const bool ride =
        std::any_of(room.instances.begin(), room.instances.end(),
                    [&](const RoomInstance& inst) { return kinds_of.of(inst) == kRider; });
    if (ride && (room.width < kRideMinWidth || room.height < kRideMinHeight))
        problems.push_back("a ride room must be at least " + std::to_string(kRideMinWidth) +
                           " by " + std::to_string(kRideMinHeight) + "; this one is " +
                           std::to_string(room.width) + " by " + std::to_string(room.height));

    const RoomTerrain terrain(room, objects);
    // A room no bigger than its view and narrower than the screen, painted by backgrounds of its
    // own that are not tiled across, is one page with black bands beside it: its scenery must not
    // hang out of the page into them. (A room with no background layer has its backdrop drawn by
    // its controller across the whole screen.)
    const bool painted = std::any_of(room.layers.begin(), room.layers.end(), [](const auto& l) {
        return l.type == RoomLayerType::Background && l.sprite >= 0;
    });
    const bool tiled = std::any_of(room.layers.begin(), room.layers.end(), [](const auto& l) {
        return l.type == RoomLayerType::Background && (l.htiled || l.stretch);
    });
    const bool one_page = room.view.enabled && room.view.width < kWideViewWidth &&
                          room.width <= room.view.width && room.height <= room.view.height &&
                          painted && !tiled;

    for (const RoomInstance& inst : room.instances) {
        const int kind = kinds_of.of(inst);
        if (inst.x < 0 || inst.y < 0 || inst.x >= room.width || inst.y >= room.height) {
            problems.push_back(at_line(inst, inst.kind + " at " + Value(inst.x).text() + ", " +
                                                 Value(inst.y).text() + " is outside the room"));
            continue;
        }
        int scenery_sprite = -1;
        if (const Value* s = setting(inst, "sprite_index");
            one_page && kind == kScenery && s && whole_number(*s, scenery_sprite))
            if (const SpriteInfo* info = sprite_find(scenery_sprite)) {
                const double x0 = inst.x - info->xorig * inst.xscale,
                             x1 = inst.x + (info->width - info->xorig) * inst.xscale,
                             y0 = inst.y - info->yorig * inst.yscale,
                             y1 = inst.y + (info->height - info->yorig) * inst.yscale;
                if (std::min(x0, x1) < 0 || std::min(y0, y1) < 0 || std::max(x0, x1) > room.width ||
                    std::max(y0, y1) > room.height)
                    problems.push_back(at_line(inst, info->name + " at " + Value(inst.x).text() +
                                                         ", " + Value(inst.y).text() +
                                                         " hangs out of the room's page"));
            }
        if (kind == kRoofSpider) {
            bool ceiling = false;
            for (double py = std::floor(inst.y) - 1; py >= 0 && !ceiling; --py)
                ceiling = solid_tile(terrain.tile_at_pixel(inst.x, py));
            if (!ceiling)
                problems.push_back(at_line(inst, inst.kind + " at " + Value(inst.x).text() + ", " +
                                                     Value(inst.y).text() +
                                                     " has no solid tile above it to climb to"));
        }
        auto standing = kStandingKinds.find(kind);
        if (standing == kStandingKinds.end()) continue;
        const int mask = standing->second >= 0 ? standing->second : mask_of(objects, inst.kind);
        const RoomBox box = sprite_box(inst, mask)
                                .value_or(RoomBox{inst.x, inst.y - kFeetProbe, inst.x, inst.y - 1});
        if (terrain.solid_in(box))
            problems.push_back(at_line(inst, inst.kind + " at " + Value(inst.x).text() + ", " +
                                                 Value(inst.y).text() +
                                                 " stands inside solid terrain"));
        if (kind != kHero) continue;
        // Below the hero's feet, ground must come before the room's bottom and before anything
        // that kills or hurts a falling hero, under his standing mask.
        const bool ground =
            terrain.ground_below(box.left, box.right, std::floor(inst.y) + 1, room.height);
        if (!ground)
            problems.push_back(at_line(inst, "the hero's start at " + Value(inst.x).text() + ", " +
                                                 Value(inst.y).text() + " has no ground below it"));
    }
    return problems;
}

namespace {

// A breakout screen is won when `left` reaches 0: its controller's `left` must be the number of
// bricks that pass through the last hit (the worn ones, and the locked ones where switches open
// them), `switches` the number of switch bricks, and the paddle, the ball and every brick must lie
// on the 320 by 240 field.
void check_breakout(const RoomFile& room, const KindNumbers& kinds_of,
                    std::vector<std::string>& problems) {
    const auto controller =
        std::find_if(room.instances.begin(), room.instances.end(),
                     [&](const RoomInstance& i) { return kinds_of.of(i) == kBreakout; });
    if (controller == room.instances.end()) return;
    auto number = [](const RoomInstance& inst, const char* name, int fallback) {
        int v = fallback;
        if (const Value* s = setting(inst, name)) whole_number(*s, v);
        return v;
    };
    const int left = number(*controller, "left", 0), switches = number(*controller, "switches", 0);
    int breaking = 0, switch_bricks = 0, locked = 0;
    for (const RoomInstance& inst : room.instances) {
        const int kind = kinds_of.of(inst);
        if (kBreakoutField.count(kind) &&
            (inst.x < 0 || inst.x > kFieldWidth || inst.y < 0 || inst.y > kFieldHeight))
            problems.push_back(at_line(inst, inst.kind + " lies outside the 320 by 240 field"));
        if (kind != kBrick) continue;
        const int frame = number(inst, "image_index", inst.frame >= 0 ? inst.frame : 0);
        if (frame >= 0 && frame <= kBrickWorn) ++breaking;
        if (frame == kBrickSwitch) ++switch_bricks;
        if (frame == kBrickLocked) ++locked;
    }
    const int counted = breaking + (switches > 0 ? locked : 0);
    if (left != counted)
        problems.push_back(at_line(*controller, "left is " + std::to_string(left) + ", but " +
                                                    std::to_string(counted) +
                                                    " bricks must be broken to win"));
    if (switches != switch_bricks)
        problems.push_back(
            at_line(*controller, "switches is " + std::to_string(switches) + ", but the room has " +
                                     std::to_string(switch_bricks) + " switch bricks"));
    if (switches == 0 && locked > 0)
        problems.push_back(
            at_line(*controller, std::to_string(locked) +
                                     " locked bricks can never open in a room without switches"));
}

// A one-word comment beside a number of `obj` or `next` (`obj = 213  # oLavaball`, `next = 23  #
// Jungle1_2`) names the number's kind or room: the problems of the comments that name another.
void check_name_comments(const RoomInstance& inst, const std::vector<ObjectRow>& objects,
                         const std::vector<RoomRow>& rooms, std::vector<std::string>& problems) {
    for (size_t i = 0; i < inst.settings.size() && i < inst.setting_sources.size(); ++i) {
        const auto& [name, value] = inst.settings[i];
        const SettingSource& source = inst.setting_sources[i];
        const std::string& comment = source.comment;
        const bool one_word =
            !comment.empty() && std::all_of(comment.begin(), comment.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
            });
        if (!one_word || !source.name.empty() || !value.is_real() ||
            (name != "obj" && name != "next"))
            continue;
        int number = -1;
        whole_number(value, number);
        std::string named; // what the number stands for
        if (name == "obj") {
            const ObjectRow* row = find_object(objects, number);
            named = row ? "kind " + row->name : "no kind of the object table";
            if (row && row->name == comment) continue;
        } else {
            const RoomRow* row = find_room(rooms, number);
            named = row ? "room " + row->name : "no room of the room table";
            if (row && row->name == comment) continue;
        }
        problems.push_back("line " + std::to_string(source.line) + ": " + name + " = " +
                           value.text() + " is " + named + ", not the " + comment +
                           " its comment names");
    }
}

// What the rules gather over a room's instances, in file order, for the checks of the whole room.
struct RoomTally {
    int controllers = 0, heroes = 0, timers = 0, bonus_controllers = 0, bells = 0, exits = 0;
    // The first instance past the one that may stand is the line a fault names.
    const RoomInstance *second_controller = nullptr, *second_hero = nullptr;
    int bonus_type = 0;
    std::map<int, const RoomInstance*> first_spawner_of; // spawn number -> its first spawner
    std::set<int> triggered;                             // the spawn numbers triggers carry
    bool dialogue_seen = false, chessmaster_seen = false;
};

// Instances whose create events read others that room entry must have created before them.
void check_creation_order(const RoomFile& room, const RoomInstance& inst, int kind,
                          const KindNumbers& kinds_of, RoomTally& tally,
                          std::vector<std::string>& problems) {
    // The fairy's garden controller writes her lines into the dialogue box when it is
    // created, and room entry creates placed instances in file order.
    if (kind == kDialogueBox) tally.dialogue_seen = true;
    if (room.number == kFairyGarden && kind == kGardenController && !tally.dialogue_seen)
        problems.push_back(at_line(
            inst, kinds_of.name(kGardenController) + " comes before the room's " +
                      kinds_of.name(kDialogueBox) + "; the dialogue box's line must come first"));
    // In the boss rush the chessmaster's create event hands the fight to the white kings
    // standing then, so no white king may come after him.
    if (kind == kChessmaster) tally.chessmaster_seen = true;
    if (kind == kWhiteKing && tally.chessmaster_seen)
        problems.push_back(at_line(inst, kinds_of.name(kWhiteKing) + " comes after the room's " +
                                             kinds_of.name(kChessmaster) +
                                             "; the kings' lines must come first"));
}

// Counts the kinds a room must hold one of or may hold one of at most, and reads the bonus
// controller's type.
void count_singles(const RoomInstance& inst, int kind, RoomTally& tally,
                   std::vector<std::string>& problems) {
    if (kind == kController && ++tally.controllers == 2) tally.second_controller = &inst;
    if (kind == kHero && ++tally.heroes == 2) tally.second_hero = &inst;
    if (kind == kLevelTimer) ++tally.timers;
    if (kind == kBonus) {
        ++tally.bonus_controllers;
        if (const Value* t = setting(inst, "type"); t && !whole_number(*t, tally.bonus_type))
            problems.push_back(at_line(inst, "type is not a whole number"));
    }
}

// Spawners and what wakes them: the instance's spawn number, as a spawner's or a trigger's.
// Returns whether it is a spawner that creates an exit sign.
bool tally_spawn(const RoomInstance& inst, int kind, const std::vector<ObjectRow>& objects,
                 RoomTally& tally, std::vector<std::string>& problems) {
    int gen = 0;
    if (const Value* g = setting(inst, "gen"); g && !whole_number(*g, gen))
        problems.push_back(at_line(inst, "gen is not a whole number"));
    bool creates_exit = false;
    if (kind == kSpawner) {
        tally.first_spawner_of.emplace(gen, &inst);
        // A text is a fault of the value's type, which the format's checks tell.
        if (const Value* o = setting(inst, "obj"); o && o->is_real()) {
            int number;
            if (!whole_number(*o, number) || !find_object(objects, number))
                problems.push_back(at_setting(
                    inst, "obj", "obj " + o->text() + " is not an object number of the table"));
            else {
                creates_exit = number == kExitSign;
                if (number == kBell) ++tally.bells;
            }
        }
    } else if ((inst.kind == kUnknownKind || kTriggerKinds.count(kind)) && setting(inst, "gen")) {
        tally.triggered.insert(gen);
    }
    return creates_exit;
}

// Exits lead to rooms.
void check_exit_room(const RoomInstance& inst, const std::vector<RoomRow>& rooms,
                     std::vector<std::string>& problems) {
    if (const Value* next = setting(inst, "next"); next && next->is_real()) {
        int target;
        if (!whole_number(*next, target) || !find_room(rooms, target))
            problems.push_back(at_setting(
                inst, "next", "next " + next->text() + " is not a room of the room table"));
    }
}

// A room of instances has one controller, and at most one hero.
void check_controller_and_hero(const RoomFile& room, const KindNumbers& kinds_of,
                               const RoomTally& tally, std::vector<std::string>& problems) {
    // A room without instances at all is an empty room and needs no controller.
    if (!room.instances.empty() && tally.controllers != 1) {
        const std::string what = "the room has " + std::to_string(tally.controllers) +
                                 " controllers " + kinds_of.name(kController) +
                                 "; it needs exactly one";
        problems.push_back(tally.second_controller ? at_line(*tally.second_controller, what)
                                                   : what);
    }
    if (tally.heroes > 1)
        problems.push_back(
            at_line(*tally.second_hero, "the room has " + std::to_string(tally.heroes) +
                                            " heroes " + kinds_of.name(kHero) + "; at most one"));
}

// A bonus level is run by its one controller; a bell challenge is won by ringing every bell
// (one without bells would be won in its first step), any other by reaching an exit sign.
void check_bonus_room(const RoomFile& room, const RoomRow* row, const KindNumbers& kinds_of,
                      const RoomTally& tally, std::vector<std::string>& problems) {
    if ((!row || row->world != kBonusWorld) && tally.bonus_controllers == 0) return;
    if (tally.bonus_controllers != 1)
        problems.push_back("the room has " + std::to_string(tally.bonus_controllers) +
                           " bonus controllers " + kinds_of.name(kBonus) +
                           "; a bonus room needs exactly one");
    else if (room.laid_out && tally.bonus_type == kBellChallenge && tally.bells == 0)
        problems.push_back("the bell challenge has no bell " + kinds_of.name(kBell) +
                           "; it would be won in its first step");
    else if (room.laid_out && tally.bonus_type != kBellChallenge && tally.exits == 0)
        problems.push_back("the bonus room has no exit sign " + kinds_of.name(kExitSign) +
                           " to finish it");
}

// The boss lobby holds one boss rush controller and one teleport.
void check_boss_lobby(const RoomFile& room, const KindNumbers& kinds_of,
                      std::vector<std::string>& problems) {
    for (const int kind : {kRushController, kTeleport}) {
        const auto n = std::count_if(room.instances.begin(), room.instances.end(),
                                     [&](const RoomInstance& i) { return kinds_of.of(i) == kind; });
        if (n != 1)
            problems.push_back("the boss lobby has " + std::to_string(n) + " " +
                               kinds_of.name(kind) + "; it needs exactly one");
    }
}

// Every spawn number of a spawner is carried by a trigger, or listed as one without.
void check_spawn_triggers(const RoomFile& room, const RoomTally& tally,
                          std::vector<std::string>& problems) {
    // Spawn number 0 needs no trigger: the controller sets gendoor to 0 on entering the room.
    const std::set<int> without(room.spawns_without_trigger.begin(),
                                room.spawns_without_trigger.end());
    for (const auto& [gen, spawner] : tally.first_spawner_of) {
        if (gen == 0 || tally.triggered.count(gen) || without.count(gen)) continue;
        problems.push_back(
            at_line(*spawner, "no trigger carries spawn number " + std::to_string(gen) +
                                  " (list it under spawns-without-trigger if that is meant)"));
    }
    for (int gen : without) {
        if (!tally.first_spawner_of.count(gen))
            problems.push_back("spawns-without-trigger lists " + std::to_string(gen) +
                               ", which no spawner has");
        else if (tally.triggered.count(gen))
            problems.push_back("spawns-without-trigger lists " + std::to_string(gen) +
                               ", which a trigger carries");
    }
}

} // namespace

std::vector<std::string> check_room_rules(const RoomFile& room,
                                          const std::vector<ObjectRow>& objects,
                                          const std::vector<RoomRow>& rooms) {
    std::vector<std::string> problems;
    const KindNumbers kinds_of(objects);

    RoomTally tally;
    for (const RoomInstance& inst : room.instances) {
        const int kind = kinds_of.of(inst);
        check_name_comments(inst, objects, rooms, problems);
        check_creation_order(room, inst, kind, kinds_of, tally, problems);
        count_singles(inst, kind, tally, problems);
        const bool creates_exit = tally_spawn(inst, kind, objects, tally, problems);
        if (kind == kBell) ++tally.bells;
        if (kind == kExitSign || creates_exit) ++tally.exits;
        if (kind == kExitSign || creates_exit ||
            (inst.kind == kUnknownKind && setting(inst, "next")))
            check_exit_room(inst, rooms, problems);
    }

    check_controller_and_hero(room, kinds_of, tally, problems);
    // The level's time, from which the best times are kept, runs only where a timer counts it.
    const RoomRow* row = find_room(rooms, room.number);
    if (room.laid_out && tally.timers == 0 && row && kLevelWorlds.count(row->world) &&
        !kOutsideLevels.count(row->name))
        problems.push_back("the room belongs to a level and has no level timer " +
                           kinds_of.name(kLevelTimer));
    check_bonus_room(room, row, kinds_of, tally, problems);
    if (room.laid_out) check_breakout(room, kinds_of, problems);
    if (room.laid_out && room.number == kBossLobby) check_boss_lobby(room, kinds_of, problems);
    check_spawn_triggers(room, tally, problems);
    return problems;
}

namespace {

// The game holds every room file it reads to its rules and, once laid out, to its layout checks
// (without a skeleton, which only the tools and tests hold rooms to).
std::vector<std::string> game_rules(const RoomFile& room, const std::vector<ObjectRow>& objects,
                                    const std::vector<RoomRow>& rooms) {
    std::vector<std::string> problems = check_room_rules(room, objects, rooms);
    for (std::string& p : check_room_layout(room, objects, nullptr))
        problems.push_back(std::move(p));
    return problems;
}

const HookSetting<RoomRules> set_game_room_rules(game_room_rules, game_rules);

} // namespace

} // namespace kv
