#include "engine/backend_sdl/window_run.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/backend_sdl/audio_openal.h"
#include "engine/backend_sdl/sdl_keys.h"
#include "engine/backend_sdl/window_present.h"
#include "engine/core/log.h"
#include "engine/drawing/draw.h"
#include "engine/input/input.h"
#include "engine/runner/quit_signals.h"
#include "engine/runner/window.h"
#include "engine/sound/audio.h"

namespace kv {

namespace {

constexpr int kTriggerDown = 16384; // a trigger counts as a pressed button past half travel

struct Pads {
    std::map<SDL_JoystickID, std::pair<SDL_GameController*, int>>
        open;                         // instance id -> (pad, slot)
    std::map<int, bool> trigger_down; // (slot * 2 + side) -> down

    int free_slot() const {
        for (int s = 0; s < kMaxPads; ++s) {
            bool used = false;
            for (auto& [id, p] : open)
                used |= p.second == s;
            if (!used) return s;
        }
        return -1;
    }
    void add(int device_index) {
        SDL_GameController* c = SDL_GameControllerOpen(device_index);
        if (!c) return;
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        if (open.count(id)) {
            SDL_GameControllerClose(c);
            return;
        }
        int slot = free_slot();
        if (slot < 0) {
            SDL_GameControllerClose(c);
            return;
        }
        open[id] = {c, slot};
        input().pad_connect(slot);
    }
    void remove(SDL_JoystickID id) {
        auto it = open.find(id);
        if (it == open.end()) return;
        input().pad_disconnect(it->second.second);
        SDL_GameControllerClose(it->second.first);
        open.erase(it);
    }
    int slot_of(SDL_JoystickID id) const {
        auto it = open.find(id);
        return it == open.end() ? -1 : it->second.second;
    }
    ~Pads() {
        for (auto& [id, p] : open)
            SDL_GameControllerClose(p.first);
    }
};

void handle_event(const SDL_Event& e, Pads& pads, WindowPresenter& presenter, bool& quit) {
    Input& in = input();
    switch (e.type) {
    case SDL_QUIT:
        quit = true;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) presenter.lost();
        break;
    case SDL_KEYDOWN:
        if (!e.key.repeat) {
            int k = engine_key_from_sdl(e.key.keysym.sym);
            if (k > 0) in.key_down(k);
        }
        break;
    case SDL_KEYUP: {
        int k = engine_key_from_sdl(e.key.keysym.sym);
        if (k > 0) in.key_up(k);
        break;
    }
    case SDL_TEXTINPUT:
        feed_sdl_text(in, e.text.text);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        pads.add(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        pads.remove(e.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        int slot = pads.slot_of(e.cbutton.which);
        int b = engine_button_from_sdl(static_cast<SDL_GameControllerButton>(e.cbutton.button));
        if (slot < 0 || b <= 0) break;
        if (e.type == SDL_CONTROLLERBUTTONDOWN)
            in.button_down(slot, b);
        else
            in.button_up(slot, b);
        break;
    }
    case SDL_CONTROLLERAXISMOTION: {
        int slot = pads.slot_of(e.caxis.which);
        if (slot < 0) break;
        auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
        if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
            // The engine reports the triggers as the buttons 32775 and 32776.
            int side = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : 1;
            bool down = e.caxis.value > kTriggerDown;
            bool& was = pads.trigger_down[slot * 2 + side];
            if (down != was) {
                int b = side == 0 ? gp_shoulderlb : gp_shoulderrb;
                if (down)
                    in.button_down(slot, b);
                else
                    in.button_up(slot, b);
                was = down;
            }
            break;
        }
        int a = engine_axis_from_sdl(axis);
        if (a > 0) in.axis(slot, a, engine_axis_value_from_sdl(e.caxis.value));
        break;
    }
    default:
        break;
    }
}

} // namespace

int step_wait_ms(double step_time, double lag) {
    return std::max(0, static_cast<int>(std::ceil((step_time - lag) * 1000)));
}

bool video_driver_shows_window(std::string_view driver, const char* asked) {
    if (driver != "offscreen" && driver != "dummy") return true;
    // SDL_VIDEODRIVER may name several drivers, tried in turn, separated by commas.
    for (std::string_view names = asked ? asked : ""; !names.empty();) {
        const size_t comma = names.find(',');
        if (names.substr(0, comma) == driver) return true;
        names = comma == std::string_view::npos ? "" : names.substr(comma + 1);
    }
    return false;
}

namespace {

// Starts SDL (video, pads and events) on a video driver that shows a window. Where it cannot, it
// says why, unless the data's faults come first, and returns false.
bool start_sdl(const WorldLoad& load) {
    // SDL starts while the process has no other thread: under X its start reads the input
    // method's tables a character at a time, and each read takes a lock once a second thread
    // exists (under Xvfb, a start with threads from the first took some 14 ms more CPU).
    // The quit signals are the game's own (quit_on_signals), not turned into SDL's quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        const std::string why = SDL_GetError();
        // The data's faults, if any, are the game's first word; without them, the window's.
        if (load()) show_debug_message("Cannot open a window: " + why);
        return false;
    }
    // Where the display could not be opened (an X server too busy to answer), SDL falls back to
    // a driver that shows nothing: the game would play unseen. Only a driver asked for by name
    // may show no window.
    if (const char* driver = SDL_GetCurrentVideoDriver();
        !video_driver_shows_window(driver ? driver : "", std::getenv("SDL_VIDEODRIVER"))) {
        if (load())
            show_debug_message(std::string("Cannot open a window: the video driver \"") +
                               (driver ? driver : "") +
                               "\" shows none (the display could not be opened; set "
                               "SDL_VIDEODRIVER to it to run without a window)");
        SDL_Quit();
        return false;
    }
    return true;
}

// The window's mode and size as last applied from the game's window settings.
struct AppliedWindow {
    SDL_Window* window;
    int width, height;
    bool fullscreen = false;

    // The game's window settings, applied when they change.
    void follow_game() {
        if (window_get_fullscreen() != fullscreen) {
            fullscreen = window_get_fullscreen();
            SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            draw_lose_surfaces(); // as the engine does on a change of display mode
        }
        if (!fullscreen && (window_get_width() != width || window_get_height() != height)) {
            width = window_get_width();
            height = window_get_height();
            SDL_SetWindowSize(window, width, height);
            const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
            SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                                  SDL_WINDOWPOS_CENTERED_DISPLAY(display));
        }
    }
};

// Runs the world's steps at the room's speed, each shown once it has run, until the world ends,
// the window is closed, a quit signal comes or the steps the options ask for have run. The
// window, hidden till then, is shown after the first turn's steps.
void run_steps(World& w, const RunOptions& options, AppliedWindow& applied,
               WindowPresenter& presenter, Pads& pads) {
    bool shown = false;
    bool quit = false;

    const Uint64 freq = SDL_GetPerformanceFrequency();
    const double step_time = 1.0 / World::room_speed;
    double lag = step_time; // the first step runs at once, as soon as the window is ready
    Uint64 last = SDL_GetPerformanceCounter();
    while (!quit && !w.ended() && !quit_signal() &&
           (!options.steps || w.step_count() < *options.steps)) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            handle_event(e, pads, presenter, quit);

        Uint64 now = SDL_GetPerformanceCounter();
        lag += static_cast<double>(now - last) / static_cast<double>(freq);
        last = now;
        lag = std::min(lag, 0.25); // after a stall, catch up a little, not all at once
        bool stepped = false;
        while (lag >= step_time && !w.ended()) {
            w.run_step();
            take_due_screenshots(w, options);
            lag -= step_time;
            stepped = true;
        }

        applied.follow_game();
        if (!shown) {
            SDL_ShowWindow(applied.window);
            shown = true;
        }

        if (stepped) presenter.show(application_surface_image());
        // Nothing to do until the next step is due or an event comes: the wait starts from the
        // time the steps and the frame took, so that a step and its frame are one turn of the
        // loop and one wait, not a turn that only finds the step not yet due.
        const Uint64 done = SDL_GetPerformanceCounter();
        SDL_WaitEventTimeout(nullptr,
                             step_wait_ms(step_time, lag + static_cast<double>(done - last) /
                                                               static_cast<double>(freq)));
    }
}

} // namespace

int run_window(World& w, const WorldLoad& load, const RunOptions& options) {
    if (!start_sdl(load)) return 1;
    // The sound device opens on a thread of its own while the game's data is read and its world
    // started here. The world's start gives the window its size from the options, fitted into
    // the display's usable area; the window is made at that size, so that it first shows where
    // it belongs and its first frame fills it.
    std::future<std::unique_ptr<AudioDevice>> sound = audio_openal_open_aside();
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(0, &area) == 0) window_set_usable_area(area.w, area.h);
    const std::optional<int> start_room = load();
    if (!start_room) {
        SDL_Quit();
        return 1;
    }
    w.start(*start_room);

    // Hidden until its first frame is drawn.
    const int width = window_get_width(), height = window_get_height();
    SDL_Window* window = SDL_CreateWindow("Kavlin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!window) {
        show_debug_message(std::string("Cannot open a window: ") + SDL_GetError());
        SDL_Quit();
        return 1;
    }
    std::unique_ptr<WindowPresenter> presenter = WindowPresenter::make(window, options.present);
    if (!presenter) {
        show_debug_message(std::string("Cannot draw in the window: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_StartTextInput();
    audio_set_device(sound.get());

    {
        // The pads are closed as the steps end, while the pads' subsystem is still up.
        Pads pads;
        AppliedWindow applied{window, width, height};
        run_steps(w, options, applied, *presenter, pads);
    }
    presenter.reset();
    SDL_DestroyWindow(window);
    audio_set_device(nullptr);
    SDL_Quit();
    return 0;
}

} // namespace kv
