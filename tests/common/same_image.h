// Pictures compared pixel for pixel, for the renderer's tests.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "engine/drawing/image.h"

namespace kv {

// Lets test messages show colours.
std::ostream& operator<<(std::ostream& os, const Rgba& c);

namespace test {

// Success when both pictures have the same size and the same bytes; else a failure that says
// how many pixels differ and where the first one is. Meant for EXPECT_TRUE inside a table of
// cases, so that every case that differs is reported, not just the first.
::testing::AssertionResult same_image(const Image& got, const Image& expected);

// A picture cut from its frame (Image::cut_to_content) put back where it stands in a clear frame
// of w x h, for tests that look at a part frame's pixels by their place in the frame.
Image in_frame(const Image& cut, int w, int h);

} // namespace test
} // namespace kv
