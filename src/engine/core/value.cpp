/*
 * Holds one value of a changing type, with strings and arrays behind shared pointers so that
 * copying a value is cheap. Reads go straight to the shared array, while set first passes through
 * make_own_array, which clones it when this value is not the owner. Readers answer a wrong type or
 * an index past the end with a default.
 */
#include "engine/core/value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kv {

Value& Value::operator=(const Value& o) {
    // Self-assignment must leave early, or an owner would lose its ownership and clone its array
    // at the next write.
    if (this == &o) return *this;
    type_ = o.type_;
    owner_ = false;
    real_ = o.real_;
    str_ = o.str_;
    arr_ = o.arr_;
    return *this;
}

double Value::real() const {
    switch (type_) {
    case Type::Real:
    case Type::Bool:
        return real_;
    case Type::String:
        return str_ ? std::strtod(str_->c_str(), nullptr) : 0;
    default:
        return 0;
    }
}

const std::string& Value::str() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string empty;
    return (type_ == Type::String && str_) ? *str_ : empty;
}

std::string real_text(double r) {
    if (std::isnan(r)) return "NaN";
    if (std::isinf(r)) return r > 0 ? "inf" : "-inf";
    char buf[64];
    if (r == std::floor(r)) {
        // Negative zero is replaced, so it prints "0" and not "-0".
        std::snprintf(buf, sizeof buf, "%.0f", r == 0 ? 0.0 : r);
    } else {
        std::snprintf(buf, sizeof buf, "%.2f", r);
        // A small negative such as -0.001 rounds to "-0.00", so the sign is dropped here too.
        if (std::string(buf) == "-0.00") return "0.00";
    }
    return buf;
}

std::string Value::text() const {
    switch (type_) {
    case Type::Real:
        return real_text(real_);
    case Type::Bool:
        return real_ > 0.5 ? "1" : "0";
    case Type::String:
        return str();
    case Type::Undefined:
        return "undefined";
    case Type::Array: {
        std::string s = "[";
        for (size_t r = 0; r < arr_->rows.size(); ++r) {
            if (r) s += ",";
            if (arr_->rows.size() > 1) s += "[";
            for (size_t i = 0; i < arr_->rows[r].size(); ++i) {
                if (i) s += ",";
                s += arr_->rows[r][i].text();
            }
            if (arr_->rows.size() > 1) s += "]";
        }
        return s + "]";
    }
    }
    return "";
}

Value Value::at(size_t row, size_t i) const {
    if (type_ != Type::Array || row >= arr_->rows.size()) return Value();
    const auto& r = arr_->rows[row];
    if (i >= r.size()) return Value();
    return r[i];
}

void Value::make_own_array() {
    if (type_ != Type::Array) {
        type_ = Type::Array;
        str_.reset();
        real_ = 0;
        arr_ = std::make_shared<ValueArray>();
        owner_ = true;
    } else if (!owner_) {
        // Only the outer rows are cloned: arrays nested in them are copied as non-owners and clone
        // at their own first write.
        arr_ = std::make_shared<ValueArray>(*arr_);
        owner_ = true;
    }
}

// On an undefined value, set(1, 2, 7) leaves row 0 empty and makes row 1 0,0,7, which text() gives
// as [[],[0,0,7]].
void Value::set(size_t row, size_t i, Value v) {
    make_own_array();
    auto& rows = arr_->rows;
    if (rows.size() <= row) rows.resize(row + 1);
    auto& r = rows[row];
    // Entries skipped over by a write read as 0.
    if (r.size() <= i) r.resize(i + 1, Value(0.0));
    r[i] = std::move(v);
}

size_t Value::length_1d() const {
    return length_2d(0);
}

size_t Value::length_2d(size_t row) const {
    if (type_ != Type::Array || row >= arr_->rows.size()) return 0;
    return arr_->rows[row].size();
}

size_t Value::height_2d() const {
    return type_ == Type::Array ? arr_->rows.size() : 0;
}

bool operator==(const Value& a, const Value& b) {
    // Booleans count as reals here, so true equals 1.
    if (a.is_real() && b.is_real()) return real_eq(a.real_, b.real_);
    if (a.type_ != b.type_) return false;
    switch (a.type_) {
    case Value::Type::Undefined:
        return true;
    case Value::Type::String:
        return a.str() == b.str();
    case Value::Type::Array:
        // Arrays are equal only when they share storage; equal contents built separately differ.
        return a.arr_ == b.arr_;
    default:
        return false;
    }
}

} // namespace kv
