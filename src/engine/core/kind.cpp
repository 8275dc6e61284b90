/*
 * Makes registered kinds findable by number, name, type and event. Registration stores a Kind;
 * finalize then matches the stored kinds with the object table's rows and rebuilds what depends on
 * numbers, in an order where later steps read what earlier ones wrote. Mismatches are gathered as
 * text while the work goes on. Lookups by number and event answer from what finalize built, while
 * those by name and type see a kind as soon as it is added.
 */
#include "engine/core/kind.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/hook.h"

namespace kv {

KindRegistry& KindRegistry::get() {
    static KindRegistry r;
    return r;
}

Kind& KindRegistry::add(Kind kind) {
    // Each kind has its own allocation, so by_name_, table_ and the returned reference stay valid
    // as kinds_ grows; KindRegistration fills in variables and handlers through that reference.
    kinds_.push_back(std::make_unique<Kind>(std::move(kind)));
    // A name given twice is a slip in the code: the second kind would never be found by it.
    keep_once(by_name_, kinds_.back()->name, kinds_.back().get(), "KindRegistration",
              kinds_.back()->name);
    finalized_ = false;
    return *kinds_.back();
}

const KindVar* Kind::find_var(const std::string& n) const {
    for (auto& v : vars)
        if (v.name == n) return &v;
    return nullptr;
}

void KindRegistry::take_rows(const std::vector<Row>& rows, const ByType& by_type,
                             std::vector<std::string>& problems) {
    std::unordered_map<std::string, const Row*> by_name;
    // Of two rows with the same name the later one is used.
    for (auto& r : rows)
        by_name[r.name] = &r;
    for (auto& k : kinds_) {
        if (!k->explicit_props) {
            auto it = by_name.find(k->name);
            if (it == by_name.end()) {
                problems.push_back("kind " + k->name + " has no row in the object table");
                k->number = -1; // not the number an earlier table gave it
                continue;
            }
            k->props = it->second->props;
            // The parent class must be the kind the table names as parent.
            std::string parent_name;
            // typeid(void) marks a kind without a parent: parent_name stays empty, and the row's
            // must be empty too. An unregistered parent also leaves it empty; link_kinds reports
            // that case.
            if (k->parent_type != typeid(void)) {
                auto p = by_type.find(k->parent_type);
                if (p != by_type.end()) parent_name = p->second->name;
            }
            if (parent_name != it->second->parent)
                problems.push_back("kind " + k->name + " derives from '" + parent_name +
                                   "' but the object table gives parent '" + it->second->parent +
                                   "'");
        }
        k->number = k->props.number;
    }
}

void KindRegistry::number_kinds(std::vector<std::string>& problems) {
    // Starting from -1 gives an empty table when no kind has a number. Numbers 0, 2 and 5 give six
    // slots, with 1, 3 and 4 left null.
    max_number_ = -1;
    for (auto& k : kinds_)
        max_number_ = std::max(max_number_, k->number);
    table_.assign(static_cast<size_t>(max_number_ + 1), nullptr);
    for (auto& k : kinds_) {
        if (k->number < 0) continue;
        auto& slot = table_[static_cast<size_t>(k->number)];
        // The kind registered first keeps the slot; the later one keeps its number too, but a
        // lookup by number doesn't reach it.
        if (slot)
            problems.push_back("kinds " + slot->name + " and " + k->name + " share number " +
                               std::to_string(k->number));
        else
            slot = k.get();
        if (k->number_slot) *k->number_slot = k->number;
    }
}

void KindRegistry::link_kinds(const ByType& by_type, std::vector<std::string>& problems) {
    for (auto& k : kinds_) {
        k->parent = -1;
        if (k->parent_type != typeid(void)) {
            auto p = by_type.find(k->parent_type);
            if (p == by_type.end())
                problems.push_back("kind " + k->name + " has an unregistered parent");
            else
                k->parent = p->second->number;
        }
    }
    for (auto& k : kinds_)
        for (auto& c : k->collisions) {
            auto o = by_type.find(c.other_type);
            if (o == by_type.end())
                problems.push_back("kind " + k->name + " collides with an unregistered kind");
            else
                c.other = o->second->number;
        }
}

Kind* KindRegistry::numbered(int n) const {
    return (n >= 0 && n < static_cast<int>(table_.size()))
               ? const_cast<Kind*>(table_[static_cast<size_t>(n)])
               : nullptr;
}

// With parents completed first, copying from the direct parent brings in the entries of higher
// ancestors too. A second finalize adds no doubles, since entries already present are skipped.
// Events need no copying: handled_events already counts handlers that T inherits.
void KindRegistry::inherit() {
    // From the root down: a kind's own entries win over its parent's.
    std::vector<Kind*> order;
    std::unordered_map<Kind*, int> level;
    std::function<int(Kind*)> depth_of = [&](Kind* k) -> int {
        auto it = level.find(k);
        if (it != level.end()) return it->second;
        level[k] = 0; // guards against a cycle
        Kind* p = numbered(k->parent);
        int d = p ? depth_of(p) + 1 : 0;
        level[k] = d;
        return d;
    };
    for (auto& k : kinds_)
        order.push_back(k.get());
    std::stable_sort(order.begin(), order.end(),
                     [&](Kind* a, Kind* b) { return depth_of(a) < depth_of(b); });
    for (Kind* k : order) {
        Kind* p = numbered(k->parent);
        if (!p) continue;
        for (auto& v : p->vars)
            if (!k->find_var(v.name)) k->vars.push_back(v);
        for (auto& c : p->collisions) {
            // Compared by resolved number, so link_kinds must have run. Handlers for a base kind
            // and for a kind below it have different numbers and are both kept.
            bool own = std::any_of(k->collisions.begin(), k->collisions.end(),
                                   [&](const KindCollision& o) { return o.other == c.other; });
            if (!own) k->collisions.push_back(c);
        }
        for (auto& kp : p->key_presses) {
            bool own = std::any_of(k->key_presses.begin(), k->key_presses.end(),
                                   [&](const KindKey& o) { return o.key == kp.key; });
            if (!own) k->key_presses.push_back(kp);
        }
    }
}

void KindRegistry::make_families() {
    // Itself and every kind below it, each kind put into the families of the kinds on its way up.
    for (auto& k : kinds_)
        k->family.clear();
    // With 5 below 3 below 0, kind 5 walks up and joins families 5, 3 and 0; family 0 ends as 0,
    // 3, 5.
    for (auto& d : kinds_) {
        if (d->number < 0) continue;
        for (Kind* a = d.get(); a; a = numbered(a->parent)) {
            a->family.push_back(d->number);
            // A kind that shares its parent's number and holds the slot would find itself as
            // parent and never leave the loop.
            if (a->parent == a->number) break;
        }
    }
    for (auto& k : kinds_)
        std::sort(k->family.begin(), k->family.end());
}

void KindRegistry::make_lists() {
    ordered_.clear();
    for (auto* k : table_)
        if (k) ordered_.push_back(k);
    with_keys_.clear();
    with_collisions_.clear();
    for (const Kind* k : ordered_) {
        if (!k->key_presses.empty()) with_keys_.push_back(k);
        if (!k->collisions.empty()) with_collisions_.push_back(k);
    }
    // Each event's list, made here in one pass over the kinds rather than on the first step that
    // serves the event (a pass each, every kind looked at: some 50 microseconds of a cold first
    // step). A list for several events together is still made on its first ask.
    handling_.clear();
    // Shifting the top bit out leaves 0, which ends the loop after 32 lists. Events no kind
    // handles get an empty list, so a single-event ask finds its list already made.
    for (uint32_t bit = 1; bit != 0; bit <<= 1)
        handling_[bit];
    // The inner loop takes the lowest set bit, then clears it: an events value of 10 goes to lists
    // 2 and 8.
    for (const Kind* k : ordered_)
        for (uint32_t ev = k->events; ev != 0; ev &= ev - 1)
            handling_[ev & (~ev + 1)].push_back(k);
}

std::vector<std::string> KindRegistry::finalize(const std::vector<Row>& rows) {
    std::vector<std::string> problems;
    ByType by_type;
    for (auto& k : kinds_)
        by_type[k->type] = k.get();
    take_rows(rows, by_type, problems);
    number_kinds(problems);
    // Parents, then inherited variables, collisions and key handlers, then families.
    link_kinds(by_type, problems);
    inherit();
    make_families();
    make_lists();
    finalized_ = true;
    return problems;
}

// The first ask for a combination inserts into handling_ despite the const. The reference holds
// until make_lists next clears the map.
const std::vector<const Kind*>& KindRegistry::handling(uint32_t ev) const {
    auto [at, made] = handling_.try_emplace(ev);
    if (made)
        for (const Kind* k : ordered_)
            if (k->handles(ev)) at->second.push_back(k);
    return at->second;
}

const Kind* KindRegistry::find(int number) const {
    if (number < 0 || number >= static_cast<int>(table_.size())) return nullptr;
    return table_[static_cast<size_t>(number)];
}

const Kind* KindRegistry::find(const std::string& name) const {
    const auto at = by_name_.find(name);
    return at != by_name_.end() ? at->second : nullptr;
}

const Kind* KindRegistry::find(std::type_index type) const {
    for (auto& k : kinds_)
        if (k->type == type) return k.get();
    return nullptr;
}

// Looks strictly above child, so a kind is not normally its own ancestor. The guard stops the
// climb after 64 levels, so a loop of parents cannot hang it.
bool object_is_ancestor(int child, int parent) {
    auto& reg = KindRegistry::get();
    const Kind* k = reg.find(child);
    int guard = 0;
    while (k && k->parent >= 0 && guard++ < 64) {
        if (k->parent == parent) return true;
        k = reg.find(k->parent);
    }
    return false;
}

std::string object_get_name(int kind) {
    const Kind* k = KindRegistry::get().find(kind);
    return k ? k->name : "<undefined>";
}

} // namespace kv
