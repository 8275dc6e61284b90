// Dynamic values: what creation-code settings, dialogue rows, key/value maps and save data hold.
// Reals are doubles; arrays are one- or two-dimensional and copied on the first write through a
// variable that does not own them; truth is "greater than 0.5"; reals compare within 0.00001.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kv {

constexpr double kEpsilon = 0.00001;

class Value;

// Rows of values; a one-dimensional array is row 0 of a two-dimensional one.
struct ValueArray {
    std::vector<std::vector<Value>> rows;
};

class Value {
  public:
    enum class Type : uint8_t { Undefined, Real, String, Array, Bool };

    Value() = default;
    Value(double r) : type_(Type::Real), real_(r) {}
    Value(float r) : type_(Type::Real), real_(r) {}
    Value(int r) : type_(Type::Real), real_(r) {}
    Value(long r) : type_(Type::Real), real_(static_cast<double>(r)) {}
    Value(long long r) : type_(Type::Real), real_(static_cast<double>(r)) {}
    Value(bool b) : type_(Type::Bool), real_(b ? 1 : 0) {}
    Value(std::string s) : type_(Type::String), str_(std::make_shared<std::string>(std::move(s))) {}
    Value(const char* s) : Value(std::string(s)) {}

    // Copies share the array; the copy does not own it, so its first write copies.
    Value(const Value& o)
        : type_(o.type_), owner_(false), real_(o.real_), str_(o.str_), arr_(o.arr_) {}
    Value& operator=(const Value& o);
    Value(Value&&) noexcept = default;
    Value& operator=(Value&&) noexcept = default;

    Type type() const { return type_; }
    bool is_undefined() const { return type_ == Type::Undefined; }
    bool is_real() const { return type_ == Type::Real || type_ == Type::Bool; }
    bool is_string() const { return type_ == Type::String; }
    bool is_array() const { return type_ == Type::Array; }

    // The number a value stands for: reals and booleans as they are, a string read as the number
    // written at its start (0 when there is none), anything else 0.
    double real() const;
    const std::string& str() const; // "" for non-strings
    bool truthy() const { return is_real() && real_ > 0.5; }

    // The engine's text form: whole reals without decimals, others with two; strings as they are.
    std::string text() const;

    // Arrays. Reading outside what was written gives 0 (inside a row) or undefined (past the end).
    Value at(size_t i) const { return at(0, i); }
    Value at(size_t row, size_t i) const;
    void set(size_t i, Value v) { set(0, i, std::move(v)); }
    void set(size_t row, size_t i, Value v);
    size_t length_1d() const;           // length of row 0
    size_t length_2d(size_t row) const; // length of one row
    size_t height_2d() const;           // number of rows

    friend bool operator==(const Value& a, const Value& b);
    friend bool operator!=(const Value& a, const Value& b) { return !(a == b); }

  private:
    void make_own_array();

    Type type_ = Type::Undefined;
    bool owner_ = true;
    double real_ = 0;
    std::shared_ptr<const std::string> str_;
    std::shared_ptr<ValueArray> arr_;
};

// Real comparisons with the engine's tolerance.
inline bool real_eq(double a, double b) {
    return (a > b ? a - b : b - a) <= kEpsilon;
}
inline bool real_lt(double a, double b) {
    return a < b && !real_eq(a, b);
}
inline bool real_le(double a, double b) {
    return a < b || real_eq(a, b);
}
inline bool real_gt(double a, double b) {
    return real_lt(b, a);
}
inline bool real_ge(double a, double b) {
    return real_le(b, a);
}

// The engine's text of a real: no decimals when whole, otherwise two.
std::string real_text(double r);

// The engine's functions on values.
inline bool is_undefined(const Value& v) {
    return v.is_undefined();
}
// Length of a one-dimensional array (row 0 of a two-dimensional one); 0 for a non-array.
inline double array_length_1d(const Value& a) {
    return static_cast<double>(a.length_1d());
}
// Length of one row of a two-dimensional array; 0 for a row never written.
inline double array_length_2d(const Value& a, double row) {
    return row < 0 ? 0 : static_cast<double>(a.length_2d(static_cast<size_t>(row)));
}
// Number of rows of a two-dimensional array.
inline double array_height_2d(const Value& a) {
    return static_cast<double>(a.height_2d());
}

} // namespace kv
