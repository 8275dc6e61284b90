// sound_wav: writes the game's sounds to WAV files, so that they can be listened to and
// measured. One sound to a file, or every sound of the table to a folder as NNN_name.wav. The
// music tracks and jingles are played from their scores on the SoundFont's instruments, the whole
// track (16-bit stereo, 44100 Hz); the line printed for one gives its key, tempo and form. The
// effects are synthesised (16-bit mono, 22050 Hz). Without the SoundFont (or with
// --soundfont none) the music is the built-in synthesiser's, one loop of the track, and its
// line gives its style, tempo and how many loops last the track.
//
//   sound_wav [--data DIR] [--soundfont FILE] NUMBER OUT.wav
//   sound_wav [--data DIR] [--soundfont FILE] --all OUT_FOLDER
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
#include "engine/sound/music_renderer.h"
#include "engine/sound/score.h"
#include "engine/sound/score_player.h"
#include "engine/sound/sound_looks.h"
#include "engine/sound/synth.h"
#include "kavlin_data_dir.h"

namespace {

using namespace kv;

void put_le(std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// 16-bit samples, `channels` of them interleaved, at `rate` frames a second.
std::string wav_of(const std::vector<int16_t>& pcm, int channels, int rate) {
    const uint32_t data = static_cast<uint32_t>(pcm.size() * 2);
    std::string s = "RIFF";
    put_le(s, 36 + data, 4);
    s += "WAVEfmt ";
    put_le(s, 16, 4);
    put_le(s, 1, 2); // PCM
    put_le(s, static_cast<uint32_t>(channels), 2);
    put_le(s, static_cast<uint32_t>(rate), 4);
    put_le(s, static_cast<uint32_t>(rate * channels * 2), 4);
    put_le(s, static_cast<uint32_t>(channels * 2), 2);
    put_le(s, 16, 2);
    s += "data";
    put_le(s, data, 4);
    for (int16_t v : pcm)
        put_le(s, static_cast<uint16_t>(v), 2);
    return s;
}

std::string form_of(const Score& score) {
    std::string form;
    for (int s : score.form)
        form += (form.empty() ? "" : " ") + score.sections[static_cast<size_t>(s)].name;
    return form;
}

// Writes a track or jingle from its score; false (and a message) when its score is not good or
// the file cannot be written.
bool write_score(const SoundInfo& s, const std::string& path, const std::string& soundfont) {
    Score score;
    std::vector<int16_t> pcm;
    std::string error;
    if (!load_score(score_path(s.name), score, error) ||
        !render_score(score, s.length, soundfont, pcm, error) ||
        !write_file_safely(path, wav_of(pcm, 2, kMusicRate), error)) {
        std::fprintf(stderr, "sound_wav: sound %d: %s\n", s.number, error.c_str());
        return false;
    }
    std::printf("%d\t%s\tscore in %s\t%.3f s, %g bars of %d at %.1f bpm: %s\n", s.number,
                s.name.c_str(), score.key.c_str(), double(pcm.size() / 2) / kMusicRate,
                score_beats(score) / score.meter, score.meter, score.tempo, form_of(score).c_str());
    return true;
}

// Writes the sound and prints what it is; false (and a message) when the file cannot be written.
bool write_sound(const SoundInfo& s, const std::string& path, const std::string& soundfont) {
    if (!soundfont.empty() && MusicRenderer::plays_score(s)) return write_score(s, path, soundfont);
    std::vector<int16_t> pcm = synth_sound(s);
    std::string error;
    if (!write_file_safely(path, wav_of(pcm, 1, kSynthRate), error)) {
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
    std::string data = KAVLIN_DATA_DIR, soundfont = kSoundFontPath;
    std::vector<std::string> args;
    bool all = false, bad = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data" && i + 1 < argc)
            data = argv[++i];
        else if (a == "--soundfont" && i + 1 < argc)
            soundfont = argv[++i];
        else if (a == "--all")
            all = true;
        else if (!a.empty() && a[0] == '-')
            bad = true;
        else
            args.push_back(a);
    }
    int number = -1;
    if (bad || args.size() != (all ? 1u : 2u) || (!all && !parse_table_int(args[0], number))) {
        std::fprintf(stderr, "usage: sound_wav [--data DIR] [--soundfont FILE] NUMBER OUT.wav\n"
                             "       sound_wav [--data DIR] [--soundfont FILE] --all OUT_FOLDER\n");
        return 2;
    }
    std::string error;
    bool read = load_sound_table(data + "/sounds.tsv", error);
    read = load_music_styles(data + "/art/music_styles.tsv", error) && read;
    read = load_sound_looks(data + "/art/sound_looks.tsv", error) && read;
    if (!read) {
        std::fputs(error.c_str(), stderr);
        return 2;
    }
    score_set_folder(data + "/scores");
    if (soundfont == "none" || !file_exists(soundfont)) {
        if (soundfont != "none")
            std::fprintf(stderr,
                         "sound_wav: there is no SoundFont at %s: the music is the "
                         "built-in synthesiser's\n",
                         soundfont.c_str());
        soundfont.clear();
    }
    if (!all) {
        const SoundInfo* s = sound_find(number);
        if (!s) {
            std::fprintf(stderr, "sound_wav: there is no sound %d\n", number);
            return 2;
        }
        return write_sound(*s, args[1], soundfont) ? 0 : 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(args[0], ec);
    int failed = 0;
    for (int n = 0; n < kFirstSoundInstance; ++n)
        if (const SoundInfo* s = sound_find(n)) {
            char name[16];
            std::snprintf(name, sizeof name, "%03d_", n);
            failed += !write_sound(*s, args[0] + "/" + name + s->name + ".wav", soundfont);
        }
    return failed ? 1 : 0;
}
