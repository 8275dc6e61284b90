// The registry of object kinds. Each kind registers once, next to its class:
//
//   static KindRegistration<oLever, Instance> reg("oLever", [](KindBuilder<oLever>& k) {
//       k.var("pulled", &oLever::pulled);
//       k.collision<oWalker>(&oLever::collide_walker);
//   });
//
// Its number and static properties (sprite, mask, depth, persistent, visible) come from the
// object table when the registry is finalised, or are given in the registration (tests).
// The registry knows which events a kind handles, because the step's serving order and the
// alarm rule depend on it.
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/instance.h"
#include "engine/core/setting_range.h"
#include "engine/core/value.h"
#include "engine/core/whole_number.h"

namespace kv {

enum Event : uint32_t {
    ev_create = 1u << 0,
    ev_destroy = 1u << 1,
    ev_begin_step = 1u << 2,
    ev_step = 1u << 3,
    ev_end_step = 1u << 4,
    ev_draw_begin = 1u << 5,
    ev_draw = 1u << 6,
    ev_draw_end = 1u << 7,
    ev_room_start = 1u << 8,
    ev_room_end = 1u << 9,
    ev_game_start = 1u << 10,
    ev_animation_end = 1u << 11,
    ev_outside_room = 1u << 12,
    ev_outside_view = 1u << 13,
    ev_async_system = 1u << 14,
    ev_alarm0 = 1u << 16, // alarm n is ev_alarm0 << n
};

// Kind numbers run from 0 to kKindNumberLimit - 1 (the object table refuses others): the
// registry keeps a table by number.
constexpr int kKindNumberLimit = 10000;

// Static properties of a kind, as the object table gives them.
struct KindProps {
    int number = -1;
    int sprite = -1, mask = -1;
    double depth = 0;
    bool persistent = false, visible = true, solid = false;
};

// What a setting may give a variable, by the variable's type: text (a string member), a number
// (a real or a flag) or a whole number (an integer member, a kind or sprite among them). An array
// member takes what its elements take; a Value member, which could hold anything, is given its
// type where it is declared.
enum class SettingType { text, number, whole };

// Why a setting cannot give a variable its value, if it cannot.
enum class SettingFault { none, not_text, not_number, not_whole, outside };

// A variable that creation code may set by name. `index` holds the indices of a setting
// such as music[2] or text[2,1] (empty for a plain one).
struct KindVar {
    std::string name;
    std::function<bool(Instance&, const std::vector<int>& index, const Value&)> set;
    std::function<Value(const Instance&)> get;
    SettingRange range;
    SettingType type = SettingType::number;
    // The table whose names a setting may give in place of a number (none: no name).
    SettingName names = SettingName::none;
    // The sort of sprite it takes, where it holds a sprite (`names` is SettingName::sprite).
    SpriteSort sprite_sort = SpriteSort::whole;
    // Whether a setting may give the variable `v`: a value of its type, a number within the
    // range.
    SettingFault fault(const Value& v) const {
        if (type == SettingType::text)
            return v.is_string() ? SettingFault::none : SettingFault::not_text;
        if (!v.is_real()) return SettingFault::not_number;
        if (type == SettingType::whole && v.real() != std::trunc(v.real()))
            return SettingFault::not_whole;
        return v.real() >= range.lo && v.real() <= range.hi ? SettingFault::none
                                                            : SettingFault::outside;
    }
    bool accepts(const Value& v) const { return fault(v) == SettingFault::none; }
};

struct KindCollision {
    std::type_index other_type = typeid(void);
    int other = -1; // resolved kind number
    std::function<void(Instance&, Instance&)> fn;
};

struct KindKey {
    int key;
    std::function<void(Instance&)> fn;
};

struct Kind {
    std::string name;
    std::type_index type = typeid(void);
    std::type_index parent_type = typeid(void);
    int number = -1;
    int parent = -1;
    KindProps props;
    bool explicit_props = false;
    uint32_t events = 0;
    std::function<std::unique_ptr<Instance>()> make;
    int* number_slot = nullptr;            // the class's KindOf<T>::number
    std::vector<KindVar> vars;             // own and inherited
    std::vector<KindCollision> collisions; // own and inherited
    std::vector<KindKey> key_presses;      // own and inherited
    std::vector<int> family;               // this kind and every descendant
    // Asks for what an instance of the kind may come to draw beyond its own sprite (what it turns
    // to, makes or is given in play), through sprite_art_make and its kin: the entry of a room it
    // stands in asks, and so does whatever makes one in play, as its own room starts (a spawner),
    // so that it is made with the room rather than in the step that first draws it. Null: nothing.
    void (*pictures)() = nullptr;
    // The kinds an instance of the kind may make in play (each its KindOf<T>::number): what they
    // draw is asked for with what the kind may draw (ask_kind_pictures).
    std::vector<const int*> makes;
    bool handles(uint32_t ev) const { return (events & ev) != 0; }
    const KindVar* find_var(const std::string& name) const;
};

// Everything about the registered kinds. One per program.
class KindRegistry {
  public:
    static KindRegistry& get();

    Kind& add(Kind kind);
    // Gives each kind its number and properties from the table rows (by name), resolves parents
    // and the families, and checks that no two kinds share a number. Returns the problems found
    // (an empty list when all is well). `rows` maps a kind name to its properties and parent.
    struct Row {
        std::string name, parent;
        KindProps props;
    };
    std::vector<std::string> finalize(const std::vector<Row>& rows);
    bool finalized() const { return finalized_; }

    const Kind* find(int number) const;
    const Kind* find(const std::string& name) const;
    const Kind* find(std::type_index type) const;
    const std::vector<const Kind*>& by_number() const { return ordered_; } // ascending number
    // The kinds that handle any of the events `ev`, in ascending number: each stage of a step
    // asks for its event's. Each event's own list is made by finalize, that of several events
    // together on the first ask, and kept.
    const std::vector<const Kind*>& handling(uint32_t ev) const;
    const std::vector<const Kind*>& with_key_presses() const {
        return with_keys_;
    } // ascending number
    const std::vector<const Kind*>& with_collisions() const {
        return with_collisions_;
    } // ascending number
    int max_number() const { return max_number_; }

  private:
    using ByType = std::unordered_map<std::type_index, Kind*>;
    // finalize's steps, in order: each kind's row of the table (its properties, its parent
    // checked), the table by number, each kind's parent and collision kinds by number, what it
    // inherits, its family, and the lists of kinds by what they handle.
    void take_rows(const std::vector<Row>& rows, const ByType& by_type,
                   std::vector<std::string>& problems);
    void number_kinds(std::vector<std::string>& problems);
    void link_kinds(const ByType& by_type, std::vector<std::string>& problems);
    void inherit();
    void make_families();
    void make_lists();
    Kind* numbered(int n) const; // the kind of number n, or nullptr

    std::vector<std::unique_ptr<Kind>> kinds_;
    std::unordered_map<std::string, const Kind*> by_name_; // the first kind of each name
    std::vector<const Kind*> ordered_;
    std::vector<const Kind*> with_keys_, with_collisions_;
    mutable std::map<uint32_t, std::vector<const Kind*>> handling_; // node-based: a list stays put
    std::vector<const Kind*> table_;                                // by number
    int max_number_ = -1;
    bool finalized_ = false;
};

bool object_is_ancestor(int child, int parent);
std::string object_get_name(int kind);

namespace detail {
// Whether a member of type M holds values of any type (a Value, or an array of them), so that its
// declaration must say the setting type.
template <class M> constexpr bool holds_any() {
    if constexpr (std::is_same_v<M, Value>)
        return true;
    else if constexpr (std::is_same_v<M, std::string>)
        return false;
    else if constexpr (requires(const M& c) { c[0]; })
        return holds_any<std::remove_cvref_t<decltype(std::declval<const M&>()[0])>>();
    else
        return false;
}
template <class M> constexpr SettingType setting_type() {
    static_assert(!holds_any<M>(), "a variable holding a Value is declared with its setting type");
    if constexpr (std::is_same_v<M, std::string>)
        return SettingType::text;
    else if constexpr (std::is_same_v<M, bool> || std::is_floating_point_v<M>)
        return SettingType::number;
    else if constexpr (std::is_integral_v<M>)
        return SettingType::whole;
    else if constexpr (requires(const M& c) { c[0]; })
        return setting_type<std::remove_cvref_t<decltype(std::declval<const M&>()[0])>>();
    else
        return SettingType::number;
}
template <class M> bool assign(M& m, const Value& v);
template <class M> Value read(const M& m);
template <class M> bool assign_indexed(M& m, const std::vector<int>& index, const Value& v);
} // namespace detail

// Collects a kind's variables, collision handlers and key-press handlers. A variable is a member
// of the kind's class T or of a class T derives from (a shared base such as the walkers').
template <class T> class KindBuilder {
  public:
    explicit KindBuilder(Kind& k) : k_(k) {}

    // A variable that settings may give any number within kSettingLimit, or only those within
    // `range`, of the type its member holds, and no name.
    template <class M, class C>
    requires std::is_base_of_v<C, T> KindBuilder& var(const std::string& name, M C::*member,
                                                      SettingRange range = {}) {
        return add(name, member, detail::setting_type<M>(), SettingName::none, range);
    }
    // A variable holding a Value, which settings may give only values of `type`.
    template <class M, class C>
    requires std::is_base_of_v<C, T> KindBuilder& var(const std::string& name, M C::*member,
                                                      SettingType type, SettingRange range = {}) {
        static_assert(detail::holds_any<M>(), "the type of a typed member comes from the member");
        return add(name, member, type, SettingName::none, range);
    }
    // A variable holding a kind, sprite, sound or room (`names`), which settings may give as a
    // whole number or by a name of that table.
    template <class M, class C>
    requires std::is_base_of_v<C, T> KindBuilder& var(const std::string& name, M C::*member,
                                                      SettingName names, SettingRange range = {}) {
        static_assert(detail::setting_type<M>() != SettingType::text, "a name stands for a number");
        return add(name, member, SettingType::whole, names, range);
    }
    // A variable holding a sprite of sort `sort`, which settings may give as a whole number or by
    // a sprite's name, a sprite of that sort (SettingName::sprite alone takes a whole sprite). A
    // kind draws every picture of its figure from its part sheet, so a part sheet takes no -1 (no
    // sprite), which a whole sprite may be.
    template <class M, class C>
    requires std::is_base_of_v<C, T> KindBuilder& var(const std::string& name, M C::*member,
                                                      SpriteSort sort) {
        var(name, member, SettingName::sprite,
            sort == SpriteSort::part_sheet ? SettingRange{0, kSettingLimit} : SettingRange{});
        k_.vars.back().sprite_sort = sort;
        return *this;
    }

    template <class Other> KindBuilder& collision(void (T::*fn)(Other&)) {
        k_.collisions.push_back(KindCollision{typeid(Other), -1, [fn](Instance& a, Instance& b) {
                                                  (static_cast<T&>(a).*fn)(static_cast<Other&>(b));
                                              }});
        return *this;
    }

    KindBuilder& key_press(int key, void (T::*fn)()) {
        k_.key_presses.push_back(KindKey{key, [fn](Instance& a) { (static_cast<T&>(a).*fn)(); }});
        return *this;
    }

    // What an instance may come to draw beyond its sprite (Kind::pictures).
    KindBuilder& pictures(void (*ask)()) {
        k_.pictures = ask;
        return *this;
    }

    // The kinds an instance may make in play (Kind::makes).
    template <class... Made> KindBuilder& makes() {
        (k_.makes.push_back(&KindOf<Made>::number), ...);
        return *this;
    }

    KindBuilder& props(const KindProps& p) {
        k_.props = p;
        k_.explicit_props = true;
        return *this;
    }

  private:
    template <class M, class C>
    KindBuilder& add(const std::string& name, M C::*member, SettingType type, SettingName names,
                     SettingRange range) {
        k_.vars.push_back(KindVar{
            name,
            [member](Instance& i, const std::vector<int>& index, const Value& v) {
                return detail::assign_indexed(static_cast<T&>(i).*member, index, v);
            },
            [member](const Instance& i) { return detail::read(static_cast<const T&>(i).*member); },
            range, type, names});
        return *this;
    }

    Kind& k_;
};

template <class T> uint32_t handled_events() {
    uint32_t m = 0;
#define KV_EVENT(fn, bit)                                                                          \
    if constexpr (!std::is_same_v<decltype(&T::fn), decltype(&Instance::fn)>) m |= (bit);
    KV_EVENT(create, ev_create)
    KV_EVENT(destroy, ev_destroy)
    KV_EVENT(begin_step, ev_begin_step)
    KV_EVENT(step, ev_step)
    KV_EVENT(end_step, ev_end_step)
    KV_EVENT(draw_begin, ev_draw_begin)
    KV_EVENT(draw, ev_draw)
    KV_EVENT(draw_end, ev_draw_end)
    KV_EVENT(room_start, ev_room_start)
    KV_EVENT(room_end, ev_room_end)
    KV_EVENT(game_start, ev_game_start)
    KV_EVENT(animation_end, ev_animation_end)
    KV_EVENT(outside_room, ev_outside_room)
    KV_EVENT(outside_view, ev_outside_view)
    KV_EVENT(async_system, ev_async_system)
    KV_EVENT(alarm0, ev_alarm0 << 0)
    KV_EVENT(alarm1, ev_alarm0 << 1)
    KV_EVENT(alarm2, ev_alarm0 << 2)
    KV_EVENT(alarm3, ev_alarm0 << 3)
    KV_EVENT(alarm4, ev_alarm0 << 4)
    KV_EVENT(alarm5, ev_alarm0 << 5)
    KV_EVENT(alarm6, ev_alarm0 << 6)
    KV_EVENT(alarm7, ev_alarm0 << 7)
    KV_EVENT(alarm8, ev_alarm0 << 8)
    KV_EVENT(alarm9, ev_alarm0 << 9)
    KV_EVENT(alarm10, ev_alarm0 << 10)
    KV_EVENT(alarm11, ev_alarm0 << 11)
#undef KV_EVENT
    return m;
}

// Registers kind T with parent class P (Instance for a kind without a parent).
template <class T, class P = Instance> struct KindRegistration {
    explicit KindRegistration(const std::string& name,
                              std::function<void(KindBuilder<T>&)> build = {}) {
        static_assert(std::is_base_of_v<P, T>, "a kind derives from its parent kind");
        Kind k;
        k.name = name;
        k.type = typeid(T);
        k.parent_type = std::is_same_v<P, Instance> ? std::type_index(typeid(void)) : typeid(P);
        k.events = handled_events<T>();
        k.make = [] { return std::unique_ptr<Instance>(new T()); };
        k.number_slot = &KindOf<T>::number;
        Kind& added = KindRegistry::get().add(std::move(k));
        KindBuilder<T> b(added);
        if (build) build(b);
    }
};

// ---- conversions between typed members and Values ----
namespace detail {
template <class M> bool assign(M& m, const Value& v) {
    if constexpr (std::is_same_v<M, Value>) {
        m = v;
        return true;
    } else if constexpr (std::is_same_v<M, std::string>) {
        m = v.is_string() ? v.str() : v.text();
        return true;
    } else if constexpr (std::is_same_v<M, bool>) {
        m = v.truthy();
        return true;
    } else if constexpr (std::is_integral_v<M>) {
        // A value out of the member's range is refused, as one of the wrong kind is.
        std::optional<M> w = whole_number<M>(v.real());
        if (w) m = *w;
        return w.has_value();
    } else if constexpr (std::is_floating_point_v<M>) {
        double r = v.real();
        if (std::isfinite(r) && std::fabs(r) > std::numeric_limits<M>::max()) return false;
        m = static_cast<M>(r);
        return true;
    } else {
        return false;
    }
}
template <class M> Value read(const M& m) {
    if constexpr (std::is_same_v<M, Value>)
        return m;
    else if constexpr (std::is_same_v<M, std::string>)
        return Value(m);
    else if constexpr (std::is_same_v<M, bool>)
        return Value(m);
    else if constexpr (std::is_arithmetic_v<M>)
        return Value(static_cast<double>(m));
    else if constexpr (requires(const M& c) {
                           c.size();
                           c[0];
                       }) {
        Value a;
        for (size_t i = 0; i < m.size(); ++i)
            a.set(i, read(m[i]));
        return a;
    } else
        return Value();
}
template <class M> bool assign_indexed(M& m, const std::vector<int>& index, const Value& v) {
    if (index.empty()) {
        if constexpr (requires(M & c) {
                          c.size();
                          c[0];
                      } &&
                      !std::is_same_v<M, std::string>) {
            // A whole array assigned to an array member, element by element.
            if (!v.is_array()) return false;
            for (size_t i = 0; i < m.size() && i < v.length_1d(); ++i)
                assign(m[i], v.at(i));
            return true;
        } else {
            return assign(m, v);
        }
    }
    if constexpr (std::is_same_v<M, Value>) {
        if (index.size() == 1)
            m.set(static_cast<size_t>(index[0]), v);
        else
            m.set(static_cast<size_t>(index[0]), static_cast<size_t>(index[1]), v);
        return true;
    } else if constexpr (requires(M & c) {
                             c.size();
                             c[0];
                         } &&
                         !std::is_same_v<M, std::string>) {
        size_t i = static_cast<size_t>(index[0]);
        if constexpr (requires(M & c) { c.resize(1); }) {
            if (i >= m.size()) m.resize(i + 1);
        }
        if (i >= m.size()) return false;
        std::vector<int> rest(index.begin() + 1, index.end());
        return assign_indexed(m[i], rest, v);
    } else {
        return false;
    }
}
} // namespace detail

} // namespace kv
