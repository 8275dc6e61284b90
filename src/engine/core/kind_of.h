// The kind number of a class, known once the kind registry is finalised.
#pragma once

#include <type_traits>

namespace kv {

class Instance;
constexpr int all_kinds = -3;

template <class T> struct KindOf { static inline int number = -1; };
template <class T> int kind_of() {
    if constexpr (std::is_same_v<T, Instance>)
        return all_kinds;
    else
        return KindOf<T>::number;
}

} // namespace kv
