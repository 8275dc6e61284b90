// The platform's own floor under a window start: what the game's window run opens before its
// first frame, with no game at all. It starts SDL as the game does, opens the default sound
// device on OpenAL, makes the hidden window and the way of showing frames the window build chooses
// for it (WindowPresenter::make, as the game makes it), shows one frame of the game's screen size
// scaled into the window and ends. Run it where the game would run (under the same display, or with
// SDL_VIDEODRIVER=dummy) and time the whole process, as bench/start_times.py does; it prints the
// milliseconds of wall time each stage took on standard error.
//
// Usage: bench_window_floor [--sound-aside]
//   --sound-aside  open the sound device on a thread of its own while SDL opens the window
#include <AL/al.h>
#include <AL/alc.h>
#include <SDL.h>
#include <alsa/asoundlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "engine/backend_sdl/window_present.h"
#include "engine/drawing/image.h"

namespace {

constexpr int kScreenW = 480, kScreenH = 270; // the game's view, its application surface
constexpr int kWindowScale = 2;

void quiet_alsa_error(const char*, int, const char*, int, const char*, ...) {}

// The sound device and its context, as the game opens them; false when there is none.
bool open_sound() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return false;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    return true;
}

void close_sound() {
    ALCcontext* context = alcGetCurrentContext();
    if (!context) return;
    ALCdevice* device = alcGetContextsDevice(context);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

class Stages {
  public:
    void mark(const char* name) {
        const auto now = std::chrono::steady_clock::now();
        std::fprintf(stderr, "%s %.1f ms\n", name,
                     std::chrono::duration<double, std::milli>(now - last_).count());
        last_ = now;
    }

  private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

} // namespace

int main(int argc, char** argv) {
    const bool sound_aside = argc > 1 && std::strcmp(argv[1], "--sound-aside") == 0;
    if (argc > 2 || (argc == 2 && !sound_aside)) {
        std::fprintf(stderr, "usage: bench_window_floor [--sound-aside]\n");
        return 2;
    }
    Stages stages;
    // OpenAL's and ALSA's own error lines kept quiet, as in the game (before any thread starts).
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    snd_lib_error_set_handler(quiet_alsa_error);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    stages.mark("SDL_Init");
    bool sound = false;
    std::thread sound_thread;
    if (sound_aside) {
        sound_thread = std::thread([&sound] { sound = open_sound(); });
    } else {
        sound = open_sound();
        stages.mark("sound device");
    }

    SDL_Rect area{};
    SDL_GetDisplayUsableBounds(0, &area);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          kScreenW * kWindowScale, kScreenH * kWindowScale,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!window) {
        std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    stages.mark("window");
    std::unique_ptr<kv::WindowPresenter> presenter =
        kv::WindowPresenter::make(window, kv::Present::choose);
    if (!presenter) {
        std::fprintf(stderr, "cannot show frames: %s\n", SDL_GetError());
        return 1;
    }
    stages.mark("renderer");

    const kv::Image screen(kScreenW, kScreenH, kv::Rgba{0x10, 0x20, 0x40, 0xff});
    SDL_ShowWindow(window);
    presenter->show(screen);
    stages.mark("first frame");
    if (sound_thread.joinable()) {
        sound_thread.join();
        stages.mark("sound device (aside)");
    }
    std::fprintf(stderr, "sound device %s\n", sound ? "open" : "none");

    presenter.reset();
    SDL_DestroyWindow(window);
    close_sound();
    SDL_Quit();
    stages.mark("closed");
    return 0;
}
