/*
 * Compares two pictures pixel by pixel with a readable failure, and puts a cut picture back into
 * its frame.
 */
#include "common/same_image.h"

namespace kv {

std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    // Without the casts the stream would print the byte channels as characters.
    return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

namespace test {

::testing::AssertionResult same_image(const Image& got, const Image& expected) {
    // Sizes come first, since the loops below read both pictures at the same places.
    if (got.width() != expected.width() || got.height() != expected.height())
        return ::testing::AssertionFailure()
               << "the picture is " << got.width() << " x " << got.height() << ", not "
               << expected.width() << " x " << expected.height();
    int wrong = 0, first_x = 0, first_y = 0;
    // The count goes up only at a differing pixel, so the place kept is the leftmost one in the
    // topmost differing row.
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if (!(got.at(x, y) == expected.at(x, y)) && wrong++ == 0) {
                first_x = x;
                first_y = y;
            }
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << wrong << " pixels differ, the first at " << first_x << "," << first_y << ": "
           << got.at(first_x, first_y) << " not " << expected.at(first_x, first_y);
}

Image in_frame(const Image& cut, int w, int h) {
    Image frame(w, h);
    // With left 3 and top 5, the cut's pixel 0,0 lands at 3,5.
    for (int y = 0; y < cut.height(); ++y)
        for (int x = 0; x < cut.width(); ++x)
            frame.at(cut.left() + x, cut.top() + y) = cut.at(x, y);
    return frame;
}

} // namespace test
} // namespace kv
