#include "art/map_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/art/paint.h"
#include "engine/art/picture_threads.h"

namespace kv {

namespace {

constexpr int kGrid = 8;         // the places near a pixel are found for squares this wide
constexpr double kReach = 46;    // how far the land reaches round a place
constexpr double kRoadLand = 20; // and round a road
constexpr double kRoad = 3.2;    // half a road's width
constexpr double kPlinth = 12;   // a place's plinth, under its medallion
constexpr int kDetail = 13;      // the land's things stand one to a square this wide
constexpr int kBand = 8;         // the rows a thread paints at a time

using art::hash3;
using art::unit;

Rgba shade(Rgba c, double k) {
    auto ch = [k](uint8_t v) {
        return static_cast<uint8_t>(std::clamp(std::lround(v * k), 0L, 255L));
    };
    return {ch(c.r), ch(c.g), ch(c.b), 255};
}
Rgba lighten(Rgba c, double k) {
    auto ch = [k](uint8_t v) {
        return static_cast<uint8_t>(std::clamp(std::lround(v + (255 - v) * k), 0L, 255L));
    };
    return {ch(c.r), ch(c.g), ch(c.b), 255};
}
Rgba mixed(Rgba a, Rgba b, double t) {
    auto ch = [t](uint8_t u, uint8_t v) {
        return static_cast<uint8_t>(std::lround(u + (v - u) * t));
    };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), 255};
}

double segment_distance(double px, double py, const MapSite& a, const MapSite& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
    const double t = len > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len, 0.0, 1.0) : 0;
    const double ex = px - a.x - t * dx, ey = py - a.y - t * dy;
    return std::sqrt(ex * ex + ey * ey);
}

double squared(double dx, double dy) {
    return dx * dx + dy * dy;
}

// The same as shade and mixed for the loops over every pixel, in whole numbers (k and t in
// 256ths), without the library's roundings.
Rgba scale256(Rgba c, int k) {
    auto ch = [k](uint8_t v) { return static_cast<uint8_t>(std::min(255, (v * k + 128) >> 8)); };
    return {ch(c.r), ch(c.g), ch(c.b), 255};
}
Rgba blend256(Rgba a, Rgba b, int t) {
    auto ch = [t](uint8_t u, uint8_t v) {
        return static_cast<uint8_t>((u * (256 - t) + v * t + 128) >> 8);
    };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), 255};
}

// What is known of a pixel: its place and how far it is from it, how far in from the coast and
// how far from a road.
struct Cell {
    int site = -1;
    double distance = 0, inland = -1, road = 1e9;
};

// The grounds whose regions have things of their own drawn on them.
enum class Ground { Other, Soil, Loam, Rock, Paper, Stone, Bricks, Sponge, Void, Marble, Ruins };

Ground ground_of(const WorldLook* l) {
    if (!l) return Ground::Other;
    static const std::pair<const char*, Ground> names[] = {
        {"soil", Ground::Soil},     {"loam", Ground::Loam},   {"rock", Ground::Rock},
        {"paper", Ground::Paper},   {"stone", Ground::Stone}, {"bricks", Ground::Bricks},
        {"sponge", Ground::Sponge}, {"void", Ground::Void},   {"marble", Ground::Marble},
        {"ruins", Ground::Ruins},
    };
    for (const auto& [n, g] : names)
        if (l->ground == n) return g;
    return Ground::Other;
}

// The ground of a place's region, and how its world's things are drawn on it.
Rgba region_ground(const WorldLook* l) {
    if (!l) return {196, 180, 140, 255};
    const std::string& g = l->ground;
    if (g == "soil") return l->surface_colour;
    if (g == "loam") return lighten(l->ground_colour, 0.2);
    if (g == "bricks") return {70, 170, 80, 255}; // a play mat
    if (g == "sponge") return mixed(l->surface_colour, l->accent, 0.15);
    if (g == "paper") return mixed(l->ground_colour, l->surface_colour, 0.1);
    return l->ground_colour;
}

// One of the world's things centred at (cx, cy); true where the pixel (x, y) is part of it,
// with its colour in `out`.
bool region_thing(const WorldLook* l, Ground g, double cx, double cy, double x, double y,
                  uint32_t h, Rgba& out) {
    if (!l) return false;
    const double dx = x - cx, dy = y - cy;
    if (g == Ground::Soil) { // a tree
        if (dx * dx + dy * dy > 20) return false;
        out = dx + dy < -2 ? lighten(l->surface_colour, 0.1) : shade(l->surface_colour, 0.55);
        return true;
    }
    if (g == Ground::Loam) { // a note
        const bool head = dx * dx / 5 + dy * dy / 3 <= 1,
                   stem = dx > 1.2 && dx < 2.4 && dy > -7 && dy < 0;
        if (!head && !stem) return false;
        out = l->accent;
        return true;
    }
    if (g == Ground::Rock) { // a peak with snow on it
        const double t = (dy + 6) / 10;
        if (t < 0 || t > 1 || std::fabs(dx) > 5 * t) return false;
        out = t < 0.35 ? Rgba{250, 252, 255, 255}
              : dx > 0 ? shade(l->ground_colour, 0.7)
                       : lighten(l->ground_colour, 0.1);
        return true;
    }
    if (g == Ground::Paper) { // a house
        if (std::fabs(dx) <= 3.5 && dy >= -1 && dy <= 4) {
            out = std::fabs(dx) < 1 && dy > 1 ? Rgba{90, 60, 40, 255} : Rgba{250, 246, 236, 255};
            return true;
        }
        if (dy < -1 && dy >= -5 && std::fabs(dx) <= 4.5 * (dy + 5) / 4) {
            static constexpr Rgba roofs[] = {
                {210, 60, 60, 255}, {60, 110, 210, 255}, {240, 190, 50, 255}};
            out = roofs[h % 3];
            return true;
        }
        return false;
    }
    if (g == Ground::Stone) { // a crystal
        if (std::fabs(dx) * 2 + std::fabs(dy) > 5) return false;
        out = dx < 0 ? lighten(l->accent, 0.3) : shade(l->accent, 0.7);
        return true;
    }
    if (g == Ground::Bricks) { // a toy block
        if (std::fabs(dx) > 3.5 || std::fabs(dy) > 3.5) return false;
        static constexpr Rgba toys[] = {
            {220, 50, 50, 255}, {250, 200, 30, 255}, {40, 110, 220, 255}};
        out = dy < -2.5 ? lighten(toys[h % 3], 0.4) : toys[h % 3];
        return true;
    }
    if (g == Ground::Sponge) { // a little cake with a candle
        if (std::fabs(dx) <= 4 && dy >= -1 && dy <= 3) {
            out = dy < 0.5 ? Rgba{255, 250, 250, 255} : Rgba{230, 180, 100, 255};
            return true;
        }
        if (std::fabs(dx) < 0.6 && dy >= -4 && dy < -1) {
            out = dy < -3 ? Rgba{255, 200, 60, 255} : Rgba{255, 255, 255, 255};
            return true;
        }
        return false;
    }
    if (g == Ground::Void) { // a spark of light
        if (std::fabs(dx) + std::fabs(dy) > 2.5) return false;
        out = lighten(l->accent, 0.3);
        return true;
    }
    if (g == Ground::Marble) { // a paved square
        const int px = static_cast<int>(x), py = static_cast<int>(y);
        if (px % 6 != 0 && py % 6 != 0) return false;
        out = shade(l->ground_colour, 0.8);
        return std::fabs(dx) < 6 && std::fabs(dy) < 6;
    }
    if (g == Ground::Ruins) { // a fallen stone
        if (std::fabs(dx) > 4 || std::fabs(dy) > 2) return false;
        out = dy < -1 ? l->accent : lighten(l->ground_colour, 0.2);
        return true;
    }
    return false;
}

// The sea's colours, the sand's and the roads'.
constexpr Rgba kSea{40, 96, 170, 255}, kDeep{28, 70, 140, 255}, kSand{232, 214, 160, 255};
constexpr Rgba kRoadColour{214, 186, 130, 255}, kRoadEdge{150, 118, 78, 255};

// A pixel's place in the waves of the coast's wobble, as sines and cosines of its column (or
// row) times the wobble's frequencies.
struct Wave {
    double s1, c1, s2, c2;
};

// The square of the land's things that a pixel is in, and where its thing stands; it follows
// the pixels of a row from left to right.
struct ThingSquare {
    int square = -1;
    uint32_t hh = 0;
    double cx = 0, cy = 0;

    void enter(int x, int y) {
        if (x / kDetail == square) return;
        const int sx = square = x / kDetail, sy = y / kDetail;
        hh = hash3(sx, sy, 9);
        cx = (sx + 0.25 + 0.5 * unit(hh)) * kDetail;
        cy = (sy + 0.25 + 0.5 * unit(hh >> 16)) * kDetail;
    }
};

// The map painted on the picture threads in two passes of rows, each pixel from what the first
// pass worked out: how far each pixel is from the nearest road (worked out only round each
// road) and, for each square of the grid, the places that can be nearest to its pixels (those
// no farther from its centre than the nearest one plus the square's diagonal). The first pass
// also makes the two pictures and fills in the road distances' rows: memory costs the kernel's
// work where it is first written, and that is then done on those threads.
class WorldMapPainter {
  public:
    WorldMapPainter(int w, int h, const std::vector<MapSite>& sites,
                    const std::vector<std::pair<int, int>>& roads, unsigned helpers)
        : w_(w), h_(h), helpers_(helpers), sites_(sites), roads_(roads),
          road_at_(new float[static_cast<size_t>(w) * static_cast<size_t>(h)]), gw_(w / kGrid + 1),
          gh_(h / kGrid + 1), near_(static_cast<size_t>(gw_ * gh_)),
          one_world_(static_cast<size_t>(gw_ * gh_)) {}

    std::pair<Image, Image> paint() {
        share_jobs(static_cast<size_t>(gh_) + 2, helpers_, [&](size_t job) {
            if (job == 0)
                light_ = Image(w_, h_);
            else if (job == 1)
                dark_ = Image(w_, h_);
            else
                survey_grid_row(static_cast<int>(job) - 2);
        });
        make_tables();
        // The pictures' pixels are taken for writing once, here: the threads write through these.
        light_pixels_ = light_.row(0);
        dark_pixels_ = dark_.row(0);
        const int bands = (h_ + kBand - 1) / kBand;
        share_jobs(static_cast<size_t>(bands), helpers_, [&](size_t band) {
            for (int y = static_cast<int>(band) * kBand;
                 y < std::min(h_, static_cast<int>(band + 1) * kBand); ++y)
                paint_row(y);
        });
        return {std::move(light_), std::move(dark_)};
    }

  private:
    const MapSite& site(int i) const { return sites_[static_cast<size_t>(i)]; }
    size_t square_of(int x, int y) const {
        return static_cast<size_t>((y / kGrid) * gw_ + x / kGrid);
    }

    // The first pass: the grid's row gy, then the road distances of the pixel rows it covers.
    void survey_grid_row(int gy) {
        for (int gx = 0; gx < gw_; ++gx)
            survey_square(gx, gy);
        for (int y = gy * kGrid; y < std::min(h_, (gy + 1) * kGrid); ++y) {
            std::fill_n(road_at_.get() + static_cast<size_t>(y) * static_cast<size_t>(w_), w_,
                        1e9f);
            for (const auto& [from, to] : roads_)
                if (from >= 0 && to >= 0 && from < static_cast<int>(sites_.size()) &&
                    to < static_cast<int>(sites_.size()))
                    road_row(y, site(from), site(to));
        }
    }

    // The places that can be nearest to the square's pixels, and whether they are all of one
    // world.
    void survey_square(int gx, int gy) {
        const double cx = (gx + 0.5) * kGrid, cy = (gy + 0.5) * kGrid;
        double best = 1e18;
        for (const MapSite& st : sites_)
            best = std::min(best, std::sqrt(squared(cx - st.x, cy - st.y)));
        std::vector<int>& cand = near_[static_cast<size_t>(gy * gw_ + gx)];
        for (size_t i = 0; i < sites_.size(); ++i)
            if (std::sqrt(squared(cx - sites_[i].x, cy - sites_[i].y)) <= best + 2 * kGrid * 1.5)
                cand.push_back(static_cast<int>(i));
        one_world_[static_cast<size_t>(gy * gw_ + gx)] =
            std::all_of(cand.begin(), cand.end(),
                        [&](int i) { return site(i).look == site(cand.front()).look; });
    }

    // The road from a to b in the distances of row y: only the pixels within `pad` of it, those
    // beside the stretch of it that passes within `pad` of the row.
    void road_row(int y, const MapSite& a, const MapSite& b) {
        const double pad = kRoadLand + 10, dx = b.x - a.x, dy = b.y - a.y;
        if (y < static_cast<int>(std::min(a.y, b.y) - pad) ||
            y >= static_cast<int>(std::max(a.y, b.y) + pad) + 1)
            return;
        double t1 = 0, t2 = 1;
        if (std::fabs(dy) > 1e-9) {
            t1 = (y + 0.5 - pad - a.y) / dy;
            t2 = (y + 0.5 + pad - a.y) / dy;
            if (t1 > t2) std::swap(t1, t2);
            t1 = std::max(t1, 0.0);
            t2 = std::min(t2, 1.0);
            if (t1 > t2) return;
        }
        const double xa = a.x + dx * t1, xb = a.x + dx * t2;
        float* const row = road_at_.get() + static_cast<size_t>(y) * static_cast<size_t>(w_);
        const int x0 = std::max(0, static_cast<int>(std::min(xa, xb) - pad)),
                  x1 = std::min(w_, static_cast<int>(std::max(xa, xb) + pad) + 1);
        for (int x = x0; x < x1; ++x)
            row[x] = std::min(row[x], static_cast<float>(segment_distance(x + 0.5, y + 0.5, a, b)));
    }

    // Between the passes: the coast's waves, each place's ground and the dark twin's channels.
    void make_tables() {
        waves_x_.resize(static_cast<size_t>(w_));
        waves_y_.resize(static_cast<size_t>(h_));
        for (int x = 0; x < w_; ++x)
            waves_x_[static_cast<size_t>(x)] = {
                std::sin((x + 0.5) * 0.11), std::cos((x + 0.5) * 0.11), std::sin((x + 0.5) * 0.07),
                std::cos((x + 0.5) * 0.07)};
        for (int y = 0; y < h_; ++y)
            waves_y_[static_cast<size_t>(y)] = {
                std::sin((y + 0.5) * 0.05), std::cos((y + 0.5) * 0.05), std::sin((y + 0.5) * 0.17),
                std::cos((y + 0.5) * 0.17)};
        for (const MapSite& st : sites_) {
            grounds_.push_back(region_ground(st.look));
            kinds_.push_back(ground_of(st.look));
        }
        // Each channel moved towards the night's purple, then darkened.
        for (int v = 0; v < 256; ++v) {
            const uint8_t u = static_cast<uint8_t>(v);
            const Rgba n = scale256(blend256({u, u, u, 255}, {60, 10, 70, 255}, 141), 154);
            night_[0][u] = n.r;
            night_[1][u] = n.g;
            night_[2][u] = n.b;
        }
    }

    Cell cell_at(int x, int y) const {
        Cell c;
        const double px = x + 0.5, py = y + 0.5;
        double d1 = 1e18;
        for (int i : near_[square_of(x, y)]) {
            const double d = squared(px - site(i).x, py - site(i).y);
            if (d < d1) {
                d1 = d;
                c.site = i;
            }
        }
        c.distance = std::sqrt(d1);
        c.road =
            road_at_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
        // The coast's wobble, 5 sin(0.11 x + 0.05 y) + 3 sin(0.17 y - 0.07 x), from the tables.
        const Wave& a = waves_x_[static_cast<size_t>(x)];
        const Wave& b = waves_y_[static_cast<size_t>(y)];
        const double wobble = 5 * (a.s1 * b.c1 + a.c1 * b.s1) + 3 * (b.s2 * a.c2 - b.c2 * a.s2);
        c.inland = std::max(kReach - c.distance, kRoadLand - c.road) + wobble;
        return c;
    }

    // Whether a region of another world is close to the pixel (x, y) of the land, whose cell is
    // `c`.
    bool border(int x, int y, const Cell& c) const {
        const size_t square = square_of(x, y);
        if (one_world_[square]) return false;
        const double px = x + 0.5, py = y + 0.5;
        double other = 1e18;
        for (int i : near_[square])
            if (site(i).look != site(c.site).look)
                other = std::min(other, squared(px - site(i).x, py - site(i).y));
        return std::sqrt(other) - c.distance < 1.6;
    }

    // The sea, with crests of waves.
    static Rgba sea(int x, int y, const Cell& c) {
        Rgba p = c.inland > -10 ? kSea : kDeep;
        const int wx = x % 24, wy = y % 16, band = y / 16;
        if (wy == 8 && (wx + band * 11) % 24 < 6) p = lighten(p, 0.35);
        return p;
    }

    // A pixel of a place's region: its ground, darker at a border, the world's things, one to a
    // square, on its own ground away from the roads, and the roads.
    Rgba land(int x, int y, const Cell& c, ThingSquare& t) const {
        const MapSite& s = site(c.site);
        Rgba p = grounds_[static_cast<size_t>(c.site)];
        p = scale256(p, 238 + static_cast<int>(hash3(x / 3, y / 3, 5) % 26));
        if (border(x, y, c)) p = scale256(p, 180);
        t.enter(x, y);
        Rgba thing;
        if (t.hh % 3 != 0 && squared(t.cx - s.x, t.cy - s.y) > (kPlinth + 6) * (kPlinth + 6) &&
            region_thing(s.look, kinds_[static_cast<size_t>(c.site)], t.cx, t.cy, x + 0.5, y + 0.5,
                         t.hh, thing)) {
            const Cell at = cell_at(std::clamp(static_cast<int>(t.cx), 0, w_ - 1),
                                    std::clamp(static_cast<int>(t.cy), 0, h_ - 1));
            if (at.site == c.site && at.road > 9 && at.inland > 8) p = thing;
        }
        if (c.road < kRoad) p = c.road < kRoad - 1.2 ? kRoadColour : kRoadEdge;
        return p;
    }

    // A plinth at every place, over row y: where a medallion stands once the place is open.
    void plinths(int y, Rgba* row) const {
        for (const MapSite& s : sites_) {
            if (y < static_cast<int>(s.y - kPlinth - 2) || y > static_cast<int>(s.y + kPlinth + 2))
                continue;
            const Rgba top = lighten({150, 146, 140, 255}, 0.25 - 0.02 * (y - s.y));
            for (int x = std::max(0, static_cast<int>(s.x - kPlinth - 2));
                 x <= std::min(w_ - 1, static_cast<int>(s.x + kPlinth + 2)); ++x) {
                const double d = std::hypot(x + 0.5 - s.x, y + 0.5 - s.y),
                             sd = std::hypot(x - 1.5 - s.x, y - 1.5 - s.y);
                if (d <= kPlinth - 2)
                    row[x] = top;
                else if (d <= kPlinth)
                    row[x] = {96, 90, 84, 255};
                else if (sd <= kPlinth)
                    row[x] = shade(row[x], 0.7); // its shadow
            }
        }
    }

    // The second pass: row y of both pictures. Each thread writes only its own rows.
    void paint_row(int y) {
        Rgba* const row = light_pixels_ + static_cast<size_t>(y) * static_cast<size_t>(w_);
        ThingSquare t;
        for (int x = 0; x < w_; ++x) {
            const Cell c = sites_.empty() ? Cell{} : cell_at(x, y);
            if (c.site < 0 || c.inland < 0)
                row[x] = sea(x, y, c);
            else if (c.inland < 3)
                row[x] = kSand;
            else
                row[x] = land(x, y, c, t);
        }
        plinths(y, row);
        Rgba* const dark_row = dark_pixels_ + static_cast<size_t>(y) * static_cast<size_t>(w_);
        for (int x = 0; x < w_; ++x)
            dark_row[x] = {night_[0][row[x].r], night_[1][row[x].g], night_[2][row[x].b], 255};
    }

    const int w_, h_;
    const unsigned helpers_;
    const std::vector<MapSite>& sites_;
    const std::vector<std::pair<int, int>>& roads_;
    const std::unique_ptr<float[]> road_at_;
    const int gw_, gh_;
    std::vector<std::vector<int>> near_;
    std::vector<char> one_world_; // all those places of one world
    std::vector<Wave> waves_x_, waves_y_;
    std::vector<Rgba> grounds_;
    std::vector<Ground> kinds_;
    std::array<std::array<uint8_t, 256>, 3> night_;
    Image light_, dark_;
    Rgba* light_pixels_ = nullptr;
    Rgba* dark_pixels_ = nullptr;
};

} // namespace

std::pair<Image, Image> paint_world_map(int w, int h, const std::vector<MapSite>& sites,
                                        const std::vector<std::pair<int, int>>& roads,
                                        unsigned helpers) {
    return WorldMapPainter(std::max(1, w), std::max(1, h), sites, roads, helpers).paint();
}

} // namespace kv
