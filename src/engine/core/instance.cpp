// The instance's alarms, drawing and motion. Its functions that need the sprites, the boxes or
// the world are defined where those live: the sprites' in engine/drawing (sprite.cpp, draw.cpp,
// which sets the default draw event), the collision tests and instance_destroy in
// engine/runner/instance_queries.cpp.
#include "engine/core/instance.h"

#include <cmath>

#include "engine/core/maths.h"

namespace kv {

void Instance::run_alarm(int n) {
    switch (n) {
    case 0:
        alarm0();
        break;
    case 1:
        alarm1();
        break;
    case 2:
        alarm2();
        break;
    case 3:
        alarm3();
        break;
    case 4:
        alarm4();
        break;
    case 5:
        alarm5();
        break;
    case 6:
        alarm6();
        break;
    case 7:
        alarm7();
        break;
    case 8:
        alarm8();
        break;
    case 9:
        alarm9();
        break;
    case 10:
        alarm10();
        break;
    case 11:
        alarm11();
        break;
    default:
        break;
    }
}

constinit Hook<void(Instance&)> draw_self_event{"draw_self_event"};

void Instance::draw() {
    draw_self_event(*this);
}

void detail::first_box_move(BoxFields& f) {
    f.box_filing_.moved_ = true;
    if (f.box_filing_.moved_list_) f.box_filing_.moved_list_->push_back(&f);
}

void MotionFields::components_written() {
    speed.v_ = static_cast<float>(std::hypot(hspeed.v_, vspeed.v_));
    // A standstill has no direction of its own: the last one stays.
    if (hspeed.v_ != 0 || vspeed.v_ != 0)
        direction.v_ = static_cast<float>(point_direction(0, 0, hspeed.v_, vspeed.v_));
}

void MotionFields::polar_written() {
    direction.v_ = static_cast<float>(
        std::fmod(std::fmod(static_cast<double>(direction.v_), 360.0) + 360.0, 360.0));
    hspeed.v_ = static_cast<float>(lengthdir_x(speed.v_, direction.v_));
    vspeed.v_ = static_cast<float>(lengthdir_y(speed.v_, direction.v_));
}

void Instance::motion_set(double dir, double spd) {
    set_motion(static_cast<float>(lengthdir_x(spd, dir)), static_cast<float>(lengthdir_y(spd, dir)),
               static_cast<float>(spd), static_cast<float>(dir));
}

void Instance::move_towards_point(double px, double py, double spd) {
    motion_set(point_direction(x, y, px, py), spd);
}

} // namespace kv
