/*
 * Moves a platform in a straight line and carries the hero standing on it. A step runs in a fixed
 * order: the platform moves, the rider is shifted after it, markers one step ahead turn or stop
 * it, and a platform far out of view may return to its start. The return relies on the copy of the
 * settings that alarm 10 takes after creation. The rider test and the table lookup are free
 * functions, so platforms of other kinds use them too.
 */
#include "platforms/moving_parent.h"

#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "hero/instance_collision.h"
#include "hero/player.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kRiderStrip = 4;  // height of the rider strip above the top edge, plus the speed
constexpr double kCeilingPush = 9; // a rider under a ceiling is pushed down this far
constexpr double kReturnMargin = 256; // out of view by this much before returning
constexpr double kStartMargin = 32;   // the start must lie in the view grown by this much
constexpr double kSunk = 160;         // stopped when it leaves the room this far below it
constexpr int kReturnEffect = spr_fx_burst;
// What settings may give: the platform moves movespeed pixels a step along (dirx, diry), a unit
// step or less either way, as the built-in speeds at most 256 pixels a step.
constexpr SettingRange kSpeedRange{-256, 256};
constexpr SettingRange kDirectionRange{-1, 1};
} // namespace

static KindRegistration<oMovingParent, oBlockHalf>
    reg("oMovingParent", [](KindBuilder<oMovingParent>& k) {
        k.var("movespeed", &oMovingParent::movespeed, kSpeedRange);
        k.var("dirx", &oMovingParent::dirx, kDirectionRange);
        k.var("diry", &oMovingParent::diry, kDirectionRange);
        k.var("frame", &oMovingParent::frame);
        k.var("playerHere", &oMovingParent::playerHere);
        k.var("moveOnContact", &oMovingParent::moveOnContact);
        k.var("stopMoveOnBlock", &oMovingParent::stopMoveOnBlock);
        k.var("mirrorMove", &oMovingParent::mirrorMove);
        k.var("react", &oMovingParent::react);
        k.var("respawn", &oMovingParent::respawn);
        k.var("s_movespeed", &oMovingParent::s_movespeed, kSpeedRange);
        k.var("s_dirx", &oMovingParent::s_dirx, kDirectionRange);
        k.var("s_diry", &oMovingParent::s_diry, kDirectionRange);
        k.var("s_moveOnContact", &oMovingParent::s_moveOnContact);
        k.var("s_stopMoveOnBlock", &oMovingParent::s_stopMoveOnBlock);
    });

void oMovingParent::create() {
    // Saving waits for the alarm so that values set after create() are included. A derived kind
    // that overrides create() has to call this one, or the return would restore settings that were
    // never saved.
    alarm[10] = 1;
    image_index = static_cast<float>(irandom(image_number()));
}

// The settings as the creation code or the spawner left them.
void oMovingParent::alarm10() {
    s_movespeed = movespeed;
    s_dirx = dirx;
    s_diry = diry;
    s_moveOnContact = moveOnContact;
    s_stopMoveOnBlock = stopMoveOnBlock;
}

// The rectangle finds the hero, then `lowest` refuses one whose y is further down, so a hero
// passing below is not pulled up: a platform at y 100 passing y + 2 accepts 102 and refuses 103.
// With `free_hands`, a hero on a ledge or ring is refused as well.
bool hero_stands_on(const Instance& self, double x1, double y1, double x2, double y2, double lowest,
                    bool free_hands) {
    if (!collision_rectangle<oPlayer>(x1, y1, x2, y2, &self)) return false;
    const oPlayer& hero = *first<oPlayer>();
    if (!flag(hero.onGround) || !real_le(hero.y, lowest)) return false;
    return !free_hands || (!flag(hero.ledge) && !flag(hero.ring));
}

bool oMovingParent::hero_rides() const {
    // The platform has moved and the rider has not, so the strip grows by the speed. At movespeed
    // 2 it starts 6 pixels above the top edge, and the hero's y may be up to 3 below the
    // platform's.
    return hero_stands_on(*this, bbox_left() - movespeed, bbox_top() - kRiderStrip - movespeed,
                          bbox_right() + 1 + movespeed, bbox_top(), y + movespeed + 1, true);
}

double table_at(const std::vector<double>& table, double frame) {
    // Written as a negation so that NaN is caught along with negative frames; neither may reach
    // the cast to an unsigned index. Fractions are cut off, so 3.7 reads entry 3, and a frame past
    // the end gives 0.
    if (!(frame >= 0)) return 0;
    auto i = static_cast<size_t>(frame);
    return i < table.size() ? table[i] : 0;
}

void oMovingParent::step() {
    // A platform waiting for contact stands still; the first ride clears the flag further down, so
    // it sets off in the next step.
    if (!flag(moveOnContact)) {
        x += static_cast<float>(dirx * movespeed);
        y += static_cast<float>(diry * movespeed);
    }

    if (instance_exists<oPlayer>()) {
        if (hero_rides()) {
            playerHere = 1;
            const bool bobs = variable_instance_exists(id, "ydiff");
            for (oPlayer* p : with<oPlayer>()) {
                // With dirx 1 and movespeed 2 this probes 3 pixels ahead for a move of 2. A
                // blocked hero stays put while the platform slides on beneath it.
                if (!collision_horizontal_platform(*p, TileCategory::solid,
                                                   dirx * movespeed + dirx))
                    p->x += static_cast<float>(dirx * movespeed);
                // On a platform with vertical movement, a solid tile just above either top corner
                // pushes the hero down instead of seating it. At low speeds that puts it below the
                // limit in hero_rides(), so it drops off rather than being pressed into the
                // ceiling.
                if (diry != 0 &&
                    (tile_at(p->bbox_left(), p->bbox_top() - movespeed, TileCategory::solid) ||
                     tile_at(p->bbox_right(), p->bbox_top() - movespeed, TileCategory::solid)))
                    p->y += kCeilingPush;
                else
                    p->y = y;
                if (bobs) p->platydiff = bob();
            }
            if (flag(moveOnContact)) moveOnContact = 0;
        } else {
            playerHere = 0;
        }
    }

    if (flag(react)) {
        if (tile_at(x + dirx * movespeed, y, tile_marker)) {
            if (flag(stopMoveOnBlock))
                movespeed = 0;
            else {
                dirx = -dirx;
                if (flag(mirrorMove)) diry = -diry;
            }
        }
        // This test uses the directions and speed as the horizontal one left them, so with
        // mirrorMove a turn there has already reversed diry here.
        if (tile_at(x, y + diry * movespeed, tile_marker)) {
            if (flag(stopMoveOnBlock))
                movespeed = 0;
            else {
                if (flag(mirrorMove)) dirx = -dirx;
                diry = -diry;
            }
        }
    }

    if (flag(respawn) && !in_view(*this, kReturnMargin)) {
        const double left = camera_get_view_x(view_camera0), top = camera_get_view_y(view_camera0);
        const double right = left + camera_get_view_width(view_camera0);
        const double bottom = top + camera_get_view_height(view_camera0);
        // The start must be near the view while the platform itself is far from it. With the
        // view's left edge at 1000, a start at x 968 still counts and 967 does not. Once back, the
        // platform is within the larger margin, so this does not repeat.
        if (xstart >= left - kStartMargin && xstart <= right + kStartMargin &&
            ystart >= top - kStartMargin && ystart <= bottom + kStartMargin) {
            x = xstart;
            y = ystart;
            movespeed = s_movespeed;
            dirx = s_dirx;
            diry = s_diry;
            // Contact cleared this flag, so restoring it makes the platform wait for the hero
            // again.
            moveOnContact = s_moveOnContact;
            stopMoveOnBlock = s_stopMoveOnBlock;
            effect(xstart, ystart, kReturnEffect, -10, 1);
        }
    }
}

void oMovingParent::outside_room() {
    // Only a platform below the room is stopped. The saved settings stay untouched, so one with
    // respawn set can still return and move again.
    if (y > room_height() + kSunk) {
        movespeed = 0;
        dirx = 0;
        diry = 0;
    }
}

} // namespace kv
