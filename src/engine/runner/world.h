// The world owns the instances and runs one step in the engine's order:
//   input poll; previous positions and image advance (animation end); begin step; alarms 0..11;
//   key presses; async system events; step; motion; outside room / view; collisions; end step;
//   draw (draw begin, draw, draw end, each by depth from the greatest).
// Kinds are served in ascending object number and each kind's instances oldest first; an
// instance created during a stage does not get that stage's event; destroyed instances are
// removed after each stage; a room change asked for in a stage skips the rest of the step.
//
// One world is current at a time: the engine's free functions (instance_create_layer, with,
// room_goto, random, ...) act on it, as the engine's built-ins act on the running game.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/hook.h"
#include "engine/core/instance.h"
#include "engine/core/kind.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/runner/room.h"

namespace kv {

class BoxIndex;

struct Camera {
    float x = 0, y = 0;
    int width = 480, height = 270;
};

// An asynchronous system event, as `async_load` shows it to the handlers.
using AsyncEvent = AsyncSystemEvent;

// One of a world's hooks, set by the program or test that runs the world, for that world: a
// second setting stops the program naming the hook, as a hook of the program's does
// (engine/core/hook.h), rather than dropping the first. Code that means to put another in place
// of the one set (the runner turning off the frames of a run that shows nothing, a test adding to
// the input it plays) says so with replace, which returns what was set.
template <class Sig> class WorldHook {
  public:
    explicit WorldHook(const char* name) : name_(name) {}
    WorldHook(const WorldHook&) = delete;
    WorldHook& operator=(const WorldHook&) = delete;

    void set(std::function<Sig> fn) {
        if (fn_) registration_fault(name_, "given twice");
        fn_ = std::move(fn);
    }
    std::function<Sig> replace(std::function<Sig> fn) { return std::exchange(fn_, std::move(fn)); }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    template <class... A> decltype(auto) operator()(A&&... args) const {
        return fn_(std::forward<A>(args)...);
    }

  private:
    const char* name_;
    std::function<Sig> fn_;
};

// What the program running a world gives it: each step's input, sound time, frames and the
// drawing of its layers; its rooms and their instances' code. These are set world by world, often
// as closures over the program's own state (the input script a replay or a test plays, a test's
// counters, a run that draws no frames), so they are members of the world rather than hooks of
// the program, of which a program has one each. All optional: a bare world runs headless with no
// input, sound or picture (the unit tests of the step loop). Unset, a hook's stage does nothing,
// unless its comment says otherwise.
struct WorldHooks {
    WorldHook<void(uint64_t step)> poll_input{"poll_input"};   // before anything else in a step
    WorldHook<void()> after_step{"after_step"};                // e.g. audio time
    WorldHook<void(const Camera&)> frame_begin{"frame_begin"}; // before the draw stage
    WorldHook<void()> frame_end{"frame_end"};                  // after it
    WorldHook<void(const Layer&)> draw_layer{"draw_layer"};    // a visible tile or background layer
    // Asks for what draw_layer will show, on entry.
    WorldHook<void(const Layer&)> layer_pictures{"layer_pictures"};
    WorldHook<bool(int key)> key_pressed{"key_pressed"}; // for key-press events
    WorldHook<std::vector<AsyncEvent>()> take_async_events{"take_async_events"};
    WorldHook<void()> room_entering{"room_entering"}; // a room is about to be entered
    WorldHook<void()> room_loaded{"room_loaded"};     // a room was entered (its room start ran)
    WorldHook<void()> world_ending{"world_ending"};   // the world is let go, before its instances
    // A change to `room` that room_source refused, `why` as room_fault tells it: the world stays
    // in the room it is in, where the hook may ask for another change. Unset, the refusal is
    // logged.
    WorldHook<void(int room, const std::string& why)> room_refused{"room_refused"};
    // Finds a room by number; the game installs the room files, tests their own rooms. A room it
    // gives none of is never entered: a change to it in play is refused (room_refused), and
    // unset, every room is an empty one.
    WorldHook<std::optional<RoomDesc>(int room)> room_source{"room_source"};
    // Why room_source gives no room for a number, for its refusal; unset, the refusal says the
    // room is unknown.
    WorldHook<std::string(int room)> room_fault{"room_fault"};
    // Reads a room ahead of its entry on a thread of its own, where the rooms' source can: the
    // room as room_source will give it, for what is made for the room before it is entered (its
    // pictures). An empty future where it cannot; unset, what is made before the entry asks
    // room_source.
    WorldHook<std::shared_future<RoomDesc>(int room)> room_ahead{"room_ahead"};
    // Runs once for every instance with a creation code, after its settings are applied.
    WorldHook<void(Instance&, const RoomDesc&, const PlacedInstance&)> instance_code{
        "instance_code"};
};

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static bool has_current();

    WorldHooks hooks;
    Random rng{1};

    // game_restart starts the game again here, with game start.
    static constexpr int kFirstRoom = 0;
    // Starts the game in a room (game start runs there) and runs steps.
    void start(int room_number);
    void run_step();
    void run_steps(int n) {
        for (int i = 0; i < n && !ended_; ++i)
            run_step();
    }
    // Whether a step ends with the draw stage. Without it no draw event runs and no frame is
    // made: for runs that read no picture and nothing that draw events make (tests that wait
    // through long stretches of game time).
    bool draw_stage_on = true;
    uint64_t step_count() const { return steps_; }
    bool ended() const { return ended_; }

    // Instances.
    Instance* create(float x, float y, int kind);
    // The instance with that id, active or not (nullptr once destroyed).
    Instance* find(int id) const;
    void destroy(Instance& inst, bool run_event = true);
    // Every active instance of the kind or its descendants, newest first (kind `all`: every
    // one), as they are now: later creations and destructions do not change the list.
    std::vector<Instance*> snapshot(int kind) const;
    // Calls fn for every active instance of the kind or its descendants (kind `all`: every one),
    // kind by kind, oldest first within a kind; no list is built.
    template <class F> void each(int kind, F&& fn) const {
        auto run = [&](int k) {
            if (k < 0 || static_cast<size_t>(k) >= by_kind_.size()) return;
            for (Instance* i : by_kind_[static_cast<size_t>(k)])
                if (!i->destroyed() && i->active()) fn(i);
        };
        if (kind == all) {
            for (size_t k = 0; k < by_kind_.size(); ++k)
                run(static_cast<int>(k));
        } else if (kind >= kInstanceIdBase) {
            if (Instance* i = find(kind); i && i->active()) fn(i);
        } else if (const Kind* k = KindRegistry::get().find(kind)) {
            for (int f : k->family)
                run(f);
        }
    }
    // Calls fn with each list that `each` walks (one per kind of the family, or the one
    // instance of an id), in creation order; destroyed and inactive instances are left in.
    // For searches that stop within a list at the first instance found.
    template <class F> void each_list(int kind, F&& fn) const {
        auto run = [&](int k) {
            if (k >= 0 && static_cast<size_t>(k) < by_kind_.size())
                fn(std::span<Instance* const>(by_kind_[static_cast<size_t>(k)]));
        };
        if (kind == all) {
            for (size_t k = 0; k < by_kind_.size(); ++k)
                run(static_cast<int>(k));
        } else if (kind >= kInstanceIdBase) {
            if (Instance* i = find(kind)) fn(std::span<Instance* const>(&i, 1));
        } else if (const Kind* k = KindRegistry::get().find(kind)) {
            for (int f : k->family)
                run(f);
        }
    }
    // The oldest active instance of the kind (descendants count; `all`: any; an id: that one),
    // other than `notme`, with a mask, whose box passes `test`; `region` is a box that every box
    // passing the test meets (a Box of bbox.h; defined in box_index.h).
    template <class Region, class Test>
    Instance* oldest_meeting(int kind, const Region& region, const Instance* notme, Test&& test);
    // The oldest active instance of the kind or its descendants.
    Instance* first(int kind) const;
    int count(int kind) const;
    void deactivate_all(const Instance* except);
    void activate_all();
    void activate_kind(int kind);

    // Rooms.
    int room() const { return room_; }
    const std::string& room_name() const { return room_desc_.name; }
    // Where an instance placed in this room stands in the room's file ("PATH: line N"); "" for
    // one made by code, brought from another room or placed in a room built in code.
    std::string placed_at(const Instance& inst) const;
    int room_width() const { return room_desc_.width; }
    int room_height() const { return room_desc_.height; }
    void goto_room(int number);
    void restart();
    void end_game();
    bool room_change_pending() const { return pending_room_.has_value() || pending_restart_; }
    std::vector<Layer>& layers() { return layers_; }
    Layer* layer(int id);
    int layer_id(const std::string& name) const; // -1 when none; names match case-insensitively
    // View i's camera; there is only view 0, which any other number also gets (with a log line).
    Camera& camera(int i = 0);
    // The instance whose draw begin, draw or draw end event runs (nullptr outside them): the
    // "calling instance" whose image_index a negative subimage stands for.
    const Instance* drawing() const { return drawing_; }
    bool view_enabled = true;

    // The clock that current_time reads: milliseconds since the start, counted in steps unless
    // set (tests).
    double current_time() const;
    void set_current_time(double ms) {
        clock_base_ = ms - static_cast<double>(steps_) * 1000.0 / 60.0;
    }

    // The event being served by async_system handlers.
    AsyncEvent async_load;

    // Whole steps per second.
    static constexpr int room_speed = 60;

  private:
    friend class Instance;
    using Handler = void (*)(Instance&);

    void run_stages();
    void image_stage();
    std::optional<RoomDesc> room_for(int number) const;
    void refuse_room(int number);
    void enter_room(int number, RoomDesc desc, bool game_start);
    void leave_room();
    void apply_pending();
    void remove_destroyed();
    template <class Fn> void serve(uint64_t mark, const std::vector<const Kind*>& kinds, Fn fn);
    void stage(uint32_t ev, Handler fn);
    void alarm_stage();
    void key_stage();
    void async_stage();
    void motion_stage();
    void follow_path(Instance& i);
    void outside_stage();
    void collision_stage();
    void draw_stage();
    void by_depth(uint32_t ev, Handler fn);
    std::unique_ptr<Instance> make(int kind, float x, float y);
    void add(std::unique_ptr<Instance> inst);
    bool stage_should_stop() const { return room_change_pending() || ended_; }
    void run_creation(Instance& inst);

    // What the draw stage draws, in the order it draws them (32 bytes).
    struct DrawItem {
        double depth;
        Instance* inst;
        uint64_t order;
        int layer; // -1 for an instance
        // Whether the instance's kind has a draw begin and a draw end event: kept with the item,
        // so that those passes do not read every instance again (most kinds have neither).
        bool begins = false, ends = false;
    };
    // The bits of Instance::pass_events_.
    static constexpr uint8_t kAnimationEnd = 1, kDrawBegin = 2, kDrawEnd = 4;
    std::vector<DrawItem> draw_items_;

    std::vector<std::unique_ptr<Instance>> instances_; // creation order
    std::vector<std::vector<Instance*>> by_kind_;      // exact kind, creation order
    std::vector<std::unique_ptr<BoxIndex>> box_index_; // the collision index of each list
    BoxIndex& box_index(size_t kind);                  // brought up to date
    uint64_t activations_ = 0;                         // counts (de)activations
  public:
    // Creation order of an instance (older is smaller).
    static uint64_t serial(const Instance& i);

  private:
    std::unordered_map<int, Instance*> by_id_;
    int next_id_ = kInstanceIdBase + 1;
    uint64_t next_serial_ = 1;
    bool any_destroyed_ = false;

    int room_ = -1;
    RoomDesc room_desc_;
    std::vector<Layer> layers_;
    std::vector<Camera> cameras_{Camera{}};
    std::optional<int> pending_room_;
    bool pending_restart_ = false;
    bool game_start_due_ = false;
    bool ended_ = false;
    const Instance* drawing_ = nullptr;
    uint64_t steps_ = 0;
    double clock_base_ = 0;
    World* previous_ = nullptr;
};

inline World& world() {
    return World::current();
}

// ---- the engine's functions on the current world ----
Instance* instance_create_layer(float x, float y, const std::string& layer, int kind);
template <class T> T* instance_create_layer(float x, float y, const std::string& layer) {
    return static_cast<T*>(instance_create_layer(x, y, layer, kind_of<T>()));
}
// A kind: an active instance of it or of a descendant exists; an id: that instance exists and
// is active; self (-1) passes; noone and unknown kinds do not.
bool instance_exists(int kind_or_id);
template <class T> bool instance_exists() {
    return instance_exists(kind_of<T>());
}
int instance_number(int kind);
template <class T> int instance_number() {
    return instance_number(kind_of<T>());
}
Instance* instance_nearest(double x, double y, int kind);
template <class T> T* instance_nearest(double x, double y) {
    return static_cast<T*>(instance_nearest(x, y, kind_of<T>()));
}
// The active instance with that id; nullptr for a destroyed or deactivated one (as for the
// engine, a deactivated instance cannot be reached until it is activated again).
Instance* instance_find(int id);
// The instance with that id if it is of kind T (or a descendant), else nullptr.
template <class T> T* instance_find(int id) {
    Instance* i = instance_find(id);
    if (!i) return nullptr;
    if constexpr (std::is_same_v<T, Instance>)
        return i;
    else
        return (i->object_index == kind_of<T>() ||
                object_is_ancestor(i->object_index, kind_of<T>()))
                   ? static_cast<T*>(i)
                   : nullptr;
}
// A read through a kind: its oldest instance (descendants included), or nullptr.
template <class T> T* first() {
    return static_cast<T*>(world().first(kind_of<T>()));
}
void instance_destroy(int id);
void instance_deactivate_all(const Instance& caller);
void instance_activate_all();
void instance_activate_object(int kind);
// Whether the instance has a variable of that name among those its kind registers.
bool variable_instance_exists(int id, const std::string& name);
// The engine's built-in variables that code may set by name (x, sprite_index, visible,
// alarm[0], ...), in the order a dump shows them; read-only ones (id, image_number, the
// bounding box) are not among them.
const std::vector<KindVar>& builtin_vars();
const KindVar* find_builtin_var(const std::string& name); // nullptr when not built in
// A variable of an instance by name, as creation code names it ("next", "music[1]", "text[2,1]",
// "image_index", "alarm[0]"): one its kind registers, else a built-in one; false (nothing set)
// when it is neither, or when the value is a number outside the variable's setting range
// (KindVar::range). A built-in one follows the engine's rules: speed and direction with hspeed
// and vspeed at once, a new sprite_index and the image_index the same code sets once the code
// has run.
bool instance_set(Instance& inst, const std::string& name, const Value& value);
Value instance_get(const Instance& inst, const std::string& name); // undefined when none

// `with`: a range over the kind's instances, newest first, over those existing when it began;
// one destroyed on the way (by the block itself or by another) is skipped when its turn comes.
template <class T> class WithRange {
  public:
    explicit WithRange(std::vector<Instance*> list) : list_(std::move(list)) {}
    class iterator {
      public:
        iterator(const std::vector<Instance*>* l, size_t i) : l_(l), i_(i) { skip(); }
        T* operator*() const { return static_cast<T*>((*l_)[i_]); }
        iterator& operator++() {
            ++i_;
            skip();
            return *this;
        }
        bool operator!=(const iterator& o) const { return i_ != o.i_; }

      private:
        void skip() {
            while (i_ < l_->size() && (*l_)[i_]->destroyed())
                ++i_;
        }
        const std::vector<Instance*>* l_;
        size_t i_;
    };
    iterator begin() const { return iterator(&list_, 0); }
    iterator end() const { return iterator(&list_, list_.size()); }
    size_t size() const { return list_.size(); } // as it began
    bool empty() const { return list_.empty(); }

  private:
    std::vector<Instance*> list_;
};
template <class T> WithRange<T> with() {
    return WithRange<T>(world().snapshot(kind_of<T>()));
}
WithRange<Instance> with(int kind_or_id);

// Collision tests by point, rectangle, circle and line against bounding boxes; the caller
// (`notme`) is excluded when given. The oldest instance that qualifies is returned.
bool position_meeting(double x, double y, int kind);
Instance* instance_position(double x, double y, int kind);
Instance* collision_rectangle(double x1, double y1, double x2, double y2, int kind,
                              const Instance* notme);
Instance* collision_circle(double x, double y, double r, int kind, const Instance* notme);
Instance* collision_line(double x1, double y1, double x2, double y2, int kind,
                         const Instance* notme);
template <class T>
T* collision_rectangle(double x1, double y1, double x2, double y2, const Instance* notme) {
    return static_cast<T*>(collision_rectangle(x1, y1, x2, y2, kind_of<T>(), notme));
}
template <class T>
T* collision_line(double x1, double y1, double x2, double y2, const Instance* notme) {
    return static_cast<T*>(collision_line(x1, y1, x2, y2, kind_of<T>(), notme));
}
template <class T> T* collision_circle(double x, double y, double r, const Instance* notme) {
    return static_cast<T*>(collision_circle(x, y, r, kind_of<T>(), notme));
}
template <class T> bool position_meeting(double x, double y) {
    return position_meeting(x, y, kind_of<T>());
}
template <class T> T* instance_position(double x, double y) {
    return static_cast<T*>(instance_position(x, y, kind_of<T>()));
}
// Bounces the caller off solid instances (move_bounce_all(true)).
void move_bounce_all(Instance& self);

// Rooms, layers, tile maps, cameras.
int room();
int room_width();
int room_height();
void room_goto(int number);
void game_restart();
void game_end();
int layer_get_id(const std::string& name);
int layer_tilemap_get_id(int layer_id);
int layer_tilemap_get_id(const std::string& name);
bool layer_get_visible(int layer_id);
void layer_set_visible(int layer_id, bool visible);
int layer_background_get_id(int layer_id);
void layer_background_alpha(int element, float alpha);
float layer_background_get_alpha(int element);
void layer_y(int layer_id, float y);
float layer_get_y(int layer_id);
// Tile value at a pixel: 0 empty, -1 outside the map (or no map).
int tilemap_get_at_pixel(int map, double px, double py);
int tilemap_get_cell_x_at_pixel(int map, double px, double py);
int tilemap_get_cell_y_at_pixel(int map, double px, double py);
const Tilemap* tilemap(int map);

constexpr int view_camera0 = 0;
float camera_get_view_x(int cam);
float camera_get_view_y(int cam);
float camera_get_view_width(int cam);
float camera_get_view_height(int cam);
void camera_set_view_pos(int cam, float x, float y);
void camera_set_view_size(int cam, float w, float h);

// Randomness and time from the world.
double random(double n);
double random_range(double a, double b);
double irandom(double n);
double irandom_range(double a, double b);
template <class T> T choose(std::initializer_list<T> options) {
    return world().rng.choose(options);
}
void randomize();
void random_set_seed(uint64_t seed);
double current_time();
inline int game_get_speed(int) {
    return World::room_speed;
}

// Paths: polylines in room pixels, numbered as the game uses them; a closed path runs on from
// its last point back to its first. path_start's end actions: path_action_stop (at the end
// the instance stays there and leaves the path) and path_action_restart (it goes on from the
// start again).
struct Path {
    std::vector<std::pair<float, float>> points;
    bool closed = false;
};
constexpr int path_action_stop = 0;
constexpr int path_action_restart = 1;
void path_add(int number, Path path);

} // namespace kv
