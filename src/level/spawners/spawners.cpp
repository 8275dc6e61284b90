#include "level/spawners/spawners.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/log.h"
#include "engine/core/value.h"
#include "engine/runner/kind_pictures.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/kinds.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/locator.h"
#include "level/cages/cage.h"
#include "platforms/moving_platforms.h"
#include "rides/plum.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr int kSndTrigger = snd_victory;
constexpr int kSprSparkle = spr_fx_burst;
constexpr int kSprHint = spr_fx_sparkle;
constexpr int kHintPeriod = 100;
constexpr double kSparkleDepth = -16;

const std::vector<SpawnerRule>& rules() {
    static const std::vector<SpawnerRule> r = {
        {kinds::oTing_normal, false, false, {{"note", "note"}}},
        {kinds::oCage, false, false, {{"level", "level"}, {"cageId", "cageId"}}},
        {kinds::oEnemy, true, true, {{"dirx", "dirx"}, {"yspeed", "yspeed"}}},
        {kinds::oBullet, false, true, {{"dirx", "dirx"}}},
        {kinds::oSpiketHor, false, true, {{"dirx", "dirx"}, {"instaAwake", "instaAwake"}}},
        {kinds::oFishNose, false, true, {{"dirx", "dirx"}}},
        {kinds::oMovingParent,
         true,
         false,
         {{"dirx", "dirx", true},
          {"diry", "diry", true},
          {"movespeed", "movespeed"},
          {"moveOnContact", "moveOnContact"},
          {"stopMoveOnBlock", "stopMoveOnBlock"},
          {"mirrorMove", "mirrorMove"}}},
        {kinds::oPrickly,
         false,
         false,
         {{"dirx", "dirx"}, {"diry", "diry"}, {"movespeed", "movespeed"}}},
        {kinds::oLedge, false, false, {{"dir", "dir"}, {"image_xscale", "image_xscale"}}},
        {kinds::oPinkpole, false, false, {{"image_yscale", "pinkHeight"}}},
        {kinds::oPen_up, false, false, {{"yspeed", "yspeed"}}},
        {kinds::oPen_down, false, false, {{"yspeed", "yspeed"}}},
        {kinds::oSpaceflyer, false, false, {{"stopdistance", "stopdistance"}}},
        {kinds::oSpacedasher, false, false, {{"dirx", "dirx"}}},
        {kinds::oYinyangEvil, false, false, {{"stuck", "stuck"}}},
        {kinds::oLavaball, false, false, {{"xbonus", "xbonus"}}},
        {kinds::oPlumGenerator, false, false, {{"type", "type"}}},
        {kinds::oSignExit, false, false, {{"next", "next"}}},
    };
    return r;
}

// Whether kind `kind` (with its inherited variables) or every instance takes a variable `name`.
bool takes(int kind, const std::string& name) {
    const Kind* k = KindRegistry::get().find(kind);
    return (k && k->find_var(name)) || find_builtin_var(name);
}

// Whether a kind the rule hands to takes variable `name`: its kind, or for `descendants` one of
// the kinds below it (the others ignore it).
bool rule_takes(const SpawnerRule& rule, const std::string& name) {
    if (!rule.descendants) return takes(rule.kind, name);
    const Kind* k = KindRegistry::get().find(rule.kind);
    return k && std::any_of(k->family.begin(), k->family.end(),
                            [&](int below) { return below != rule.kind && takes(below, name); });
}

bool rule_matches(const SpawnerRule& rule, int made) {
    return rule.descendants ? object_is_ancestor(made, rule.kind) : made == rule.kind;
}

} // namespace

std::vector<std::string> hand_over_problems(const std::vector<SpawnerRule>& rules) {
    std::vector<std::string> problems;
    for (const SpawnerRule& rule : rules)
        for (const SpawnerPass& p : rule.passes) {
            const std::string kind = object_get_name(rule.kind);
            if (!takes(kinds::oAppear_common, p.from))
                problems.push_back("a spawner hands over its " + std::string(p.from) + " to " +
                                   kind + ", but it has no such variable");
            if (!rule_takes(rule, p.to))
                problems.push_back("a spawner hands over to the " + std::string(p.to) + " of " +
                                   kind + (rule.descendants ? "'s kinds" : "") +
                                   ", which it does not have");
        }
    return problems;
}

std::vector<std::string> spawner_hand_over_problems() {
    return hand_over_problems(rules());
}

void oGendoor::on_player(oPlayer&) {
    global.gendoor = gen;
    audio_play_sound(kSndTrigger, 10, false);
    instance_destroy();
}

void oAppear_common::create() {
    alarm[0] = 1;
}

void oAppear_common::alarm0() {
    if (obj != kind_of<oCage>() || !flag(global.quilbo_item[0])) return;
    const double* opened = cage_entry(level, cageId);
    if (!opened || real_eq(*opened, 1)) return;
    auto* finder = instance_create_layer<oLocator>(x, y, "Instances");
    locator = finder->id;
    finder->target = id;
}

void oAppear_common::hand_over(Instance& made) const {
    for (const SpawnerRule& rule : rules()) {
        if (!rule_matches(rule, made.object_index)) continue;
        if (rule.when_dirx && real_eq(dirx, 0)) continue;
        for (const SpawnerPass& p : rule.passes) {
            Value v = instance_get(*this, p.from);
            if (p.if_set && real_eq(v.real(), 0)) continue;
            // A kind that takes no such variable ignores it, as a setting it does not use.
            instance_set(made, p.to, v);
        }
    }
    if (made.object_index == kind_of<oCage>())
        if (auto* finder = instance_find<oLocator>(locator)) finder->target = made.id;
}

// The kind it makes shows its own sprite (a cut-out pose with its figure's sheet) from its first
// step, which may be one of the room's first: made with the room. The spike platform, whose
// sprite is its mask, is drawn from its part sheet; a hidden cage has its finder. What the kind
// may come to draw in play is asked for as its own room would ask. One spawner of a kind asks for
// all of them, the newest (the first `with` takes): a room may hold dozens. Ids follow the order
// of creation, so the others are looked through as they stand, none sorted. A plum generator's
// plums look by the type its spawner hands over: each spawner of one asks for its own.
void oAppear_common::room_start() {
    if (obj == kind_of<oPlumGenerator>()) plum_generator_pictures(type);
    bool newer = false;
    world().each(kind_of<oAppear_common>(), [&](const Instance* i) {
        newer = newer || (i->id > id && static_cast<const oAppear_common*>(i)->obj == obj);
    });
    if (newer) return;
    if (const Kind* k = KindRegistry::get().find(obj)) {
        if (k->props.sprite >= 0) sprite_art_make(k->props.sprite);
        std::vector<bool> asked;
        ask_kind_pictures(obj, asked);
    }
    if (obj == kind_of<oSpikeplatform>()) sprite_art_make(spr_spikeplat_parts);
    if (obj == kind_of<oCage>() && flag(global.quilbo_item[0])) sprite_art_make(spr_locator);
}

void oAppear_common::step() {
    if (!real_eq(global.gendoor, gen)) return;
    Instance* made = nullptr;
    if (obj >= 0 && obj <= KindRegistry::get().max_number())
        made = instance_create_layer(x, y, "Instances", obj);
    if (made) {
        hand_over(*made);
        effect(made->x - made->sprite_xoffset() + made->sprite_width() / 2.0,
               made->y - made->sprite_yoffset() + made->sprite_height() / 2.0, kSprSparkle,
               kSparkleDepth, 1);
    } else {
        show_debug_message("oAppear_common: object " + std::to_string(obj) +
                           " cannot be created (no such kind, or not built yet)");
    }
    instance_destroy();
}

void oGendoor_hint::create() {
    alarm[0] = kHintPeriod;
}

void oGendoor_hint::alarm0() {
    alarm[0] = kHintPeriod;
    effect(x, y, kSprHint, 0, 1);
}

namespace {
KindRegistration<oGendoor> reg_gendoor("oGendoor", [](KindBuilder<oGendoor>& k) {
    k.var("gen", &oGendoor::gen);
    k.collision<oPlayer>(&oGendoor::on_player);
});
KindRegistration<oAppear_common> reg_spawner("oAppear_common", [](KindBuilder<oAppear_common>& k) {
    using S = oAppear_common;
    k.var("gen", &S::gen)
        .var("obj", &S::obj, SettingName::kind)
        .var("note", &S::note)
        .var("level", &S::level);
    k.var("cageId", &S::cageId).var("dirx", &S::dirx).var("diry", &S::diry);
    k.var("instaAwake", &S::instaAwake).var("yspeed", &S::yspeed).var("xbonus", &S::xbonus);
    k.var("dir", &S::dir).var("pinkHeight", &S::pinkHeight).var("stopdistance", &S::stopdistance);
    k.var("stuck", &S::stuck).var("type", &S::type).var("next", &S::next, SettingName::room);
    k.var("movespeed", &S::movespeed).var("moveOnContact", &S::moveOnContact);
    k.var("stopMoveOnBlock", &S::stopMoveOnBlock).var("mirrorMove", &S::mirrorMove);
    k.var("locator", &S::locator);
});
KindRegistration<oGendoor_hint> reg_hint("oGendoor_hint");
} // namespace

} // namespace kv
