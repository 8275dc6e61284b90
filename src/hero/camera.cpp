// The hero's camera: its end step moves view 0 toward the hero with a look-ahead, in one of the
// two vertical styles of the "CAMERA STYLE" option, adds the screen shake and (as an option)
// the bob of the platform underfoot, and keeps the view inside the room. Also the scripts that
// re-centre the vertical aim and shake the view.
#include "core/controller.h"
#include "core/globals.h"
#include "core/view_size.h"
#include "engine/core/maths.h"
#include "engine/input/input.h"
#include "engine/runner/world.h"
#include "hero/hero_input.h"
#include "hero/player.h"
#include "hero/ring_swing.h"
#include "ids/kinds.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

using namespace hero_input;

constexpr double kLookAhead = 64, kLookAheadPan = 128, kLookAheadRing = 48;
constexpr double kPanEase = 0.4;  // horizontal easing of the view per step
constexpr double kEyeHeight = 42; // the view centre aims this far above the hero
constexpr double kLookUp = -48, kLookDown = 32;
constexpr double kFallLook = 5; // style 0 looks ahead 5 x yspeed while falling
constexpr double kEase = 0.1, kEaseSlope = 0.2, kEaseStyle1 = 0.095;
constexpr double kPushTop = 32, kPushBottom = 179; // style 1 push zones below the view's top
constexpr double kNoBob = -320;                    // a platform offset the view ignores
constexpr double kViewHeight43 = kNarrowViewHeight, kViewHeightWide = kWideViewHeight;
constexpr double kGrain = 0.1; // the view sits on multiples of 0.1 pixel
constexpr int kShakeStep = 2;

} // namespace

void oPlayer::end_step() {
    // The scrolling camera places the view itself.
    if (instance_exists(kinds::oMovingcamera)) return;

    double vx = camera_get_view_x(view_camera0), vy = camera_get_view_y(view_camera0);
    double hw = camera_get_view_width(view_camera0) / 2,
           hh = camera_get_view_height(view_camera0) / 2;
    double rw = room_width(), rh = room_height();

    // Look-ahead.
    double k = flag(onPan) ? kLookAheadPan : kLookAhead;
    camx = xspeed == 0 ? dirx * k : sign(xspeed) * k;
    if (flag(ring)) {
        if (RingSwing* r = ring_swing(ringId)) camx = sign(r->t) * kLookAheadRing;
    }
    camxpos = lerp(camxpos, camx, global.camera_speed);

    double nx =
        rw < 2 * hw ? rw / 2 - hw : clamp(lerp(vx, x + camxpos - hw, kPanEase), 0, rw - 2 * hw);

    // Looking up (standing or hanging) and down (ducking), not while the view shakes.
    bool up = key_held(global.key_up) || button_held(gp_padu) || stick_up();
    double look_offset = 0;
    if (up && (flag(onGround) || flag(ledge)) && !flag(freeze) && !flag(ring) &&
        global.screenShake == 0)
        look_offset = kLookUp;
    else if (flag(duck) && global.screenShake == 0)
        look_offset = kLookDown;

    double plat = flag(global.viewbob) && platydiff != kNoBob ? platydiff : 0;
    double ny;
    if (global.camera_type != 1) {
        double look =
            clamp(y - kEyeHeight + (real_gt(yspeed, 0) ? kFallLook * yspeed : 0), hh, rh - hh) +
            look_offset;
        camydes = clamp(y - kEyeHeight, hh, rh - hh);
        camy = camydes;
        double f = flag(onSlope) ? kEaseSlope : kEase;
        ny = clamp(lerp(vy, look - hh + plat + global.screenShake, f), 0, rh - 2 * hh);
    } else {
        if (flag(onGround) || flag(onVine) || flag(ledge) ||
            (global.superheli == 1 && flag(heli)) || flag(justringed))
            camydes = clamp(y - kEyeHeight, hh, rh - hh) + look_offset;
        if (!flag(onGround)) {
            if (flag(ring)) {
                camydes = y;
            } else {
                if (y < vy + kPushTop && real_le(yspeed, 0)) camydes += yspeed;
                if (y > vy + kPushBottom && real_ge(yspeed, 0)) camydes += yspeed;
            }
        }
        camy = clamp(lerp(camy, camydes, kEaseStyle1), hh, rh - hh);
        ny = camy - hh + plat;
    }

    double vh = global.aspectratio == 0 ? kViewHeight43 : kViewHeightWide;
    ny = rh < vh ? 0 : clamp(ny + global.screenShake / 2, 0, rh - vh);

    camera_set_view_pos(view_camera0, static_cast<float>(view_grain(nx)),
                        static_cast<float>(view_grain(ny)));
}

double view_grain(double v) {
    return v - mod(v, kGrain);
}

double focus_camera(oPlayer& self) {
    if (global.camera_type == 1) self.camydes = self.y - kEyeHeight;
    return 0;
}

double screenshake(double amount) {
    global.screenShake = amount;
    if (GameController* g = first<GameController>()) g->alarm[3] = kShakeStep;
    return 0;
}

} // namespace kv
