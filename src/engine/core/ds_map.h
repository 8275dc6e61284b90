// Key/value maps by integer id. Keys and values are reals or strings; entries keep the order in
// which they were added. A map turns into the engine's map text and back: uppercase hexadecimal,
// two digits per byte, of the little-endian header 402, the entry count, then each entry's key
// and value, each as a 32-bit kind (0 real, 1 string) followed by an 8-byte double or by a
// 32-bit length and the characters.
#pragma once

#include "engine/core/value.h"

#include <string>
#include <utility>
#include <vector>

namespace kv {

int ds_map_create();
void ds_map_destroy(int map);
// A map that frees itself: made with the handle, destroyed with it. It stands wherever a map's
// number is asked for, but not as a temporary, whose number would outlive it; it moves, and is
// never copied.
class OwnedMap {
  public:
    OwnedMap() : id_(ds_map_create()) {}
    ~OwnedMap() {
        if (id_ >= 0) ds_map_destroy(id_);
    }
    OwnedMap(OwnedMap&& other) noexcept : id_(std::exchange(other.id_, -1)) {}
    OwnedMap& operator=(OwnedMap&& other) noexcept {
        std::swap(id_, other.id_);
        return *this;
    }
    OwnedMap(const OwnedMap&) = delete;
    OwnedMap& operator=(const OwnedMap&) = delete;
    operator int() const& { return id_; }
    operator int() const&& = delete;

  private:
    int id_;
};

// Whether `map` holds `key`.
bool ds_map_exists(int map, const Value& key);
// Adds the entry unless the key is already there (the stored value is then kept).
bool ds_map_add(int map, const Value& key, const Value& value);
// Sets the key's value, adding the entry when it is new.
bool ds_map_replace(int map, const Value& key, const Value& value);
inline bool ds_map_set(int map, const Value& key, const Value& value) {
    return ds_map_replace(map, key, value);
}
// The key's value, undefined when the map has no such key.
Value ds_map_find_value(int map, const Value& key);
int ds_map_size(int map);
// The map's keys in the order of its entries; none for a map that does not exist.
std::vector<Value> ds_map_keys(int map);

// The map's text; "" for a map that does not exist.
std::string ds_map_write(int map);
// Replaces the map's entries by those of `text`. A text that is not a whole, well-formed map
// leaves the map empty, logs what is wrong and returns false.
bool ds_map_read(int map, const std::string& text);
// Replaces the map's entries by those of `text` read one by one, and logs nothing: "" when the
// text is a whole, well-formed map; otherwise what is wrong with it, the map keeping every entry
// that decoded before the fault, so that a damaged text still gives what can be read of it. A key
// the text gives more than once keeps its first value; `doubled`, when given, receives each such
// key once.
std::string ds_map_read_entries(int map, const std::string& text,
                                std::vector<Value>* doubled = nullptr);

} // namespace kv
