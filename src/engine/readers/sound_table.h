// The sounds the game plays: data/sounds.tsv (see the file's header for the columns) read into
// a registry by sound number.
#pragma once

#include <string>

namespace kv {

// Sound instance ids (what audio_play_sound returns) start here, above every sound number, so
// that the audio calls that take "a sound or an instance" can tell the two apart.
constexpr int kFirstSoundInstance = 100000;

struct SoundInfo {
    int number = -1;
    std::string name;
    std::string kind = "effect"; // "effect", "music", "jingle", "voice" or "note"
    double length = 1;           // seconds
    int group = 0;               // audio group: 0 effects, 1 music
};

// The sound with that number, or nullptr when there is none.
const SoundInfo* sound_find(int number);
// Adds or replaces a sound.
void sound_add(const SoundInfo& info);
// Removes every sound (tests).
void sound_clear_all();

// Adds every good row of the table to the registry. A bad row is left out and named in `error`
// ("path:line: what", one line per fault); the result is false when the file cannot be read,
// its header is wrong or any row was left out.
bool load_sound_table(const std::string& path, std::string& error);

} // namespace kv
