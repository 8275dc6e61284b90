/*
 * Angle helpers in degrees, and string helpers that count bytes from 1 and floor real-valued
 * positions.
 */
#include "engine/core/maths.h"

#include <cctype>
#include <cstdlib>

namespace kv {

double point_direction(double x1, double y1, double x2, double y2) {
    double dx = x2 - x1, dy = y2 - y1;
    if (dx == 0 && dy == 0) return 0;
    // Negating dy makes up the screen 90 where y grows downward: (0,0) to (0,-5) gives atan2(5,
    // 0), 90 degrees.
    double d = radtodeg(std::atan2(-dy, dx));
    return d < 0 ? d + 360 : d;
}

double point_distance(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

double angle_difference(double a, double b) {
    // fmod keeps the sign of a - b; the two corrections bring it above -180 and up to 180. For 10
    // and 350, -340 becomes 20.
    double d = std::fmod(a - b, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

std::string string_char_at(const std::string& s, double index) {
    long i = static_cast<long>(std::floor(index));
    if (i < 1 || i > static_cast<long>(s.size())) return "";
    return std::string(1, s[static_cast<size_t>(i - 1)]);
}

std::string string_upper(std::string s) {
    for (auto& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string string_lower(std::string s) {
    for (auto& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string string_copy(const std::string& s, double index, double count) {
    long i = static_cast<long>(std::floor(index)) - 1, n = static_cast<long>(std::floor(count));
    // Positions before the start use up count: index -1 with count 4 on "hello" gives "he".
    if (i < 0) {
        n += i;
        i = 0;
    }
    if (n <= 0 || i >= static_cast<long>(s.size())) return "";
    return s.substr(static_cast<size_t>(i), static_cast<size_t>(n));
}

double real(const std::string& s) {
    // Text that doesn't start with a number gives 0.
    return std::strtod(s.c_str(), nullptr);
}

} // namespace kv
