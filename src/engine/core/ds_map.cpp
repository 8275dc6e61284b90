#include "engine/core/ds_map.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kv {

namespace {

constexpr int32_t kMapHeader = 402;
constexpr int32_t kKindReal = 0;
constexpr int32_t kKindString = 1;

// Reals and strings are distinct keys even when the string spells the number. Each key's place
// in `entries` is found by its text, or by the bits of its real (-0 taken as 0). A text is a view
// of the entry's own key string, which stays where it is while the map lives: an entry's key is
// never changed nor taken out.
struct DsMap {
    std::vector<std::pair<Value, Value>> entries;
    std::unordered_map<std::string_view, size_t> strings;
    std::unordered_map<uint64_t, size_t> reals;
};

std::vector<std::unique_ptr<DsMap>>& maps() {
    static std::vector<std::unique_ptr<DsMap>> all;
    return all;
}

DsMap* find_map(int id) {
    auto& all = maps();
    if (id < 0 || static_cast<size_t>(id) >= all.size()) return nullptr;
    return all[static_cast<size_t>(id)].get();
}

bool storable(const Value& v) {
    return v.is_real() || v.is_string();
}

uint64_t real_key(double r) {
    if (r == 0) r = 0; // -0 and 0 are the same key
    uint64_t bits;
    std::memcpy(&bits, &r, sizeof bits);
    return bits;
}

// The place of the key's entry, or nullptr when the map has none.
const size_t* entry_of(const DsMap& m, const Value& key) {
    if (key.is_string()) {
        const auto at = m.strings.find(key.str());
        return at == m.strings.end() ? nullptr : &at->second;
    }
    const auto at = m.reals.find(real_key(key.real()));
    return at == m.reals.end() ? nullptr : &at->second;
}

// Checks the map and the entry's types; logs and returns nullptr when they do not fit.
DsMap* map_for_entry(int id, const Value& key, const Value& value, const char* function) {
    DsMap* m = find_map(id);
    if (!m) {
        show_debug_message(std::string(function) + ": no map with id " + std::to_string(id));
        return nullptr;
    }
    if (!storable(key) || !storable(value)) {
        show_debug_message(std::string(function) + ": keys and values must be reals or strings");
        return nullptr;
    }
    return m;
}

// Booleans are stored as the reals they stand for.
Value stored(const Value& v) {
    return v.is_string() ? v : Value(v.real());
}

// Adds the entry unless the key is already there; false when it is (the map is then as it was).
bool add_new(DsMap& m, const Value& key, const Value& value) {
    if (entry_of(m, key)) return false;
    const Value& added = m.entries.emplace_back(stored(key), stored(value)).first;
    if (added.is_string())
        m.strings.emplace(added.str(), m.entries.size() - 1);
    else
        m.reals.emplace(real_key(added.real()), m.entries.size() - 1);
    return true;
}

void put_u32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void put_value(std::string& out, const Value& v) {
    if (v.is_string()) {
        put_u32(out, kKindString);
        put_u32(out, static_cast<uint32_t>(v.str().size()));
        out += v.str();
    } else {
        put_u32(out, kKindReal);
        double r = v.real();
        uint64_t bits;
        std::memcpy(&bits, &r, sizeof bits);
        put_u32(out, static_cast<uint32_t>(bits));
        put_u32(out, static_cast<uint32_t>(bits >> 32));
    }
}

// Reads the bytes of a map text, every read checked against what is left.
struct ByteReader {
    explicit ByteReader(const std::string& b) : bytes(b) {}

    const std::string& bytes;
    size_t pos = 0;
    std::string error;

    size_t left() const { return bytes.size() - pos; }

    std::optional<uint32_t> u32(const char* what) {
        if (left() < 4) return fail(what);
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[pos + i])) << (8 * i);
        pos += 4;
        return v;
    }

    std::optional<Value> value(const char* what) {
        auto kind = u32(what);
        if (!kind) return std::nullopt;
        if (*kind == kKindReal) {
            auto lo = u32(what);
            auto hi = lo ? u32(what) : std::nullopt;
            if (!hi) return std::nullopt;
            uint64_t bits = (static_cast<uint64_t>(*hi) << 32) | *lo;
            double r;
            std::memcpy(&r, &bits, sizeof r);
            return Value(r);
        }
        if (*kind == kKindString) {
            auto len = u32(what);
            if (!len) return std::nullopt;
            if (*len > left()) return fail(what);
            Value s(bytes.substr(pos, *len));
            pos += *len;
            return s;
        }
        error = std::string(what) + " has unknown kind " + std::to_string(*kind);
        return std::nullopt;
    }

    std::nullopt_t fail(const char* what) {
        error = std::string("the text ends inside ") + what;
        return std::nullopt;
    }
};

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The bytes the hexadecimal text stands for, up to the first pair that is not two hexadecimal
// digits; `error` says what ended them early, or stays empty.
std::string hex_to_bytes(const std::string& text, std::string& error) {
    size_t b = text.find_first_not_of(" \t\r\n");
    size_t e = text.find_last_not_of(" \t\r\n");
    if (b == std::string::npos) {
        error = "the text is empty";
        return "";
    }
    size_t n = e - b + 1;
    if (n % 2 != 0) error = "the text has an odd number of digits";
    std::string bytes(n / 2, '\0');
    size_t made = 0;
    for (const char* digits = text.data() + b; made < bytes.size(); ++made, digits += 2) {
        const int hi = hex_digit(digits[0]), lo = hex_digit(digits[1]);
        if (hi < 0 || lo < 0) {
            error = "character " + std::to_string(b + 2 * made + (hi < 0 ? 1 : 2)) +
                    " is not a hexadecimal digit";
            break;
        }
        bytes[made] = static_cast<char>(hi * 16 + lo);
    }
    bytes.resize(made);
    return bytes;
}

// The entries of the map bytes, appended to `out` one by one; "" when the bytes are a whole
// map, else what is wrong, `out` keeping the entries read before the fault. A key given more
// than once is added to `doubled`, when given, once.
std::string read_entries(ByteReader& r, DsMap& out, std::vector<Value>* doubled) {
    auto header = r.u32("the header");
    if (!header) return r.error;
    if (*header != kMapHeader)
        return "the header is " + std::to_string(static_cast<int32_t>(*header)) + ", not 402";
    auto count = r.u32("the entry count");
    if (!count) return r.error;
    // However large the count, the text ends the loop: every entry takes bytes.
    for (uint32_t i = 0; i < *count; ++i) {
        auto key = r.value("a key");
        auto value = key ? r.value("a value") : std::nullopt;
        if (!value)
            return "entry " + std::to_string(i + 1) + " of " + std::to_string(*count) + ": " +
                   r.error;
        // A key given twice keeps its first value, as adding it again would.
        if (!add_new(out, *key, *value) && doubled &&
            std::find(doubled->begin(), doubled->end(), *key) == doubled->end())
            doubled->push_back(*key);
    }
    if (r.left() != 0) return std::to_string(r.left()) + " bytes follow the last entry";
    return "";
}

// Reads a map text into `out`, as read_entries does.
std::string parse_map_text(const std::string& text, DsMap& out,
                           std::vector<Value>* doubled = nullptr) {
    std::string hex_fault;
    const std::string bytes = hex_to_bytes(text, hex_fault);
    ByteReader r(bytes);
    const std::string fault = read_entries(r, out, doubled);
    return hex_fault.empty() ? fault : hex_fault;
}

} // namespace

int ds_map_create() {
    auto& all = maps();
    for (size_t i = 0; i < all.size(); ++i) {
        if (!all[i]) {
            all[i] = std::make_unique<DsMap>();
            return static_cast<int>(i);
        }
    }
    all.push_back(std::make_unique<DsMap>());
    return static_cast<int>(all.size() - 1);
}

void ds_map_destroy(int map) {
    if (find_map(map)) maps()[static_cast<size_t>(map)].reset();
}

bool ds_map_exists(int map, const Value& key) {
    const DsMap* m = find_map(map);
    return m && storable(key) && entry_of(*m, key);
}

bool ds_map_add(int map, const Value& key, const Value& value) {
    DsMap* m = map_for_entry(map, key, value, "ds_map_add");
    return m && add_new(*m, key, value);
}

bool ds_map_replace(int map, const Value& key, const Value& value) {
    DsMap* m = map_for_entry(map, key, value, "ds_map_replace");
    if (!m) return false;
    if (const size_t* at = entry_of(*m, key))
        m->entries[*at].second = stored(value);
    else
        add_new(*m, key, value);
    return true;
}

Value ds_map_find_value(int map, const Value& key) {
    const DsMap* m = find_map(map);
    if (!m || !storable(key)) return Value();
    const size_t* at = entry_of(*m, key);
    return at ? m->entries[*at].second : Value();
}

int ds_map_size(int map) {
    const DsMap* m = find_map(map);
    return m ? static_cast<int>(m->entries.size()) : 0;
}

std::vector<Value> ds_map_keys(int map) {
    std::vector<Value> keys;
    if (const DsMap* m = find_map(map))
        for (const auto& [key, value] : m->entries)
            keys.push_back(key);
    return keys;
}

std::string ds_map_write(int map) {
    const DsMap* m = find_map(map);
    if (!m) {
        show_debug_message("ds_map_write: no map with id " + std::to_string(map));
        return "";
    }
    std::string bytes;
    put_u32(bytes, kMapHeader);
    put_u32(bytes, static_cast<uint32_t>(m->entries.size()));
    for (const auto& [k, v] : m->entries) {
        put_value(bytes, k);
        put_value(bytes, v);
    }
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 0xF];
    }
    return hex;
}

bool ds_map_read(int map, const std::string& text) {
    DsMap* m = find_map(map);
    if (!m) {
        show_debug_message("ds_map_read: no map with id " + std::to_string(map));
        return false;
    }
    *m = DsMap{};
    const std::string error = parse_map_text(text, *m);
    if (!error.empty()) {
        *m = DsMap{};
        show_debug_message("ds_map_read: not a map text (" + error + "); the map stays empty");
        return false;
    }
    return true;
}

std::string ds_map_read_entries(int map, const std::string& text, std::vector<Value>* doubled) {
    DsMap* m = find_map(map);
    if (!m) return "there is no map with id " + std::to_string(map);
    *m = DsMap{};
    return parse_map_text(text, *m, doubled);
}

} // namespace kv
