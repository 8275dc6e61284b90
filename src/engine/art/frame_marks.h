// The frames of the sprites that a looks table gives a look, by sprite number and subimage: the
// start's check of the looks tables gathers them from each table to find a frame none gives one.
#pragma once

#include <cstddef>
#include <vector>

namespace kv {

class FrameMarks {
  public:
    // Marks subimages first to last of sprite `spr` (negative numbers are no sprite).
    void mark(int spr, int first, int last) {
        if (spr < 0 || last < first || first < 0) return;
        if (static_cast<size_t>(spr) >= of_.size()) of_.resize(static_cast<size_t>(spr) + 1);
        std::vector<bool>& frames = of_[static_cast<size_t>(spr)];
        if (static_cast<size_t>(last) >= frames.size())
            frames.resize(static_cast<size_t>(last) + 1);
        for (int f = first; f <= last; ++f)
            frames[static_cast<size_t>(f)] = true;
    }
    bool has(int spr, int sub) const {
        return spr >= 0 && sub >= 0 && static_cast<size_t>(spr) < of_.size() &&
               static_cast<size_t>(sub) < of_[static_cast<size_t>(spr)].size() &&
               of_[static_cast<size_t>(spr)][static_cast<size_t>(sub)];
    }
    // Whether any frame of the sprite is marked.
    bool any(int spr) const {
        return spr >= 0 && static_cast<size_t>(spr) < of_.size() &&
               !of_[static_cast<size_t>(spr)].empty();
    }

  private:
    std::vector<std::vector<bool>> of_;
};

} // namespace kv
