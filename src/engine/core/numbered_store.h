// Items kept by a number from 0 up, as the sprites are: most numbers are low and a few run into
// the thousands (the terrain sheets past 7,000), so the items are stored one after another and
// found through a table of pointers by number. A lookup is one load; an item never moves once
// made, so a pointer to it holds until the store is cleared.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace kv {

template <class T> class NumberedStore {
  public:
    // The item numbered `n`, or nullptr when there is none.
    T* find(int n) const {
        return n >= 0 && static_cast<size_t>(n) < index_.size() ? index_[static_cast<size_t>(n)]
                                                                : nullptr;
    }
    // The item numbered `n` (not negative), made with its defaults when there is none yet.
    T& at(int n) {
        const size_t i = static_cast<size_t>(n);
        if (i >= index_.size()) index_.resize(i + 1, nullptr);
        if (!index_[i]) index_[i] = &items_.emplace_back();
        return *index_[i];
    }
    // Calls `f` on every item, the lowest number first.
    template <class F> void for_each(F&& f) const {
        for (T* item : index_)
            if (item) f(*item);
    }
    // Calls `f(n, item)` on every item with its number, the lowest number first.
    template <class F> void for_each_numbered(F&& f) const {
        for (size_t n = 0; n < index_.size(); ++n)
            if (index_[n]) f(static_cast<int>(n), *index_[n]);
    }
    void clear() {
        index_.clear();
        items_.clear();
    }

  private:
    std::vector<T*> index_;
    std::deque<T> items_;
};

} // namespace kv
