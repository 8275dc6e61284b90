#include "engine/sound/music_renderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/readers/files.h"
#include "engine/sound/score_player.h"

namespace kv {

namespace {

// Tracks rendered side by side, each on a player of its own, so that a jingle asked for while
// a long track renders does not wait for it.
constexpr size_t kPlayers = 3;
// Frames rendered for one track before the thread turns to the next: about a tenth of a second
// of music, a few milliseconds of work.
constexpr size_t kStretch = 4096;

} // namespace

std::unique_ptr<MusicRenderer> MusicRenderer::open(const std::string& soundfont) {
    if (!file_exists(soundfont)) {
        show_debug_message("audio: there is no SoundFont at " + soundfont +
                           " (Debian's timgm6mb-soundfont): the music plays on the built-in "
                           "synthesiser");
        return nullptr;
    }
    return std::make_unique<MusicRenderer>(soundfont);
}

MusicRenderer::MusicRenderer(std::string soundfont)
    : soundfont_(std::move(soundfont)), thread_([this] { run(); }) {}

MusicRenderer::~MusicRenderer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

bool MusicRenderer::plays_score(const SoundInfo& sound) {
    return sound.kind == "music" || sound.kind == "jingle";
}

std::shared_ptr<const RenderedTrack> MusicRenderer::track(const SoundInfo& sound) {
    if (broken_ || refused_.count(sound.number)) return nullptr;
    ++asked_;
    auto it = kept_.find(sound.number);
    if (it != kept_.end()) {
        it->second.last_asked = asked_;
        return it->second.track;
    }
    Job job;
    std::string error;
    if (!load_score(score_path(sound.name), job.score, error)) {
        show_debug_message("audio: sound " + std::to_string(sound.number) +
                           " plays on the built-in synthesiser, for its score is not good:\n" +
                           error);
        refused_.insert(sound.number);
        return nullptr;
    }
    job.track = std::make_shared<RenderedTrack>();
    job.track->frames = music_frames(sound.length);
    std::shared_ptr<const RenderedTrack> track = job.track;
    kept_[sound.number] = {job.track, asked_};
    give_up_old_tracks();
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(job));
    }
    wake_.notify_one();
    return track;
}

// Past the budget, drops the tracks asked for longest ago that nothing plays (only this keeps
// them); the thread stops rendering a dropped track.
void MusicRenderer::give_up_old_tracks() {
    for (;;) {
        size_t bytes = 0;
        auto oldest = kept_.end();
        for (auto it = kept_.begin(); it != kept_.end(); ++it) {
            bytes += it->second.track->frames * 2 * sizeof(int16_t);
            if (it->second.track.use_count() == 1 &&
                (oldest == kept_.end() || it->second.last_asked < oldest->second.last_asked))
                oldest = it;
        }
        if (bytes <= kBudget || oldest == kept_.end()) return;
        kept_.erase(oldest);
    }
}

void MusicRenderer::run() {
    struct Active {
        Job job;
        std::unique_ptr<ScorePlayer> player;
    };
    std::vector<Active> active;
    std::vector<std::unique_ptr<ScorePlayer>> idle;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || !pending_.empty() || !active.empty(); });
            if (stop_) return;
            while (!pending_.empty() && active.size() < kPlayers) {
                active.push_back({std::move(pending_.front()), nullptr});
                pending_.pop_front();
            }
        }
        for (auto it = active.begin(); it != active.end();) {
            RenderedTrack& t = *it->job.track;
            // Dropped by the game before it was finished: nobody will hear the rest.
            bool finished = it->job.track.use_count() == 1 || t.ready.load() == t.frames;
            if (!finished && !it->player) {
                if (!idle.empty()) {
                    it->player = std::move(idle.back());
                    idle.pop_back();
                } else {
                    std::string error;
                    it->player = ScorePlayer::open(soundfont_, error);
                    if (!it->player) {
                        show_debug_message("audio: " + error +
                                           ": the music plays on the built-in synthesiser");
                        broken_ = true;
                        return;
                    }
                }
                t.samples.reset(new int16_t[t.frames * 2]);
                it->player->start(it->job.score, t.frames);
            }
            if (!finished) {
                size_t at = t.ready.load(std::memory_order_relaxed);
                size_t n = it->player->render(t.samples.get() + 2 * at, kStretch);
                t.ready.store(at + n, std::memory_order_release);
                finished = at + n == t.frames;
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
