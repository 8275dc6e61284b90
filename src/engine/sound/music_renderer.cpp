#include "engine/sound/music_renderer.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "engine/core/log.h"
#include "engine/readers/files.h"
#include "engine/sound/score_player.h"

namespace kv {

namespace {

// Frames rendered for one track before the thread turns to the next: about a tenth of a second
// of music, a few milliseconds of work.
constexpr size_t kStretch = 4096;
// How long the thread sleeps while every ring is full: a small part of what a ring holds.
constexpr auto kNap = std::chrono::milliseconds(50);

} // namespace

size_t MusicStream::take(int16_t* out, size_t max) {
    const size_t from = read.load(std::memory_order_relaxed);
    const size_t n = std::min(max, written.load(std::memory_order_acquire) - from);
    for (size_t i = 0; i < n;) {
        const size_t at = (from + i) % kRing;
        const size_t run = std::min(n - i, kRing - at);
        std::memcpy(out + 2 * i, ring.get() + 2 * at, run * 2 * sizeof(int16_t));
        i += run;
    }
    read.store(from + n, std::memory_order_release);
    return n;
}

std::unique_ptr<MusicRenderer> MusicRenderer::open(const std::string& soundfont) {
    if (!file_exists(soundfont)) {
        show_debug_message("audio: there is no SoundFont at " + soundfont +
                           " (Debian's timgm6mb-soundfont): the music plays on the built-in "
                           "synthesiser");
        return nullptr;
    }
    return std::make_unique<MusicRenderer>(soundfont);
}

MusicRenderer::MusicRenderer(std::string soundfont) : shared_(std::make_shared<Shared>()) {
    shared_->soundfont = std::move(soundfont);
    thread_ = std::thread([shared = shared_] { run(*shared); });
}

MusicRenderer::~MusicRenderer() {
    bool loading = false;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stop = true;
        loading = shared_->loading;
    }
    shared_->wake.notify_one();
    // A thread that loads sees the stop as soon as it is done with the stage it is in, and ends
    // by itself; it owns everything it touches (the shared state and its players).
    if (loading)
        thread_.detach();
    else
        thread_.join();
}

bool MusicRenderer::plays_score(const SoundInfo& sound) {
    return sound.kind == "music" || sound.kind == "jingle";
}

std::shared_ptr<MusicStream> MusicRenderer::play(const SoundInfo& sound, bool loop) {
    if (refused_.count(sound.number)) return nullptr;
    Job job;
    std::string error;
    if (!load_score(score_path(sound.name), job.score, error)) {
        show_debug_message("audio: sound " + std::to_string(sound.number) +
                           " plays on the built-in synthesiser, for its score is not good:\n" +
                           error);
        refused_.insert(sound.number);
        return nullptr;
    }
    job.stream = std::make_shared<MusicStream>();
    job.stream->frames = music_frames(sound.length);
    job.stream->loop = loop;
    std::shared_ptr<MusicStream> stream = job.stream;
    {
        // Under the same lock as the thread's news of a SoundFont that did not load, so that a
        // stream is either refused here or marked failed by the thread.
        std::lock_guard lock(shared_->mutex);
        if (shared_->broken) return nullptr;
        shared_->pending.push_back(std::move(job));
    }
    shared_->wake.notify_one();
    return stream;
}

void MusicRenderer::run(Shared& shared) {
    // The stop also ends a SoundFont read under way, so that the thread soon ends by itself.
    score_player_give_up_on(&shared.stop);
    struct Active {
        Job job;
        std::shared_ptr<ScorePlayer> player;
    };
    // The first player loads the SoundFont; those opened later play on it beside the first.
    std::shared_ptr<ScorePlayer> first;
    std::vector<Active> active;
    std::vector<std::shared_ptr<ScorePlayer>> idle;
    // Marks the stages that load (false once stopped, when the thread is to end).
    auto loading = [&](bool now) {
        std::lock_guard lock(shared.mutex);
        shared.loading = now;
        return !shared.stop;
    };
    bool rendered = true;
    for (;;) {
        {
            std::unique_lock lock(shared.mutex);
            auto woken = [&] { return shared.stop || !shared.pending.empty(); };
            if (active.empty())
                shared.wake.wait(lock, woken);
            else if (!rendered)
                shared.wake.wait_for(lock, kNap, woken);
            if (shared.stop) return;
            while (!shared.pending.empty() && active.size() < kPlayers) {
                active.push_back({std::move(shared.pending.front()), nullptr});
                shared.pending.pop_front();
            }
        }
        rendered = false;
        for (auto it = active.begin(); it != active.end();) {
            MusicStream& s = *it->job.stream;
            // Dropped by the game: nobody will hear the rest.
            bool finished = it->job.stream.use_count() == 1 || s.written.load() == s.length();
            if (!finished && !it->player) {
                if (!idle.empty()) {
                    it->player = std::move(idle.back());
                    idle.pop_back();
                } else {
                    if (!loading(true)) return;
                    std::string error;
                    it->player = first ? ScorePlayer::open_beside(first, error)
                                       : ScorePlayer::open(shared.soundfont, error);
                    if (!first) first = it->player;
                    if (!loading(false)) return;
                    if (!it->player) {
                        // Said at once, and the streams handed out play on the built-in
                        // synthesiser; none is handed out from now on.
                        show_debug_message("audio: " + error +
                                           ": the music plays on the built-in synthesiser");
                        std::lock_guard lock(shared.mutex);
                        shared.broken = true;
                        for (Active& a : active)
                            a.job.stream->failed = true;
                        for (Job& j : shared.pending)
                            j.stream->failed = true;
                        shared.pending.clear();
                        return;
                    }
                }
                // A start that gave up leaves its player unfit to render: the thread ends here.
                if (!loading(true)) return;
                it->player->start(it->job.score, s.frames);
                if (!loading(false)) return;
            }
            if (!finished) {
                const size_t at = s.written.load(std::memory_order_relaxed);
                const size_t room =
                    MusicStream::kRing - (at - s.read.load(std::memory_order_acquire));
                const size_t n =
                    std::min({kStretch, room, MusicStream::kRing - at % MusicStream::kRing});
                if (n > 0) {
                    int16_t* out = s.ring.get() + 2 * (at % MusicStream::kRing);
                    size_t got = it->player->render(out, n);
                    if (got == 0 && s.loop) { // round again from the start
                        it->player->start(it->job.score, s.frames);
                        got = it->player->render(out, n);
                    }
                    s.written.store(at + got, std::memory_order_release);
                    finished = at + got == s.length();
                    rendered = true;
                }
            }
            if (finished) {
                if (it->player) idle.push_back(std::move(it->player));
                it = active.erase(it);
            } else {
                ++it;
            }
        }
    }
}

} // namespace kv
