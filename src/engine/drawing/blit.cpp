// Drawing a picture onto the target: placed, scaled, mirrored and turned, each target pixel
// whose centre maps inside the picture takes the picture's pixel it lands on, through the pen.
// The steps find the target pixels that land, then hand the rows to the pixel kernels by the
// quickest way that gives the same pixels: whole rows, run by run, one copy a row, or from an
// inked copy of the picture.
#include "engine/drawing/blit.h"

#include "engine/drawing/draw_state.h"
#include "engine/drawing/pixel_kernels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace kv::drawing {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The run [first, last] of target pixels lo..hi whose source coordinate `map(p)` lands in
// [low, high), for a map that moves one way only; false when none lands. Found from the ends
// inwards.
template <class Map>
bool landing_run(int lo, int hi, Map map, int low, int high, int& first, int& last) {
    auto lands = [&](int p) {
        const double v = map(p);
        return v >= low && v < high;
    };
    first = lo;
    while (first <= hi && !lands(first))
        ++first;
    if (first > hi) return false;
    last = hi;
    while (!lands(last))
        --last;
    return true;
}

// The first i in [0, n] from which `holds(i)` is true, for a test that stays true once it is
// (and is taken as true at n), walking from `guess`, where the test turns true: exact whatever
// the guess, quick when it is close. The guess is rounded up, so that where it is close the two
// walks each stop at their first test, which the processor then guesses right.
template <class Test>
[[gnu::always_inline]] inline int first_where(double guess, int n, Test holds) {
    int i = guess > 0 ? (guess < n ? static_cast<int>(guess) : n) : 0; // NaN: 0
    if (i < guess && i < n) ++i;
    while (i < n && !holds(i))
        ++i;
    while (i > 0 && holds(i - 1))
        --i;
    return i;
}

// A turned draw's source points are walked in fixed point with 32 fractional bits, as 64-bit
// integers: the double of a row's first point and of the step are rounded to it once, every
// other point is an exact sum. Coordinates are first clamped to 2^30 pixels either way, far past
// any picture, so that the sums of a row's landing pixels cannot overflow.
constexpr double kFixedOne = 4294967296.0; // 2^32
constexpr double kFarthest = 1073741824.0; // 2^30

// A value of at most 2^62 either way rounded to the nearest integer, halves away from zero (as
// std::llround, without the library call): its whole part converts exactly, and it minus that is
// its fraction, exactly.
inline int64_t rounded(double scaled) {
    const auto whole = static_cast<int64_t>(scaled);
    const double fraction = scaled - static_cast<double>(whole);
    return whole + (fraction >= 0.5) - (fraction <= -0.5);
}

inline int64_t fixed_point(double v) {
    return rounded(std::clamp(v, -kFarthest, kFarthest) * kFixedOne);
}

__extension__ using Wide = __int128; // holds p + i * step for any row

// Pixels [first, end) of a row of w whose coordinate p + i * step (fixed point) lies in
// [0, size): solved in doubles (per_step is 1 / step), then checked exactly in integers.
[[gnu::always_inline]] inline std::pair<int, int> axis_span(int64_t p, int64_t step,
                                                            double per_step, int w, int size) {
    const Wide limit = static_cast<Wide>(size) << 32;
    auto at = [=](int i) { return p + static_cast<Wide>(i) * step; };
    if (step == 0) return p >= 0 && p < limit ? std::pair{0, w} : std::pair{0, 0};
    const double low = -static_cast<double>(p) * per_step,
                 high = (static_cast<double>(size) * kFixedOne - static_cast<double>(p)) * per_step;
    if (step > 0)
        return {first_where(low, w, [&](int i) { return at(i) >= 0; }),
                first_where(high, w, [&](int i) { return at(i) >= limit; })};
    return {first_where(high, w, [&](int i) { return at(i) < limit; }),
            first_where(low, w, [&](int i) { return at(i) < 0; })};
}

// blit's scratch: the source columns of a scaled row, and the pixels of such a row looked up
// (and inked). At namespace scope, so that no call tests whether they are made yet.
std::vector<int> g_columns;
std::vector<Rgba> g_inked;

// At least n items of a scratch vector: it only grows, so that a call after a larger one does not
// fill it again.
template <class T> T* scratch(std::vector<T>& v, size_t n) {
    if (v.size() < n) v.resize(n);
    return v.data();
}

// A draw's placing on the target: the source's point (xorig, yorig) at target point (tx, ty),
// scaled by (xs, ys), then turned by an angle whose cosine and sine are c and s (exactly 1 and 0
// when it is `straight`, a whole number of turns).
struct Placing {
    double tx, ty, xorig, yorig, xs, ys;
    bool straight;
    double c, s;
};

// The target pixels [x0, x1] x [y0, y1] that may take a source pixel.
struct Box {
    int x0, y0, x1, y1;
};

// Target pixel centre (px + 0.5, py + 0.5) -> source point (A px + B py + C, D px + E py + F).
struct SourceMap {
    double A, B, C, D, E, F;
};

// The box of target pixels that holds the four corners of the source rectangle [left, right) x
// [top, bottom) (in frame pixels), clipped to the target; false when it misses it. The corners
// are at (u, v) from the origin before the turn. Unturned, u * c + v * s is u and -u * s + v * c
// is v, up to the sign of a zero.
[[gnu::always_inline]] inline bool target_box(const Placing& p, int left, int top, int right,
                                              int bottom, const Image& dst, Box& box) {
    double minx = 1e300, maxx = -1e300, miny = 1e300, maxy = -1e300;
    const double u0 = (left - p.xorig) * p.xs, u1 = (right - p.xorig) * p.xs;
    const double v0 = (top - p.yorig) * p.ys, v1 = (bottom - p.yorig) * p.ys;
    if (p.straight) {
        minx = p.tx + std::min(u0, u1);
        maxx = p.tx + std::max(u0, u1);
        miny = p.ty + std::min(v0, v1);
        maxy = p.ty + std::max(v0, v1);
    } else {
        for (double u : {u0, u1})
            for (double v : {v0, v1}) {
                double px = p.tx + u * p.c + v * p.s, py = p.ty - u * p.s + v * p.c;
                minx = std::min(minx, px);
                maxx = std::max(maxx, px);
                miny = std::min(miny, py);
                maxy = std::max(maxy, py);
            }
    }
    box = {std::max(0, floor_int(minx)), std::max(0, floor_int(miny)),
           std::min(dst.width() - 1, ceil_int(maxx)), std::min(dst.height() - 1, ceil_int(maxy))};
    return box.x0 <= box.x1 && box.y0 <= box.y1;
}

// The map from target pixel centres to source points, in the picture's frame (a picture cut from
// its frame holds the frame's pixel (left + x, top + y) as its (x, y)). Unturned, B and D are
// zeros and leave C and F as they are, up to the sign of a zero (which neither the tests against
// the source's edges nor the whole parts see): two divisions, not four, in the many small draws
// of a busy frame.
[[gnu::always_inline]] inline SourceMap source_map(const Placing& p) {
    SourceMap m{};
    if (p.straight) {
        m.A = 1 / p.xs;
        m.E = 1 / p.ys;
        m.C = (0.5 - p.tx) * m.A + p.xorig;
        m.F = (0.5 - p.ty) * m.E + p.yorig;
    } else {
        m.A = p.c / p.xs, m.B = -p.s / p.xs, m.D = p.s / p.ys, m.E = p.c / p.ys;
        m.C = (0.5 - p.tx) * m.A + (0.5 - p.ty) * m.B + p.xorig;
        m.F = (0.5 - p.tx) * m.D + (0.5 - p.ty) * m.E + p.yorig;
    }
    return m;
}

// An unturned draw, worked out for its pixel loops: target rows [top, bottom], row py taking
// source row int(e * py + f) - source_top; in each, the `count` target pixels from column `left`
// on take the source columns from `from_column` on when they are `consecutive` (unscaled,
// unmirrored), else those of `cols`. Each step below takes it by value: the stores may alias
// anything it would be read through otherwise.
struct Straight {
    const Image& src;
    Image& dst;
    int top, bottom, left, count, from_column;
    bool consecutive;
    const int* cols;
    double e, f;
    int source_top; // the frame's row that is the source's first
    int width;      // the target's
    int* owed;      // the columns from which the target's rows owe the frame's clear, or nullptr
    const Rgba* pixels; // the source's
    Rgba* target_pixels;
    size_t stride; // the source's row length

    int source_row(int py) const { return static_cast<int>(e * py + f) - source_top; }
    // Target row py from its first pixel drawn.
    Rgba* target_row(int py) const {
        return target_pixels + static_cast<size_t>(py) * width + left;
    }
    // Pays what target row py owes of the clear before it is drawn on.
    void pay(int py) const {
        if (owed && owed[py] < width) pay_row(dst, py);
    }
    // Opaque pixels of a plain ink stored over row py from where it owes the clear on (or
    // before) stand for the clear there.
    void cover(int py) const {
        if (owed && owed[py] < width) {
            if (left <= owed[py])
                owed[py] = std::max(owed[py], left + count);
            else
                pay_row(dst, py);
        }
    }
};

// The pieces [first, end) of a scaled row of n target pixels whose source columns (moving one
// way only) fall outside the clear runs of their source row, in order, into `spans`.
void drawn_spans(std::span<const PixelRun> runs, const int* cols, int n,
                 std::vector<std::pair<int, int>>& spans) {
    spans.clear();
    const bool rising = cols[n - 1] >= cols[0];
    // The first target pixel from which the columns are at or past source column c (rising) or
    // below it (falling).
    auto from = [&](int c) {
        return static_cast<int>(
            rising ? std::partition_point(cols, cols + n, [c](int v) { return v < c; }) - cols
                   : std::partition_point(cols, cols + n, [c](int v) { return v >= c; }) - cols);
    };
    auto add = [&](int a, int b) {
        if (a >= b) return;
        if (!spans.empty() && spans.back().second == a)
            spans.back().second = b;
        else
            spans.emplace_back(a, b);
    };
    if (rising) {
        for (const PixelRun& r : runs)
            if (r.opacity != Opacity::Clear) add(from(r.start), from(r.end));
    } else {
        for (size_t j = runs.size(); j-- > 0;)
            if (runs[j].opacity != Opacity::Clear) add(from(runs[j].end), from(runs[j].start));
    }
}

// Scaled: a source row's pixels (of `source`, the picture or its inked copy) are looked up
// through the columns once for all the target rows it is stretched over, then each of those rows
// is put by `put(to, row, n)` as an unscaled row. With `skips_clear` (an ink for which a clear
// pixel leaves the target as it is) a row of kSkipsClearFrom pixels or more (below, finding the
// pieces and putting them one by one costs more than it saves) looks up and puts only
// the pieces whose columns fall outside the source row's clear runs.
constexpr int kSkipsClearFrom = 64;
std::vector<std::pair<int, int>> g_spans;
template <class Put>
[[gnu::always_inline]] inline void put_scaled(const Straight d, const Rgba* source,
                                              bool skips_clear, Put put) {
    Rgba* const row = scratch(g_inked, static_cast<size_t>(d.count));
    const bool by_runs = skips_clear && d.count >= kSkipsClearFrom;
    std::vector<std::pair<int, int>>& spans = g_spans;
    if (!by_runs) spans.assign(1, {0, d.count});
    const int width = static_cast<int>(d.stride);
    int looked_up = -1;
    for (int py = d.top; py <= d.bottom; ++py) {
        const int sy = d.source_row(py);
        if (sy != looked_up) {
            if (by_runs) drawn_spans(d.src.runs(sy), d.cols, d.count, spans);
            for (const auto& [a, b] : spans)
                look_up(row + a, source + sy * d.stride, d.cols + a, b - a, width);
            looked_up = sy;
        }
        d.pay(py);
        Rgba* const to = d.target_row(py);
        for (const auto& [a, b] : spans)
            put(to + a, row + a, b - a);
    }
}

// From an inked copy of the picture for the ink (its premultiplied pixels); unscaled, run by
// run, so that the clear runs are not read.
template <bool masked>
[[gnu::always_inline]] inline void put_inked(const Straight d, const Rgba* copy, uint32_t written) {
    if (!d.consecutive) {
        put_scaled(d, copy, true, [&](Rgba* to, const Rgba* row, int n) {
            put_premultiplied<masked>(to, row, n, written);
        });
        return;
    }
    const int to_column = d.from_column + d.count;
    for (int py = d.top; py <= d.bottom; ++py) {
        const int sy = d.source_row(py);
        d.pay(py);
        Rgba* const drow = d.target_row(py) - d.from_column;
        const Rgba* const copy_row = copy + sy * d.stride;
        for (const PixelRun& r : d.src.runs(sy)) {
            if (r.end <= d.from_column || r.opacity == Opacity::Clear) continue;
            if (r.start >= to_column) break;
            const int a = std::max(r.start, d.from_column), b = std::min(r.end, to_column);
            put_premultiplied<masked>(drow + a, copy_row + a, b - a, written);
        }
    }
}

// Unscaled, each row put whole.
template <InkKind K>
[[gnu::always_inline]] inline void put_whole_rows(const Straight d, const Ink& k) {
    for (int py = d.top; py <= d.bottom; ++py) {
        const Rgba* srow = d.pixels + d.source_row(py) * d.stride;
        d.pay(py);
        put_row<K>(k, d.target_row(py), srow + d.from_column, d.count);
    }
}

// A wholly opaque picture (a sky's, a backdrop's) of a plain ink, unscaled: one copy a row.
// Unscaled, the source rows follow one another: the rows' ends tell, since each step down the
// target moves the source row on by one at least (a scale of 1 or less) or by one at most (1 or
// more).
[[gnu::always_inline]] inline void copy_opaque_rows(const Straight d) {
    const int first_row = d.source_row(d.top);
    const bool rows_follow = d.source_row(d.bottom) - first_row == d.bottom - d.top;
    for (int py = d.top, sy = first_row; py <= d.bottom; ++py, ++sy) {
        if (!rows_follow) sy = d.source_row(py);
        d.cover(py);
        std::memcpy(static_cast<void*>(d.target_row(py)), d.pixels + sy * d.stride + d.from_column,
                    static_cast<size_t>(d.count) * sizeof(Rgba));
    }
}

// Unscaled, run by run (K not Any).
template <InkKind K>
[[gnu::always_inline]] inline void put_by_runs(const Straight d, const Ink& k) {
    for (int py = d.top; py <= d.bottom; ++py) {
        const int sy = d.source_row(py);
        const Rgba* srow = d.pixels + sy * d.stride;
        Rgba* drow = d.target_row(py);
        const auto runs = d.src.runs(sy);
        if (K == InkKind::Plain && runs.size() == 1 && runs[0].opacity == Opacity::Opaque) {
            // A wholly opaque row is one copy.
            d.cover(py);
            std::memcpy(static_cast<void*>(drow), srow + d.from_column,
                        static_cast<size_t>(d.count) * sizeof(Rgba));
            continue;
        }
        if (d.owed && d.owed[py] < d.width) {
            if (K == InkKind::Plain && d.left <= d.owed[py] &&
                opaque_over(runs, d.from_column, d.from_column + d.count))
                d.owed[py] = std::max(d.owed[py], d.left + d.count);
            else
                pay_row(d.dst, py);
        }
        put_runs<K>(k, drow, srow, runs, d.from_column, d.count);
    }
}

// An unturned draw's pixels through an ink of kind K, by the quickest of the steps above that
// gives the same pixels.
template <InkKind K>
[[gnu::always_inline]] inline void put_straight(const Straight d, const Ink& k) {
    if constexpr (blends_rows(K)) {
        // A picture with an inked copy for the ink is put from the copy.
        const Rgba* const copy =
            !d.consecutive || d.count >= kRunsFrom ? inked_copy(d.src, k) : nullptr;
        if (copy) {
            put_inked<K == InkKind::Masked>(d, copy, channel_bytes(k.write));
            return;
        }
    }
    if (!d.consecutive)
        put_scaled(d, d.pixels, K != InkKind::Any,
                   [&](Rgba* to, const Rgba* row, int n) { put_row<K>(k, to, row, n); });
    else if (K == InkKind::Any || d.count < kRunsFrom)
        put_whole_rows<K>(d, k);
    else if (K == InkKind::Plain && d.src.opaque())
        copy_opaque_rows(d);
    else
        put_by_runs<K>(d, k);
}

// Unturned, rows and columns map independently. The source column of a target column moves one
// way only, so the target columns that land in the source form one run [first, last]: its ends
// are found from the bounds inwards, and the columns looked up once. A column lands when its
// source x (in the frame) is in [left, left + sw), where the whole part less `left` is the column.
// The same for rows.
void blit_straight(const Image& src, Image& dst, const Box& box, const SourceMap& m,
                   const Pen& pen) {
    const int sw = src.width(), sh = src.height(), left = src.left();
    auto column_of = [&](int px) { return m.A * px + m.C; };
    int first, last;
    if (!landing_run(box.x0, box.x1, column_of, left, left + sw, first, last)) return;
    const int n = last - first + 1;
    const int first_column = static_cast<int>(column_of(first)) - left;
    // Unscaled and unmirrored: the run reads consecutive source pixels.
    const bool consecutive = static_cast<int>(column_of(last)) - left - first_column == n - 1;
    int* const column = consecutive ? nullptr : scratch(g_columns, static_cast<size_t>(n));
    if (!consecutive)
        for (int i = 0; i < n; ++i)
            column[i] = static_cast<int>(column_of(first + i)) - left;
    auto row_of = [&](int py) { return m.E * py + m.F; };
    int top, bottom;
    if (!landing_run(box.y0, box.y1, row_of, src.top(), src.top() + sh, top, bottom)) return;
    const Straight d{.src = src,
                     .dst = dst,
                     .top = top,
                     .bottom = bottom,
                     .left = first,
                     .count = n,
                     .from_column = first_column,
                     .consecutive = consecutive,
                     .cols = column,
                     .e = m.E,
                     .f = m.F,
                     .source_top = src.top(),
                     .width = dst.width(),
                     .owed = owed_columns(dst),
                     .pixels = src.row(0),
                     .target_pixels = dst.row(0),
                     .stride = static_cast<size_t>(sw)};
    const Ink k = pen.ink();
    with_kind(k, [&](auto kind) { put_straight<decltype(kind)::value>(d, k); });
}

// Turned. Along a row the source point moves by (A, D) a pixel, walked in fixed point
// (fixed_point): each row's first point at the box's left column and the step rounded to it, the
// pixel under a point the one whose cell holds it (a point on an edge between two pixels takes
// the pixel after the edge). Each row visits only the run of its pixels that land inside the
// source (that run is one piece, since each coordinate moves one way along the row), or with the
// eight-at-a-time loops a piece that holds it and perhaps a pixel more either side, whose pixels
// those loops test one by one. The points are walked in the picture's frame and moved to the
// picture by its place in it, exactly, in fixed point.
//
// The eight-at-a-time loops take every row of a draw in one call (turned_spans).
#if defined(__x86_64__) && defined(__GNUC__)
// Pictures that reach at most kWidestGuessed pixels into their frame either way and steps of at
// most 2^28 pixels (kLongestStep), for which turned_spans's guesses miss no pixel and keep every
// point of a piece within 2^62, where its sums cannot overflow.
constexpr int kWidestGuessed = 1 << 16;
constexpr int64_t kLongestStep = int64_t{1} << 60;
std::vector<TurnedSpan> g_turned_spans;

// A fraction in [0, 1) in units of 2^-64, rounded down to within one (without the library's
// conversion to an unsigned 64-bit number).
inline uint64_t fraction_in_64ths(double fraction) {
    return static_cast<uint64_t>(static_cast<int64_t>(fraction * 0x1p63)) << 1;
}

// v, of less than 2^62 either way, in units of 2^-64, to within 2^-53: its whole part rounded
// down and what remains, exact but where v is a little below a whole number (v less its whole
// part, just below 1, then rounds to the nearest of its doubles, or to 1).
inline Wide in_64ths(double v) {
    auto whole = static_cast<int64_t>(v);
    if (static_cast<double>(whole) > v) --whole;
    double fraction = v - static_cast<double>(whole);
    if (fraction >= 1) {
        ++whole;
        fraction = 0;
    }
    return static_cast<Wide>(static_cast<unsigned __int128>(whole) << 64 |
                             fraction_in_64ths(fraction));
}

// The pieces of target rows y0..y1 (of pixels x0 to x0 + w - 1) for put_turned_spans8, into
// `spans`; gives how many. For each coordinate, the pixels whose points lie inside the picture,
// [(low - p) / step, (high - p) / step) in step order for the picture's edges low and high in its
// frame, are guessed in doubles from the row's point p before its rounding: within half a
// fixed-point unit of the point, the guess is within 0.5 / |step| of the exact end, and within a
// sixteenth of a pixel more of it for these pictures (the rounding of an edge less p loses at most
// the edge * 2^-21 / |step|). A step of 0 leaves the coordinate the same along the row: its pixels
// are then tested one by one. Each row pays what it owes of the frame's clear when a piece of it is
// put.
//
// A row's first point is the double of blit_turned's row_start, A x0 + B py + C (and D x0 + E py +
// F), rounded to fixed point: x in the low lane, y in the high one, the same products and sums in
// the same order. That double is within 2^-51 M of the exact sum of its products, M being |A x0| +
// |B| (y1 + 1) + |C| (each of its four roundings loses at most 2^-53 of what it rounds, and what
// they round is at most M), so within 2^-19 M fixed-point units. Where M is small, the rows' points
// are not worked out one by one but stepped down the rows from the first row's double, by B and E,
// in units of 2^-64 of a fixed-point unit (in 128-bit integers, each within 2^-53 units). Such a
// point is within 2^-18 M units of the row's double, and 2^-53 a row (twice the double's error,
// and the steps'), so both round to the same fixed-point value, but where the stepped point lies
// within that of a half unit, which the two could round either way: such a row works its double
// out as blit_turned does. `slack` is twice that distance, for the roundings of M.
// The guesses are stepped too, from the first row's, by a product of the row's distance from the
// first (so that their roundings do not add up): from a point within `slack` units of the row's,
// they are within slack / |step| more of the ends, and their products and sums within 2^-50 of
// the largest they take.
[[gnu::target("avx2")]] size_t turned_spans(const SourceMap& m, int x0, int y0, int y1, int w,
                                            int64_t step_x, int64_t step_y, const Image& src,
                                            Image& dst, TurnedSpan* spans) {
    constexpr double kEndless = 1e300;
    const __m128d start = _mm_set_pd(m.D * x0, m.A * x0), across = _mm_set_pd(m.E, m.B),
                  offset = _mm_set_pd(m.F, m.C);
    const __m128d farthest = _mm_set1_pd(kFarthest), one = _mm_set1_pd(kFixedOne);
    const double per_x = step_x ? 1 / static_cast<double>(step_x) : 0,
                 per_y = step_y ? 1 / static_cast<double>(step_y) : 0;
    const double per = std::max(std::abs(per_x), std::abs(per_y));
    const int left = src.left(), top = src.top();
    const __m128d pers = _mm_set_pd(per_y, per_x),
                  low_edge = _mm_set_pd(top * kFixedOne, left * kFixedOne),
                  high_edge = _mm_set_pd((top + src.height()) * kFixedOne,
                                         (left + src.width()) * kFixedOne);
    // The picture's place in its frame, to move each row's first point into the picture.
    const int64_t moved_x = static_cast<int64_t>(left) << 32;
    const int64_t moved_y = static_cast<int64_t>(top) << 32;
    const __m128d zero = _mm_setzero_pd(), row_end = _mm_set1_pd(w);
    int* const owed = owed_columns(dst);
    const int width = dst.width();
    Rgba* const target_pixels = dst.row(0) + x0;
    // A row's point in doubles, clamped, in fixed-point units.
    auto scaled_at = [&](int py) {
        const __m128d v =
            _mm_add_pd(_mm_add_pd(start, _mm_mul_pd(across, _mm_set1_pd(py))), offset);
        return _mm_mul_pd(_mm_min_pd(_mm_max_pd(v, _mm_sub_pd(zero, farthest)), farthest), one);
    };
    // Past the error: the first pixel at or after the low end, the last before the high one.
    auto past = [&](double error) {
        return std::pair{_mm_set_pd(step_y ? -error : -kEndless, step_x ? -error : -kEndless),
                         _mm_set_pd(step_y ? error + 1 : kEndless, step_x ? error + 1 : kEndless)};
    };
    // Each coordinate's first pixel `from` and its end `to` for a row whose point is `scaled`.
    auto ends_at = [&](__m128d scaled, __m128d low_out, __m128d high_out) {
        const __m128d low = _mm_mul_pd(_mm_sub_pd(low_edge, scaled), pers),
                      high = _mm_mul_pd(_mm_sub_pd(high_edge, scaled), pers);
        return std::pair{_mm_add_pd(_mm_min_pd(low, high), low_out),
                         _mm_add_pd(_mm_max_pd(low, high), high_out)};
    };
    // Both coordinates' pixels, within the row.
    auto piece = [&](__m128d from, __m128d to) {
        const __m128d ends =
            _mm_min_pd(_mm_max_pd(_mm_unpacklo_pd(_mm_max_pd(from, _mm_unpackhi_pd(from, from)),
                                                  _mm_min_pd(to, _mm_unpackhi_pd(to, to))),
                                  zero),
                       row_end);
        return std::pair{_mm_cvttsd_si32(ends), _mm_cvttsd_si32(_mm_unpackhi_pd(ends, ends))};
    };
    size_t count = 0;
    // Row py's piece [first, end), its first point (x, y) in the picture.
    auto put = [&](int py, int first, int end, int64_t x, int64_t y) {
        if (owed && owed[py] < width) pay_row(dst, py);
        const TurnedRow row = TurnedRow{x, y, step_x, step_y}.after(first);
        spans[count++] = {target_pixels + static_cast<size_t>(py) * width + first, row.x, row.y,
                          end - first};
    };
    auto row_start = [&](__m128d scaled) {
        return std::pair{rounded(_mm_cvtsd_f64(scaled)) - moved_x,
                         rounded(_mm_cvtsd_f64(_mm_unpackhi_pd(scaled, scaled))) - moved_y};
    };
    const double most =
        std::max(std::abs(m.A * x0) + std::abs(m.B) * (y1 + 1.0) + std::abs(m.C),
                 std::abs(m.D * x0) + std::abs(m.E) * (y1 + 1.0) + std::abs(m.F)); // M
    const double slack = most * 0x1p-17 + (y1 - y0 + 2) * 0x1p-52; // fixed-point units
    if (!(slack < 0.375)) {
        const auto [low_out, high_out] = past(1.0 / 16 + 0.5 * per);
        for (int py = y0; py <= y1; ++py) {
            const __m128d scaled = scaled_at(py);
            const auto [from, to] = ends_at(scaled, low_out, high_out);
            const auto [first, end] = piece(from, to);
            if (first >= end) continue;
            const auto [x, y] = row_start(scaled);
            put(py, first, end, x, y);
        }
        return count;
    }
    // The stepped points, in units of 2^-64 of a fixed-point unit, moved into the picture, and
    // the distance from a half unit within which a row works its point out on its own.
    const __m128d first_scaled = scaled_at(y0);
    Wide stepped_x = in_64ths(_mm_cvtsd_f64(first_scaled)) - (static_cast<Wide>(moved_x) << 64),
         stepped_y = in_64ths(_mm_cvtsd_f64(_mm_unpackhi_pd(first_scaled, first_scaled))) -
                     (static_cast<Wide>(moved_y) << 64);
    const Wide down_x = in_64ths(m.B * kFixedOne), down_y = in_64ths(m.E * kFixedOne);
    const uint64_t near = fraction_in_64ths(slack);
    auto near_half = [near](Wide p) {
        return static_cast<uint64_t>(p) - (uint64_t{1} << 63) + near < 2 * near;
    };
    auto nearest = [](Wide p) {
        return static_cast<int64_t>(p >> 64) + static_cast<int64_t>(static_cast<uint64_t>(p) >> 63);
    };
    // The guesses move by `down` a row, both ends alike.
    const __m128d down = _mm_mul_pd(_mm_set_pd(m.E * kFixedOne, m.B * kFixedOne), pers);
    const auto [first_from, first_to] = ends_at(first_scaled, zero, zero);
    auto largest = [](__m128d v) {
        return std::max(std::abs(_mm_cvtsd_f64(v)), std::abs(_mm_cvtsd_f64(_mm_unpackhi_pd(v, v))));
    };
    const double spread = largest(first_from) + largest(first_to) + 2 * largest(down) * (y1 - y0);
    const auto [low_out, high_out] = past(1.0 / 16 + (0.5 + slack) * per + spread * 0x1p-50);
    const __m128d from0 = _mm_add_pd(first_from, low_out), to0 = _mm_add_pd(first_to, high_out);
    for (int py = y0; py <= y1; ++py, stepped_x += down_x, stepped_y += down_y) {
        const __m128d moved = _mm_mul_pd(down, _mm_set1_pd(py - y0));
        const auto [first, end] = piece(_mm_sub_pd(from0, moved), _mm_sub_pd(to0, moved));
        if (first >= end) continue;
        if (near_half(stepped_x) || near_half(stepped_y)) {
            const auto [x, y] = row_start(scaled_at(py));
            put(py, first, end, x, y);
        } else {
            put(py, first, end, nearest(stepped_x), nearest(stepped_y));
        }
    }
    return count;
}
#endif

void blit_turned(const Image& src, Image& dst, const Box& box, const SourceMap& m, const Pen& pen) {
    const int x0 = box.x0, y0 = box.y0, y1 = box.y1;
    const int sw = src.width(), sh = src.height();
    const int64_t moved_x = static_cast<int64_t>(src.left()) << 32,
                  moved_y = static_cast<int64_t>(src.top()) << 32;
    const int w = box.x1 - x0 + 1;
    const int64_t step_x = fixed_point(m.A), step_y = fixed_point(m.D);
    const double per_x = 1 / static_cast<double>(step_x), per_y = 1 / static_cast<double>(step_y);
    const Ink k = pen.ink();
    const Rgba* pixels = src.row(0);
    int* const owed = owed_columns(dst);
    const int width = dst.width();
    const bool gathers = g_has_avx2 && static_cast<int64_t>(sw) * sh <= kMostGathered;
#if defined(__x86_64__) && defined(__GNUC__)
    if (gathers && k.kind != InkKind::Any && src.left() + sw <= kWidestGuessed &&
        src.top() + sh <= kWidestGuessed && std::abs(step_x) <= kLongestStep &&
        std::abs(step_y) <= kLongestStep) {
        TurnedSpan* const spans = scratch(g_turned_spans, static_cast<size_t>(y1 - y0 + 1));
        const size_t count = turned_spans(m, x0, y0, y1, w, step_x, step_y, src, dst, spans);
        put_turned_spans8(TurnedInk(k, sw, sh), pixels, step_x, step_y, spans, count,
                          dst.row(0) + static_cast<size_t>(width) * dst.height());
        return;
    }
#endif
    auto row_start = [&](int py) {
        return std::pair{fixed_point(m.A * x0 + m.B * py + m.C) - moved_x,
                         fixed_point(m.D * x0 + m.E * py + m.F) - moved_y};
    };
    with_kind(k, [&](auto kind) {
        constexpr InkKind K = decltype(kind)::value;
        for (int py = y0; py <= y1; ++py) {
            const auto [x, y] = row_start(py);
            const auto [xfirst, xend] = axis_span(x, step_x, per_x, w, sw);
            const auto [yfirst, yend] = axis_span(y, step_y, per_y, w, sh);
            const int first = std::max(xfirst, yfirst), end = std::min(xend, yend);
            if (first >= end) continue;
            if (owed && owed[py] < width) pay_row(dst, py);
            // The row's source pixels looked up first, then put as an unturned row is.
            const int n = end - first;
            Rgba* const pixels_under = scratch(g_inked, static_cast<size_t>(n));
            look_up_turned(pixels_under, pixels, sw, TurnedRow{x, y, step_x, step_y}.after(first),
                           n, gathers);
            put_row<K>(k, dst.row(py) + x0 + first, pixels_under, n);
        }
    });
}

} // namespace

void blit(const Image& src, double tx, double ty, double xorig, double yorig, double xs, double ys,
          double angle, const Pen& pen) {
    if (src.empty() || xs == 0 || ys == 0 || pen.invisible() ||
        !finite({tx, ty, xorig, yorig, xs, ys, angle}))
        return;
    Image& dst = target();
    const bool straight = angle == 0 || std::fmod(angle, 360.0) == 0;
    const double rad = angle * kPi / 180.0;
    const Placing p{tx,
                    ty,
                    xorig,
                    yorig,
                    xs,
                    ys,
                    straight,
                    straight ? 1 : std::cos(rad),
                    straight ? 0 : std::sin(rad)};
    // The box of the picture's own pixels, where it stands in its frame.
    Box box;
    if (!target_box(p, src.left(), src.top(), src.left() + src.width(), src.top() + src.height(),
                    dst, box))
        return;
    const SourceMap m = source_map(p);
    if (straight) {
        blit_straight(src, dst, box, m, pen);
        return;
    }
    // A turned row's first point is worked out at the left column of the whole frame's box, as
    // for the frame uncut, so that a picture cut from it takes the points of the same walk.
    if (src.frame_width() != src.width() || src.frame_height() != src.height()) {
        Box frame;
        target_box(p, 0, 0, src.frame_width(), src.frame_height(), dst, frame);
        box.x0 = frame.x0;
        box.x1 = frame.x1;
    }
    blit_turned(src, dst, box, m, pen);
}

} // namespace kv::drawing
