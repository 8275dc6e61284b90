// sound_wav: writes the game's placeholder sounds to WAV files (mono, 16-bit, 22050 Hz), so that
// they can be listened to and measured. One sound to a file, or every sound of the table to a
// folder as NNN_name.wav. A music file holds one loop of the track; the line printed for it gives
// its style, tempo and how many loops last the track.
//
//   sound_wav [--data DIR] NUMBER OUT.wav
//   sound_wav [--data DIR] --all OUT_FOLDER
//
// Exits with 0 when every file is written, 1 when one cannot be, 2 on a bad argument or when the
// sound tables cannot be read.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/readers/files.h"
#include "engine/readers/sound_table.h"
#include "engine/readers/table_file.h"
#include "engine/sound/sound_looks.h"
#include "engine/sound/synth.h"
#include "kavlin_data_dir.h"

namespace {

using namespace kv;

void put_le(std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string wav_of(const std::vector<int16_t>& pcm) {
    const uint32_t data = static_cast<uint32_t>(pcm.size() * 2);
    std::string s = "RIFF";
    put_le(s, 36 + data, 4);
    s += "WAVEfmt ";
    put_le(s, 16, 4);
    put_le(s, 1, 2); // PCM
    put_le(s, 1, 2); // mono
    put_le(s, kSynthRate, 4);
    put_le(s, kSynthRate * 2, 4);
    put_le(s, 2, 2);
    put_le(s, 16, 2);
    s += "data";
    put_le(s, data, 4);
    for (int16_t v : pcm)
        put_le(s, static_cast<uint16_t>(v), 2);
    return s;
}

// Writes the sound and prints what it is; false (and a message) when the file cannot be written.
bool write_sound(const SoundInfo& s, const std::string& path) {
    std::vector<int16_t> pcm = synth_sound(s);
    std::string error;
    if (!write_file_safely(path, wav_of(pcm), error)) {
        std::fprintf(stderr, "sound_wav: cannot write %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    const SoundLook* look = sound_look(s.number);
    std::string what = look ? recipe_name(look->recipe) : "plain " + s.kind;
    double seconds = double(pcm.size()) / kSynthRate;
    if (s.kind == "music" || (look && look->recipe == Recipe::Tune)) {
        TunePlan plan = tune_plan(s);
        std::printf("%d\t%s\t%s %s\t%.3f s loop x %d = %.2f s at %.1f bpm\n", s.number,
                    s.name.c_str(), what.c_str(), plan.style.c_str(), seconds, plan.loops,
                    seconds * plan.loops, plan.bpm);
    } else {
        std::printf("%d\t%s\t%s\t%.3f s\n", s.number, s.name.c_str(), what.c_str(), seconds);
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
    int number = -1;
    if (bad || args.size() != (all ? 1u : 2u) || (!all && !parse_table_int(args[0], number))) {
        std::fprintf(stderr, "usage: sound_wav [--data DIR] NUMBER OUT.wav\n"
                             "       sound_wav [--data DIR] --all OUT_FOLDER\n");
        return 2;
    }
    std::string error;
    bool read = load_sound_table(data + "/sounds.tsv", error);
    read = load_sound_looks(data + "/art/sound_looks.tsv", error) && read;
    if (!read) {
        std::fputs(error.c_str(), stderr);
        return 2;
    }
    if (!all) {
        const SoundInfo* s = sound_find(number);
        if (!s) {
            std::fprintf(stderr, "sound_wav: there is no sound %d\n", number);
            return 2;
        }
        return write_sound(*s, args[1]) ? 0 : 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(args[0], ec);
    int failed = 0;
    for (int n = 0; n < kFirstSoundInstance; ++n)
        if (const SoundInfo* s = sound_find(n)) {
            char name[16];
            std::snprintf(name, sizeof name, "%03d_", n);
            failed += !write_sound(*s, args[0] + "/" + name + s->name + ".wav");
        }
    return failed ? 1 : 0;
}
