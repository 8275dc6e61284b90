// An instance of an object kind: the engine's built-in variables and the events a kind may
// handle. A kind is a class derived from Instance (or from its parent kind); it overrides the
// events it handles. Events not overridden run the parent's handler, as the engine does.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/hook.h"
#include "engine/core/kind_of.h"

namespace kv {

class World;
struct Kind;

constexpr int noone = -4;
// Numbers from here up are instance ids (the first instance is 100001); below are kinds.
constexpr int kInstanceIdBase = 100000;
constexpr int self_id = -1;
constexpr int all = all_kinds;
constexpr int c_white = 16777215;

struct BoxFields;
namespace detail {
void first_box_move(BoxFields& f); // marks the box moved and lists it for its index
} // namespace detail

// The engine's compound assignments and increments of a wrapped variable `W` holding a `T`, each
// done as the built-in ones are (the arithmetic in the common type, then converted) and stored
// through the wrapper's plain assignment, so that every way of writing it is seen.
template <class W, class T> class WrittenNumber {
  public:
    template <class U> W& operator+=(const U& v) { return self() = static_cast<T>(value() + v); }
    template <class U> W& operator-=(const U& v) { return self() = static_cast<T>(value() - v); }
    template <class U> W& operator*=(const U& v) { return self() = static_cast<T>(value() * v); }
    template <class U> W& operator/=(const U& v) { return self() = static_cast<T>(value() / v); }
    W& operator++() { return self() = static_cast<T>(value() + 1); }
    W& operator--() { return self() = static_cast<T>(value() - 1); }
    T operator++(int) {
        T old = value();
        ++*this;
        return old;
    }
    T operator--(int) {
        T old = value();
        --*this;
        return old;
    }

  private:
    W& self() { return static_cast<W&>(*this); }
    T value() const { return static_cast<const W&>(*this); }
};

// A variable that an instance's bounding box is computed from (position, sprite, mask, scales,
// angle). It reads and converts as the plain number it holds; every assignment to it marks the
// owner's box as moved, so that the world's collision index re-files exactly the instances
// whose boxes may have changed, and no others. It lives only inside BoxFields (it cannot be
// copied or made elsewhere): code that would take a copy of the variable itself, its address as
// a plain pointer, or pass it through varargs does not compile, and reads the number instead.
template <class T, int Field> class BoxInput : public WrittenNumber<BoxInput<T, Field>, T> {
  public:
    using value_type = T;
    BoxInput(const BoxInput&) = delete;
    operator T() const { return v_; }
    BoxInput& operator=(T v) {
        v_ = v;
        moved();
        return *this;
    }
    BoxInput& operator=(const BoxInput& o) { return *this = o.v_; }

  private:
    friend struct BoxFields;
    explicit BoxInput(T v) : v_(v) {}
    inline void moved();
    T v_;
};

// Which collision index an instance is filed in and whether its box moved since it was filed,
// kept by the world; and whether what the box's extent is computed from (sprite, mask, scales,
// angle) was written since the instance's box cache computed the extent.
class BoxFiling {
  private:
    friend class World;
    friend class BoxIndex;
    friend struct BoxCache;
    friend void detail::first_box_move(BoxFields&);
    template <class, int> friend class BoxInput;
    std::vector<BoxFields*>* moved_list_ = nullptr; // the index's list of moved instances
    uint32_t slot_ = 0;                             // place in its kind's list
    bool moved_ = true;                             // also true until first filed
    mutable bool reshaped_ = true;                  // also true until first computed
};

// Position and what a bounding box is computed from. Every member is public (a standard-layout
// struct), so that each field finds its owner from its own place in it. The filing comes first:
// the fields after it then end four bytes short of the struct's size, and an instance's motion
// fields take up those four bytes (see Instance).
struct BoxFields {
    BoxFiling box_filing_;
    // Position (single precision, as the engine keeps them).
    BoxInput<float, 0> x{0};
    BoxInput<float, 1> y{0};
    // What a bounding box is computed from (more below)...
    BoxInput<int, 2> sprite_index{-1};
    BoxInput<int, 3> mask_index{-1};
    BoxInput<float, 4> image_xscale{1};
    BoxInput<float, 5> image_yscale{1};
    BoxInput<float, 6> image_angle{0};
};

template <class T, int Field> inline void BoxInput<T, Field>::moved() {
    // The owner, found from this field's place in it.
    static constexpr size_t offsets[] = {offsetof(BoxFields, x),
                                         offsetof(BoxFields, y),
                                         offsetof(BoxFields, sprite_index),
                                         offsetof(BoxFields, mask_index),
                                         offsetof(BoxFields, image_xscale),
                                         offsetof(BoxFields, image_yscale),
                                         offsetof(BoxFields, image_angle)};
    auto& f = *reinterpret_cast<BoxFields*>(reinterpret_cast<char*>(this) - offsets[Field]);
    if constexpr (Field >= 2) f.box_filing_.reshaped_ = true;
    if (!f.box_filing_.moved_) detail::first_box_move(f);
}

struct MotionFields;

// One of the four motion variables (hspeed, vspeed, speed, direction). Like BoxInput it reads
// as the number it holds and lives only inside its owner; every assignment (plain, compound,
// ++/--, by name) updates the partner pair at once, as the engine does, so code that reads or
// writes the other pair right after sees the new motion.
template <int Field> class MotionVar : public WrittenNumber<MotionVar<Field>, float> {
  public:
    using value_type = float;
    MotionVar(const MotionVar&) = delete;
    operator float() const { return v_; }
    inline MotionVar& operator=(float v);
    MotionVar& operator=(const MotionVar& o) { return *this = o.v_; }

  private:
    friend struct MotionFields;
    explicit MotionVar(float v) : v_(v) {}
    float v_;
};

// The motion of an instance, both ways: the components in pixels a step (vspeed negative is
// up) and the length with its direction in degrees (0 right, 90 up, kept in [0, 360)).
struct MotionFields {
    MotionVar<0> hspeed{0};
    MotionVar<1> vspeed{0};
    MotionVar<2> speed{0};
    MotionVar<3> direction{0};

  protected:
    // All four at once, as given, with no coupling (for motion_set, which computes both pairs).
    void set_motion(float h, float v, float s, float d) {
        hspeed.v_ = h;
        vspeed.v_ = v;
        speed.v_ = s;
        direction.v_ = d;
    }

  private:
    template <int> friend class MotionVar;
    void components_written(); // speed and direction from hspeed and vspeed
    void polar_written();      // hspeed and vspeed from speed and direction
};

template <int Field> inline MotionVar<Field>& MotionVar<Field>::operator=(float v) {
    static constexpr size_t offsets[] = {
        offsetof(MotionFields, hspeed), offsetof(MotionFields, vspeed),
        offsetof(MotionFields, speed), offsetof(MotionFields, direction)};
    v_ = v;
    auto& m = *reinterpret_cast<MotionFields*>(reinterpret_cast<char*>(this) - offsets[Field]);
    if constexpr (Field < 2)
        m.components_written();
    else
        m.polar_written();
    return *this;
}

namespace detail {
// The wrapped built-in variables, read and written by name as the number they hold.
template <class T> struct IsWrappedVar : std::false_type {};
template <class T, int F> struct IsWrappedVar<BoxInput<T, F>> : std::true_type {};
template <int F> struct IsWrappedVar<MotionVar<F>> : std::true_type {};
} // namespace detail

// An instance's first 128 bytes hold everything that the world's passes over every instance
// read: the fields of the position, the box and the motion (the bases), then the state below, up
// to `depth`. The image advance, the motion, the draw stage's list and the drawing itself each
// read those bytes of an instance (two or three cache lines) and no others, so that a room of
// many instances is walked through few lines of memory. The box kept for collisions and the
// alarms follow; what only events and room changes read comes last. (Aligning instances to the
// cache lines was tried: the library's padding around each aligned block spread them over
// nearly twice the memory, and a step of many instances took longer.)
class Instance : public BoxFields, public MotionFields {
  public:
    virtual ~Instance() = default;

  private:
    bool destroyed_ = false;
    bool active_ = true;

  public:
    bool visible = true;

  private:
    // Which of animation end, draw begin and draw end the kind handles, copied from the kind as
    // the instance is made (a kind's events do not change), so that the passes do not read it.
    uint8_t pass_events_ = 0;
    uint64_t serial_ = 0; // creation order

  public:
    // Sprite and drawing (the sprite, mask, scales and angle are above).
    float image_index = 0;

  private:
    // Last values seen by the world, to apply the rule of a sprite change to image_index.
    int seen_sprite_ = -1;
    float seen_image_ = 0;

  public:
    float xprevious = 0, yprevious = 0;
    float image_speed = 1;
    int path_index = -1;
    float gravity = 0;
    int image_blend = c_white;
    float image_alpha = 1;
    double depth = 0;

  private:
    // ... and the last box computed (at bb_x_, bb_y_), with the mask's scaled and rotated extent
    // about the origin, kept until the sprite, mask, scales or angle are written or the sprites
    // change: all in the 64 bytes after the first 128, which a collision test of a moved
    // instance reads beside them.
    friend struct BoxCache;
    mutable double bb_ext_[4] = {0, 0, 0, 0};
    mutable unsigned bb_sprites_ = 0; // the sprites' version the extent was computed with
    mutable float bb_x_ = 0, bb_y_ = 0;
    mutable int bb_[4] = {0, 0, 0, 0};
    mutable bool bb_masked_ = false; // whether the instance has a mask (or a sprite)

  public:
    bool persistent = false;
    bool solid = false;

    // Twelve countdown counters; 0 or below never fires.
    std::array<int, 12> alarm = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

    // Identity, set by the world when the instance is made.
    int id = 0;
    int object_index = -1;

    float xstart = 0, ystart = 0;
    float gravity_direction = 270;

    // Paths.
    float path_speed = 0, path_position = 0;

    // Events. A kind overrides the ones it handles; `event_inherited` is a call of the base
    // class's handler.
    virtual void pre_create() {}
    virtual void create() {}
    virtual void destroy() {}
    virtual void begin_step() {}
    virtual void step() {}
    virtual void end_step() {}
    virtual void draw_begin() {}
    // Unless a kind draws otherwise, draws the instance's sprite (draw_self_event).
    virtual void draw();
    virtual void draw_end() {}
    virtual void room_start() {}
    virtual void room_end() {}
    virtual void game_start() {}
    virtual void animation_end() {}
    virtual void outside_room() {}
    virtual void outside_view() {}
    virtual void async_system() {}
    virtual void alarm0() {}
    virtual void alarm1() {}
    virtual void alarm2() {}
    virtual void alarm3() {}
    virtual void alarm4() {}
    virtual void alarm5() {}
    virtual void alarm6() {}
    virtual void alarm7() {}
    virtual void alarm8() {}
    virtual void alarm9() {}
    virtual void alarm10() {}
    virtual void alarm11() {}
    void run_alarm(int n);

    // The engine's functions that act on the calling instance.
    void instance_destroy();
    void draw_self();
    int image_number() const;
    // The sprite's size and origin times the scales, whole part: negative when mirrored, so that
    // x - sprite_xoffset + sprite_width / 2 is the centre of the drawn picture either way.
    int sprite_width() const;
    int sprite_height() const;
    int sprite_xoffset() const;
    int sprite_yoffset() const;

    // Bounding box in whole pixels of the mask (or the sprite) at the current position;
    // right and bottom are the last column and row covered. Without a mask it is the point.
    int bbox_left() const;
    int bbox_top() const;
    int bbox_right() const;
    int bbox_bottom() const;
    bool has_mask() const;

    // Collision tests of the caller's mask placed at (px, py); the caller is excluded and
    // descendants of the kind count.
    bool place_meeting(float px, float py, int kind) const;
    Instance* instance_place(float px, float py, int kind) const;
    template <class T> bool place_meeting(float px, float py) const;
    template <class T> T* instance_place(float px, float py) const;

    // From the bounding box to the point, 0 inside.
    double distance_to_point(double px, double py) const;
    // The smallest gap between the bounding box and those of the kind's other instances, 0 when
    // they overlap or touch; 1e12 when there is no other instance.
    double distance_to_object(int kind) const;
    template <class T> double distance_to_object() const;
    void move_towards_point(double px, double py, double spd);
    void motion_set(double dir, double spd);
    void path_start(int path, float spd, int endaction, bool absolute);
    void path_end();

    bool destroyed() const { return destroyed_; }
    bool active() const { return active_; }
    const Kind& kind() const { return *kind_; }

  private:
    friend class World;
    const Kind* kind_ = nullptr;
    bool outside_room_ = false;
    bool outside_view_ = false;
    float path_x_ = 0, path_y_ = 0;
    int path_end_action_ = 0;
    // The room and the place in its list of placed instances this instance was built from
    // (-1 when code created it): a persistent one that comes back is not built again.
    int placed_room_ = -1;
    int placed_slot_ = -1;
    void sync();
};

template <class T> bool Instance::place_meeting(float px, float py) const {
    return place_meeting(px, py, kind_of<T>());
}
template <class T> T* Instance::instance_place(float px, float py) const {
    return static_cast<T*>(instance_place(px, py, kind_of<T>()));
}
template <class T> double Instance::distance_to_object() const {
    return distance_to_object(kind_of<T>());
}

// The draw event of an instance whose kind has none of its own, draw_self: set by the drawing
// (engine/drawing/draw.cpp), which the instances stand below.
extern Hook<void(Instance&)> draw_self_event;

} // namespace kv
