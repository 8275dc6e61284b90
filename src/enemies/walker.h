// The base of the walking enemies: what every kind that walks or hops on the collision tiles
// keeps (its speeds, its gravity and its ground flags, registered by register_walker) and the
// steps and tests they share: the walk and the move, the fall and the landing, the turn at a
// ledge or a wall, the probes for a ledge, a wall and a bounce tile, and the debris of a bounce.
// Each kind keeps its own behaviour in its own file.
//
// `Parent` is the kind's parent class: oEnemy for the kinds the fist and the hazards treat as
// enemies, Instance for the others, or the base a kind's family shares above the instance (the
// fusion bosses' FusionBoss for the honker). The variables keep the game's names and number
// types, as rooms and spawners set them by name; the flags hold 0 or 1 and count as true above
// 0.5.
#pragma once

#include "enemies/enemy.h"
#include "engine/core/instance.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "terrain/enemy_tile_collision.h"
#include "terrain/tile_collision.h"
#include "terrain/tiles.h"

namespace kv {

// What a walking kind starts with where it differs from most walkers.
struct WalkerStart {
    double movespeed = 1;
    double grav = 0.2;
    double dirx = -1;
    double onGround = 0;
};

// How a walker turns at a ledge ahead while it is on the ground and at a wall ahead. The
// conditions are the kind's, taken as the step reaches the turn; the probes are looked at then.
struct Turning {
    bool ledge = true;       // a ledge turns it now
    bool wall = true;        // a wall turns it now: on the ground by the kind's turn, in the air
                             // by facing about at once
    bool wall_stops = false; // a wall stops it too (xspeed 0), whether or not it turns
    bool air_turn = false;   // in the air a wall calls the kind's turn too
    bool room_sides = true;  // past a side of the room counts as a ledge
    bool feet_only = false;  // the wall is looked for beside the feet only (wall_beside_feet)
    double reach = kCell;    // how far ahead the wall is looked for (wall_ahead)
    bool marker = false;     // the marker tile counts as a wall
};

// Which of its speeds move a walker by whole pixels, rounded; the others move it exactly.
enum class Whole { both, x_only, y_only, none };

template <class Parent> class Walker : public Parent {
  public:
    static constexpr double kFallLimit = 4; // gravity is added while the fall speed is at most this
    static constexpr double kTileBounce = -3;

    Walker() = default;
    explicit Walker(const WalkerStart& start)
        : movespeed(start.movespeed), grav(start.grav), dirx(start.dirx), onGround(start.onGround) {
    }

    double movespeed = 1; // walking speed
    double grav = 0.2;    // added to the fall speed in the air
    double dirx = -1;     // facing and walking direction
    double xspeed = 0, yspeed = 0;
    double onGround = 0, onSlope = 0, onIce = 0;

    // Gravity `gravity` while airborne and falling at most `limit`. It holds off on a slope
    // too, unless `slope_holds` is false (kinds that test the ground flag alone).
    void fall(double gravity, bool slope_holds = true, double limit = kFallLimit);
    // The ground flag after the landing scripts: 1 on `ground` (whatever the kind stands on)
    // while not rising, else 0. True in the step of a landing.
    bool land(bool ground);
    // Stood-on ground 1 px below the feet, or a slope: what most walkers land on.
    bool ground_below();
    // The landing on stood-on ground (its down script, then land(ground_below())), for kinds that
    // fall by themselves and take no slope script: true in the step of a landing.
    bool land_on_ground();
    // The landing of a long body, by the enemies' down and slope scripts, on ground 8 or 16 px
    // below or a slope: true in the step of a landing.
    bool land_long_body();
    // The fall, the landing on ground and slopes, then the ground flag: true in the step of a
    // landing.
    bool fall_and_land(double gravity, bool slope_holds = true, double limit = kFallLimit);

    // Walks along its facing: xspeed is dirx times movespeed.
    void walk() { xspeed = dirx * movespeed; }
    // Moves by its speeds.
    void move_by_speeds(Whole whole = Whole::both);

    // The turn at a ledge, then at a wall, as `t` says. `turn` is the kind's own turn on the
    // ground (an animation, a stop); without one it faces about at once.
    template <class Turn> void turn_at_ledge_or_wall(const Turning& t, Turn&& turn) {
        if (t.ledge && flag(onGround) && ledge_ahead(t.room_sides)) turn();
        if (!t.wall && !t.wall_stops) return;
        if (!(t.feet_only ? wall_beside_feet() : wall_ahead(t.reach, t.marker))) return;
        if (t.wall) {
            if (flag(onGround) || t.air_turn)
                turn();
            else
                dirx = -dirx;
        }
        if (t.wall_stops) xspeed = 0;
    }
    void turn_at_ledge_or_wall(const Turning& t = {}) {
        turn_at_ledge_or_wall(t, [this] { dirx = -dirx; });
    }

    // An empty cell 8 px ahead of the origin along `dirx` and 8 px below it, or, with
    // `room_sides`, that point beyond a side of the room.
    bool ledge_ahead(bool room_sides = true);

    // A wall tile in the column `reach` px beyond the foot cell in the direction of `xspeed`
    // (its own column at 0), at the foot row (one up on a slope). wall_ahead looks in the two
    // rows above it too, and with `marker` counts the marker tile (tile_marker, where enemies
    // and moving things turn) as a wall.
    bool wall_beside_feet() const;
    bool wall_ahead(double reach = kCell, bool marker = false) const;

    // A bouncy tile, tile_bounce_solid or tile_bounce_platform, 8 px below the origin.
    bool on_bounce_tile();

    // The bounce's sound snd_bounce and ten pieces of debris, made only within 32 px of the
    // view.
    void bounce_debris() const;
    // Ten pieces of debris at the origin, flying apart.
    void spill_debris() const;

  private:
    bool wall_at(double reach, double row, bool marker) const;
};

// Registers in a walking kind's registration the variables its base keeps, by their names.
template <class T> void register_walker(KindBuilder<T>& k) {
    k.var("movespeed", &T::movespeed);
    k.var("grav", &T::grav);
    k.var("dirx", &T::dirx);
    k.var("xspeed", &T::xspeed);
    k.var("yspeed", &T::yspeed);
    k.var("onGround", &T::onGround);
    k.var("onSlope", &T::onSlope);
    k.var("onIce", &T::onIce);
}

// The fall, the landing and the move, here for a walker on any parent; the rest of the base is
// built for the two parents below only.
template <class Parent> void Walker<Parent>::fall(double gravity, bool slope_holds, double limit) {
    if (!flag(onGround) && !(slope_holds && flag(onSlope)) && real_le(yspeed, limit))
        yspeed += gravity;
}

template <class Parent> bool Walker<Parent>::land(bool ground) {
    const bool was = flag(onGround);
    onGround = ground && real_ge(yspeed, 0) ? 1 : 0;
    return flag(onGround) && !was;
}

template <class Parent> void Walker<Parent>::move_by_speeds(Whole whole) {
    const bool whole_x = whole == Whole::both || whole == Whole::x_only;
    const bool whole_y = whole == Whole::both || whole == Whole::y_only;
    this->x += static_cast<float>(whole_x ? round(xspeed) : xspeed);
    this->y += static_cast<float>(whole_y ? round(yspeed) : yspeed);
}

extern template class Walker<oEnemy>;
extern template class Walker<Instance>;

} // namespace kv
