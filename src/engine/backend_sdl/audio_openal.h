// The sound device of the window build, on OpenAL Soft.
#pragma once

#include <future>
#include <memory>

#include "engine/sound/audio.h"

namespace kv {

// Opens the default sound device on a thread of its own, so that the window can open meanwhile;
// the device is taken from the future. When there is none (or it cannot be set up) it logs a
// line and gives nullptr: the game then runs silently on the audio books alone.
std::future<std::unique_ptr<AudioDevice>> audio_openal_open_aside();

} // namespace kv
