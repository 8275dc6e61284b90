/*
 * Compares global.gendoor with the spawner's gen in each step and, on a match, makes one instance
 * of the kind numbered obj in its own place. Direction and vertical speed are then written into
 * the new instance by variable name, if its kind qualifies. The registration at the end makes the
 * spawner's own settings reachable by name in the same way.
 */
#include "level/spawners.h"

#include "engine/kind.h"
#include "engine/world.h"
#include "enemies/enemy_kinds.h"
#include "enemies/shots.h"
#include "game/globals.h"

namespace kv {

// Writes every setting again, so a value given before create runs is lost.
void oAppear_common::create() {
    gen = 0;
    obj = 78;
    dirx = 0;
    yspeed = 0;
    note = -1;
    level = cageId = diry = instaAwake = xbonus = dir = pinkHeight = stopdistance = type = next = 0;
    stuck = 1;
    movespeed = moveOnContact = stopMoveOnBlock = mirrorMove = 0;
    locator = -1;
}

void oAppear_common::step() {
    if (!real_eq(global.gendoor, gen)) return;
    const int kind = static_cast<int>(obj);
    Instance* made = instance_create_layer(x, y, "Instances", kind);
    // Kinds below oEnemy qualify, but for bullets the kind must be oBullet itself.
    const bool takes_direction = object_is_ancestor(kind, kind_of<oEnemy>()) || kind == kind_of<oBullet>();
    // dirx decides for both values: with dirx 0 and yspeed 3, neither is handed on.
    if (made && takes_direction && dirx != 0) {
        instance_set(*made, "dirx", dirx);
        instance_set(*made, "yspeed", yspeed);
    }
    // Goes even when nothing was made; otherwise it would fire again in each step while gendoor
    // keeps its number.
    instance_destroy();
}

static KindRegistration<oAppear_common> reg("oAppear_common", [](KindBuilder<oAppear_common>& k) {
    k.var("gen", &oAppear_common::gen);
    k.var("obj", &oAppear_common::obj);
    k.var("dirx", &oAppear_common::dirx);
    k.var("yspeed", &oAppear_common::yspeed);
    k.var("note", &oAppear_common::note);
    k.var("level", &oAppear_common::level);
    k.var("cageId", &oAppear_common::cageId);
    k.var("diry", &oAppear_common::diry);
    k.var("instaAwake", &oAppear_common::instaAwake);
    k.var("xbonus", &oAppear_common::xbonus);
    k.var("dir", &oAppear_common::dir);
    k.var("pinkHeight", &oAppear_common::pinkHeight);
    k.var("stopdistance", &oAppear_common::stopdistance);
    k.var("stuck", &oAppear_common::stuck);
    k.var("type", &oAppear_common::type);
    k.var("next", &oAppear_common::next);
    k.var("movespeed", &oAppear_common::movespeed);
    k.var("moveOnContact", &oAppear_common::moveOnContact);
    k.var("stopMoveOnBlock", &oAppear_common::stopMoveOnBlock);
    k.var("mirrorMove", &oAppear_common::mirrorMove);
    k.var("locator", &oAppear_common::locator);
});

}  // namespace kv
