// The frame a window shows is the frame the game drew, on either way of presenting it: each test
// starts a virtual X display of its own (Xvfb), shows frames in a window there and reads the
// window's pixels back from the display server.
#include "engine/backend_sdl/window_present.h"

// gtest comes before X11's headers, whose macros None and Bool would otherwise rename gtest's own.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/drawing/frame_scale.h"

namespace kv {
namespace {

// An Xvfb server of one screen of 1280 x 1024 at the given depth, on the first free display,
// which it names itself (-displayfd); DISPLAY names it while the object lives.
class VirtualDisplay {
  public:
    explicit VirtualDisplay(int depth) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const std::string screen = "1280x1024x" + std::to_string(depth);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                   "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c = 0;
        while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty()) return;
        name_ = ":" + number;
        setenv("DISPLAY", name_.c_str(), 1);
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool started() const { return !name_.empty(); }

  private:
    pid_t pid_ = -1;
    std::string name_;
};

// A frame whose neighbouring pixels differ in every channel, its alpha not opaque (the window
// shows no alpha).
Image pattern(int w, int h) {
    Image f(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            f.at(x, y) = Rgba{static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(y * 5 + 3 * x),
                              static_cast<uint8_t>(x ^ (y * 3)), static_cast<uint8_t>(x + y)};
    return f;
}

// A channel of an X pixel as its top bits of 8, and the frame's channel cut to as many.
int channel(unsigned long pixel, unsigned long mask) {
    return static_cast<int>((pixel & mask) >> std::countr_zero(mask));
}
int cut(uint8_t value, unsigned long mask) {
    return value >> (8 - std::popcount(mask));
}

// What differs between the window's pixels and `frame` placed in it as the presenter places it
// (black around it), at the display's depth: empty when nothing does.
std::string differences(Display* display, Window window, const Image& frame, int ww, int wh) {
    XImage* shown = XGetImage(display, window, 0, 0, static_cast<unsigned>(ww),
                              static_cast<unsigned>(wh), AllPlanes, ZPixmap);
    if (!shown) return "the window's pixels cannot be read";
    const PixelRect to = frame_place(frame.width(), frame.height(), ww, wh);
    int off = 0;
    std::string first;
    for (int y = 0; y < wh; ++y)
        for (int x = 0; x < ww; ++x) {
            Rgba want{0, 0, 0, 255};
            if (x >= to.x && x < to.x + to.w && y >= to.y && y < to.y + to.h)
                want =
                    frame.at((x - to.x) * frame.width() / to.w, (y - to.y) * frame.height() / to.h);
            const unsigned long p = XGetPixel(shown, x, y);
            const int r = channel(p, shown->red_mask), g = channel(p, shown->green_mask),
                      b = channel(p, shown->blue_mask);
            if (r == cut(want.r, shown->red_mask) && g == cut(want.g, shown->green_mask) &&
                b == cut(want.b, shown->blue_mask))
                continue;
            if (++off <= 3)
                first += "; (" + std::to_string(x) + ", " + std::to_string(y) + ") shows " +
                         std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b) +
                         " for " + std::to_string(want.r) + " " + std::to_string(want.g) + " " +
                         std::to_string(want.b);
        }
    XDestroyImage(shown);
    return off ? std::to_string(off) + " of " + std::to_string(ww * wh) + " pixels differ" + first
               : "";
}

struct Shown {
    const char* what;
    int window_w, window_h;
    int frame_w, frame_h;
    std::vector<PixelRect> changed = {}; // parts of the frame changed from the pattern
    bool covered = false; // the window's pixels drawn over before the frame, the presenter told
};

// Shows each frame in turn in a window of the given size, the window resized between them, and
// reads each back. The display server has the pixels once it answers (SDL waits on it after a
// surface's update; an OpenGL swap may take a moment longer, so the read is tried again).
void show_each(Present present, bool opengl, const std::vector<Shown>& shows) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const Shown& first = shows.front();
    SDL_Window* window = SDL_CreateWindow("shown", 0, 0, first.window_w, first.window_h, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        std::unique_ptr<WindowPresenter> presenter = WindowPresenter::make(window, present);
        ASSERT_NE(presenter, nullptr) << SDL_GetError();
        ASSERT_EQ(presenter->through_opengl(), opengl);
        SDL_SysWMinfo wm;
        SDL_VERSION(&wm.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(window, &wm)) << SDL_GetError();
        for (const Shown& s : shows) {
            SCOPED_TRACE(s.what);
            SDL_SetWindowSize(window, s.window_w, s.window_h);
            int ww = 0, wh = 0;
            for (int i = 0; i < 100 && (ww != s.window_w || wh != s.window_h); ++i) {
                SDL_PumpEvents();
                SDL_GetWindowSizeInPixels(window, &ww, &wh);
            }
            ASSERT_EQ(ww, s.window_w);
            ASSERT_EQ(wh, s.window_h);
            if (s.covered) {
                // As another window over it would: its pixels are gone until it is drawn again.
                Display* d = wm.info.x11.display;
                XSetWindowBackground(d, wm.info.x11.window, BlackPixel(d, DefaultScreen(d)));
                XClearWindow(d, wm.info.x11.window);
                XSync(d, False);
                presenter->lost();
            }
            Image frame = pattern(s.frame_w, s.frame_h);
            for (const PixelRect& r : s.changed)
                for (int y = r.y; y < r.y + r.h; ++y)
                    for (int x = r.x; x < r.x + r.w; ++x)
                        frame.at(x, y).b ^= 0xff;
            ASSERT_TRUE(presenter->show(frame)) << SDL_GetError();
            std::string off;
            for (int tries = 0; tries < 50; ++tries) {
                XSync(wm.info.x11.display, False);
                off = differences(wm.info.x11.display, wm.info.x11.window, frame, ww, wh);
                if (off.empty()) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            EXPECT_EQ(off, "");
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
}

// The frames of the game's two screens in windows of its sizes, with bars on either side, a
// smaller frame where a larger one stood (its bars black again), and frames that changed in a
// few parts from the one before, or not at all, in the same place (only those parts shown again
// on the window's surface), the last changed back; and the same frame again in a window whose
// pixels were lost (shown whole again).
const std::vector<Shown> kShows = {
    {"twice the 16:9 screen", 960, 540, 480, 270},
    {"a smaller frame in its place, bars beside it", 960, 540, 160, 135},
    {"bars above and below", 960, 600, 480, 270},
    {"parts changed, at the edges and apart",
     960,
     600,
     480,
     270,
     {{0, 0, 3, 2}, {470, 10, 10, 5}, {200, 268, 1, 2}}},
    {"the same frame again",
     960,
     600,
     480,
     270,
     {{0, 0, 3, 2}, {470, 10, 10, 5}, {200, 268, 1, 2}}},
    {"the parts changed back", 960, 600, 480, 270},
    {"the same frame in a window that was covered", 960, 600, 480, 270, {}, true},
    {"bars left and right", 1000, 540, 480, 270},
    {"the 4:3 screen three times", 960, 720, 320, 240},
};

// On the window's own surface, also a window smaller than the frame, and in it a changed part
// that no row of the window shows. (OpenGL samples a frame scaled down at places of its own.)
TEST(ShownFrame, OnTheWindowsSurfaceIsTheFrameDrawn) {
    VirtualDisplay display(24);
    ASSERT_TRUE(display.started()) << "Xvfb did not start (scripts/setup.sh installs it)";
    std::vector<Shown> shows = kShows;
    shows.push_back({"a window smaller than the frame", 200, 112, 480, 270});
    shows.push_back(
        {"a part changed that falls between its rows", 200, 112, 480, 270, {{0, 1, 480, 1}}});
    show_each(Present::software, false, shows);
}

// Under the address sanitizer the OpenGL driver's start-up memory, kept for good and unloaded
// with the driver, is a leak no suppression can name (README.md); under the thread sanitizer the
// software driver's own threads, which it does not see lock, read as racing with the frame's
// upload: the test runs in the other builds.
TEST(ShownFrame, ThroughOpenGlIsTheFrameDrawn) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the OpenGL driver's start-up memory reads as a leak under the sanitizer";
#elif defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the OpenGL driver's threads read as racing under the thread sanitizer";
#endif
    VirtualDisplay display(24);
    ASSERT_TRUE(display.started()) << "Xvfb did not start (scripts/setup.sh installs it)";
    show_each(Present::opengl, true, kShows);
}

// A display of 16 bits a pixel: the surface's pixels are not words of a byte a channel, and SDL
// converts the scaled frame into them, at its place counted in the surface's own pixels.
TEST(ShownFrame, OnASurfaceOfAnotherFormatIsTheFrameDrawn) {
    VirtualDisplay display(16);
    ASSERT_TRUE(display.started()) << "Xvfb did not start (scripts/setup.sh installs it)";
    show_each(Present::software, false,
              {{"twice the 16:9 screen", 960, 540, 480, 270},
               {"a scale between two whole ones", 1280, 1000, 480, 270},
               {"parts changed at a scale between",
                1280,
                1000,
                480,
                270,
                {{0, 0, 3, 2}, {101, 50, 7, 9}, {479, 269, 1, 1}}},
               {"bars left and right", 1000, 540, 480, 270}});
}

} // namespace
} // namespace kv
