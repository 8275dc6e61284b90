// What hurts the hero, or holds him up, is drawn where it does so: a thing whose collision box
// lies over empty air hurts him from nothing, or lets him stand on nothing.
//
// Each kind that the hero meets so is placed alone in a room (the hero, the controller and it),
// as the first room of the game's order that places it does: that room's size, layers and hero,
// the placement's position, scale, angle and creation settings (a kind that no room places is
// made with its defaults in a plain room, beside the hero). Its picture is what the draw stage of
// the room's first step draws of it alone, every other instance and layer left out (one that
// goes in that step: what its draw events draw as it was made). Its box is the one collisions see
// then (compute_box, from its mask, scale and angle). So is each pose the game shows it in: every
// sprite, frame and mask its instances stand in as the walkthroughs play every room
// (tests/art/hurt_poses.tsv, which the walkthroughs hold up to date), and every other frame of
// each sprite its code sets as its own (read from the sources), each drawn at once as put in it. In
// every shot most of the box must lie within kNear pixels of its picture
// ("covered"), and most of its picture within the box grown by kNear ("inside"); a pose that
// draws nothing fails. A pose let off (tests/art/hurt_let_offs.tsv) is held on its own at its
// measured shares, for its reason. The zones that kinds test by rectangle or circle are held
// likewise over what their kind draws in the frames where they hurt.
//
// The kinds looked at are those of tests/art/hurt_poses.h: those of the enemies' and the blocks'
// families (what hurts him by the enemies' rule, and the ground he stands on) and those whose own
// code hurts him (hurtplayer, hurt_on_contact) or that are defined in the hazards' and the
// bosses' folders; of those, each that has a mask once made (one without collides by no box).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "art/hurt_poses.h"
#include "bosses/brassolo/brassolo.h"
#include "bosses/chimera/fusion.h"
#include "bosses/kragg/kragg.h"
#include "bosses/lobby/lobby.h"
#include "bosses/mosquito/mosquito.h"
#include "bosses/theatre/theatre_bosses.h"
#include "bosses/vexhollow/vexhollow_bosses.h"
#include "common/drawn_cover.h"
#include "enemies/moths/moths.h"
#include "enemies/toys.h"
#include "engine/collision/bbox.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "engine/drawing/image.h"
#include "engine/drawing/sprite.h"
#include "engine/runner/room_loader.h"
#include "game/game_world.h"
#include "hazards/drawing_tools.h"
#include "hazards/pins.h"
#include "hazards/prickly_paths.h"
#include "hazards/smashing_traps.h"
#include "hazards/yinyang.h"
#include "hero/player.h"
#include "ids/sprites.h"
#include "kavlin_data_dir.h"
#include "platforms/dangerous_platforms.h"
#include "rides/cymbal_trap.h"
#include "rides/pens.h"

namespace kv::test {
namespace {

constexpr int kNear = 3;        // pixels of slack between a box and its picture
constexpr double kEnough = 0.5; // the share of each that must be met
constexpr int kView = 1024;     // the frame looked at, centred on the kind, each way
constexpr int kHeroFeet = 16;   // the hero put over a box stands this far below its top at least

// Poses let off (tests/art/hurt_let_offs.tsv): those whose box and picture lie apart. Each line
// names the kind, the pose's sprite ("*": every pose) and its frames, and holds the pose at its own
// figures, the shares of its box covered and of its picture inside, a little under what was
// measured: each shot of the pose must reach them, or it is drawn further off its box than its
// reason allows. The reason is one of kReasons by its name.
struct LetOff {
    std::string kind, sprite; // the sprite by name; "*": every pose
    int first = 0, last = INT_MAX;
    double covered = 0, inside = 0;
    std::string reason;
};
// Why a pose is let off: it is drawn, off its box by its nature; what the hero meets there is
// drawn by something else (the room's tiles), or the pose is never shown; it hurts nothing then,
// which the survey asks its code (the hero put over its box in that pose is not hurt); or it is
// drawn off the box that hurts, a fault held where it stands until the pose is drawn anew, even
// drawing nothing.
enum class Why { OffItsBox, DrawnElsewhere, HurtsNothing, AwaitingRedraw };
struct Reason {
    const char* name;
    Why why;
    const char* text;
    bool unshown = false; // it says the game never shows the pose: the walkthroughs must not
};
const std::vector<Reason> kReasons = {
    {"cymbals_meet", Why::HurtsNothing,
     "the ride's cymbals resting, waking and opening again: outside their clap (frames 20 to 27 "
     "of spr_cymbal_smash) they hurt nothing"},
    {"cymbals_clap", Why::OffItsBox,
     "the ride's cymbals clapping (frames 20 to 27): they meet in the air above their box, "
     "where they hurt (the zones' test holds that zone), and leave the box on the floor bare"},
    {"another_kinds_sprite", Why::DrawnElsewhere,
     "a sprite of another kind of its file, which the reading of the sources gives it: the "
     "walkthroughs never show it so, and its draw does not draw it",
     true},
    {"oBadcake", Why::HurtsNothing,
     "the hidden cake, which hurts the hero by no contact (its balls do): opening up out of the "
     "floor, the first frames of its opening show only its top, rising to its box's full height "
     "as it opens"},
    {"oBadcake_chase", Why::HurtsNothing,
     "the rising cake's eyes, hidden while it sleeps below the floor until the villain's shot "
     "wakes it (its alarm 0 shows them); it hurts by no contact itself, the lava rising with it "
     "does"},
    {"oBigClown", Why::OffItsBox,
     "the big clown swinging his hammer and thrown back when hurt: his big body bends out to one "
     "side of his narrow box, the hammer and his hat with it"},
    {"oBossStats", Why::HurtsNothing,
     "the boss's health bar, drawn at the view's corner, which nothing meets"},
    {"oBouldrek", Why::OffItsBox,
     "the rock boss knocked flat by his second hurt: he lies 85 to 100 px tall across the 136 px "
     "box he stands in, its top bare over him until he gets up"},
    {"oBouldrekDead", Why::HurtsNothing,
     "the beaten boss's body, which falls to the floor and lies still: it never hurts the hero nor "
     "holds him up, and its whole figure is drawn about a narrow box"},
    {"oBouldrekSmall", Why::OffItsBox,
     "the first frame of his spawn holds his body high above the two stones at his feet, which are "
     "drawn over his box; the spawn's frames bring the body down onto them"},
    {"marker", Why::HurtsNothing,
     "an invisible marker or controller that starts, stops or steers what the room shows"},
    {"oBrushboy", Why::OffItsBox,
     "the painter lunging with his brush and knocked down when hurt: he lies lower and longer than "
     "the box he stands in"},
    {"oBulkmite", Why::OffItsBox,
     "his box is the leg he stands on: his torso, head and fist lean forward above and ahead of it "
     "(his blow, found by its own test, throws the hero off with no harm done) and his rear arm "
     "swings back behind it"},
    {"oCS_Vimbo", Why::HurtsNothing,
     "the mosquito greeting the hero before the first fight, which hurts nothing: its box is its "
     "poke sprite's whole 54 by 117 frame, in which it turns and pokes at the air above the hero"},
    {"oCS_VimboDead", Why::HurtsNothing,
     "the beaten mosquito, which hurts nothing and which nothing tests: its box is its dying "
     "sprite's whole 96 by 80 frame, within which its body falls to the floor and comes apart"},
    {"oChessmaster", Why::OffItsBox,
     "the chess master shooting from his hat, throwing and stopping: he bends low to one side of "
     "his box, his hat and arms held out; the hat shot's box (68 px wide) and the throw's (72 px) "
     "reach 44 and 48 px below the soles of his feet, into the floor he stands on, where the hero "
     "never is"},
    {"oCloudDisappear", Why::OffItsBox,
     "a cloud puffing away: it shrinks to nothing through its vanishing frames while its box stays "
     "until it goes"},
    {"oFishTeeth", Why::OffItsBox,
     "the teeth fish leaping: its body arcs back behind its small box as it turns in the air, and "
     "swimming it bobs up out of the water above its box, hurting nothing"},
    {"oGrumbletChomp", Why::OffItsBox,
     "a grumblet's mouth, chomp and dash poses: their frames put its round head up to 24 px behind "
     "and 14 px above the small box at its feet, past what its part sheet can move"},
    {"oHiplite", Why::OffItsBox,
     "the hoplite pulling his spear out of the ground, and beaten: he leans out beside his narrow "
     "box, his spear held out level, and falls out of his tall box as he dies"},
    {"oHonker", Why::OffItsBox,
     "made in the pose of its drop into the arena, its jump's last frames (21 to 27): the jump "
     "lifts its body and head and tucks its feet up, so that it is drawn from 6 px above its "
     "mask's bottom row up 34 px past the mask's top, which stops below the head so that the fist "
     "meets the head first; landing, it is drawn stretched up to 135 px above its foot (frame 0), "
     "then squashed low on the ground (frames 5 and 6); it hurts by its body zone, from its feet "
     "to the top of its head, which the zones' test holds"},
    {"oKraggDie", Why::HurtsNothing,
     "the beaten scorpion sinking down, which hurts nothing and which nothing meets: its box is "
     "the tall strip of the sprite that paces its fall"},
    {"oKraggnat", Why::OffItsBox,
     "the scorpion gnat dashing and hurt: its long tail streams out behind and below it and its "
     "claws and legs stand out round its box"},
    {"oMagicMinionFly", Why::OffItsBox,
     "a flying minion walking and hurt: its round body and head stand above the small box at its "
     "feet and lean out to one side as it is hit"},
    {"oMagmaMan", Why::OffItsBox,
     "a stone man turning and pounding the ground: as he turns his body swings out to one side of "
     "his narrow box, and as he pounds the ground it spreads out wide on both sides of it"},
    {"oMallet", Why::OffItsBox,
     "its box is the sprite's whole frame, the room the hammer swings through from upright to the "
     "ground; it hurts only by the circle round its head, which the zones' test holds"},
    {"oMonk_plat", Why::OffItsBox, "a platform's body, which hangs below the surface he stands on"},
    {"oMoth", Why::OffItsBox,
     "no room places it itself, so it is made here in the air of a plain room, where it falls in "
     "its placed sprite, which its draw leaves undrawn; its spawner puts it on the ground, and its "
     "first step there turns it to walking, drawn over its box"},
    {"oMothCruel", Why::OffItsBox,
     "a moth taller than the hero standing on the enemies' 32 px foot box: the box is drawn over "
     "by its legs and body, and its body, head and antennae rise 66 px above it"},
    {"oPen_down", Why::OffItsBox,
     "a pen standing on its tip: the hero rides its top, and its body reaches down to the tip, "
     "whose own hurting zone (tip_zone) the zones' test holds"},
    {"oPen_up", Why::OffItsBox,
     "a pen standing on its cap, its nib up: its box is the nib and the barrel's top 48 px, which "
     "hurt, and the rest of its barrel reaches 84 px below the box, down to its cap"},
    {"oPestBomb", Why::OffItsBox,
     "the reading of its file gives it the Pest's poses, from the Pest's table of looks in the "
     "same file; it never takes them, and put in one it draws the Pest's sprite beside its box",
     true},
    {"oPirate1", Why::OffItsBox,
     "a pirate whose box is his legs and lower body: his body, head and hat rise 40 px above it "
     "and his arms, with the sword or fist, reach out to the sides"},
    {"oPirate2", Why::HurtsNothing,
     "the ship's pirate climbing out of its hatch: the first frames show only his hand and head at "
     "the box's foot, and he rises over its height as the pose plays; he hurts by no contact, only "
     "by the bombs he throws"},
    {"oPirateship", Why::HurtsNothing,
     "the pirate ship, which hurts the hero by no contact, only by the knives its mother throws: "
     "her poses pace it, so its box is her pose's, at the ship's corner, while it draws her aboard "
     "on its deck"},
    {"oPlantedLily", Why::OffItsBox,
     "a lily grown from a seed: as made it is the sprout at its foot, 70 px below; the leaf pad he "
     "stands on rises to its box at the top only as it grows (frames 8 to 16, from step 20)"},
    {"oPricklySwing", Why::OffItsBox,
     "the chain it swings on, which it draws from its pivot to it"},
    {"oRedboss", Why::OffItsBox,
     "the red robot's arms raised to each side with its great fists over its head, and its "
     "antennae, stand outside its body box; the fists hurt by their own circles as they slam, the "
     "body box is the zone that shoves and hurts the hero"},
    {"oRedbot", Why::OffItsBox,
     "the red robot thrown back when hurt: its body, arms and antennae fly out to one side of its "
     "narrow box"},
    {"oRockplum", Why::OffItsBox,
     "a rock the hero rides: its box is the 16 px band at its top where he stands, and the rock, "
     "drawn 27 px lower to reach its ground, fills the rest below"},
    {"oRomama", Why::HurtsNothing,
     "she rides the wooden horse and never hurts the hero by touch: her box is what the fist meets "
     "(head hits are counted in their own rectangle), and her gown spreads behind it and her body, "
     "head and crown rise 70 px above it"},
    {"oSaxstone", Why::OffItsBox,
     "the saxstone blowing its horn and hurt: its stone body leans out of one side of its box"},
    {"oScrew", Why::OffItsBox,
     "a screw lying on its side: he stands on its head, the box; its threaded point reaches out 47 "
     "px to the left, where it hurts by its own rectangle, from x-72 to x-25 and from y+3 to y+19 "
     "(point_zone), which the zones' test holds"},
    {"oSpacedasher", Why::OffItsBox,
     "a space dasher swooping: its dash frames draw its body and its jet's flame low under the box "
     "it flies by, trailing behind it"},
    {"oSpacepot", Why::HurtsNothing,
     "it hurts only while shown, and is hidden until its pass throws it"},
    {"oSpiderWalk", Why::OffItsBox,
     "a walking spider: its box is its body, and its legs spread out beyond it, its head held "
     "above it"},
    {"oStonePile", Why::OffItsBox,
     "a pile of stones swaying: through the middle of its sways (spr_stonepile_left1 and right1 "
     "frames 1 to 12, furthest over at 5 to 8; spr_stonepile_right2 frames 4 to 6) the column of "
     "stones leans out to the side of the tall box it stands in, and it stands in the box again at "
     "each sway's first and last frames"},
    {"oStonedog", Why::OffItsBox,
     "the stone dog thrown back when hurt: its body and legs fly out on both sides of its small "
     "box"},
    {"oStonekragg", Why::OffItsBox,
     "the stone chimera crouched to catch its scissor or to block: its box is its standing "
     "height, 185 px, and crouched it is 113 px tall, so the top of the box stands bare over its "
     "back, and its guard reaches far out ahead of the box as it blocks"},
    {"oTentacleman", Why::OffItsBox,
     "the tentacle man is a thin stalk in a box wider and taller than he stands: struck he "
     "cringes, and to shoot he ducks, down to a third of the box's height, rising out of his "
     "crouch as the shot leaves"},
    {"oTntClown", Why::OffItsBox,
     "a flying clown whose box is his body: his head rises above it and his legs, feet and the "
     "crate of dynamite he carries reach out below and to the side"},
    {"oTrailwardenFlower", Why::OffItsBox,
     "a trail warden hurt: its head and the club it holds are thrown up above its small box"},
    {"oVexhollow2_fist", Why::OffItsBox,
     "a wall of fists down the arena's whole height, each a copy of the first: it hurts the hero "
     "by his x alone, at any height, and its box is only the top fist's"},
    {"oVexhollow2_start", Why::OffItsBox,
     "the second Vexhollow fight's start, which darkens the whole view"},
    {"oVexhollowShield", Why::DrawnElsewhere,
     "drawn about the Vexhollow it circles, who is not in the room with it"},
    {"oWaterClown", Why::OffItsBox,
     "the water clown shooting: he is drawn up over the top of his tall box, its foot left bare"},
    {"drawn_wider", Why::OffItsBox,
     "drawn wider than the box that hurts: the box is covered, and what the pose draws beyond it "
     "(a limb or weapon swung out, a body leaning past its feet) hurts nothing where the hero "
     "touches it"},
    {"drawn_off_box", Why::AwaitingRedraw,
     "drawn off the box that hurts: the hero is hurt where little or nothing of the pose is drawn, "
     "until it is drawn over its box"},
    {"tiles", Why::DrawnElsewhere,
     "the room's ground and its spikes as the collision sees them: the room's tiles draw them"},
};
// The let-offs in `path`; false with `error` set for a file missing or a line broken.
bool read_let_offs(const std::string& path, std::vector<LetOff>& out, std::string& error) {
    return for_each_row(path, error, "not a kind, sprite, frames, two shares and a reason",
                        [&](const std::string& line) {
                            std::istringstream fields(line);
                            LetOff l;
                            std::string frames, extra;
                            bool good = static_cast<bool>(fields >> l.kind >> l.sprite >> frames >>
                                                          l.covered >> l.inside >> l.reason) &&
                                        !(fields >> extra);
                            if (good && frames != "*")
                                good = parse_frame_range(frames, l.first, l.last);
                            if (good) out.push_back(l);
                            return good;
                        });
}

struct Figures {
    double covered = 0, inside = 0;
    Box box{}, picture{};
    long drawn = 0;
    std::string note; // why it could not be measured, when it could not
};

// A shot of a kind in a pose: the sprite's name ("-" for none) and the frame, and "as first
// drawn" for the shot of its first step.
struct PoseFigures {
    std::string kind, sprite;
    int frame = 0;
    std::string shot;
    Figures figures;
    int sprite_number = -1, mask = -1;
    bool keep_mask = true;
};

std::string sprite_name(int sprite) {
    const SpriteInfo* s = sprite_find(sprite);
    return s ? s->name : "-";
}

// Where a kind is first placed: the room and the placement, or none.
struct FirstPlace {
    std::optional<RoomDesc> room;
    PlacedInstance placed;
};

// Where `name` is first placed; one that no room places, with its defaults at the middle of a
// plain room.
FirstPlace place_of(const std::string& name, const std::map<std::string, FirstPlace>& places) {
    if (auto it = places.find(name); it != places.end()) return it->second;
    return {std::nullopt, placed(name, kView / 2.0f, kView / 2.0f)};
}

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
    const std::set<std::string> names = hurting_kinds();
    return {names.begin(), names.end()};
}

// The game's sources, beside data/ in the source tree.
const std::string kSources = std::string(KAVLIN_DATA_DIR) + "/../src";

// The poses the code gives each kind, by its name: every sprite its code sets as its own
// (`sprite_index = ...`, `self.sprite_index = ...`, `sprite_set_framed(*this or self, ...)`, the
// pose sprites of a table of looks, `Look kLooks[]` or `std::array<Look, N>`), read from the
// sources. A setting is the code of the class whose method holds it, or of the class of the `self`
// a free function is given (a function given any Instance is its file's); any other free function's
// is the code of every kind its file registers. A kind takes its class's settings and its base
// classes', and a name the file gives a sprite (`kSprIdle = spr_...`, alone or in a list of names)
// is read as that sprite.
std::map<std::string, std::set<std::string>> poses_in_sources() {
    const std::regex registration(R"re(KindRegistration<\s*(\w+)[^>]*>\s*\w+\s*\(\s*"(\w+)")re");
    const std::regex base(R"re((?:class|struct)\s+(\w+)(?:\s+final)?\s*:\s*(?:public\s+)?(\w+))re");
    const std::regex constant(R"re(\b(k\w+)\s*=\s*(spr_\w+)\b)re");
    const std::regex method(R"re((\w+)::~?\w+\s*\()re");
    const std::regex self_param(R"re(\(\s*(?:const\s+)?(?!Instance&)(\w+)&\s*self\b)re");
    const std::regex class_head(R"re(^(?:class|struct)\s+(\w+))re");
    const std::regex setting(
        R"re((?:\bself\.|[^\w.>])sprite_index\s*=(?!=)([^;]*)|)re"
        R"re(\bsprite_set_framed\(\s*(?:\*this|self)\s*,([^;]*)|)re"
        R"re(\b(?:std::array<Look,[^>]*>\s*\w+|Look\s+\w+\[\]\s*=)\s*\{([^;]*))re");
    const std::regex name(R"re(\b(?:spr|k)\w+)re");
    std::map<std::string, std::string> parent;            // a class's base class
    std::map<std::string, std::set<std::string>> sprites; // set by a class's or a file's code
    struct Registered {
        std::string kind, cls, file;
    };
    std::vector<Registered> kinds;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSources)) {
        const std::string path = entry.path().string(), ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(path);
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string text = buffer.str();
        std::map<std::string, std::string> named;
        for (std::sregex_iterator m(text.begin(), text.end(), constant), end; m != end; ++m)
            named[(*m)[1]] = (*m)[2];
        for (std::sregex_iterator m(text.begin(), text.end(), base), end; m != end; ++m)
            parent[(*m)[1]] = (*m)[2];
        for (std::sregex_iterator m(text.begin(), text.end(), registration), end; m != end; ++m)
            kinds.push_back({(*m)[2], (*m)[1], path});
        // Whose code each line is: a definition begins at a line's start.
        std::vector<size_t> starts;
        std::vector<std::string> owners;
        std::string owner = path;
        for (size_t at = 0; at < text.size();) {
            const size_t next = std::min(text.find('\n', at), text.size());
            const std::string line = text.substr(at, next - at);
            std::smatch m;
            if (std::regex_search(line, m, class_head))
                owner = m[1];
            else if (!line.empty() && std::isalpha(static_cast<unsigned char>(line[0])))
                owner = std::regex_search(line, m, method)       ? m[1].str()
                        : std::regex_search(line, m, self_param) ? m[1].str()
                                                                 : path;
            starts.push_back(at);
            owners.push_back(owner);
            at = next + 1;
        }
        for (std::sregex_iterator m(text.begin(), text.end(), setting), end; m != end; ++m) {
            const std::string what = (*m)[1].str() + (*m)[2].str() + (*m)[3].str();
            const size_t line =
                std::upper_bound(starts.begin(), starts.end(), m->position()) - starts.begin() - 1;
            for (std::sregex_iterator n(what.begin(), what.end(), name); n != end; ++n) {
                const std::string token = n->str();
                if (token.rfind("spr_", 0) == 0)
                    sprites[owners[line]].insert(token);
                else if (named.count(token))
                    sprites[owners[line]].insert(named[token]);
            }
        }
    }
    std::map<std::string, std::set<std::string>> out;
    for (const Registered& r : kinds) {
        std::set<std::string>& poses = out[r.kind];
        poses.insert(sprites[r.file].begin(), sprites[r.file].end());
        std::set<std::string> seen;
        for (std::string c = r.cls; !c.empty() && seen.insert(c).second;
             c = parent.count(c) ? parent[c] : "")
            poses.insert(sprites[c].begin(), sprites[c].end());
    }
    return out;
}

class HurtPictures : public GameWorldTest {
  protected:
    static constexpr int kRoom = 3000; // above the game's rooms

    // The kind's instance as made on the entry of a room of `place` that holds the hero, the
    // controller and it; nullptr when it went at once.
    Instance* make(const FirstPlace& place) {
        const PlacedInstance& kind = place.placed;
        RoomDesc r;
        if (place.room) {
            r = *place.room;
            r.code_number = r.code_number >= 0 ? r.code_number : r.number;
            r.instances.clear();
            for (const PlacedInstance& p : place.room->instances)
                if (p.kind == "oGame" || p.kind == "oPlayer" || p.kind == "oPlayer_vimbo")
                    r.instances.push_back(p);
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

    // A frame of kView a side centred on an instance, and what the collisions see of it then.
    struct Shot {
        const Image* picture = nullptr; // the frame drawn, until the next is
        Box box{};
        float x = 0, y = 0;
        bool shown = false;
        // The room pixel at the frame's top left corner.
        int x0() const { return static_cast<int>(std::floor(x - kView / 2.0)); }
        int y0() const { return static_cast<int>(std::floor(y - kView / 2.0)); }
    };

    // The instance as made, its draw events run alone into a clear frame (a negative subimage
    // then draws frame 0): for one that goes in its first step.
    static Shot as_made(Instance& self) {
        Shot shot{nullptr, compute_box(self, self.x, self.y), self.x, self.y, self.visible};
        centre_on(shot.x, shot.y);
        if (self.visible) {
            self.draw_begin();
            self.draw();
            self.draw_end();
        }
        draw_frame_end();
        shot.picture = &application_surface_image();
        return shot;
    }

    // The instance `id` as the next step's draw stage draws it, alone (every other instance and
    // every layer left out) into a clear frame; nullopt when it goes in the step.
    std::optional<Shot> next_step(int id) {
        std::optional<Shot> shot;
        auto draw_layer = w().hooks.draw_layer.replace(nullptr);
        auto frame_begin = w().hooks.frame_begin.replace([this, id, &shot](const Camera&) {
            Instance* self = w().find(id);
            if (!self || self->destroyed()) return centre_on(0, 0);
            shot = Shot{nullptr, compute_box(*self, self->x, self->y), self->x, self->y,
                        self->visible};
            centre_on(self->x, self->y);
            w().each(all, [self](Instance* other) {
                if (other != self) other->visible = false;
            });
        });
        steps(1);
        w().hooks.frame_begin.replace(std::move(frame_begin));
        w().hooks.draw_layer.replace(std::move(draw_layer));
        if (shot) shot->picture = &application_surface_image();
        return shot;
    }

    // The frame and the view centred on (x, y), the frame clear.
    static void centre_on(float x, float y) {
        Camera& view = world().camera();
        view.x = x - view.width / 2.0f;
        view.y = y - view.height / 2.0f;
        draw_frame_begin(x - kView / 2.0, y - kView / 2.0, kView, kView);
        draw_clear_alpha(0, 0);
    }

    // The figures of a shot of a kind: how its box and its picture lie over each other.
    static Figures figures_of(const Shot& shot) {
        Figures f;
        const int x0 = shot.x0(), y0 = shot.y0();
        const DrawnPixels drawn(*shot.picture, x0, y0, opaque);
        const Cover c = cover(drawn, shot.box, kNear);
        // The box and the picture in the frame's pixels, for the report.
        f.box = {shot.box.l - x0, shot.box.t - y0, shot.box.r - x0, shot.box.b - y0};
        const Box e = drawn.extent();
        f.picture = {e.l - x0, e.t - y0, e.r - x0, e.b - y0};
        f.drawn = drawn.count();
        if (!shot.shown) f.note = "invisible";
        f.covered = c.covered;
        f.inside = c.inside;
        return f;
    }

    // A pose to shoot: the sprite at a frame, with the mask the game gave it (`mask` -1: the
    // sprite's own; `keep_mask`: whatever the kind holds then, for the poses read from the
    // sources).
    struct PoseShot {
        int sprite, frame, mask;
        bool keep_mask;
    };

    // Puts the pose on `self`, held through a step.
    static void put(Instance& self, const PoseShot& p) {
        self.sprite_index = p.sprite;
        if (!p.keep_mask) self.mask_index = p.mask;
        self.image_index = static_cast<float>(p.frame);
        self.image_speed = 0;
    }

    // The kind as it is first drawn, in its first step (one that goes in that step, as it was
    // made), then in each of `poses`, put on it after that step and drawn at once. One shot with a
    // note when it cannot be measured.
    std::vector<PoseFigures> measure(const std::string& name,
                                     const std::map<std::string, FirstPlace>& places,
                                     const std::vector<PoseShot>& poses) {
        Figures f;
        Instance* subject = make(place_of(name, places));
        if (!subject)
            f.note = "gone as it was made";
        else if (!mask_of(*subject))
            f.note = "no mask";
        if (!f.note.empty()) return {{name, "-", -1, "as made", f}};
        const Figures made = figures_of(as_made(*subject));
        const int id = subject->id;
        int sprite = subject->sprite_index, frame = 0;
        const std::optional<Shot> stepped = next_step(id);
        if (const Instance* after = w().find(id)) {
            sprite = after->sprite_index;
            frame = static_cast<int>(after->image_index);
        }
        std::vector<PoseFigures> shots = {{name, sprite_name(sprite), frame, "as first drawn",
                                           stepped ? figures_of(*stepped) : made, sprite}};
        for (const PoseShot& p : poses) {
            Instance* self = w().find(id);
            if (!self || self->destroyed()) return shots;
            put(*self, p);
            shots.push_back({name, sprite_name(p.sprite), p.frame, "", figures_of(as_made(*self)),
                             p.sprite, p.mask, p.keep_mask});
        }
        return shots;
    }

    // Whether the hero, put over the box of the kind in the pose (at its left, middle and right,
    // near its top and at its bottom, each in a room made afresh), is hurt by its step's events;
    // true as well where there is no hero to put there.
    bool hurts_over_its_box(const FirstPlace& place, const PoseShot& pose) {
        for (int across = 0; across <= 2; ++across)
            for (int down = 0; down <= 1; ++down) {
                Instance* self = make(place);
                oPlayer* hero = kv::first<oPlayer>();
                if (!self || !hero) return true; // none to ask: it may hurt
                put(*self, pose);
                const Box b = compute_box(*self, self->x, self->y);
                hero->x = static_cast<float>(b.l + (b.r - b.l) * across / 2);
                hero->y = static_cast<float>(b.t + kHeroFeet + (b.b - b.t) * down);
                hero->inviTimer = 0;
                // Its own step's events alone, the hero held where he was put.
                self->begin_step();
                self->step();
                self->end_step();
                if (hero->inviTimer > 0) return true;
            }
        return false;
    }
};

std::string describe(const PoseFigures& shot) {
    const Figures& f = shot.figures;
    const std::string name = shot.kind + ", " + shot.sprite + " " + std::to_string(shot.frame) +
                             (shot.shot.empty() ? "" : " (" + shot.shot + ")");
    char line[320];
    if (!f.note.empty() || f.drawn == 0) {
        std::snprintf(line, sizeof line, "  %-44s %s\n", name.c_str(),
                      f.note.empty() ? "draws nothing" : f.note.c_str());
        return line;
    }
    std::snprintf(line, sizeof line,
                  "  %-44s covered %.2f inside %.2f  box %dx%d at %d,%d  picture %dx%d at %d,%d "
                  "(%ld pixels)\n",
                  name.c_str(), f.covered, f.inside, f.box.r - f.box.l + 1, f.box.b - f.box.t + 1,
                  f.box.l - kView / 2, f.box.t - kView / 2, f.picture.r - f.picture.l + 1,
                  f.picture.b - f.picture.t + 1, f.picture.l - kView / 2, f.picture.t - kView / 2,
                  f.drawn);
    return line;
}

// The game's sprites by name.
std::map<std::string, int> sprites_by_name() {
    std::map<std::string, int> out;
    for (int n = 0; n < kSpriteNumberLimit; ++n)
        if (const SpriteInfo* s = sprite_find(n)) out[s->name] = n;
    return out;
}

// Whether a shot is drawn over its box.
bool drawn_over(const Figures& f) {
    return f.drawn > 0 && f.note.empty() && f.covered > kEnough && f.inside > kEnough;
}

// The first let-off that names the shot's kind, sprite and frame; let_offs.size() when none does.
size_t let_off_of(const PoseFigures& shot, const std::vector<LetOff>& let_offs) {
    size_t at = 0;
    while (at < let_offs.size() &&
           !(shot.kind == let_offs[at].kind &&
             (let_offs[at].sprite == "*" || shot.sprite == let_offs[at].sprite) &&
             shot.frame >= let_offs[at].first && shot.frame <= let_offs[at].last))
        ++at;
    return at;
}

// What the survey finds of its shots, held against the let-offs: the poses not drawn over their
// box, the poses let off that their reason no longer excuses (drawn further off the box than
// they were held at, drawing nothing, or hurting), and the let-offs that excuse nothing now.
struct Findings {
    std::string failing, below, unused;
};

// `hurts` asks a pose's kind whether it hurts in the pose, for the let-offs that say it does not.
Findings judge(const std::vector<PoseFigures>& shots, const std::vector<LetOff>& let_offs,
               const std::vector<Reason>& reasons,
               const std::function<bool(const PoseFigures&)>& hurts) {
    Findings out;
    std::map<std::string, const Reason*> reason_named;
    for (const Reason& r : reasons)
        reason_named[r.name] = &r;
    std::vector<bool> excused(let_offs.size(), false);
    for (const PoseFigures& shot : shots) {
        const Figures& f = shot.figures;
        const bool drawn = f.drawn > 0 && f.note.empty();
        const bool good = drawn_over(f);
        const size_t at = let_off_of(shot, let_offs);
        if (at == let_offs.size()) {
            if (!good) out.failing += describe(shot);
            continue;
        }
        if (good) continue;
        excused[at] = true;
        const LetOff& l = let_offs[at];
        char held[96];
        std::snprintf(held, sizeof held, "    held at covered %.2f inside %.2f (%s): ", l.covered,
                      l.inside, l.reason.c_str());
        const auto r = reason_named.find(l.reason);
        if (r == reason_named.end())
            out.below += describe(shot) + held + "no such reason\n";
        else if (r->second->why == Why::HurtsNothing)
            out.below +=
                hurts(shot) ? describe(shot) + held + "it hurts the hero put over its box\n" : "";
        else if (!drawn && r->second->why == Why::OffItsBox)
            out.below += describe(shot) + held + "it draws nothing while its box hurts\n";
        else if (f.covered < l.covered || f.inside < l.inside)
            out.below += describe(shot) + held + "below\n";
    }
    for (size_t i = 0; i < let_offs.size(); ++i)
        if (!excused[i])
            out.unused += "  " + let_offs[i].kind + " " + let_offs[i].sprite + " " +
                          std::to_string(let_offs[i].first) + "-" +
                          std::to_string(let_offs[i].last) + "\n";
    return out;
}

// The let-offs' file (`path`, read into `let_offs`) with each pose it lets off measured again:
// each line held at a little under the least its shots measure now, a line that excuses nothing
// left out and one for each pose not drawn over its box that none lets off added at the end
// (drawn_off_box), the comments kept. A line for every pose of a kind ("*") stays as it is.
std::string remeasured(const std::string& path, const std::vector<LetOff>& let_offs,
                       const std::vector<PoseFigures>& shots) {
    struct Least {
        double covered = 1, inside = 1;
        bool met = false;
    };
    std::vector<Least> least(let_offs.size());
    std::map<std::tuple<std::string, std::string, int>, Least> unexcused;
    for (const PoseFigures& shot : shots) {
        if (drawn_over(shot.figures)) continue;
        const size_t at = let_off_of(shot, let_offs);
        Least& l =
            at < let_offs.size() ? least[at] : unexcused[{shot.kind, shot.sprite, shot.frame}];
        l = {std::min(l.covered, shot.figures.covered), std::min(l.inside, shot.figures.inside),
             true};
    }
    auto floor_of = [](double share) {
        return std::max(0.0, std::floor((share - 0.02) * 100 + 1e-9) / 100);
    };
    std::ifstream in(path);
    std::ostringstream out;
    std::string line;
    for (size_t at = 0; std::getline(in, line);) {
        if (!is_table_row(line)) {
            out << line << '\n';
            continue;
        }
        const LetOff& l = let_offs[at];
        const Least& now = least[at++];
        if (!now.met) continue;
        if (l.sprite == "*") {
            out << line << '\n';
            continue;
        }
        char row[256];
        std::snprintf(row, sizeof row, "%s\t%s\t%s\t%.2f\t%.2f\t%s\n", l.kind.c_str(),
                      l.sprite.c_str(),
                      (l.first == l.last ? std::to_string(l.first)
                                         : std::to_string(l.first) + "-" + std::to_string(l.last))
                          .c_str(),
                      floor_of(now.covered), floor_of(now.inside), l.reason.c_str());
        out << row;
    }
    for (const auto& [pose, now] : unexcused) {
        char row[256];
        std::snprintf(row, sizeof row, "%s\t%s\t%d\t%.2f\t%.2f\tdrawn_off_box\n",
                      std::get<0>(pose).c_str(), std::get<1>(pose).c_str(), std::get<2>(pose),
                      floor_of(now.covered), floor_of(now.inside));
        out << row;
    }
    return out.str();
}

// The poses the walkthroughs show, as the walkthrough tool records them, and the poses let off.
const std::string kRecordedPoses = std::string(KAVLIN_DATA_DIR) + "/../tests/art/hurt_poses.tsv";
const std::string kLetOffs = std::string(KAVLIN_DATA_DIR) + "/../tests/art/hurt_let_offs.tsv";

// With KAVLIN_HURT_POSES set, the survey prints every shot it takes, with its figures, and with
// KAVLIN_HURT_LET_OFFS=FILE it writes the let-offs measured again to FILE (remeasured): to hold
// the poses anew after their pictures change.
TEST_F(HurtPictures, EveryPoseOfWhatHurtsOrHoldsTheHeroIsDrawnOverItsBox) {
    const std::map<std::string, FirstPlace> places = first_places();
    ASSERT_FALSE(places.empty());
    PoseTable recorded;
    std::string error;
    ASSERT_TRUE(read_poses(kRecordedPoses, recorded, error)) << error;
    std::vector<LetOff> let_offs;
    ASSERT_TRUE(read_let_offs(kLetOffs, let_offs, error)) << error;
    std::map<std::string, std::set<std::string>> poses = poses_in_sources();
    // The reading finds the poses: set in a kind's method, through a name in a list of names,
    // in a free function given the kind as `self` through a name, and in a base class's method.
    for (auto [kind, pose] :
         std::vector<std::pair<const char*, const char*>>{{"oSpiketHor", "spr_spiket_hor_wakeup"},
                                                          {"oSpiketHor", "spr_spiket_hor_move"},
                                                          {"oMothCruel", "spr_moth_headbutt"},
                                                          {"oSpacedasher", "spr_spacedasher_start"},
                                                          {"oHiplite_hard", "spr_hoplite_swing"}})
        EXPECT_TRUE(poses[kind].count(pose)) << kind << " " << pose;
    std::map<std::string, int> sprites = sprites_by_name();
    sprites["-"] = -1;
    // Each kind's poses: those the walkthroughs show, each frame with its mask, then the first,
    // middle and last frame of each sprite its code sets that they do not show at that frame.
    std::map<std::string, std::vector<PoseShot>> shots_of;
    std::set<std::pair<std::string, std::pair<int, int>>> shown;
    for (const auto& [pose, frames] : recorded) {
        const auto& [kind, sprite, mask] = pose;
        ASSERT_TRUE(sprites.count(sprite) && sprites.count(mask))
            << kRecordedPoses << " names a sprite the game lacks: " << sprite << " " << mask;
        for (int frame : frames) {
            shots_of[kind].push_back({sprites[sprite], frame, sprites[mask], false});
            shown.insert({kind, {sprites[sprite], frame}});
        }
    }
    std::vector<PoseFigures> shots;
    int measured = 0;
    for (const std::string& name : surveyed_kinds()) {
        ASSERT_NE(KindRegistry::get().find(name), nullptr) << name;
        std::vector<PoseShot>& mine = shots_of[name];
        for (const std::string& pose : poses[name])
            if (auto it = sprites.find(pose); it != sprites.end()) {
                for (int frame = 0; frame < std::max(sprite_get_number(it->second), 1); ++frame)
                    if (!shown.count({name, {it->second, frame}}))
                        mine.push_back({it->second, frame, -1, true});
            }
        std::vector<PoseFigures> figures = measure(name, places, mine);
        if (figures.front().figures.note == "no mask") continue;
        ++measured;
        shots.insert(shots.end(), figures.begin(), figures.end());
    }
    if (std::getenv("KAVLIN_HURT_POSES"))
        for (const PoseFigures& shot : shots)
            std::printf("%s", describe(shot).c_str());
    if (const char* out = std::getenv("KAVLIN_HURT_LET_OFFS"))
        std::ofstream(out) << remeasured(kLetOffs, let_offs, shots);
    const Findings found = judge(shots, let_offs, kReasons, [&](const PoseFigures& shot) {
        return hurts_over_its_box(place_of(shot.kind, places),
                                  {shot.sprite_number, shot.frame, shot.mask, shot.keep_mask});
    });
    EXPECT_EQ(found.failing, "") << "of " << measured << " kinds in " << shots.size()
                                 << " shots, these are not drawn over their collision box "
                                    "(box and picture in pixels from the placement):\n"
                                 << found.failing;
    EXPECT_EQ(found.below, "") << "poses let off that their reason no longer excuses:\n"
                               << found.below;
    EXPECT_EQ(found.unused, "") << "let-offs that excuse no pose now:\n" << found.unused;
    // A pose let off as one the game never shows is none the walkthroughs show.
    for (const LetOff& l : let_offs)
        for (const Reason& r : kReasons) {
            if (!r.unshown || l.reason != r.name) continue;
            for (const auto& [pose, frames] : recorded) {
                EXPECT_FALSE(std::get<0>(pose) == l.kind && std::get<1>(pose) == l.sprite)
                    << l.kind << " " << l.sprite << " is let off as never shown (" << l.reason
                    << "), but the walkthroughs show it";
            }
        }
}

// The judgement holds each pose on its own: a pose under its let-off's floor fails however well
// the kind's other poses are drawn; a pose that draws nothing fails, let off or not, unless its
// reason is that something else draws it, that it hurts nothing then or that it awaits its
// redraw; a pose let off as hurting nothing fails when it hurts.
TEST(HurtPicturesJudgement, HoldsEachPoseOnItsOwn) {
    auto shot = [](const char* kind, const char* sprite, int frame, double covered, long drawn) {
        PoseFigures p{kind, sprite, frame, "", {}};
        p.figures.covered = p.figures.inside = covered;
        p.figures.drawn = drawn;
        return p;
    };
    const std::vector<PoseFigures> shots = {
        shot("oDrawn", "spr_a", 0, 0.9, 100),  shot("oDrawn", "spr_a", 1, 0.9, 100),
        shot("oDrawn", "spr_a", 2, 0.1, 100),  shot("oEmpty", "spr_b", 0, 0, 0),
        shot("oLetEmpty", "spr_c", 0, 0, 0),   shot("oTiles", "spr_d", 0, 0, 0),
        shot("oHarmless", "spr_e", 0, 0, 100), shot("oHarmful", "spr_f", 3, 0, 100),
        shot("oHarmful", "spr_f", 5, 0, 100),  shot("oRedraw", "spr_h", 1, 0, 0)};
    const std::vector<Reason> reasons = {{"off", Why::OffItsBox, ""},
                                         {"tiles", Why::DrawnElsewhere, ""},
                                         {"harmless", Why::HurtsNothing, ""},
                                         {"redraw", Why::AwaitingRedraw, ""}};
    const std::vector<LetOff> let_offs = {{"oDrawn", "spr_a", 0, 2, 0.4, 0.4, "off"},
                                          {"oLetEmpty", "spr_c", 0, 0, 0, 0, "off"},
                                          {"oGone", "spr_g", 0, 0, 0, 0, "off"},
                                          {"oTiles", "*", 0, INT_MAX, 0, 0, "tiles"},
                                          {"oHarmless", "*", 0, INT_MAX, 0, 0, "harmless"},
                                          {"oHarmful", "spr_f", 2, 4, 0, 0, "harmless"},
                                          {"oRedraw", "spr_h", 0, 3, 0, 0, "redraw"}};
    const Findings found =
        judge(shots, let_offs, reasons, [](const PoseFigures& p) { return p.kind == "oHarmful"; });
    auto has = [](const std::string& text, const std::string& pattern) {
        return std::regex_search(text, std::regex(pattern));
    };
    EXPECT_TRUE(has(found.below, "oDrawn, spr_a 2 .*\n.*below")) << found.below;
    EXPECT_FALSE(has(found.below, "oDrawn, spr_a [01]")) << found.below;
    EXPECT_TRUE(has(found.failing, "oEmpty, spr_b 0 +draws nothing")) << found.failing;
    EXPECT_TRUE(has(found.below, "oLetEmpty, spr_c 0 +draws nothing\n.*draws nothing while"))
        << found.below;
    EXPECT_FALSE(has(found.below + found.failing, "oTiles|oHarmless|oRedraw"));
    EXPECT_TRUE(has(found.below, "oHarmful, spr_f 3 .*\n.*it hurts the hero")) << found.below;
    EXPECT_TRUE(has(found.failing, "oHarmful, spr_f 5")) << found.failing;
    EXPECT_EQ(found.unused, "  oGone spr_g 0-0\n");
}

// The pixels of a zone, in the room: those a rectangle's corners span, both included, and those
// whose centre lies within a circle.
using Pixels = std::vector<std::pair<int, int>>;
Pixels pixels_of(const HurtRect& z) {
    Pixels out;
    for (int y = floor_pixel(std::min(z.y1, z.y2)); y <= floor_pixel(std::max(z.y1, z.y2)); ++y)
        for (int x = floor_pixel(std::min(z.x1, z.x2)); x <= floor_pixel(std::max(z.x1, z.x2)); ++x)
            out.emplace_back(x, y);
    return out;
}
Pixels pixels_of(const HurtCircle& z) {
    Pixels out;
    for (int y = floor_pixel(z.y - z.r); y <= floor_pixel(z.y + z.r); ++y)
        for (int x = floor_pixel(z.x - z.r); x <= floor_pixel(z.x + z.r); ++x)
            if (std::hypot(x + 0.5 - z.x, y + 0.5 - z.y) <= z.r) out.emplace_back(x, y);
    return out;
}

constexpr double kZoneShare = 0.8; // the share of a zone that must lie near its picture
constexpr int kItsOwn = -1;        // a pose's sprite: the one the kind stands in

// A zone a kind tests by rectangle or circle, in the poses and frames where it hurts: each frame
// is held through a step (`setup` first puts the kind in the state where the zone hurts, if it
// needs one), and `zone` gives the zone's pixels as the step leaves it. A zone that hurts in
// every frame of a pose that never changes is looked at as the kind first stands (no poses). A
// zone that may stand where nothing is drawn says why in `let_off`, and `floor` holds it at its
// own measured share, rounded down: it must still lie so, below kZoneShare and at `floor` or
// above, in every frame looked at, or the reason has gone stale or the zone has moved.
struct ZoneCase {
    // Frames of a pose: `sprite` (kItsOwn: the one the kind stands in) at each of `frames`.
    struct Pose {
        int sprite;
        std::vector<double> frames;
    };
    const char* kind;
    std::vector<Pose> poses;
    std::function<Pixels(Instance&)> zone;
    const char* let_off = nullptr;
    double floor = 0;
    std::function<void(Instance&)> setup = {};
};

// A row of circles: the pixels within any of them.
Pixels pixels_of(const std::vector<HurtCircle>& zs) {
    std::set<std::pair<int, int>> out;
    for (const HurtCircle& z : zs)
        for (auto p : pixels_of(z))
            out.insert(p);
    return {out.begin(), out.end()};
}
// A zone that hurts only in some poses: none (no pixels, so it fails) where it hurts not.
Pixels pixels_of(const std::optional<HurtCircle>& z) {
    return z ? pixels_of(*z) : Pixels{};
}

// The zones as their kinds name them: zone<oKind, &oKind::fn>(args...).
template <class T, auto Fn, auto... Args> Pixels zone(Instance& i) {
    return pixels_of((static_cast<T&>(i).*Fn)(Args...));
}

// The reasons that more than one zone shares.
const char* const kHandPath =
    "the slams' hand circles follow the hand path's table (cox, coy) frame by frame, and the "
    "slams' frames carry the fists apart from it as they rise and fall: drawn as wide as the "
    "circles, the fists cover them where the frames bring the hands to them";
const char* const kBothRaise =
    "the two-handed slam's 16 frames raise the fists at once and bring them down to the floor by "
    "their end, while the table, made for the one-handed slams' 21, raises the circles slowly "
    "and holds them high at the end";
const char* const kThunderBand =
    "the floor band the thunder electrifies: the boss is drawn above it, and the sparks along the "
    "floor are effects of their own";

const std::vector<ZoneCase> kZones = {
    {"oCymbalVimbo",
     {{spr_cymbal_smash, {20, 21, 22, 23, 24, 25, 26, 27}}},
     zone<oCymbalVimbo, &oCymbalVimbo::hurt_zone>,
     "the air the two cymbals clap shut on, with the rows under the rising lower one: the "
     "frames keep the cymbals at the zone's top and across its middle, and the hero is hurt "
     "between them",
     0.3},
    {"oKraggTail",
     {{kItsOwn, {21, 22, 23, 24, 25, 27, 28}}},
     zone<oKraggTail, &oKraggTail::hurt_zone>},
    {"oKraggTail",
     {{kItsOwn, {26}}},
     zone<oKraggTail, &oKraggTail::hurt_zone>,
     "the strike's last frame at full length (26): the tail is drawn rising, its tip 52 px above "
     "the floor that its strip still reaches",
     0.77},
    {"oMallet", {{kItsOwn, {3, 4, 5, 7, 8}}}, zone<oMallet, &oMallet::hurt_zone>},
    {"oMallet",
     {{kItsOwn, {6}}},
     zone<oMallet, &oMallet::hurt_zone>,
     "the strike (frame 6): the circle's centre is the mallet's foot on the ground, so its lower "
     "half lies in the floor, where the hero never is; the head is drawn on the ground over the "
     "upper half",
     0.6},
    {"oRedboss",
     {{spr_redboss_idle, {0, 17, 34}},
      {spr_redboss_hurt, {0, 4, 8}},
      {spr_redboss_walk_left, {0, 14, 28}},
      {spr_redboss_walk_right, {0, 14, 28}},
      {spr_redboss_smash_left1, {0, 10, 20}},
      {spr_redboss_smash_left2, {0, 10, 20}},
      {spr_redboss_smash_right1, {0, 10, 20}},
      {spr_redboss_smash_right2, {0, 10, 20}},
      {spr_redboss_smash_both1, {0, 8, 15}},
      {spr_redboss_smash_both2, {0, 11, 22}}},
     zone<oRedboss, &oRedboss::body_zone>},
    {"oRedboss",
     {{spr_redboss_smash_left1, {5}},
      {spr_redboss_smash_left2, {5, 10}},
      {spr_redboss_smash_both2, {11, 22}}},
     zone<oRedboss, &oRedboss::hand_zone, -1.0>},
    {"oRedboss",
     {{spr_redboss_smash_left1, {0, 10, 15, 20}},
      {spr_redboss_smash_left2, {0, 15, 20}},
      {spr_redboss_smash_both2, {0, 6, 17}}},
     zone<oRedboss, &oRedboss::hand_zone, -1.0>,
     kHandPath,
     0.31},
    {"oRedboss",
     {{spr_redboss_smash_both1, {0, 4, 8, 12, 15}}},
     zone<oRedboss, &oRedboss::hand_zone, -1.0>,
     kBothRaise,
     0},
    {"oRedboss",
     {{spr_redboss_smash_right1, {5}},
      {spr_redboss_smash_right2, {10}},
      {spr_redboss_smash_both2, {11, 22}}},
     zone<oRedboss, &oRedboss::hand_zone, 1.0>},
    {"oRedboss",
     {{spr_redboss_smash_right1, {0, 10, 15, 20}},
      {spr_redboss_smash_right2, {0, 5, 15, 20}},
      {spr_redboss_smash_both2, {0, 6, 17}}},
     zone<oRedboss, &oRedboss::hand_zone, 1.0>,
     kHandPath,
     0.27},
    {"oRedboss",
     {{spr_redboss_smash_both1, {0, 4, 8, 12, 15}}},
     zone<oRedboss, &oRedboss::hand_zone, 1.0>,
     kBothRaise,
     0},
    {"oSpidermaster", {}, zone<oSpidermaster, &oSpidermaster::body_zone>},
    {"oSpidermaster", {}, zone<oSpidermaster, &oSpidermaster::head_zone>},
    {"oSpidermaster",
     {},
     zone<oSpidermaster, &oSpidermaster::head_zone>,
     nullptr,
     0,
     [](Instance& i) { // the head shooting out at the hero
         auto& s = static_cast<oSpidermaster&>(i);
         s.attack = 1;
         s.headoffset = 80;
         s.headdir = 240;
     }},
    {"oHonker",
     {},
     zone<oHonker, &oHonker::body_zone>,
     "its body's rectangle reaches down to its foot, 20 px below the figure drawn as it stands",
     0.59},
    {"oSaxstone",
     {{spr_saxstone_idle, {0, 7, 14}}, {spr_saxstone_blow, {0}}},
     zone<oSaxstone, &oSaxstone::body_zone>},
    {"oSaxstone",
     {{spr_saxstone_blow, {10, 20, 30, 40}}, {spr_saxstone_hurt, {0, 5, 9}}},
     zone<oSaxstone, &oSaxstone::body_zone>,
     "its body's rectangle stands square about its foot point while the blow and the hurt "
     "rock the stone back behind it, wholly so late in the blow (frame 30); the stone is drawn "
     "as wide as its sheet's pictures leave room for",
     0.3},
    {"oGnatrix",
     {{spr_gnatrix_spike_big, {0, 4, 8}}},
     zone<oGnatrix, &oGnatrix::big_spike_hurt_zone>,
     "the whole height the big pass sweeps, from the mosquito down to the arena's floor (flown "
     "at y 72, it reaches y 192), so that the hero cannot slip under the big spike: the spike "
     "is drawn at the body, the air below it hurts",
     0.13},
    {"oHiplite",
     {},
     zone<Hoplite, &Hoplite::sword_zone>,
     "the sword's table puts the point 40 px behind him and 16 px up in every pose without a "
     "point of its own (fall, landing, idle, walk, turn), where the frames carry his spear "
     "level at 26 to 49 px up: the spear is drawn just above and beside the circle"},
    {"oOrbwidow",
     {{spr_orbwidow_spin, {0, 2, 4, 6, 8}}},
     zone<oOrbwidow, &oOrbwidow::spin_zone>,
     "the band her spin sweeps, 123 px each way: she is drawn spinning at its middle, no more "
     "than 89 px wide",
     0.18},
    {"oOrbwidow",
     {{spr_orbwidow_shoot1, {25, 30, 35}},
      {spr_orbwidow_shoot2, {0, 7, 13}},
      {spr_orbwidow_shoot3, {0, 3, 6}}},
     zone<oOrbwidow, &oOrbwidow::arm_zone>,
     "the arm she thrusts out to fire the ray, 36 to 96 px ahead of her: the shoot poses draw "
     "her no further than 51 px ahead"},
    {"oVexhollow2",
     {{spr_vexhollow2_idle, {0, 4, 7}},
      {spr_vexhollow2_spawn, {0, 10, 19}},
      {spr_vexhollow2_shoot, {0, 8, 15}},
      {spr_vexhollow2_sideshoot, {0, 6, 11}},
      {spr_vexhollow2_fist, {0, 18, 35}},
      {spr_vexhollow2_hurt, {0, 6, 11}}},
     zone<oVexhollow2, &oVexhollow2::body_zone>},
    {"oVexhollow", {}, zone<oVexhollow, &oVexhollow::band_zone>, kThunderBand},
    {"oVexhollow2", {}, zone<oVexhollow2, &oVexhollow2::band_zone>, kThunderBand},
    {"oVexhollow2_laser",
     {},
     zone<oVexhollow2_laser, &oVexhollow2_laser::beam_zone>,
     nullptr,
     0,
     [](Instance& i) {
         i.image_angle = 30; // a slanted beam, firing
         static_cast<oVexhollow2_laser&>(i).hurt = 1;
     }},
    {"oBadNoteBomb",
     {},
     zone<oBadNoteBomb, &oBadNoteBomb::blast_zone>,
     "the landed bomb hides as it blows up: the blasts it sets off along the floor, effects of "
     "their own, draw the fire over the band",
     0,
     [](Instance& i) {
         static_cast<oBadNoteBomb&>(i).bomb = 1; // landed: hidden as it blows up
         i.visible = false;
     }},
    {"oPinPlatform", {}, zone<oPinPlatform, &oPinPlatform::pin_zone>},
    {"oPen_down", {}, zone<oPen_down, &oPen_down::tip_zone>},
    {"oPenbouncy", {}, zone<oPenbouncy, &oPenbouncy::tip_zone>},
    {"oPen_fall", {}, zone<oPen_fall, &oPen_fall::tip_zone>},
    {"oMothCruel",
     {{spr_moth_kick, {0, 2, 4, 6, 8, 9, 10, 11, 12}}},
     zone<oMothCruel, &oMothCruel::kick_zone>},
    {"oMothCruel",
     {{spr_moth_headbutt, {0, 7, 14, 21, 27}}},
     zone<oMothCruel, &oMothCruel::headbutt_zone>},
    {"oPricklybigSwing", {}, zone<oPricklybigSwing, &oPricklybigSwing::link_zone, size_t{0}>},
    {"oPricklybigSwing", {}, zone<oPricklybigSwing, &oPricklybigSwing::link_zone, size_t{1}>},
    {"oPricklybigSwing", {}, zone<oPricklybigSwing, &oPricklybigSwing::link_zone, size_t{2}>},
    {"oYinyangEvil",
     {},
     zone<oYinyangEvil, &oYinyangEvil::hurt_zone>,
     "its strip runs from 8 px into the ball's top up to 15 px above it, where nothing is drawn",
     0.5},
    {"oPricklyCrusher",
     {{kItsOwn, {0, 1, 2, 3, 4, 5, 6, 7}}},
     zone<oPricklyCrusher, &oPricklyCrusher::underside_zone>,
     "the room under its spikes that it slams down into: at its lowest the band lies in the "
     "floor under it, and as it rises and falls the band reaches the hero standing below a few "
     "steps before the spikes do",
     0,
     [](Instance& i) { static_cast<oPricklyCrusher&>(i).active = 1; }},
    {"oSwissKnifeLeft", {}, zone<SwissKnife, &SwissKnife::blade_zone>},
    {"oSwissKnifeRight", {}, zone<SwissKnife, &SwissKnife::blade_zone>},
    {"oSwissKnifeLeft",
     {},
     zone<SwissKnife, &SwissKnife::blade_zone>,
     nullptr,
     0,
     [](Instance& i) {
         static_cast<SwissKnife&>(i).opened = 1;
         i.image_index = 1;
     }},
    {"oSwissKnifeRight",
     {},
     zone<SwissKnife, &SwissKnife::blade_zone>,
     nullptr,
     0,
     [](Instance& i) {
         static_cast<SwissKnife&>(i).opened = 1;
         i.image_index = 1;
     }},
    {"oScrew", {}, zone<oScrew, &oScrew::point_zone>},
    {"oJester",
     {{spr_jester_attack, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}}},
     zone<oJester, &oJester::hit_zone>},
};

TEST_F(HurtPictures, EveryZoneTestedByRectangleOrCircleLiesOverWhatItsKindDraws) {
    const std::map<std::string, FirstPlace> places = first_places();
    std::string failing, unused;
    for (const ZoneCase& c : kZones) {
        const FirstPlace place = place_of(c.kind, places);
        const std::vector<ZoneCase::Pose> poses =
            c.poses.empty() ? std::vector<ZoneCase::Pose>{{kItsOwn, {NAN}}} : c.poses;
        for (const ZoneCase::Pose& p : poses)
            for (double frame : p.frames) {
                Instance* made = make(place);
                ASSERT_NE(made, nullptr) << c.kind;
                const int id = made->id;
                if (c.setup) c.setup(*made);
                if (!std::isnan(frame)) {
                    made->image_speed = 0; // the frame holds through the step
                    if (p.sprite != kItsOwn) made->sprite_index = p.sprite;
                    made->image_index = static_cast<float>(frame);
                }
                const std::optional<Shot> shot = next_step(id);
                ASSERT_TRUE(shot.has_value()) << c.kind << " went in its step";
                const int x0 = shot->x0(), y0 = shot->y0();
                const DrawnPixels drawn(*shot->picture, x0, y0, opaque);
                const Pixels zone = c.zone(*w().find(id));
                Box extent{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
                long covered = 0;
                for (auto [x, y] : zone) {
                    covered += drawn.near(x, y, kNear) ? 1 : 0;
                    extent = {std::min(extent.l, x), std::min(extent.t, y), std::max(extent.r, x),
                              std::max(extent.b, y)};
                }
                const double share = zone.empty() ? 0 : static_cast<double>(covered) / zone.size();
                char pose[64] = "as it stands";
                const SpriteInfo* posed = sprite_find(p.sprite);
                if (!std::isnan(frame))
                    std::snprintf(pose, sizeof pose, "%s %g", posed ? posed->name.c_str() : "frame",
                                  frame);
                if (c.let_off) {
                    if (share >= kZoneShare)
                        unused += std::string("  ") + c.kind + " " + pose + "\n";
                    if (share >= c.floor) continue;
                } else if (share >= kZoneShare) {
                    continue;
                }
                const Box picture = drawn.extent();
                char floor[32] = "";
                if (c.let_off) std::snprintf(floor, sizeof floor, " (floor %.2f)", c.floor);
                char line[320];
                std::snprintf(
                    line, sizeof line,
                    "  %-14s %-24s covered %.3f%s  zone %dx%d at %d,%d  picture %dx%d at "
                    "%d,%d (%ld pixels)\n",
                    c.kind, pose, share, floor, extent.r - extent.l + 1, extent.b - extent.t + 1,
                    extent.l - static_cast<int>(std::floor(shot->x)),
                    extent.t - static_cast<int>(std::floor(shot->y)), picture.r - picture.l + 1,
                    picture.b - picture.t + 1, picture.l - x0 - kView / 2,
                    picture.t - y0 - kView / 2, drawn.count());
                failing += line;
            }
    }
    EXPECT_EQ(failing, "") << "hurt zones not over what their kind draws (in pixels from its "
                              "position):\n"
                           << failing;
    EXPECT_EQ(unused, "") << "zones let off that lie over what their kind draws now:\n" << unused;
}

} // namespace
} // namespace kv::test
