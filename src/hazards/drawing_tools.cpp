// The traps shaped as drawing tools: the scissors that leap while the hero is anywhere above
// them, the invisible pen drop area, and the falling pen it releases above the hero.
#include "hazards/drawing_tools.h"
#include "core/scripts.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hazards/rules.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/blocks.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
// The scissors.
enum ScissorsFrame { kClosed = 0, kLeaping = 1, kOpened = 2, kSnapped = 3 };
constexpr double kZoneHalfWidth = 96, kZoneHeight = 240;
// The rise lasts 4 / 0.1 = 40 steps and the fall about as long.
constexpr double kLeap = -4, kLeapGravity = 0.1;
// 30 + 10 = 40 steps, so the snap comes at about the top of the leap. Both alarms have to run out
// before the landing near step 80, or they would change the picture of scissors at rest.
constexpr int kOpenAfter = 30, kSnapAfter = 10;
constexpr int kLeapSound = snd_leap, kSnapSound = snd_snap;

// The pens.
constexpr double kDrop = 64, kDropStep = 0.5;
constexpr double kAboveView = 153; // the warning pen starts this far above the view's top
constexpr int kPenPictures = 8;    // the last of the pictures 0 to 8
constexpr int kHang = 30;
// Has to equal kAboveView - kDrop, here 153 - 64 = 89, so that the pen appears where its warning
// stopped.
constexpr double kHangAbove = 89;
constexpr double kPenGravity = 0.5;
constexpr int kReleaseSound = snd_release;
// Measured down from the bottom of the pen's collision box. With that at 100, a hero whose head is
// between 182 and 190 is set to y = 240.
constexpr double kShaftSide = 85, kShaftHeadLow = 82, kShaftHeadHigh = 90, kHeadDrop = 140;

double view_top() {
    return camera_get_view_y(view_camera0);
}
} // namespace

// ---- scissors ----
void oScissors::create() {
    image_speed = 0;
    image_index = kClosed;
}

void oScissors::step() {
    hurt_on_contact(*this);
    if (flag(moving)) {
        if (real_lt(y, ystart)) {
            vspeed += static_cast<float>(kLeapGravity);
        } else {
            vspeed = 0;
            // The last step of the fall can overshoot; without this each leap would start lower
            // than the one before.
            y = ystart;
            moving = 0;
            image_index = kClosed;
            image_speed = 0;
        }
    }
    // Landing with the hero still above, they leap again in the same step.
    if (instance_exists<oPlayer>() && !flag(moving) &&
        collision_rectangle<oPlayer>(x - kZoneHalfWidth, y - kZoneHeight, x + kZoneHalfWidth, y,
                                     this)) {
        moving = 1;
        vspeed = static_cast<float>(kLeap);
        // Lifts them off ystart at once, so that the next step does not take them for landed.
        y -= 1;
        image_index = kLeaping;
        alarm[0] = kOpenAfter;
        audio_play_sound(kLeapSound, 1, false);
    }
}

void oScissors::alarm0() {
    image_index = kOpened;
    alarm[1] = kSnapAfter;
}

void oScissors::alarm1() {
    image_index = kSnapped;
    audio_play_sound(kSnapSound, 1, false);
}

void oScissors::draw() {
    draw_self();
}

void oScissors::on_fist(oFist& f) {
    if (!f.strike_once()) return;
    audio_play_sound(snd_fist_bounce, 1, false);
}

// ---- the pen drop area ----
void oPencildroparea::create() {
    // Chosen ahead of the drop, so that the warning and the pen it turns into show the same
    // picture.
    penimg = irandom(kPenPictures);
}

// A drop that has begun runs on after the hero leaves.
void oPencildroparea::step() {
    // Without a hero there is no x to drop the pen at, so a drop under way pauses.
    if (!instance_exists<oPlayer>()) return;
    if (place_meeting<oPlayer>(x, y)) {
        if (real_lt(yplus, kDrop)) yplus += kDropStep;
    } else if (real_gt(yplus, 0)) {
        yplus += kDropStep;
    }
    // Reached after 64 / 0.5 = 128 steps. Equality works because halves add up without rounding
    // error; a kDropStep that does not divide kDrop would step over it and release no pen.
    if (real_eq(yplus, kDrop)) {
        oPen_fall* pen = instance_create_layer<oPen_fall>(
            first<oPlayer>()->x, static_cast<float>(view_top() - kAboveView + yplus), "Instances");
        pen->image_index = static_cast<float>(penimg);
        yplus = 0;
        penimg = irandom(kPenPictures);
    }
}

// The warning follows the hero sideways up to the release; the pen then keeps the x he had at that
// moment.
void oPencildroparea::draw() {
    if (real_gt(yplus, 0) && instance_exists<oPlayer>())
        draw_sprite(spr_pen_warning, static_cast<int>(penimg), first<oPlayer>()->x,
                    static_cast<float>(view_top() - kAboveView + yplus));
}

// ---- the falling pen ----
void oPen_fall::create() {
    alarm[0] = kHang;
    image_speed = 0;
}

void oPen_fall::alarm0() {
    fall = 1;
    audio_play_sound(kReleaseSound, 1, false);
}

// The hanging pen keeps to the top of the view.
void oPen_fall::end_step() {
    // Reading the view anew each step carries the hanging pen along with a scrolling camera.
    if (!flag(fall)) y = static_cast<float>(view_top() - kHangAbove);
}

HurtRect oPen_fall::tip_zone() const {
    return {x - 1, y + 125, x + 1, y + 147};
}

void oPen_fall::step() {
    if (flag(fall)) yspeed += kPenGravity;
    if (instance_exists<oPlayer>()) {
        const double left = bbox_left(), right = bbox_right(), bottom = bbox_bottom();
        for (oPlayer* p : with<oPlayer>()) {
            // A hero standing on the pen or level with it is left alone.
            if (!(p->y > bottom + 2)) continue;
            // The shaft pushes aside a hero moving toward it.
            if (p->bbox_right() > left && p->x < x && p->bbox_top() < bottom + kShaftSide &&
                real_gt(p->xspeed, 0)) {
                if (!p->place_meeting<oBlock>(p->x, p->y)) p->x = static_cast<float>(left - 8);
            }
            if (p->bbox_left() < right && p->x > x && p->bbox_top() < bottom + kShaftSide &&
                real_lt(p->xspeed, 0)) {
                if (!p->place_meeting<oBlock>(p->x, p->y)) p->x = static_cast<float>(right + 8);
            }
            if (left <= p->x && p->x <= right && bottom + kShaftHeadLow < p->bbox_top() &&
                p->bbox_top() < bottom + kShaftHeadHigh)
                p->y = static_cast<float>(bottom + kHeadDrop);
        }
        // Tested after the pushes, so it sees the hero where they left him. It also runs while the
        // pen still hangs.
        if (collision_rectangle<oPlayer>(tip_zone(), this)) hurtplayer();
    }
    y += static_cast<float>(yspeed);
}

void oPen_fall::outside_room() {
    // A pen hanging above the top of the room is outside it too and has to survive, so just the
    // bottom edge counts.
    if (y > room_height()) instance_destroy();
}

static KindRegistration<oScissors> reg_scissors("oScissors", [](KindBuilder<oScissors>& k) {
    k.var("moving", &oScissors::moving);
    k.collision<oFist>(&oScissors::on_fist);
});
static KindRegistration<oPencildroparea> reg_area("oPencildroparea",
                                                  [](KindBuilder<oPencildroparea>& k) {
                                                      k.var("yplus", &oPencildroparea::yplus);
                                                      k.var("penimg", &oPencildroparea::penimg);
                                                  });
static KindRegistration<oPen_fall> reg_pen("oPen_fall", [](KindBuilder<oPen_fall>& k) {
    k.var("yspeed", &oPen_fall::yspeed);
    k.var("fall", &oPen_fall::fall);
});

} // namespace kv
