// The collision index of one kind's list of instances: each instance's bounding box, packed by
// its place in the list, so that a query reads the boxes without visiting the instances, and a
// uniform grid over them for lists that are queried more often than they move.
//
// It is exact: every write to a variable a box is computed from lists the instance as moved
// (BoxInput), the world lists every new instance, the sprite table's version covers changes of
// the sprites, and a list that lost instances is filed again whole; `refresh` re-files exactly
// the listed ones before each query, so the packed boxes are the boxes compute_box gives.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/collision/bbox.h"
#include "engine/runner/world.h"

namespace kv {

// A uniform grid over a list of boxes, so that a query box is tested only against the boxes
// near it. Boxes with l > r (instances without a mask) are left out.
class BoxGrid {
  public:
    void build(const std::vector<Box>& boxes) {
        minx_ = miny_ = INT_MAX;
        int maxx = INT_MIN, maxy = INT_MIN;
        for (auto& b : boxes) {
            if (b.l > b.r) continue;
            minx_ = std::min(minx_, b.l);
            miny_ = std::min(miny_, b.t);
            maxx = std::max(maxx, b.r);
            maxy = std::max(maxy, b.b);
        }
        if (maxx < minx_) minx_ = miny_ = maxx = maxy = 0; // nothing to file
        cell_ = 64;
        while (((static_cast<int64_t>(maxx) - minx_) / cell_ + 1) *
                   ((static_cast<int64_t>(maxy) - miny_) / cell_ + 1) >
               16384)
            cell_ *= 2;
        cols_ = static_cast<int>((static_cast<int64_t>(maxx) - minx_) / cell_ + 1);
        rows_ = static_cast<int>((static_cast<int64_t>(maxy) - miny_) / cell_ + 1);
        start_.assign(static_cast<size_t>(cols_) * rows_ + 1, 0);
        for (auto& b : boxes)
            if (b.l <= b.r) cover(b, [&](size_t c) { ++start_[c + 1]; });
        for (size_t c = 1; c < start_.size(); ++c)
            start_[c] += start_[c - 1];
        items_.assign(start_.back(), 0);
        std::vector<uint32_t> fill(start_.begin(), start_.end() - 1);
        for (size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].l <= boxes[i].r)
                cover(boxes[i], [&](size_t c) { items_[fill[c]++] = static_cast<uint32_t>(i); });
    }
    // Calls fn for every box index filed in a cell that the box b meets: each box that meets b
    // at least once, some more than once, some that do not meet it.
    template <class F> void query(const Box& b, F&& fn) const {
        cover(b, [&](size_t c) {
            for (uint32_t k = start_[c]; k < start_[c + 1]; ++k)
                fn(items_[k]);
        });
    }

  private:
    template <class F> void cover(const Box& b, F&& fn) const {
        auto cell = [&](int v, int min) { return (static_cast<int64_t>(v) - min) / cell_; };
        int64_t c0 = std::max<int64_t>(0, cell(b.l, minx_)),
                c1 = std::min<int64_t>(cols_ - 1, cell(b.r, minx_));
        int64_t r0 = std::max<int64_t>(0, cell(b.t, miny_)),
                r1 = std::min<int64_t>(rows_ - 1, cell(b.b, miny_));
        if (b.r < minx_ || b.b < miny_) return;
        for (int64_t r = r0; r <= r1; ++r)
            for (int64_t c = c0; c <= c1; ++c)
                fn(static_cast<size_t>(r * cols_ + c));
    }
    int minx_ = 0, miny_ = 0, cell_ = 64, cols_ = 1, rows_ = 1;
    std::vector<uint32_t> start_{0, 0}, items_;
};

class BoxIndex {
  public:
    // Instances whose box may have changed since they were filed (BoxInput adds them).
    std::vector<BoxFields*> moved;
    // Set when the list lost instances: every place is filed again.
    bool refile_all = true;

    // Brings the boxes up to date with the list (the kind's list, in creation order).
    template <class I> void refresh(std::span<I* const> list) {
        if (refile_all || sprites_ != detail::g_sprites_version) {
            refile_all = false;
            sprites_ = detail::g_sprites_version;
            moved.clear();
            boxes_.resize(list.size());
            for (size_t s = 0; s < list.size(); ++s)
                file(*list[s], static_cast<uint32_t>(s));
            changed_ = true;
            return;
        }
        if (moved.empty()) return;
        if (list.size() > boxes_.size()) changed_ = true; // new instances
        boxes_.resize(list.size());
        for (BoxFields* f : moved) {
            I& i = static_cast<I&>(*f);
            Box old = boxes_[i.box_filing_.slot_];
            file(i, i.box_filing_.slot_);
            const Box& now = boxes_[i.box_filing_.slot_];
            if (now.l != old.l || now.t != old.t || now.r != old.r || now.b != old.b)
                changed_ = true;
        }
        moved.clear();
    }

    // The lowest place whose box meets `region` and that `accept` takes, or -1.
    template <class Accept> int first(const Box& region, Accept&& accept) {
        if (use_grid()) {
            uint32_t best = UINT32_MAX;
            grid_.query(region, [&](uint32_t s) {
                if (s < best && overlap(region, boxes_[s]) && accept(s)) best = s;
            });
            return best == UINT32_MAX ? -1 : static_cast<int>(best);
        }
        for (size_t s = 0; s < boxes_.size(); ++s)
            if (overlap(region, boxes_[s]) && accept(static_cast<uint32_t>(s)))
                return static_cast<int>(s);
        return -1;
    }

    const Box& box(uint32_t slot) const { return boxes_[slot]; }

    // Every place after `after` whose box meets `region`, ascending, into `out` (cleared first).
    void meeting(const Box& region, int64_t after, std::vector<uint32_t>& out) {
        out.clear();
        if (use_grid()) {
            grid_.query(region, [&](uint32_t s) {
                if (s > after && overlap(region, boxes_[s])) out.push_back(s);
            });
            std::sort(out.begin(), out.end());
            out.erase(std::unique(out.begin(), out.end()), out.end());
            return;
        }
        for (size_t s = static_cast<size_t>(std::max<int64_t>(after + 1, 0)); s < boxes_.size();
             ++s)
            if (overlap(region, boxes_[s])) out.push_back(static_cast<uint32_t>(s));
    }

  private:
    // Below this many places a scan of the packed boxes beats the grid.
    static constexpr size_t kGridFrom = 48;

    template <class I> void file(I& i, uint32_t slot) {
        i.box_filing_.slot_ = slot;
        i.box_filing_.moved_ = false;
        Box b;
        boxes_[slot] = masked_box_at(i, i.x, i.y, b) ? b : Box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    }

    // The grid serves a list whose boxes stayed as they were since the previous query (walls,
    // the ground): one whose boxes change between every two queries is scanned instead, so that
    // no grid is built only to be thrown away.
    bool use_grid() {
        if (boxes_.size() < kGridFrom) return false;
        if (changed_) {
            changed_ = false;
            grid_ok_ = false;
            return false;
        }
        if (!grid_ok_) {
            grid_.build(boxes_);
            grid_ok_ = true;
        }
        return true;
    }

    std::vector<Box> boxes_;
    unsigned sprites_ = 0;
    bool changed_ = true; // a box changed since the previous query
    bool grid_ok_ = false;
    BoxGrid grid_;
};

template <class Region, class Test>
Instance* World::oldest_meeting(int kind, const Region& region, const Instance* notme,
                                Test&& test) {
    if (kind >= kInstanceIdBase) {
        Instance* i = find(kind);
        Box b;
        return i && i != notme && i->active_ && masked_box_at(*i, i->x, i->y, b) && test(b)
                   ? i
                   : nullptr;
    }
    // Each list is in creation order: its search ends at its first find, and takes nothing
    // newer than the one found in an earlier list.
    Instance* found = nullptr;
    auto search = [&](int k) {
        if (k < 0 || static_cast<size_t>(k) >= by_kind_.size() ||
            by_kind_[static_cast<size_t>(k)].empty())
            return;
        const std::vector<Instance*>& list = by_kind_[static_cast<size_t>(k)];
        BoxIndex& ix = box_index(static_cast<size_t>(k));
        int s = ix.first(region, [&](uint32_t s) {
            const Instance* o = list[s];
            if (found && o->serial_ > found->serial_) return false;
            return o != notme && !o->destroyed_ && o->active_ && test(ix.box(s));
        });
        if (s >= 0) found = list[static_cast<size_t>(s)];
    };
    if (kind == all) {
        for (size_t k = 0; k < by_kind_.size(); ++k)
            search(static_cast<int>(k));
    } else if (const Kind* k = KindRegistry::get().find(kind)) {
        for (int f : k->family)
            search(f);
    }
    return found;
}

} // namespace kv
