// Numbers and text with the engine's rules. Where a name exists in the C library the engine's
// rule can differ (round is half to even), so game code calls these, not <cmath>.
#pragma once

#include <cmath>
#include <string>

#include "engine/core/value.h"

namespace kv {

constexpr double pi = 3.14159265358979323846;

inline double floor(double v) {
    return std::floor(v);
}
inline double ceil(double v) {
    return std::ceil(v);
}
// Half to even: 12.5 -> 12, 13.5 -> 14.
inline double round(double v) {
    return std::nearbyint(v);
}
inline double frac(double v) {
    return v - std::trunc(v);
}
inline double sign(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}
inline double abs(double v) {
    return std::fabs(v);
}
inline double sqr(double v) {
    return v * v;
}
inline double sqrt(double v) {
    return std::sqrt(v);
}
inline double power(double b, double e) {
    return std::pow(b, e);
}
inline double min(double a, double b) {
    return a < b ? a : b;
}
inline double max(double a, double b) {
    return a > b ? a : b;
}
// Not a number gives lo.
inline double clamp(double v, double lo, double hi) {
    return !(v >= lo) ? lo : (v > hi ? hi : v);
}
inline double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}
inline double sin(double r) {
    return std::sin(r);
}
inline double cos(double r) {
    return std::cos(r);
}
inline double degtorad(double d) {
    return d * pi / 180.0;
}
inline double radtodeg(double r) {
    return r * 180.0 / pi;
}
inline double dsin(double d) {
    return std::sin(degtorad(d));
}
inline double dcos(double d) {
    return std::cos(degtorad(d));
}
// The remainder with the dividend's sign: -10 mod 320 = -10.
inline double mod(double a, double b) {
    return b == 0 ? 0 : std::fmod(a, b);
}
// Whole-number division truncated toward zero.
inline double div(double a, double b) {
    return b == 0 ? 0 : std::trunc(a / b);
}

// Angles in degrees: 0 right, 90 up (screen y grows downward).
double point_direction(double x1, double y1, double x2, double y2);
double point_distance(double x1, double y1, double x2, double y2);
inline double lengthdir_x(double len, double dir) {
    return len * std::cos(degtorad(dir));
}
inline double lengthdir_y(double len, double dir) {
    return -len * std::sin(degtorad(dir));
}
// Signed difference from b to a, in -180..180.
double angle_difference(double a, double b);

// Text.
inline std::string string(const Value& v) {
    return v.text();
}
inline std::string string(double v) {
    return real_text(v);
}
inline std::string string(const std::string& s) {
    return s;
}
inline std::string string(const char* s) {
    return s;
}
inline double string_length(const std::string& s) {
    return static_cast<double>(s.size());
}
// One-based; out of range gives "".
std::string string_char_at(const std::string& s, double index);
std::string string_upper(std::string s);
std::string string_lower(std::string s);
std::string string_copy(const std::string& s, double index, double count);
// The number written at the start of a string (0 when none).
double real(const std::string& s);

} // namespace kv
