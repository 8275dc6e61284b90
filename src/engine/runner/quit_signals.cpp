#include "engine/runner/quit_signals.h"

#include <csignal>

namespace kv {

namespace {

// Written by the handler, read by the step loop: a lock-free flag is all that a handler may
// touch safely.
volatile std::sig_atomic_t g_signal = 0;

constexpr int kQuitSignals[] = {SIGTERM, SIGHUP, SIGINT};

extern "C" void note_quit_signal(int signal) {
    g_signal = signal;
}

} // namespace

void quit_on_signals() {
    struct sigaction action {};
    action.sa_handler = note_quit_signal;
    sigemptyset(&action.sa_mask);
    // A write or a read that the signal interrupts goes on: the loop checks the flag itself. The
    // handler serves once: a second signal ends the game at once, as it would without one, so
    // that a game that hangs can still be stopped.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    // A signal ignored from the start stays ignored: a game started with nohup, or in the
    // background of a script, is not meant to end on it.
    for (int s : kQuitSignals) {
        struct sigaction old {};
        if (sigaction(s, nullptr, &old) == 0 && old.sa_handler != SIG_IGN)
            sigaction(s, &action, nullptr);
    }
}

int quit_signal() {
    return g_signal;
}

const char* quit_signal_name(int signal) {
    switch (signal) {
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    case SIGINT:
        return "SIGINT";
    default:
        return "a signal";
    }
}

} // namespace kv
