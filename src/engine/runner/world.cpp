#include "engine/runner/world.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>

#include "engine/collision/bbox.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/drawing/drawing_needs.h"
#include "engine/drawing/sprite.h"
#include "engine/readers/room_file.h"
#include "engine/runner/box_index.h"

namespace kv {

namespace {
World* g_current = nullptr;
std::map<int, Path>& paths() {
    static std::map<int, Path> p;
    return p;
}
std::string lower(std::string s) {
    for (auto& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
} // namespace

Layer* RoomDesc::find_layer(const std::string& n) {
    for (auto& l : layers)
        if (lower(l.name) == lower(n)) return &l;
    return nullptr;
}

Layer tile_layer_from_text(const std::string& name, const std::vector<std::string>& rows,
                           const std::vector<std::pair<char, int>>& legend, double depth) {
    Layer l;
    l.name = name;
    l.type = LayerType::Tiles;
    l.depth = depth;
    l.tiles.rows = static_cast<int>(rows.size());
    for (auto& r : rows)
        l.tiles.columns = std::max(l.tiles.columns, static_cast<int>(r.size()));
    l.tiles.cells.assign(static_cast<size_t>(l.tiles.rows) * l.tiles.columns, 0);
    for (int y = 0; y < l.tiles.rows; ++y)
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x)
            for (auto& [c, v] : legend)
                if (rows[y][x] == c) l.tiles.set_cell(x, y, v);
    return l;
}

World::World() {
    previous_ = g_current;
    g_current = this;
}

World::~World() {
    if (hooks.world_ending) hooks.world_ending();
    instances_.clear();
    g_current = previous_;
}

World& World::current() {
    return *g_current;
}
uint64_t World::serial(const Instance& i) {
    return i.serial_;
}
bool World::has_current() {
    return g_current != nullptr;
}

namespace {

const Instance* drawing_instance() {
    return g_current ? g_current->drawing() : nullptr;
}
const HookSetting set_instance_drawing(instance_drawing, drawing_instance);

} // namespace

double World::current_time() const {
    return clock_base_ + static_cast<double>(steps_) * 1000.0 / 60.0;
}

// ---- instances ----

std::unique_ptr<Instance> World::make(int kind, float x, float y) {
    const Kind* k = KindRegistry::get().find(kind);
    if (!k || !k->make) {
        show_debug_message("There is no object kind " + std::to_string(kind) +
                           "; no instance made");
        return nullptr;
    }
    auto inst = k->make();
    inst->kind_ = k;
    inst->pass_events_ = static_cast<uint8_t>((k->handles(ev_animation_end) ? kAnimationEnd : 0) |
                                              (k->handles(ev_draw_begin) ? kDrawBegin : 0) |
                                              (k->handles(ev_draw_end) ? kDrawEnd : 0));
    inst->object_index = k->number;
    inst->id = next_id_++;
    inst->serial_ = next_serial_++;
    inst->x = inst->xstart = inst->xprevious = x;
    inst->y = inst->ystart = inst->yprevious = y;
    inst->sprite_index = k->props.sprite;
    inst->mask_index = k->props.mask;
    inst->depth = k->props.depth;
    inst->visible = k->props.visible;
    inst->persistent = k->props.persistent;
    inst->solid = k->props.solid;
    inst->seen_sprite_ = inst->sprite_index;
    return inst;
}

void World::add(std::unique_ptr<Instance> inst) {
    const size_t k = static_cast<size_t>(inst->object_index);
    if (by_kind_.size() <= k) by_kind_.resize(k + 1);
    while (box_index_.size() < by_kind_.size())
        box_index_.push_back(std::make_unique<BoxIndex>());
    // Filed at the next query of its kind, and whenever its box may have moved since.
    BoxFiling& filing = inst->box_filing_;
    filing.moved_list_ = &box_index_[k]->moved;
    filing.slot_ = static_cast<uint32_t>(by_kind_[k].size());
    filing.moved_ = true;
    box_index_[k]->moved.push_back(inst.get());
    by_kind_[k].push_back(inst.get());
    by_id_[inst->id] = inst.get();
    instances_.push_back(std::move(inst));
}

Instance* World::create(float x, float y, int kind) {
    auto inst = make(kind, x, y);
    if (!inst) return nullptr;
    Instance* p = inst.get();
    add(std::move(inst));
    p->pre_create();
    p->create();
    p->sync();
    return p;
}

Instance* World::find(int id) const {
    auto it = by_id_.find(id);
    if (it == by_id_.end() || it->second->destroyed_) return nullptr;
    return it->second;
}

void World::destroy(Instance& inst, bool run_event) {
    if (inst.destroyed_) return;
    inst.destroyed_ = true;
    any_destroyed_ = true;
    if (run_event) {
        inst.destroy();
    }
}

std::vector<Instance*> World::snapshot(int kind) const {
    std::vector<Instance*> out;
    auto take = [&](int k) {
        if (k < 0 || static_cast<size_t>(k) >= by_kind_.size()) return;
        for (Instance* i : by_kind_[static_cast<size_t>(k)])
            if (!i->destroyed_ && i->active_) out.push_back(i);
    };
    if (kind == all) {
        for (auto& i : instances_)
            if (!i->destroyed_ && i->active_) out.push_back(i.get());
    } else if (kind >= kInstanceIdBase) {
        if (Instance* i = find(kind); i && i->active_) out.push_back(i);
        return out;
    } else if (const Kind* k = KindRegistry::get().find(kind)) {
        if (k->family.size() == 1)
            take(k->family[0]);
        else
            for (int f : k->family)
                take(f);
    }
    std::sort(out.begin(), out.end(),
              [](Instance* a, Instance* b) { return a->serial_ > b->serial_; });
    return out;
}

Instance* World::first(int kind) const {
    Instance* oldest = nullptr;
    each(kind, [&](Instance* i) {
        if (!oldest || i->serial_ < oldest->serial_) oldest = i;
    });
    return oldest;
}

int World::count(int kind) const {
    int n = 0;
    each(kind, [&](Instance*) { ++n; });
    return n;
}

BoxIndex& World::box_index(size_t kind) {
    BoxIndex& ix = *box_index_[kind];
    ix.refresh(std::span<Instance* const>(by_kind_[kind]));
    return ix;
}

void World::deactivate_all(const Instance* except) {
    ++activations_;
    for (auto& i : instances_)
        if (i.get() != except) i->active_ = false;
}

void World::activate_all() {
    ++activations_;
    for (auto& i : instances_)
        i->active_ = true;
}

void World::activate_kind(int kind) {
    const Kind* k = KindRegistry::get().find(kind);
    if (!k) return;
    ++activations_;
    for (auto& i : instances_)
        if (std::find(k->family.begin(), k->family.end(), i->object_index) != k->family.end())
            i->active_ = true;
}

void World::remove_destroyed() {
    if (!any_destroyed_) return;
    any_destroyed_ = false;
    for (size_t k = 0; k < by_kind_.size(); ++k) {
        auto& list = by_kind_[k];
        auto gone =
            std::remove_if(list.begin(), list.end(), [](Instance* i) { return i->destroyed_; });
        if (gone == list.end()) continue;
        list.erase(gone, list.end());
        // The places changed, and the moved list may name the removed: file the list again.
        box_index_[k]->moved.clear();
        box_index_[k]->refile_all = true;
    }
    for (auto& i : instances_)
        if (i->destroyed_) by_id_.erase(i->id);
    instances_.erase(
        std::remove_if(instances_.begin(), instances_.end(),
                       [](const std::unique_ptr<Instance>& i) { return i->destroyed_; }),
        instances_.end());
}

// ---- rooms ----

Layer* World::layer(int id) {
    if (id < 0 || static_cast<size_t>(id) >= layers_.size()) return nullptr;
    return &layers_[static_cast<size_t>(id)];
}

Camera& World::camera(int i) {
    if (i != 0) {
        static bool reported = false;
        if (!reported)
            show_debug_message("There is only view 0; camera " + std::to_string(i) +
                               " is view 0's");
        reported = true;
    }
    return cameras_[0];
}

int World::layer_id(const std::string& name) const {
    std::string n = lower(name);
    for (size_t i = 0; i < layers_.size(); ++i)
        if (lower(layers_[i].name) == n) return static_cast<int>(i);
    return -1;
}

void World::goto_room(int number) {
    pending_room_ = number;
}
void World::restart() {
    pending_restart_ = true;
}
void World::end_game() {
    ended_ = true;
}

namespace {
// An empty room of that number: what a world with no room source plays.
RoomDesc empty_room(int number) {
    RoomDesc empty;
    empty.number = number;
    empty.name = "room" + std::to_string(number);
    return empty;
}
} // namespace

void World::start(int room_number) {
    // The game's start stops on a room it cannot play; an empty one stands in.
    std::optional<RoomDesc> desc = room_for(room_number);
    enter_room(room_number, desc ? std::move(*desc) : empty_room(room_number), true);
    apply_pending();
}

std::optional<RoomDesc> World::room_for(int number) const {
    if (hooks.room_source) return hooks.room_source(number);
    return empty_room(number);
}

void World::refuse_room(int number) {
    const std::string why = hooks.room_fault ? hooks.room_fault(number)
                                             : "Room " + std::to_string(number) + " is not known.";
    if (hooks.room_refused)
        hooks.room_refused(number, why);
    else
        show_debug_message("Room " + std::to_string(number) + " is not entered: " + why);
}

std::string World::placed_at(const Instance& inst) const {
    if (inst.placed_room_ != room_ || room_desc_.path.empty() || inst.placed_slot_ < 0 ||
        static_cast<size_t>(inst.placed_slot_) >= room_desc_.instances.size())
        return "";
    const int line = room_desc_.instances[static_cast<size_t>(inst.placed_slot_)].line;
    return line > 0 ? room_desc_.path + ": line " + std::to_string(line) : "";
}

void World::run_creation(Instance& inst) {
    inst.pre_create();
    inst.create();
    inst.sync();
}

void World::enter_room(int number, RoomDesc desc, bool game_start) {
    if (hooks.room_entering) hooks.room_entering();
    room_ = number;
    room_desc_ = std::move(desc);
    // The room's layers are the world's from here on: moved, not copied (a terrain layer's
    // cells are many).
    layers_ = std::move(room_desc_.layers);
    if (layer_id("Instances") < 0) {
        Layer inst;
        inst.name = "Instances";
        layers_.push_back(inst);
    }
    view_enabled = room_desc_.view.enabled;
    cameras_.assign(1, Camera{room_desc_.view.x, room_desc_.view.y, room_desc_.view.width,
                              room_desc_.view.height});

    // Every placed instance is built first, except one that is already here: a persistent
    // instance built from the same place of this room on an earlier visit, carried over.
    std::vector<bool> here(room_desc_.instances.size(), false);
    for (const auto& i : instances_)
        if (!i->destroyed_ && i->placed_room_ == number &&
            static_cast<size_t>(i->placed_slot_) < here.size())
            here[static_cast<size_t>(i->placed_slot_)] = true;
    std::vector<std::pair<Instance*, const PlacedInstance*>> placed;
    for (size_t slot = 0; slot < room_desc_.instances.size(); ++slot) {
        const PlacedInstance& p = room_desc_.instances[slot];
        if (here[slot]) continue;
        const Kind* k =
            p.number >= 0 ? KindRegistry::get().find(p.number) : KindRegistry::get().find(p.kind);
        if (!k) continue;
        auto inst = make(k->number, p.x, p.y);
        if (!inst) continue; // a kind without a number (its table row is missing); logged
        inst->placed_room_ = number;
        inst->placed_slot_ = static_cast<int>(slot);
        inst->image_xscale = p.xscale;
        inst->image_yscale = p.yscale;
        inst->image_angle = p.angle;
        inst->image_blend = p.colour;
        if (p.frame >= 0) {
            inst->image_index = static_cast<float>(p.frame);
            inst->image_speed = 0;
        }
        placed.emplace_back(inst.get(), &p);
        add(std::move(inst));
    }
    // Then each in turn: initial values, create, its creation code.
    for (auto& [inst, p] : placed) {
        if (inst->destroyed_) continue;
        run_creation(*inst);
        for (const auto& [name, value] : p->settings)
            instance_set(*inst, name, value);
        if (p->code >= 0 && hooks.instance_code) hooks.instance_code(*inst, room_desc_, *p);
        inst->sync();
    }
    if (game_start) by_depth(ev_game_start, [](Instance& i) { i.game_start(); });
    if (room_desc_.creation_code) room_desc_.creation_code();
    remove_destroyed();
    by_depth(ev_room_start, [](Instance& i) { i.room_start(); });
    remove_destroyed();
    if (hooks.room_loaded) hooks.room_loaded();
}

void World::leave_room() {
    by_depth(ev_room_end, [](Instance& i) { i.room_end(); });
    // Instances that do not carry over, and every deactivated one, go without their destroy.
    for (auto& i : instances_)
        if (!i->persistent || !i->active_) {
            i->destroyed_ = true;
            any_destroyed_ = true;
        }
    remove_destroyed();
}

void World::apply_pending() {
    // Entering a room may ask for another change at once (a room that only passes through).
    int guard = 0;
    while ((pending_room_ || pending_restart_) && !ended_ && guard++ < 100) {
        // The room is read before the one in play is left: a room that cannot be played is
        // refused, and the game stays where it is.
        const bool restart = pending_restart_;
        const int target = restart ? kFirstRoom : *pending_room_;
        pending_restart_ = false;
        pending_room_.reset();
        std::optional<RoomDesc> desc = room_for(target);
        if (!desc) {
            refuse_room(target);
            continue;
        }
        if (restart) {
            by_depth(ev_room_end, [](Instance& i) { i.room_end(); });
            for (auto& i : instances_)
                i->destroyed_ = true;
            any_destroyed_ = true;
            remove_destroyed();
        } else {
            leave_room();
        }
        enter_room(target, std::move(*desc), restart);
    }
}

// Room start, room end and game start: every instance by ascending depth, equal depths in the
// order added.
void World::by_depth(uint32_t ev, Handler fn) {
    std::vector<Instance*> list;
    for (auto& i : instances_)
        if (!i->destroyed_ && i->active_ && i->kind_->handles(ev)) list.push_back(i.get());
    std::stable_sort(list.begin(), list.end(),
                     [](Instance* a, Instance* b) { return a->depth < b->depth; });
    for (Instance* i : list) {
        if (i->destroyed_ || !i->active_) continue;
        fn(*i);
        i->sync();
    }
}

// ---- the step ----

// Serves a stage: the `kinds` (in ascending number), each kind's instances oldest first,
// leaving out those created during the stage (from `mark` on), destroyed or inactive.
template <class Fn> void World::serve(uint64_t mark, const std::vector<const Kind*>& kinds, Fn fn) {
    for (const Kind* k : kinds) {
        size_t n = static_cast<size_t>(k->number);
        if (n >= by_kind_.size()) continue;
        // By index: handlers may create instances of this kind, which grows the list.
        for (size_t idx = 0; idx < by_kind_[n].size(); ++idx) {
            Instance* i = by_kind_[n][idx];
            if (i->serial_ >= mark || i->destroyed_ || !i->active_) continue;
            fn(*k, *i);
        }
    }
}

void World::stage(uint32_t ev, Handler fn) {
    serve(next_serial_, KindRegistry::get().handling(ev), [fn](const Kind&, Instance& i) {
        fn(i);
        i.sync();
    });
    remove_destroyed();
}

// Alarms 0 to 11 are one stage: a room change asked for in alarm n waits for the higher
// alarms of every kind to be counted and fired, as any stage is finished before the change.
void World::alarm_stage() {
    uint64_t mark = next_serial_;
    for (int a = 0; a < 12; ++a) {
        uint32_t ev = ev_alarm0 << a;
        serve(mark, KindRegistry::get().handling(ev), [a](const Kind&, Instance& i) {
            // A counter of 0 or more is lowered at its turn (0 becomes -1 without firing).
            int& counter = i.alarm[static_cast<size_t>(a)];
            if (counter < 0 || --counter != 0) return;
            counter = -1;
            i.run_alarm(a);
            i.sync();
        });
        remove_destroyed();
    }
}

void World::key_stage() {
    if (!hooks.key_pressed) return;
    serve(next_serial_, KindRegistry::get().with_key_presses(), [this](const Kind& k, Instance& i) {
        for (auto& kp : k.key_presses)
            if (hooks.key_pressed(kp.key)) kp.fn(i);
        i.sync();
    });
    remove_destroyed();
}

void World::async_stage() {
    if (!hooks.take_async_events) return;
    for (const auto& e : hooks.take_async_events()) {
        async_load = e;
        stage(ev_async_system, [](Instance& i) { i.async_system(); });
        if (stage_should_stop()) return;
    }
}

// Moves an instance along its path by path_speed pixels; at either end it stops there and
// leaves the path, or (restart) goes on from the other end.
void World::follow_path(Instance& i) {
    auto it = paths().find(i.path_index);
    if (it == paths().end() || it->second.points.size() < 2) return;
    const auto& points = it->second.points;
    // Point k of the way along; a closed path comes back to its first point at the end.
    size_t count = points.size() + (it->second.closed ? 1 : 0);
    auto pt = [&](size_t k) { return points[k % points.size()]; };
    auto seg_length = [&](size_t k) {
        return point_distance(pt(k - 1).first, pt(k - 1).second, pt(k).first, pt(k).second);
    };
    double total = 0;
    for (size_t k = 1; k < count; ++k)
        total += seg_length(k);
    if (total <= 0) return;
    i.path_position += static_cast<float>(i.path_speed / total);
    if (i.path_position >= 1 || i.path_position < 0) {
        if (i.path_end_action_ == path_action_restart) {
            i.path_position -= std::floor(i.path_position);
        } else {
            i.path_position = i.path_position >= 1 ? 1.0f : 0.0f;
            i.path_index = -1;
        }
    }
    double want = i.path_position * total, run = 0;
    for (size_t k = 1; k < count; ++k) {
        double seg = seg_length(k);
        if (run + seg >= want || k + 1 == count) {
            double t = seg > 0 ? std::clamp((want - run) / seg, 0.0, 1.0) : 0;
            i.x = static_cast<float>(i.path_x_ + lerp(pt(k - 1).first, pt(k).first, t));
            i.y = static_cast<float>(i.path_y_ + lerp(pt(k - 1).second, pt(k).second, t));
            break;
        }
        run += seg;
    }
}

void World::motion_stage() {
    for (auto& up : instances_) {
        Instance& i = *up;
        if (i.destroyed_ || !i.active_) continue;
        i.sync();
        if (i.gravity != 0) {
            i.hspeed += static_cast<float>(lengthdir_x(i.gravity, i.gravity_direction));
            i.vspeed += static_cast<float>(lengthdir_y(i.gravity, i.gravity_direction));
        }
        if (i.path_index >= 0) follow_path(i);
        i.x += i.hspeed;
        i.y += i.vspeed;
    }
}

void World::outside_stage() {
    const Camera& cam = cameras_[0];
    serve(next_serial_, KindRegistry::get().handling(ev_outside_room | ev_outside_view),
          [&](const Kind& k, Instance& i) {
              Box b = box_at(i, i.x, i.y);
              if (k.handles(ev_outside_room)) {
                  bool out =
                      b.r < 0 || b.l >= room_desc_.width || b.b < 0 || b.t >= room_desc_.height;
                  if (out && !i.outside_room_) {
                      i.outside_room_ = true;
                      i.outside_room();
                      i.sync();
                  } else if (!out) {
                      i.outside_room_ = false;
                  }
              }
              if (k.handles(ev_outside_view) && !i.destroyed_) {
                  bool out = b.r < cam.x || b.l >= cam.x + cam.width || b.b < cam.y ||
                             b.t >= cam.y + cam.height;
                  if (out && !i.outside_view_) {
                      i.outside_view_ = true;
                      i.outside_view();
                      i.sync();
                  } else if (!out) {
                      i.outside_view_ = false;
                  }
              }
          });
    remove_destroyed();
}

// Collision events: for each kind with a handler (ascending number), each of its instances
// (oldest first) meets the other side's instances in the order `each` walks them (kind by kind
// of the family, oldest first). Every test is of the boxes as they are when it is made, so a
// handler that moves, changes, destroys or (de)activates an instance changes the tests after it,
// as in a plain scan of every pair; the collision index only finds the candidates of that scan.
// Instances made during the stage wait for the next step. An instance that meets a solid one is
// put back at its previous position before its event runs.
void World::collision_stage() {
    const uint64_t mark = next_serial_;
    std::vector<uint32_t> slots;
    struct Meet {
        uint32_t family_pos, slot;
    };
    std::vector<Meet> meets;
    for (const Kind* k : KindRegistry::get().with_collisions()) {
        size_t n = static_cast<size_t>(k->number);
        if (n >= by_kind_.size() || by_kind_[n].empty()) continue;
        for (const auto& c : k->collisions) {
            const Kind* other = KindRegistry::get().find(c.other);
            if (!other) continue;
            const std::vector<int>& family = other->family;
            auto listed = [&](int f) {
                return f >= 0 && static_cast<size_t>(f) < by_kind_.size() &&
                       !by_kind_[static_cast<size_t>(f)].empty();
            };
            if (std::none_of(family.begin(), family.end(), listed)) continue;
            for (size_t idx = 0; idx < by_kind_[n].size(); ++idx) {
                Instance* a = by_kind_[n][idx];
                if (a->serial_ >= mark || a->destroyed_ || !a->active_ || !a->has_mask()) continue;
                // The scan's place: the last instance met, as (place in the family, place in its
                // list).
                Meet after{0, 0};
                bool started = false;
                bool again = true;
                while (again && !a->destroyed_) {
                    again = false;
                    // The candidates after that place whose boxes meet a's box now, in scan order.
                    const Box ab = box_at(*a, a->x, a->y);
                    meets.clear();
                    for (uint32_t p = 0; p < family.size(); ++p) {
                        if (!listed(family[p])) continue;
                        BoxIndex& ix = box_index(static_cast<size_t>(family[p]));
                        if (started && p < after.family_pos) continue;
                        ix.meeting(ab,
                                   started && p == after.family_pos
                                       ? static_cast<int64_t>(after.slot)
                                       : -1,
                                   slots);
                        for (uint32_t s : slots)
                            meets.push_back({p, s});
                    }
                    const uint64_t activations = activations_;
                    for (const Meet& m : meets) {
                        Instance* o = by_kind_[static_cast<size_t>(family[m.family_pos])][m.slot];
                        if (a->destroyed_) break;
                        if (o == a || o->serial_ >= mark || o->destroyed_ || !o->active_) continue;
                        // Meeting a solid instance puts this one back where it stood before the
                        // step's motion, before its event runs.
                        if (o->solid) {
                            a->x = a->xprevious;
                            a->y = a->yprevious;
                        }
                        c.fn(*a, *o);
                        a->sync();
                        o->sync();
                        after = m;
                        started = true;
                        // A handler that moved a box or changed which instances take part
                        // changes what the rest of the scan meets: find the candidates again.
                        auto moved = [&](int f) {
                            return listed(f) && !box_index_[static_cast<size_t>(f)]->moved.empty();
                        };
                        const Box now = box_at(*a, a->x, a->y);
                        if (activations_ != activations ||
                            std::any_of(family.begin(), family.end(), moved) || now.l != ab.l ||
                            now.t != ab.t || now.r != ab.r || now.b != ab.b) {
                            again = true;
                            break;
                        }
                    }
                }
            }
        }
    }
    remove_destroyed();
}

void World::draw_stage() {
    if (hooks.frame_begin) hooks.frame_begin(cameras_[0]);
    using Item = DrawItem;
    std::vector<Item>& items =
        draw_items_; // kept from step to step, so that it is not allocated again
    items.clear();
    for (size_t l = 0; l < layers_.size(); ++l)
        if (layers_[l].visible && layers_[l].type != LayerType::Instances)
            items.push_back({layers_[l].depth, nullptr, 0, static_cast<int>(l)});
    // Whether any item has a draw begin or a draw end event: in most steps none has, and those
    // passes over the list are left out.
    uint8_t events = 0;
    for (auto& i : instances_) {
        if (i->destroyed_ || !i->active_) continue;
        i->sync(); // another instance may have changed its sprite since its own last event
        if (i->visible) {
            events |= i->pass_events_;
            items.push_back({i->depth, i.get(), i->serial_, -1, (i->pass_events_ & kDrawBegin) != 0,
                             (i->pass_events_ & kDrawEnd) != 0});
        }
    }
    // Greatest depth first; layers before instances at the same depth; older instances first.
    // Most steps leave the order as it was listed (depths rarely change), which is checked first.
    auto before = [](const Item& a, const Item& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        if ((a.layer >= 0) != (b.layer >= 0)) return a.layer >= 0;
        return a.order < b.order;
    };
    if (!std::is_sorted(items.begin(), items.end(), before))
        std::stable_sort(items.begin(), items.end(), before);
    if (events & kDrawBegin)
        for (auto& it : items)
            if (it.begins && !it.inst->destroyed_) {
                drawing_ = it.inst;
                it.inst->draw_begin();
            }
    for (auto& it : items) {
        if (it.layer >= 0) {
            drawing_ = nullptr;
            if (hooks.draw_layer) hooks.draw_layer(layers_[static_cast<size_t>(it.layer)]);
        } else if (!it.inst->destroyed_) {
            drawing_ = it.inst;
            it.inst->draw();
        }
    }
    if (events & kDrawEnd)
        for (auto& it : items)
            if (it.ends && !it.inst->destroyed_) {
                drawing_ = it.inst;
                it.inst->draw_end();
            }
    drawing_ = nullptr;
    if (hooks.frame_end) hooks.frame_end();
    remove_destroyed();
}

namespace {

struct ImageAdvance {
    float index;  // the image_index after the advance
    bool wrapped; // whether it was folded back into the frames
};

// One image advance of `i` in sprite `s` (of at least one frame).
ImageAdvance advance_image(const Instance& i, const SpriteInfo& s) {
    const int n = s.frames;
    float index = i.image_index;
    const bool outside = index >= n || index < 0;
    if (!outside) index += static_cast<float>(i.image_speed * s.speed / World::room_speed);
    bool wrapped = false;
    if (index >= n) {
        index -= static_cast<float>(n * std::floor(index / n));
        wrapped = true;
    } else if (index < 0) {
        index += static_cast<float>(n * std::ceil(-index / n));
        if (index >= n) index -= static_cast<float>(n);
        wrapped = true;
    }
    return {index, wrapped};
}

} // namespace

// Previous positions and image advance; a wrap raises animation end at once. An index that
// code left outside the frames (image_number, from irandom of image_number, or below 0) is
// folded back into them by this advance instead of being moved on: it wraps to the frame it
// stands for (image_number to frame 0) and raises animation end.
void World::image_stage() {
    uint64_t mark = next_serial_;
    for (size_t idx = 0; idx < instances_.size(); ++idx) {
        Instance* i = instances_[idx].get();
        if (i->serial_ >= mark || i->destroyed_ || !i->active_) continue;
        i->sync();
        i->xprevious = i->x;
        i->yprevious = i->y;
        const SpriteInfo* s = sprite_find(i->sprite_index);
        if (!s || s->frames <= 0) continue;
        const ImageAdvance next = advance_image(*i, *s);
        i->image_index = next.index;
        const bool wrapped = next.wrapped;
        i->seen_image_ = i->image_index;
        if (wrapped && (i->pass_events_ & kAnimationEnd)) {
            i->animation_end();
            i->sync();
        }
    }
    remove_destroyed();
}

// The stages of one step; returns at the first stage after which a room change is due.
void World::run_stages() {
    auto done = [&] { return stage_should_stop(); };
    image_stage();
    if (done()) return;
    stage(ev_begin_step, [](Instance& i) { i.begin_step(); });
    if (done()) return;
    alarm_stage();
    if (done()) return;
    key_stage();
    if (done()) return;
    async_stage();
    if (done()) return;
    stage(ev_step, [](Instance& i) { i.step(); });
    if (done()) return;
    motion_stage();
    outside_stage();
    if (done()) return;
    collision_stage();
    if (done()) return;
    stage(ev_end_step, [](Instance& i) { i.end_step(); });
    if (done()) return;
    if (draw_stage_on) draw_stage();
}

void World::run_step() {
    if (ended_) return;
    ++steps_;
    if (hooks.poll_input) hooks.poll_input(steps_);
    run_stages();
    // Game time (sound) moves on every step, also one cut short by a room change.
    if (hooks.after_step) hooks.after_step();
    if (!ended_) apply_pending();
}

// ---- free functions ----

namespace {
template <class M, class C>
KindVar builtin_var(const char* name, M C::*member, SettingRange range) {
    if constexpr (detail::IsWrappedVar<M>::value) {
        // Read and written as the number it holds, the write through the field's own assignment.
        return KindVar{name,
                       [member](Instance& i, const std::vector<int>& index, const Value& v) {
                           typename M::value_type n = i.*member;
                           if (!detail::assign_indexed(n, index, v)) return false;
                           i.*member = n;
                           return true;
                       },
                       [member](const Instance& i) {
                           return detail::read(static_cast<typename M::value_type>(i.*member));
                       },
                       range, detail::setting_type<typename M::value_type>()};
    } else
        return KindVar{name,
                       [member](Instance& i, const std::vector<int>& index, const Value& v) {
                           return detail::assign_indexed(i.*member, index, v);
                       },
                       [member](const Instance& i) { return detail::read(i.*member); }, range,
                       detail::setting_type<M>()};
}

// A built-in variable; one that holds a sprite (`names`) takes a sprite's name too.
template <class M, class C>
KindVar builtin(const char* name, M C::*member, SettingRange range = {},
                SettingName names = SettingName::none) {
    KindVar v = builtin_var(name, member, range);
    if (names != SettingName::none) {
        v.type = SettingType::whole;
        v.names = names;
    }
    return v;
}

// What settings may give the built-in variables: positions, scales, angles and depths as a room
// file places instances, sprites by number, speeds that move an instance every step within a
// few hundred pixels a step.
constexpr SettingRange kPosition{-kRoomCoordinateLimit, kRoomCoordinateLimit};
constexpr SettingRange kAngle{-kRoomAngleLimit, kRoomAngleLimit};
constexpr SettingRange kScale{-kRoomScaleLimit, kRoomScaleLimit};
constexpr SettingRange kSprite{-1, kSpriteNumberLimit - 1};
constexpr SettingRange kSpeed{-256, 256};
constexpr SettingRange kGravity{-16, 16};
constexpr SettingRange kFrame{0, kRoomFrameLimit};
constexpr SettingRange kImageSpeed{-64, 64};
constexpr SettingRange kColour{0, 16777215};
constexpr SettingRange kFraction{0, 1};

const KindVar* var_of(const Instance& inst, const std::string& name) {
    const KindVar* v = inst.kind().find_var(name);
    return v ? v : find_builtin_var(name);
}
} // namespace

const std::vector<KindVar>& builtin_vars() {
    static const std::vector<KindVar> vars = {
        builtin("x", &Instance::x, kPosition),
        builtin("y", &Instance::y, kPosition),
        builtin("xprevious", &Instance::xprevious, kPosition),
        builtin("yprevious", &Instance::yprevious, kPosition),
        builtin("xstart", &Instance::xstart, kPosition),
        builtin("ystart", &Instance::ystart, kPosition),
        builtin("hspeed", &Instance::hspeed, kSpeed),
        builtin("vspeed", &Instance::vspeed, kSpeed),
        builtin("speed", &Instance::speed, kSpeed),
        builtin("direction", &Instance::direction, kAngle),
        builtin("gravity", &Instance::gravity, kGravity),
        builtin("gravity_direction", &Instance::gravity_direction, kAngle),
        builtin("sprite_index", &Instance::sprite_index, kSprite, SettingName::sprite),
        builtin("mask_index", &Instance::mask_index, kSprite, SettingName::sprite),
        builtin("image_index", &Instance::image_index, kFrame),
        builtin("image_speed", &Instance::image_speed, kImageSpeed),
        builtin("image_xscale", &Instance::image_xscale, kScale),
        builtin("image_yscale", &Instance::image_yscale, kScale),
        builtin("image_angle", &Instance::image_angle, kAngle),
        builtin("image_blend", &Instance::image_blend, kColour),
        builtin("image_alpha", &Instance::image_alpha, kFraction),
        builtin("depth", &Instance::depth, kPosition),
        builtin("visible", &Instance::visible),
        builtin("persistent", &Instance::persistent),
        builtin("solid", &Instance::solid),
        builtin("alarm", &Instance::alarm),
        builtin("path_speed", &Instance::path_speed, kSpeed),
        builtin("path_position", &Instance::path_position, kFraction),
    };
    return vars;
}

const KindVar* find_builtin_var(const std::string& name) {
    for (const KindVar& v : builtin_vars())
        if (v.name == name) return &v;
    return nullptr;
}

bool instance_set(Instance& inst, const std::string& name, const Value& value) {
    std::string base;
    std::vector<int> index;
    if (!split_setting_name(name, base, index)) return false;
    const KindVar* v = var_of(inst, base);
    return v && v->accepts(value) && v->set(inst, index, value);
}

Value instance_get(const Instance& inst, const std::string& name) {
    const KindVar* v = var_of(inst, name);
    return v ? v->get(inst) : Value();
}

Instance* instance_create_layer(float x, float y, const std::string&, int kind) {
    return world().create(x, y, kind);
}

bool instance_exists(int kind_or_id) {
    if (kind_or_id == self_id) return true;
    if (kind_or_id >= kInstanceIdBase) return instance_find(kind_or_id) != nullptr;
    return world().first(kind_or_id) != nullptr;
}

int instance_number(int kind) {
    return world().count(kind);
}

Instance* instance_nearest(double x, double y, int kind) {
    Instance* best = nullptr;
    double bd = 0;
    auto list = world().snapshot(kind);
    for (auto it = list.rbegin(); it != list.rend(); ++it) { // oldest first: ties keep the oldest
        double d = point_distance(x, y, (*it)->x, (*it)->y);
        if (!best || d < bd) {
            best = *it;
            bd = d;
        }
    }
    return best;
}

Instance* instance_find(int id) {
    Instance* i = id >= kInstanceIdBase ? world().find(id) : nullptr;
    return i && i->active() ? i : nullptr;
}

void instance_destroy(int id) {
    if (Instance* i = instance_find(id)) world().destroy(*i);
}

void instance_deactivate_all(const Instance& caller) {
    world().deactivate_all(&caller);
}
void instance_activate_all() {
    world().activate_all();
}
void instance_activate_object(int kind) {
    world().activate_kind(kind);
}

bool variable_instance_exists(int id, const std::string& name) {
    Instance* i = instance_find(id);
    return i && i->kind().find_var(name) != nullptr;
}

WithRange<Instance> with(int kind_or_id) {
    return WithRange<Instance>(world().snapshot(kind_or_id));
}

int room() {
    return world().room();
}
int room_width() {
    return world().room_width();
}
int room_height() {
    return world().room_height();
}
void room_goto(int number) {
    world().goto_room(number);
}
void game_restart() {
    world().restart();
}
void game_end() {
    world().end_game();
}

int layer_get_id(const std::string& name) {
    return world().layer_id(name);
}
int layer_tilemap_get_id(int layer_id) {
    Layer* l = world().layer(layer_id);
    return (l && l->type == LayerType::Tiles) ? layer_id : -1;
}
int layer_tilemap_get_id(const std::string& name) {
    return layer_tilemap_get_id(layer_get_id(name));
}
bool layer_get_visible(int id) {
    Layer* l = world().layer(id);
    return l && l->visible;
}
void layer_set_visible(int id, bool v) {
    if (Layer* l = world().layer(id)) l->visible = v;
}
int layer_background_get_id(int id) {
    Layer* l = world().layer(id);
    return (l && l->type == LayerType::Background) ? id : -1;
}
void layer_background_alpha(int el, float a) {
    if (Layer* l = world().layer(el)) l->bg_alpha = a;
}
float layer_background_get_alpha(int el) {
    Layer* l = world().layer(el);
    return l ? l->bg_alpha : 0;
}
void layer_y(int id, float y) {
    if (Layer* l = world().layer(id)) {
        l->y = y;
        l->tiles.y = y;
    }
}
float layer_get_y(int id) {
    Layer* l = world().layer(id);
    return l ? l->y : 0;
}

const Tilemap* tilemap(int map) {
    Layer* l = world().layer(map);
    return (l && l->type == LayerType::Tiles) ? &l->tiles : nullptr;
}

namespace {
// The cell a coordinate falls in (0 when not a number), clamped to 2^24 cells either way: an
// instance that has moved on for a long time, or at a speed that settings multiply, may stand
// far past any map (a room is at most 1e6 pixels wide), and the callers work out the cell's
// pixels, its number times the cell size, and its neighbours in whole numbers.
constexpr int kCellLimit = 1 << 24;
int cell_of(double p, float origin, int size) {
    return clamped_whole_number<int>(std::floor((p - origin) / size), -kCellLimit, kCellLimit);
}
} // namespace

int tilemap_get_at_pixel(int map, double px, double py) {
    const Tilemap* t = tilemap(map);
    if (!t) return -1;
    return t->at_cell(cell_of(px, t->x, t->tile_width), cell_of(py, t->y, t->tile_height));
}
int tilemap_get_cell_x_at_pixel(int map, double px, double) {
    const Tilemap* t = tilemap(map);
    return t ? cell_of(px, t->x, t->tile_width) : -1;
}
int tilemap_get_cell_y_at_pixel(int map, double, double py) {
    const Tilemap* t = tilemap(map);
    return t ? cell_of(py, t->y, t->tile_height) : -1;
}

float camera_get_view_x(int cam) {
    return world().camera(cam).x;
}
float camera_get_view_y(int cam) {
    return world().camera(cam).y;
}
float camera_get_view_width(int cam) {
    return static_cast<float>(world().camera(cam).width);
}
float camera_get_view_height(int cam) {
    return static_cast<float>(world().camera(cam).height);
}
void camera_set_view_pos(int cam, float x, float y) {
    world().camera(cam).x = x;
    world().camera(cam).y = y;
}
void camera_set_view_size(int cam, float w, float h) {
    world().camera(cam).width = static_cast<int>(w);
    world().camera(cam).height = static_cast<int>(h);
}

double random(double n) {
    return world().rng.random(n);
}
double random_range(double a, double b) {
    return world().rng.random_range(a, b);
}
double irandom(double n) {
    return world().rng.irandom(n);
}
double irandom_range(double a, double b) {
    return world().rng.irandom_range(a, b);
}
// A fresh seed for the run, drawn from the world's own generator so that a seeded run stays
// reproducible.
void randomize() {
    world().rng.seed_with(world().rng.next_u64());
}
void random_set_seed(uint64_t seed) {
    world().rng.seed_with(seed);
}
double current_time() {
    return world().current_time();
}

void path_add(int number, Path path) {
    paths()[number] = std::move(path);
}

void Instance::path_start(int path, float spd, int endaction, bool absolute) {
    path_index = path;
    path_speed = spd;
    path_position = 0;
    path_end_action_ = endaction;
    auto it = paths().find(path);
    if (it == paths().end())
        show_debug_message("path_start: there is no path " + std::to_string(path));
    if (absolute || it == paths().end() || it->second.points.empty()) {
        path_x_ = path_y_ = 0;
    } else {
        path_x_ = x - it->second.points[0].first;
        path_y_ = y - it->second.points[0].second;
    }
}

void Instance::path_end() {
    path_index = -1;
}

} // namespace kv
