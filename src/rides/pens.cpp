/*
 * Moves the bobbing pens and handles what the hero meets on them and on the eraser: a top to stand
 * on or bounce from, a body that pushes him back, a tip that hurts. body_pushes() and
 * stands_on_top() measure from the box, while oPen_up has its own pushes measured from its origin.
 * A bobbing pen tests the hero at its present place and moves itself last. body_pushes() needs a
 * hero to exist, so its callers check for one first.
 */
#include "rides/pens.h"

#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kBand = 32; // the pens bob at full speed within this of ystart
constexpr double kBobEase = 0.05;
constexpr double kSideReach = 85; // the body's side pushes reach this far below the box
constexpr double kSidePush = 8;
constexpr double kUnderTop = 82, kUnderBottom = 90; // the band under the body, below the box
constexpr double kUpFeet = 55, kUpHalf = 16, kUpPush = 24, kUpReach = 123;
constexpr double kUpUnderTop = 120, kUpUnderBottom = 128;
constexpr double kLaunch = -7;
constexpr int kSndPen = snd_hop;
constexpr int kCrumbs = 10, kCrumbA = spr_debris_a, kCrumbB = spr_debris_b;
constexpr double kPressed = 4;

// Bobbing about ystart: full speed within the band, easing back beyond it.
void bob(double y, double ystart, double& yspeed) {
    // Inside the band yspeed is left as it is, so a pen with speed 0 there stays still. Past the
    // band it changes by 0.05 a step: from 1 it takes 20 steps to stop, about 9.5 pixels further
    // on, and 20 more to be back at full speed.
    if (real_le(y, ystart - kBand)) yspeed = clamp(yspeed + kBobEase, -1, 1);
    if (real_ge(y, ystart + kBand)) yspeed = clamp(yspeed - kBobEase, -1, 1);
}

// The hero thrown up as by a spring.
void launch(oPlayer& p) {
    p.onIce = 0;
    p.throw_up(kLaunch);
    p.sprite_index = spr_player_jump_run;
    p.image_index = 0;
}

// A hero standing on the top strip from `above` over to `below` the box's top edge, its feet
// at most `lowest`, not on a ledge or a ring.
bool stands_on_top(const Instance& self, double above, double below, double lowest) {
    if (!collision_rectangle<oPlayer>(self.bbox_left(), self.bbox_top() - above,
                                      self.bbox_right() + 1, self.bbox_top() + below, &self))
        return false;
    const oPlayer& h = *first<oPlayer>();
    // The feet limit turns away a hero whose body crosses the strip while he stands lower down;
    // onGround turns away one who passes through it in the air.
    return flag(h.onGround) && h.y <= lowest && !flag(h.ledge) && !flag(h.ring);
}

// The lower body below a box: pushes back a hero walking into its sides and one jumping into
// its underside. `tiles` adds the solid-tile test at the hero's origin.
void body_pushes(const Instance& self, bool tiles) {
    oPlayer& h = *first<oPlayer>();
    const double bottom = self.bbox_bottom(), left = self.bbox_left(), right = self.bbox_right();
    // Leaves alone a hero whose feet are at most 2 pixels below the box, such as one standing on
    // top.
    if (!(h.y > bottom + 2)) return;
    const auto free = [&](oPlayer& p) {
        return !p.place_meeting<oBlock>(p.x, p.y) &&
               !(tiles && tile_at(p.x, p.y, TileCategory::solid));
    };
    if (h.bbox_right() > left && h.x < self.x && h.bbox_top() < bottom + kSideReach && h.xspeed > 0)
        for (oPlayer* p : with<oPlayer>())
            if (free(*p)) {
                p->x = static_cast<float>(left - kSidePush);
                p->xspeed = 0;
            }
    if (h.bbox_left() < right && h.x > self.x && h.bbox_top() < bottom + kSideReach && h.xspeed < 0)
        for (oPlayer* p : with<oPlayer>())
            if (free(*p)) {
                p->x = static_cast<float>(right + kSidePush);
                p->xspeed = 0;
            }
    // With the head between 82 and 85 below the box, both zones can match. The side push comes
    // first and puts x 8 pixels outside the box, so this test then fails and he is not moved
    // twice.
    if (h.x >= left && h.x <= right && h.bbox_top() > bottom + kUnderTop &&
        h.bbox_top() < bottom + kUnderBottom)
        for (oPlayer* p : with<oPlayer>())
            if (!(tiles && tile_at(p->x, p->y, TileCategory::solid)))
                p->y = static_cast<float>(below_band(*p, bottom + kUnderBottom));
}
} // namespace

double below_band(const oPlayer& hero, double band_bottom) {
    // Puts the head 3 pixels below the band, where the callers' test no longer matches. With y 200
    // and box top 161 the height is 40; a band bottom of 170 then gives y 212 and box top 173.
    const double height = hero.y - hero.bbox_top() + 1;
    return band_bottom + 2 + height;
}

static KindRegistration<oPen_down, oBlockHalf> reg_down("oPen_down", [](KindBuilder<oPen_down>& k) {
    k.var("yspeed", &oPen_down::yspeed).var("ydiff", &oPen_down::ydiff);
});
static KindRegistration<oPen_up> reg_up("oPen_up", [](KindBuilder<oPen_up>& k) {
    k.var("yspeed", &oPen_up::yspeed).var("ydiff", &oPen_up::ydiff);
});
static KindRegistration<oPenbouncy, oBlockHalf>
    reg_bouncy("oPenbouncy", [](KindBuilder<oPenbouncy>& k) { k.var("off", &oPenbouncy::off); });
static KindRegistration<oEraser, oBlockHalf> reg_eraser("oEraser");

void oPen_down::create() {
    image_speed = 0;
    image_index = static_cast<float>(irandom(image_number()));
}

void oPen_down::room_start() {
    // ystart keeps the placed height, so ydiff starts the pen at another point of its bob, out of
    // step with pens of a different ydiff.
    y += static_cast<float>(ydiff);
}

HurtRect oPen_down::tip_zone() const {
    return {x - 1, y + 125, x + 1, y + 147};
}

void oPen_down::step() {
    bob(y, ystart, yspeed);
    if (instance_exists<oPlayer>()) {
        body_pushes(*this, true);
        // y + yspeed is where the pen will be at the end of this step, so the hero's feet stay
        // level with it. bob() has to run before this, or the two would move by different speeds.
        if (stands_on_top(*this, 9, 8, y + 2))
            for (oPlayer* p : with<oPlayer>())
                p->y = static_cast<float>(y + yspeed);
        if (collision_rectangle<oPlayer>(tip_zone(), this)) hurtplayer();
    }
    y += static_cast<float>(yspeed);
}

void oPen_up::create() {
    image_speed = 0;
    image_index = static_cast<float>(irandom(image_number()));
}

void oPen_up::room_start() {
    y += static_cast<float>(ydiff);
}

void oPen_up::step() {
    bob(y, ystart, yspeed);
    if (oPlayer* h = first<oPlayer>()) {
        if (h->y > y + kUpFeet) {
            // The body is taken as 16 pixels to either side of x. The hero is set 24 away, which
            // also keeps him out of the underside test below.
            if (h->bbox_right() > x - kUpHalf && h->x < x && h->bbox_top() < y + kUpReach &&
                h->xspeed > 0)
                for (oPlayer* p : with<oPlayer>())
                    if (!p->place_meeting<oBlock>(p->x - kUpHalf, p->y)) {
                        p->x = static_cast<float>(x - kUpPush);
                        p->xspeed = 0;
                    }
            if (h->bbox_left() < x + kUpHalf && h->x > x && h->bbox_top() < y + kUpReach &&
                h->xspeed < 0)
                for (oPlayer* p : with<oPlayer>())
                    if (!p->place_meeting<oBlock>(p->x + kUpHalf, p->y)) {
                        p->x = static_cast<float>(x + kUpPush);
                        p->xspeed = 0;
                    }
            if (h->x >= x - kUpHalf && h->x <= x + kUpHalf && h->bbox_top() > y + kUpUnderTop &&
                h->bbox_top() < y + kUpUnderBottom)
                for (oPlayer* p : with<oPlayer>()) {
                    p->y = static_cast<float>(below_band(*p, y + kUpUnderBottom));
                    // Ends his rise, which would otherwise carry him back up into the band.
                    p->yspeed = 0;
                }
        }
        // Comes after the pushes, so it tests the hero where they left him.
        if (place_meeting<oPlayer>(x, y)) hurtplayer();
    }
    y += static_cast<float>(yspeed);
}

HurtRect oPenbouncy::tip_zone() const {
    return {x - 2, y + 107, x + 2, y + 126};
}

void oPenbouncy::step() {
    const bool hero = instance_exists<oPlayer>();
    if (hero) body_pushes(*this, false);
    // Runs before the return below, so the pen springs back even without a hero. A launch sets off
    // to 4, and the pen is then drawn 4, 3, 2, 1 and 0 pixels low in successive steps; its box
    // does not move.
    if (off > 0) off -= 1;
    if (!hero) return;
    if (stands_on_top(*this, 2, 1, y + 1)) {
        audio_play_sound(kSndPen, 10, false);
        for (oPlayer* p : with<oPlayer>())
            launch(*p);
        off = kPressed;
    }
    if (collision_rectangle<oPlayer>(tip_zone(), this)) hurtplayer();
}

void oPenbouncy::draw() {
    draw_sprite(sprite_index, 0, x, static_cast<float>(y + off));
}

void oEraser::step() {
    if (!instance_exists<oPlayer>() || !stands_on_top(*this, 2, 1, y + 1)) return;
    audio_play_sound(snd_pens_eraser, 10, false);
    const oPlayer& h = *first<oPlayer>();
    for (int i = 0; i < kCrumbs; ++i)
        if (oFlyPart* crumb = instance_create_layer<oFlyPart>(h.x, h.y, "Instances")) {
            // The sprite has to be set before the picture is drawn by lot, because image_number()
            // depends on it.
            crumb->sprite_index = choose({kCrumbA, kCrumbB});
            crumb->image_index = static_cast<float>(irandom(crumb->image_number()));
            crumb->image_speed = 1;
            crumb->depth = -10;
        }
    for (oPlayer* p : with<oPlayer>())
        launch(*p);
    // Starts at picture 1, past the resting picture 0 that animation_end() returns to. Another
    // landing before the end starts it again.
    image_speed = 1;
    image_index = 1;
}

void oEraser::animation_end() {
    image_speed = 0;
    image_index = 0;
}

} // namespace kv
