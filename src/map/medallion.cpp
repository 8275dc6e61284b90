/*
 * Links the map's nodes into paths the hero can walk. Each node registers its instance in
 * `global.map_coord` at room start, and `map_move` finds the neighbours there by number. In its
 * step a node opens itself if its rule holds, then tests whether the hero is on it; if so it stops
 * him, calls for the name box and banner, and reads the input, and if not it sends its box away.
 * The hero's `moving`, `cooldown` and `chaos` are the state shared between the nodes. The glimmer
 * runs apart from this, on the alarms.
 */
#include "map/medallion.h"

#include "animation/animation.h"
#include "core/globals.h"
#include "core/menu_keys.h"
#include "core/sound.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/whole_number.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/hero_input.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "map/map_controller.h"
#include "map/map_player.h"
#include "map/map_text.h"
#include "map/map_text_world.h"
#include "story/transition.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

// The hero covers 2 pixels a step, so he cannot cross this circle between two tests; `arrive` then
// puts him exactly on the node.
constexpr double kHeroRadius = 4;
constexpr double kWalkSpeed = 2;
constexpr int kCooldown = 20;
constexpr double kSparkleStep = 0.25;
constexpr double kSparkleFrames = 21;
constexpr int kGlimmerCheck = 5;
constexpr int kGlimmerStep = 5;
// Alarms 1 to 3 are set from the alarm below them, which runs first in the same alarm stage, so
// their counters are lowered once in that very step: one more keeps each glimmer frame 5 steps.
constexpr int kGlimmerNext = kGlimmerStep + 1;
constexpr int kGlimmerRest = 100;
constexpr double kStick = 0.5;
constexpr double kLastBonusNode = 42;
constexpr double kFirstNode = 1;
constexpr double kTwoNeedsLevel = 15;
constexpr double kAllCages = kRegularLevels * kCagesPerLevel;

// Entry `index` of a progress array, 0 when the index names no entry.
template <class A> double entry(const A& array, double index) {
    // The comparison with the whole number turns away fractions and negatives: an index of 2.5 or
    // an `lvlId` of -1 gives 0 instead of a neighbouring entry.
    auto i = whole_number<size_t>(index);
    return i && *i < array.size() && real_eq(index, static_cast<double>(*i)) ? array[*i] : 0;
}

bool level_done(double level) {
    return real_eq(entry(global.levelcompleted, level), 1);
}

// The medallion subimage by kind and progress; -1 for a kind without one.
int medallion_subimage(const oMapMedallion& n) {
    const int glimmer = static_cast<int>(clamp(n.elframe, 0, 2));
    switch (static_cast<int>(clamped_whole_number<int>(n.type))) {
    case 0: {
        const double cages = cages_freed(n.lvlId);
        // With fewer than six cages the count itself is the subimage, 0 to 5. With six, the
        // glimmer frame is added to 6, or to 9 when the token and the present are held too, so a
        // full level at `elframe` 2 shows subimage 11.
        if (!real_eq(cages, 6)) return clamped_whole_number<int>(cages, 0, 5);
        const bool all =
            real_eq(entry(global.token, n.lvlId), 1) && real_eq(entry(global.present, n.lvlId), 1);
        return (all ? 9 : 6) + glimmer;
    }
    case 1:
        return 12;
    case 2:
        return 13;
    case 3:
        return 14;
    case 4:
        return level_done(n.lvlId) && real_eq(entry(global.token, n.lvlId), 1) ? 20 : 15;
    case 5:
        return 16;
    case 6:
        return 17;
    case 7:
        return 18;
    case 8:
        return 19;
    default:
        return -1;
    }
}

} // namespace

double cages_freed(double level) {
    auto i = whole_number<size_t>(level);
    if (!i || *i >= global.cage.size() || !real_eq(level, static_cast<double>(*i))) return 0;
    double sum = 0;
    for (double c : global.cage[*i])
        sum += c;
    return sum;
}

double cages_freed_total() {
    double sum = 0;
    // Runs over the whole cage array, so the callers' comparison with `kAllCages` counts on no
    // entries beyond the regular levels being filled.
    for (size_t l = 0; l < global.cage.size(); ++l)
        sum += cages_freed(static_cast<double>(l));
    return sum;
}

oMapMedallion* map_node(double number) {
    auto n = whole_number<size_t>(number);
    if (!n || *n >= global.map_coord.size()) return nullptr;
    return instance_find<oMapMedallion>(global.map_coord[*n]);
}

bool node_opens(const oMapMedallion& node) {
    // Tested first, so this node's own `need` plays no part in opening it.
    if (real_eq(node.coord_id, kLastBonusNode))
        return real_eq(cages_freed_total(), kAllCages) && real_eq(global.gamecompleted, 1);
    return real_eq(node.coord_id, kFirstNode) || level_done(node.need) ||
           (real_eq(node.lvlId, kTwoNeedsLevel) &&
            (level_done(node.need) || level_done(node.need2)));
}

double map_move(double number) {
    // Written as a negated comparison so that a NaN is turned away along with 0 and negative
    // numbers.
    if (!(number > 0)) return 0;
    oMapMedallion* target = map_node(number);
    if (!target || !flag(target->unlocked)) return 0;
    for (oMapPlayer* hero : with<oMapPlayer>()) {
        hero->move_towards_point(target->x, target->y, kWalkSpeed);
        // A target straight above or below leaves `dirx` as it was, so the hero keeps facing the
        // same way.
        if (target->x > hero->x)
            hero->dirx = 1;
        else if (target->x < hero->x)
            hero->dirx = -1;
        hero->moving = 1;
        // Without the cooldown the node he is leaving would still find him within its radius after
        // the first 2 pixels and stop him again. It also makes that node fail its test in `step`,
        // which sends its name box away.
        hero->cooldown = 1;
        hero->alarm[0] = kCooldown;
    }
    return 0;
}

void oMapMedallion::create() {
    // A random start keeps the nodes' sparkles from running in unison.
    frame = irandom_range(0, 21);
    image_index = 0;
    image_speed = 0;
    alarm[4] = kGlimmerCheck;
}

void oMapMedallion::room_start() {
    map_text_make_pictures();
    // Its every look and its sparkle's parts: which it shows follows the game's progress.
    sprite_art_make(spr_medallion);
    sprite_art_make(spr_medallionsparkle_parts);
    auto n = whole_number<size_t>(coord_id);
    if (!(coord_id > 0) || !n) return;
    // Far beyond any map; a number that large is a damaged setting, not a node.
    constexpr size_t kMaxNodes = 100000;
    if (*n >= kMaxNodes) return;
    // The nodes may register in any order, so the array grows as needed and the gaps hold 0. Node
    // 12 arriving first makes 13 entries, 0 to 12.
    if (global.map_coord.size() <= *n) global.map_coord.resize(*n + 1, 0);
    global.map_coord[*n] = id;
}

void oMapMedallion::step() {
    frame += kSparkleStep;
    // At a quarter frame a step, the 21 frames take 84 steps.
    if (real_ge(frame, kSparkleFrames)) frame = 0;

    // The flag is only ever raised here, so a node that is open does not ask its rule again.
    if (!flag(unlocked) && node_opens(*this)) unlocked = 1;

    oMapPlayer* hero = first<oMapPlayer>();
    const bool here = hero && point_distance(hero->x, hero->y, x, y) < kHeroRadius &&
                      !flag(hero->cooldown) && !flag(hero->chaos) && flag(unlocked);
    if (!here) {
        leave();
        return;
    }
    // `arrive` clears `moving`, so a hero who stays on the node does not get a new name box in
    // each step.
    if (flag(hero->moving)) arrive(*hero);

    // A banner already on its way up is left alone, so `nextworld` does not change in the middle
    // of a slide. Once it shows this node's world the test fails and it rests.
    if (oMapTextWorld* banner = first<oMapTextWorld>();
        banner && !real_eq(banner->world, wid) && !flag(banner->up)) {
        banner->nextworld = wid;
        banner->up = 1;
    }

    // Only the input below is held back by a transition or a milestone message; the arrival and
    // the banner above have already been dealt with.
    if (instance_exists<oTransitionIn>() || instance_exists<oTransitionOut>()) return;
    if (oMapController* controller = first<oMapController>();
        controller && flag(controller->showMilestone))
        return;

    if (key_menu_accept()) enter();

    // Held, not pressed; each direction acts on its own, so the last open one wins.
    using namespace hero_input;
    if (key_held(global.key_up) || button_held(gp_padu) || axis(gp_axislv) < -kStick)
        map_move(coord_up);
    if (key_held(global.key_down) || button_held(gp_padd) || axis(gp_axislv) > kStick)
        map_move(coord_down);
    if (key_held(global.key_right) || button_held(gp_padr) || axis(gp_axislh) > kStick)
        map_move(coord_right);
    if (key_held(global.key_left) || button_held(gp_padl) || axis(gp_axislh) < -kStick)
        map_move(coord_left);
}

void oMapMedallion::arrive(Instance& hero) {
    // The cast is unchecked, so the caller must pass an oMapPlayer, as `step` does.
    auto& h = static_cast<oMapPlayer&>(hero);
    h.moving = 0;
    h.hspeed = 0;
    h.vspeed = 0;
    h.x = x;
    h.y = y;
    global.mapx = x;
    global.mapy = y;
    if (auto* box = instance_create_layer<oMapText>(x, y, "Instances")) {
        mid = box->id;
        box->lvlId = lvlId;
        box->customColour = customColour;
        box->customName = customName;
    }
}

void oMapMedallion::enter() {
    stop_all_music();
    audio_play_sound(snd_confirm, 1, false);
    global.currentlevel = lvlId;
    if (oTransitionIn* iris = transition_in(static_cast<int>(lvlRoom)))
        iris->world = real_eq(lvlId, -1) ? -1 : wid;
    // Only the first of levels 13 and 14 to be entered decides the value, 1 or 2; once it is not
    // 0, entering the other changes nothing here.
    if (real_eq(global.mamaUnlockWhich, 0)) {
        if (real_eq(lvlId, 14))
            global.mamaUnlockWhich = 2;
        else if (real_eq(lvlId, 13))
            global.mamaUnlockWhich = 1;
    }
}

void oMapMedallion::leave() {
    // `leave` runs in each step the hero is not here, so it must be cheap and repeatable: no box
    // made yet, a box already destroyed and one already sliding out all end without effect.
    if (mid <= 0) return;
    if (oMapText* box = instance_find<oMapText>(mid); box && !flag(box->gone)) box->gone = 1;
}

void oMapMedallion::alarm4() {
    // The first glimmer waits 5 steps for each node number, so it travels over the map as a wave:
    // node 3 begins 15 steps after this check, node 4 after 20.
    if (real_eq(type, 0) && real_eq(cages_freed(lvlId), 6))
        alarm[0] = whole_number<int>(coord_id * kGlimmerStep).value_or(0);
}

void oMapMedallion::alarm0() {
    // The frames go 1, 2, 1, 0 through alarms 0 to 3, and alarm 3 sets alarm 0 again. A round
    // takes 5 + 5 + 5 + 100 = 115 steps.
    elframe = 1;
    alarm[1] = kGlimmerNext;
}

void oMapMedallion::alarm1() {
    elframe = 2;
    alarm[2] = kGlimmerNext;
}

void oMapMedallion::alarm2() {
    elframe = 1;
    alarm[3] = kGlimmerNext;
}

void oMapMedallion::alarm3() {
    elframe = 0;
    alarm[0] = kGlimmerRest;
}

void oMapMedallion::draw() {
    if (!flag(unlocked)) return;
    // A kind without a subimage skips only the medallion; the sparkle is still drawn.
    if (int sub = medallion_subimage(*this); sub >= 0) draw_sprite(spr_medallion, sub, x, y);
    anim_draw_self("anim_medallionsparkle", *this, spr_medallionsparkle_parts, image_xscale);
}

static KindRegistration<oMapMedallion> reg("oMapMedallion", [](KindBuilder<oMapMedallion>& k) {
    k.var("coord_id", &oMapMedallion::coord_id)
        .var("coord_up", &oMapMedallion::coord_up)
        .var("coord_down", &oMapMedallion::coord_down)
        .var("coord_left", &oMapMedallion::coord_left)
        .var("coord_right", &oMapMedallion::coord_right)
        .var("type", &oMapMedallion::type)
        .var("wid", &oMapMedallion::wid)
        .var("lvlId", &oMapMedallion::lvlId)
        .var("lvlRoom", &oMapMedallion::lvlRoom, SettingName::room)
        .var("need", &oMapMedallion::need)
        .var("need2", &oMapMedallion::need2)
        .var("customName", &oMapMedallion::customName)
        .var("customColour", &oMapMedallion::customColour)
        .var("unlocked", &oMapMedallion::unlocked)
        .var("mid", &oMapMedallion::mid)
        .var("frame", &oMapMedallion::frame)
        .var("elframe", &oMapMedallion::elframe);
});

} // namespace kv
