// The sound device of the window build, on OpenAL Soft.
#pragma once

#include <memory>

#include "engine/sound/audio.h"

namespace kv {

// Opens the default sound device. When there is none (or it cannot be set up) it logs a line
// and gives nullptr: the game then runs silently on the audio books alone.
std::unique_ptr<AudioDevice> audio_openal_open();

} // namespace kv
