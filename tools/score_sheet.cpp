// score_sheet: draws a music track's or jingle's score as a one-page piano roll, to look at what
// it plays: its bars in rows of sixteen, each part's notes in a colour of its own (higher notes
// higher; the drum kit in a strip under the row), the bar lines, and each section's name where
// it starts. The head gives the key, tempo, metre, length, the form and the parts' instruments.
//
//   score_sheet [--data DIR] SOUND OUT.png       # SOUND: a sound number or name
//   score_sheet [--data DIR] --all OUT_FOLDER     # every score, as OUT_FOLDER/NAME.png
//
// Exits with 0 when every sheet is written, 1 when one cannot be (or its score is not good), 2 on
// a bad argument or when the sound table cannot be read.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/drawing/draw.h"
#include "engine/drawing/font.h"
#include "engine/readers/sound_table.h"
#include "engine/readers/table_file.h"
#include "engine/runner/world.h"
#include "engine/sound/music_renderer.h"
#include "engine/sound/score.h"
#include "game/game_init.h"
#include "ids/sprites.h"
#include "kavlin_data_dir.h"

namespace {

using namespace kv;

constexpr int kWidth = 1600, kMargin = 12, kBarsARow = 16, kKeyHeight = 3, kDrumStrip = 30,
              kLine = 11, kSmallFontSprite = spr_font_small;
constexpr int kPaper = 0xF4F1EC, kInk = 0x302820, kBarLine = 0xC8C0B8, kSectionLine = 0x605040;
// The parts' colours (BGR) in the order of the score's parts.
constexpr int kPartColours[] = {0x2030D0, 0x1890E8, 0x30A040, 0xC06020, 0x906090, 0x208080};

int colour_of(const Score& s, size_t part) {
    return s.parts[part].drums() ? 0x707070 : kPartColours[part % std::size(kPartColours)];
}

bool draw_sheet(const SoundInfo& info, const std::string& path) {
    Score s;
    std::string error;
    if (!load_score(score_path(info.name), s, error)) {
        std::fprintf(stderr, "score_sheet: %s", error.c_str());
        return false;
    }
    const std::vector<TimedNote> notes = score_timeline(s);
    int low = 127, high = 0;
    for (const TimedNote& n : notes)
        if (!s.parts[static_cast<size_t>(n.part)].drums()) {
            low = std::min(low, n.key);
            high = std::max(high, n.key);
        }
    if (low > high) low = high = 60;
    low -= 2;
    high += 2;
    const double bar_beats = s.meter, beats = score_beats(s);
    const int bars = static_cast<int>(beats / bar_beats + 0.5);
    const int rows = (bars + kBarsARow - 1) / kBarsARow;
    const double px_a_beat = (kWidth - 2.0 * kMargin) / (kBarsARow * bar_beats);
    const int roll = (high - low + 1) * kKeyHeight, row_h = kLine + roll + kDrumStrip + 8;
    const int head = 3 * kLine + 8;
    const int height = head + rows * row_h + kMargin;

    camera_set_view_pos(view_camera0, 0, 0);
    camera_set_view_size(view_camera0, kWidth, static_cast<float>(height));
    draw_frame_begin(0, 0, kWidth, height);
    draw_set_alpha(1);
    draw_set_colour(kPaper);
    draw_rectangle(0, 0, kWidth, static_cast<float>(height), false);

    std::string form;
    for (int f : s.form)
        form += (form.empty() ? "" : " ") + s.sections[static_cast<size_t>(f)].name;
    char line[256];
    std::snprintf(line, sizeof line, "%d %s   %s   %.1f beats a minute   %d beats a bar   %.1f s",
                  info.number, info.name.c_str(), s.key.c_str(), s.tempo, s.meter,
                  score_seconds(s));
    draw_set_colour(kInk);
    draw_text(kMargin, kMargin, line);
    draw_text(kMargin, kMargin + kLine, "form: " + form);
    float x = kMargin;
    for (size_t p = 0; p < s.parts.size(); ++p) {
        std::string label = s.parts[p].name + " (" +
                            (s.parts[p].drums() ? "drums" : std::to_string(s.parts[p].program)) +
                            ")";
        draw_set_colour(colour_of(s, p));
        draw_rectangle(x, kMargin + 2 * kLine + 1, x + 8, kMargin + 2 * kLine + 8, false);
        draw_set_colour(kInk);
        draw_text(x + 11, kMargin + 2 * kLine, label);
        x += 16 + static_cast<float>(string_width(label));
    }

    auto row_top = [&](int row) { return static_cast<float>(head + row * row_h); };
    auto beat_x = [&](double beat) {
        double in_row = beat - std::floor(beat / (kBarsARow * bar_beats)) * kBarsARow * bar_beats;
        return static_cast<float>(kMargin + in_row * px_a_beat);
    };
    draw_set_colour(kBarLine);
    for (int row = 0; row < rows; ++row)
        for (int b = row * kBarsARow; b <= std::min(bars, (row + 1) * kBarsARow); ++b) {
            float bx = static_cast<float>(kMargin + (b - row * kBarsARow) * bar_beats * px_a_beat);
            draw_rectangle(bx, row_top(row) + kLine, bx, row_top(row) + kLine + roll + kDrumStrip,
                           false);
        }
    double at = 0;
    for (int f : s.form) {
        int row = static_cast<int>(at / (kBarsARow * bar_beats));
        float sx = beat_x(at);
        draw_set_colour(kSectionLine);
        draw_rectangle(sx, row_top(row), sx + 1, row_top(row) + kLine + roll + kDrumStrip, false);
        draw_set_colour(kInk);
        draw_text(sx + 3, row_top(row), s.sections[static_cast<size_t>(f)].name);
        at += s.sections[static_cast<size_t>(f)].bars * bar_beats;
    }
    for (const TimedNote& n : notes) {
        int row = static_cast<int>(n.start / (kBarsARow * bar_beats));
        float x0 = beat_x(n.start),
              x1 = std::max(x0 + 1, static_cast<float>(x0 + n.beats * px_a_beat) - 1);
        float top;
        int h = kKeyHeight;
        if (s.parts[static_cast<size_t>(n.part)].drums()) {
            // The kit from its lowest drum (35) to its highest (81), in the strip.
            top = row_top(row) + kLine + roll + 2 +
                  static_cast<float>((81 - std::clamp(n.key, 35, 81)) * (kDrumStrip - 6) / 46);
            h = 3;
            x1 = x0 + 2;
        } else {
            top = row_top(row) + kLine + static_cast<float>((high - n.key) * kKeyHeight);
        }
        draw_set_colour(colour_of(s, static_cast<size_t>(n.part)));
        draw_rectangle(x0, top, x1, top + static_cast<float>(h) - 1, false);
    }
    draw_frame_end();
    if (!draw_screenshot(path)) {
        std::fprintf(stderr, "score_sheet: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::string data = KAVLIN_DATA_DIR;
    std::vector<std::string> args;
    bool all = false, bad = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data" && i + 1 < argc)
            data = argv[++i];
        else if (a == "--all")
            all = true;
        else if (!a.empty() && a[0] == '-')
            bad = true;
        else
            args.push_back(a);
    }
    if (bad || args.size() != (all ? 1u : 2u)) {
        std::fprintf(stderr, "usage: score_sheet [--data DIR] SOUND OUT.png\n"
                             "       score_sheet [--data DIR] --all OUT_FOLDER\n");
        return 2;
    }
    std::string error;
    if (!game_init(data, error)) {
        std::fputs(error.c_str(), stderr);
        return 2;
    }
    World w;
    draw_set_font(font_add_sprite(kSmallFontSprite, 33, true, -4));
    std::vector<const SoundInfo*> sounds;
    for (int n = 0; n < kFirstSoundInstance; ++n) {
        const SoundInfo* s = sound_find(n);
        if (!s || !MusicRenderer::plays_score(*s)) continue;
        int number = -1;
        if (all || s->name == args[0] || (parse_table_int(args[0], number) && number == n))
            sounds.push_back(s);
    }
    if (sounds.empty()) {
        std::fprintf(stderr, "score_sheet: there is no music track or jingle %s\n",
                     args[0].c_str());
        return 2;
    }
    int failed = 0;
    if (all) {
        std::error_code ec;
        std::filesystem::create_directories(args[0], ec);
    }
    for (const SoundInfo* s : sounds)
        failed += !draw_sheet(*s, all ? args[0] + "/" + s->name + ".png" : args[1]);
    return failed ? 1 : 0;
}
