/*
 * Reads animation text, blocks of lines from 'anim NAME' to 'end', into Animation records, and
 * reports faults as "path:line: what" strings while reading goes on. There are two ways in.
 * load_animation_folder parses whole files at once through Reader into one AnimationTable.
 * AnimationLibrary::index only cuts each file into blocks and notes a few facts of each, and find
 * parses a block the first time its name is asked for, moving it from blocks_ to read_. The
 * library's queries therefore look in both places, and index has to run before them. Both ways
 * share the word and part parsers at the top, so a part means the same to the notes and to the
 * full reading.
 */
#include "animation/anim_data.h"

#include "engine/core/log.h"
#include "engine/readers/files.h"
#include "engine/readers/text_fields.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <memory>

namespace kv {

namespace {

// Guards against a damaged frame number asking for a huge index table.
constexpr long long max_frame_number = 100000;

// Marks subimage `sub` in `drawn`, grown as needed.
void mark_drawn(std::vector<bool>& drawn, int sub) {
    // A negative number cast to size_t would become a huge index, so it is dropped before the
    // casts below.
    if (sub < 0) return;
    // With two entries held, subimage 4 grows the list to five; the entries in between start as
    // false.
    if (static_cast<size_t>(sub) >= drawn.size()) drawn.resize(static_cast<size_t>(sub) + 1);
    drawn[static_cast<size_t>(sub)] = true;
}

// A frame line of the animation being read: its parts are parts[first] .. parts[first + count]
// of the animation's Pending::parts, in the order of the file.
struct FrameLine {
    long long number = 0;
    size_t first = 0, count = 0;
};

// The block being read, kept apart from the table until its 'end' line. Frames may come in any
// order in the text, so their parts gather in one shared list here and are put in frame order by
// Reader::finish. `line` is the block's 'anim' line, where faults that concern the whole block are
// reported. Once `bad` is set the block is still read, so that its further faults are reported
// too, but it is not stored.
struct Pending {
    Animation anim;
    int line = 0;
    bool bad = false;
    bool pose = false;
    bool form_set = false;
    std::vector<FrameLine> frames;
    std::vector<AnimPart> parts;
};

// A line without its blanks, and the carriage return a line may end in.
std::string_view trim_line(std::string_view s) {
    return trim(s, " \t\r");
}

// Splits off the first word of s.
std::string_view next_word(std::string_view& s) {
    s = trim_line(s);
    // A plain scan: find_first_of searches the set of blanks once for every character.
    size_t end = 0;
    // Only the blank and the tab end a word; a carriage return at the line's end has already gone
    // with trim_line. With nothing left the word is empty, which the loops over parts take as
    // their end.
    while (end < s.size() && s[end] != ' ' && s[end] != '\t')
        ++end;
    std::string_view w = s.substr(0, end);
    s.remove_prefix(end);
    return w;
}

// Reads the whole number at the start of s and moves s past it.
bool read_int(std::string_view& s, long long& out) {
    const char* b = s.data();
    auto [p, ec] = std::from_chars(b, b + s.size(), out);
    // A number too large for long long fails here as text without digits does, and s then stays
    // where it was. from_chars takes a leading minus but neither a plus nor blanks.
    if (ec != std::errc{} || p == b) return false;
    s.remove_prefix(static_cast<size_t>(p - b));
    return true;
}

// The whole of s must be the number: "12" passes, "12x" and "" do not.
bool parse_whole(std::string_view s, long long& out) {
    return read_int(s, out) && s.empty();
}

// Moves s only when the character matches, so an optional mark can be tried and the text left as
// it was when it is absent.
bool eat(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

// Tested before each cast to a 16-bit field: 32768 would otherwise wrap to -32768 without a word.
bool fits_int16(long long v) {
    return v >= INT16_MIN && v <= INT16_MAX;
}

// One part: [H|M]S[+aN](DX,DY)[m][v][?shield]. Returns an empty string or what is wrong.
std::string parse_part(std::string_view tok, AnimPart& part, int& arg) {
    std::string_view s = tok;
    // The part and arg are reset first, so a caller gets nothing from an earlier token; arg stays
    // -1 unless the token has "+aN". For example "M12+a3(-4,5)m" gives the mosquito sheet,
    // subimage 12, argument 3, offset (-4,5) and kx -1.
    part = AnimPart{};
    arg = -1;
    if (eat(s, 'H'))
        part.sheet = AnimSheet::hero;
    else if (eat(s, 'M'))
        part.sheet = AnimSheet::mosquito;
    long long sub = 0, dx = 0, dy = 0;
    // The minus is refused before read_int, which would accept it; subimages run from 0 to 32767.
    if (s.empty() || s.front() == '-' || !read_int(s, sub) || !fits_int16(sub))
        return "bad subimage in part '" + std::string(tok) + "'";
    part.subimage = static_cast<std::int16_t>(sub);
    if (eat(s, '+')) {
        long long a = 0;
        if (!eat(s, 'a') || !read_int(s, a) || a < 0 || a > 15)
            return "bad argument subimage in part '" + std::string(tok) + "'";
        arg = static_cast<int>(a);
        part.flags |= anim_part_subimage_arg;
    }
    if (!eat(s, '(') || !read_int(s, dx) || !eat(s, ',') || !read_int(s, dy) || !eat(s, ')'))
        return "bad offset in part '" + std::string(tok) + "' (expected S(dx,dy))";
    if (!fits_int16(dx) || !fits_int16(dy))
        return "offset out of range in part '" + std::string(tok) + "'";
    part.dx = static_cast<std::int16_t>(dx);
    part.dy = static_cast<std::int16_t>(dy);
    if (eat(s, 'm')) part.kx = -1;
    if (eat(s, 'v')) part.ky = -1;
    // The comparison takes in all that is left, so the marks have a fixed order: m, then v, then
    // ?shield. "vm" leaves an 'm' over and is a fault.
    if (s == "?shield") {
        part.flags |= anim_part_shield_only;
        s = {};
    }
    if (!s.empty()) return "unexpected '" + std::string(s) + "' in part '" + std::string(tok) + "'";
    return {};
}

bool parse_form(std::string_view w, AnimForm& f) {
    static const std::pair<std::string_view, AnimForm> forms[] = {
        {"generic", AnimForm::generic},
        {"hero", AnimForm::hero},
        {"positioned", AnimForm::positioned},
        {"ring", AnimForm::ring},
        {"ride", AnimForm::ride},
        {"villain", AnimForm::villain}};
    // An unknown word leaves f as it was, which note_line relies on when it passes a block's form
    // straight in.
    for (auto& [name, form] : forms)
        if (w == name) {
            f = form;
            return true;
        }
    return false;
}

bool parse_source(std::string_view w, AnimFrameSource& s) {
    static const std::pair<std::string_view, AnimFrameSource> sources[] = {
        {"image_index", AnimFrameSource::image_index}, {"frame", AnimFrameSource::frame},
        {"photoframe", AnimFrameSource::photoframe},   {"frame2", AnimFrameSource::frame2},
        {"argument", AnimFrameSource::argument},       {"pose", AnimFrameSource::pose}};
    for (auto& [name, src] : sources)
        if (w == name) {
            s = src;
            return true;
        }
    return false;
}

// Calls f with every line of the text, trimmed, taken in place as getline splits it.
template <class F> void for_each_line(std::string_view text, F f) {
    // An empty line still calls f, which keeps the callers' line counts right; a newline at the
    // very end adds no further line. The views passed lie inside `text`, and
    // AnimationLibrary::index works out offsets from them.
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        f(trim_line(text.substr(at, end - at)));
        at = end + 1;
    }
}

// Parses one text line by line into a table it does not own. At most one block is open at a time,
// in cur_; handle opens it at 'anim' and fills it, and finish checks it and stores it at 'end'.
// Faults are added to the table's errors, and nothing is thrown for them.
class Reader {
  public:
    Reader(const std::string& path, AnimationTable& table)
        : path_(path), table_(table), catalogue_(std::filesystem::path(path).stem().string()) {}

    void run() {
        std::string content, fault = read_file_capped(path_, kDataFileLimit, content);
        if (!fault.empty()) {
            table_.errors.push_back(fault);
            return;
        }
        run(content, 0);
    }

    // Reads `text`, a part of the file whose first line is line first_line + 1.
    void run(std::string_view text, int first_line) {
        line_ = first_line;
        for_each_line(text, [this](std::string_view line) {
            ++line_;
            if (!line.empty() && line.front() != '#') handle(line);
        });
        // A block still open when the text ends is reported at its 'anim' line and dropped, not
        // stored half read.
        if (cur_) {
            error(cur_->line, "animation " + cur_->anim.name + " has no 'end'");
            cur_.reset();
        }
    }

  private:
    void error(int line, const std::string& what) {
        table_.errors.push_back(path_ + ":" + std::to_string(line) + ": " + what);
        // Marks the open block, if there is one, so that finish will not store it. Faults outside
        // a block only go into the list.
        if (cur_) cur_->bad = true;
    }
    void error(const std::string& what) { error(line_, what); }

    void handle(std::string_view text) {
        std::string_view rest = text;
        std::string_view head = next_word(rest);
        if (head == "anim") {
            std::string_view name = next_word(rest);
            // A new 'anim' also ends a block that lacks its 'end': that block is dropped with a
            // fault and reading goes on with the new one.
            if (cur_) {
                error("animation " + cur_->anim.name + " has no 'end' before this 'anim'");
                cur_.reset();
            }
            if (name.empty() || !trim_line(rest).empty()) {
                error("expected 'anim NAME'");
                // Without a name there is no block to fill, so its lines would each be reported as
                // outside an animation. Skipping keeps them quiet until 'end' or the next 'anim'
                // line that can be read.
                skipping_ = true;
                return;
            }
            skipping_ = false;
            cur_ = std::make_unique<Pending>();
            cur_->anim.name = std::string(name);
            cur_->anim.catalogue = catalogue_;
            cur_->line = line_;
            return;
        }
        if (!cur_) {
            if (!skipping_) error("'" + std::string(head) + "' outside an animation");
            if (head == "end") skipping_ = false;
            return;
        }
        Animation& a = cur_->anim;
        if (head == "end") {
            if (!trim_line(rest).empty()) error("unexpected text after 'end'");
            finish();
        } else if (head == "form") {
            if (!parse_form(next_word(rest), a.form) || !trim_line(rest).empty())
                error("unknown form (generic, hero, positioned, ring, ride, villain)");
            // Set even when the form was unknown, so that finish does not add "no form" to the
            // fault already given.
            cur_->form_set = true;
        } else if (head == "source") {
            long long n = 0;
            if (!parse_source(next_word(rest), a.source)) {
                error("unknown frame source");
            } else if (a.source == AnimFrameSource::argument) {
                if (!parse_whole(trim_line(rest), n) || n < 0 || n > 15)
                    error("expected 'source argument N'");
                else
                    a.frame_argument = static_cast<int>(n);
            } else if (!trim_line(rest).empty()) {
                error("unexpected text after the frame source");
            }
        } else if (head == "extra_y") {
            long long n = 0;
            if (!parse_whole(trim_line(rest), n) || !fits_int16(n))
                error("expected 'extra_y N'");
            else
                a.extra_y = static_cast<int>(n);
        } else if (head == "reverse_of") {
            std::string_view of = next_word(rest);
            long long n = 0;
            if (of.empty() || !parse_whole(trim_line(rest), n) || n < 0 || n > max_frame_number)
                error("expected 'reverse_of NAME LAST'");
            // Stored even after the fault above, which does no harm: the block is marked bad and
            // does not reach the table.
            a.reverse_of = std::string(of);
            a.reverse_last = static_cast<int>(n);
        } else if (head == "pose:" || head == "pose*:") {
            // Catches a second pose line and a pose after frames; a frame after a pose is caught
            // in the 'frame' branch, so the order in the file does not matter.
            if (cur_->pose || !cur_->frames.empty()) error("a pose cannot have other frames");
            cur_->pose = true;
            add_frame(0, rest);
        } else if (head == "frame") {
            std::string_view num = next_word(rest);
            // The colon must touch the number, as in "frame 12:" or "frame 12*:"; the star is
            // accepted and dropped.
            if (num.empty() || num.back() != ':') {
                error("expected 'frame N: parts'");
                return;
            }
            num.remove_suffix(1);
            if (!num.empty() && num.back() == '*') num.remove_suffix(1);
            long long n = 0;
            if (!parse_whole(num, n) || n < 0 || n > max_frame_number) {
                error("bad frame number '" + std::string(num) + "'");
                return;
            }
            if (cur_->pose) error("a pose cannot have other frames");
            add_frame(n, rest);
        } else {
            error("unknown line '" + std::string(head) + "'");
        }
    }

    void add_frame(long long number, std::string_view rest) {
        std::vector<AnimPart>& parts = cur_->parts;
        FrameLine fl;
        fl.number = number;
        fl.first = parts.size();
        // A line without parts is allowed and gives a frame that is present but draws nothing,
        // which is not the same as a frame that was not given.
        for (std::string_view tok = next_word(rest); !tok.empty(); tok = next_word(rest)) {
            AnimPart part;
            int arg = -1;
            std::string what = parse_part(tok, part, arg);
            if (!what.empty()) {
                error(what);
                // Takes back the parts already added from this line, since no FrameLine will refer
                // to them.
                parts.resize(fl.first);
                return;
            }
            if (arg >= 0) {
                Animation& a = cur_->anim;
                // The animation holds a single argument number for its subimages, so "+a1" and
                // "+a2" cannot both occur in it, even in different frames.
                if (a.subimage_argument >= 0 && a.subimage_argument != arg)
                    error("parts take their subimage from two different arguments");
                a.subimage_argument = arg;
            }
            parts.push_back(part);
        }
        fl.count = parts.size() - fl.first;
        if (fl.count > 255) error("more than 255 parts in one frame");
        cur_->frames.push_back(std::move(fl));
    }

    void finish() {
        // Taking the block out leaves cur_ empty, so the next line starts outside a block whether
        // this one is stored or not. It also means error() no longer finds a block to mark, which
        // is why `fault` sets p->bad itself.
        std::unique_ptr<Pending> p = std::move(cur_);
        Animation& a = p->anim;
        auto fault = [&](const std::string& what) {
            error(p->line, "animation " + a.name + ": " + what);
            p->bad = true;
        };
        if (!p->form_set) fault("no form");
        // Left until the end because the source line and the pose line may come in either order;
        // the form and the parts' sheets are compared below for the same reason.
        if ((a.source == AnimFrameSource::pose) != p->pose)
            fault("a pose needs 'source pose' and one 'pose:' line");
        // Sorting puts equal numbers side by side for the next check, puts the highest number last
        // for the table's size, and lets the filling loop walk the frames once.
        std::sort(p->frames.begin(), p->frames.end(),
                  [](const FrameLine& x, const FrameLine& y) { return x.number < y.number; });
        for (size_t i = 1; i < p->frames.size(); ++i)
            if (p->frames[i].number == p->frames[i - 1].number)
                fault("frame " + std::to_string(p->frames[i].number) + " given twice");
        bool ride = a.form == AnimForm::ride;
        bool sheet_mismatch =
            std::any_of(p->frames.begin(), p->frames.end(), [&](const FrameLine& fl) {
                return std::any_of(
                    p->parts.begin() + static_cast<std::ptrdiff_t>(fl.first),
                    p->parts.begin() + static_cast<std::ptrdiff_t>(fl.first + fl.count),
                    [&](const AnimPart& part) { return (part.sheet != AnimSheet::given) != ride; });
            });
        if (sheet_mismatch)
            fault(ride ? "every ride-form part names its sheet (H or M)"
                       : "only ride-form parts name a sheet (H or M)");
        // The definition stored first stays; the later one is reported and dropped.
        if (table_.by_name.count(a.name)) fault("defined twice");
        if (p->bad) return;

        // Builds an index over one flat part list: the parts of frame f run from first[f] up to
        // first[f + 1]. Frame 0 with two parts and frame 2 with one give present {1,0,1} and first
        // {0,2,2,3}, so the missing frame 1 has an empty range. The extra last entry closes the
        // last frame's range. max_frame_number keeps these tables to a bounded size.
        size_t count = p->frames.empty() ? 0 : static_cast<size_t>(p->frames.back().number) + 1;
        a.present.assign(count, 0);
        a.first.assign(count + 1, 0);
        a.parts.reserve(p->parts.size());
        size_t next = 0;
        for (size_t f = 0; f < count; ++f) {
            a.first[f] = static_cast<std::uint32_t>(a.parts.size());
            if (next < p->frames.size() && p->frames[next].number == static_cast<long long>(f)) {
                a.present[f] = 1;
                const FrameLine& fl = p->frames[next];
                const auto from = p->parts.begin() + static_cast<std::ptrdiff_t>(fl.first);
                a.parts.insert(a.parts.end(), from, from + static_cast<std::ptrdiff_t>(fl.count));
                ++next;
            }
        }
        a.first[count] = static_cast<std::uint32_t>(a.parts.size());
        // The key is a copy, so that the animation moved into the table keeps its own name.
        std::string name = a.name;
        table_.by_name.emplace(std::move(name), std::move(a));
    }

    std::string path_;
    AnimationTable& table_;
    std::string catalogue_;
    int line_ = 0;
    bool skipping_ = false; // inside a block whose 'anim' line was unreadable
    std::unique_ptr<Pending> cur_;
};

} // namespace

std::span<const AnimPart> Animation::frame_parts(long long f) const {
    // A pose has one set of parts, returned whatever frame is asked for, even a negative one.
    if (source == AnimFrameSource::pose) return parts;
    if (!has_frame(f)) return {};
    return std::span<const AnimPart>(parts.data() + first[f], first[f + 1] - first[f]);
}

bool Animation::has_frame(long long f) const {
    // The range is tested before present is indexed, so any number may be asked for.
    return f >= 0 && f < static_cast<long long>(present.size()) && present[f];
}

int Animation::frame_entries() const {
    if (source == AnimFrameSource::pose) return 0;
    return static_cast<int>(std::count(present.begin(), present.end(), 1));
}

const Animation* AnimationTable::find(std::string_view name) const {
    auto it = by_name.find(name);
    return it == by_name.end() ? nullptr : &it->second;
}

void load_animation_file(const std::string& path, AnimationTable& table) {
    // Faults are added to table.errors; animations already in the table stay and count for the
    // "defined twice" check.
    Reader(path, table).run();
}

namespace {

// The .anim files of a folder (not its subfolders), in name order; a fault of the folder goes
// into `errors`.
std::vector<std::string> animation_files(const std::string& folder,
                                         std::vector<std::string>& errors) {
    std::error_code ec;
    std::vector<std::string> files;
    // The error_code forms are used so that an unreadable folder does not throw: it gives an error
    // and an empty list.
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".anim")
            files.push_back(it->path().string());
    }
    if (ec) errors.push_back(folder + ": cannot read the folder: " + ec.message());
    // Directory order is not specified; sorting makes the order of the errors, and which of two
    // equal names is kept, the same on each run.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

AnimationTable load_animation_folder(const std::string& folder) {
    AnimationTable table;
    for (const std::string& f : animation_files(folder, table.errors))
        load_animation_file(f, table);
    return table;
}

// Forgets what was indexed and read before, then maps each name to its stretch of text without
// parsing the blocks in full. It returns the faults found so far; those inside a block come out
// when find reads it.
std::vector<std::string> AnimationLibrary::index(const std::string& folder) {
    *this = {};
    std::vector<std::string> errors;
    for (std::string& path : animation_files(folder, errors)) {
        std::string content, fault = read_file_capped(path, kDataFileLimit, content);
        if (!fault.empty()) {
            errors.push_back(fault);
            continue;
        }
        // The place this file's text will take in files_ once it is pushed at the end of the loop.
        // A file that could not be read takes no place, so the numbers stay in step.
        const size_t file = files_.size();
        // Each block runs from its 'anim' line to the next one (or the file's end); what lies
        // before the first is read at once, so that a fault there is reported now.
        Block* open = nullptr;
        size_t head_end = content.size();
        int line = 0;
        for_each_line(content, [&](std::string_view text) {
            ++line;
            std::string_view rest = text;
            const std::string_view head = next_word(rest);
            if (head != "anim") {
                if (open) note_line(*open, head, rest);
                return;
            }
            // The blocks keep offsets, not views, so they stay right when content is moved into
            // files_ below.
            const size_t at = static_cast<size_t>(text.data() - content.data());
            if (open) open->end = at;
            head_end = std::min(head_end, at);
            // With a bad name or a second definition no block is open, so the lines up to the next
            // 'anim' are neither noted nor added to the block before.
            open = nullptr;
            const std::string_view name = next_word(rest);
            if (name.empty() || !trim_line(rest).empty()) {
                errors.push_back(path + ":" + std::to_string(line) + ": expected 'anim NAME'");
                return;
            }
            auto [it, added] = blocks_.try_emplace(
                std::string(name),
                Block{file, at, content.size(), line - 1, true, 0, AnimForm::generic, {}, {}});
            if (added)
                open = &it->second;
            else
                errors.push_back(path + ":" + std::to_string(line) + ": animation " +
                                 std::string(name) + ": defined twice");
        });
        AnimationTable head;
        Reader(path, head).run(std::string_view(content).substr(0, head_end), 0);
        errors.insert(errors.end(), head.errors.begin(), head.errors.end());
        files_.push_back({std::move(path), std::move(content)});
    }
    return errors;
}

// What a block's lines say of its pacing and of the part sheets it draws from, as the block's
// reading would take them: its frame source, one past the highest frame number it gives, its
// form and one past the highest subimage of its parts on each sheet. A line in error is left to
// the block's reading to report.
void AnimationLibrary::note_line(Block& block, std::string_view head, std::string_view rest) {
    if (head == "source") {
        block.paced = next_word(rest) == "image_index";
        return;
    }
    if (head == "form") {
        parse_form(next_word(rest), block.form);
        return;
    }
    if (head == "frame") {
        std::string_view number = trim_line(rest);
        long long n = 0;
        // One past the number, so "frame 7:" gives 8; the highest counts, whatever the order of
        // the lines.
        if (read_int(number, n) && n >= 0 && n <= max_frame_number)
            block.frames = std::max(block.frames, static_cast<int>(n) + 1);
        next_word(rest); // the frame number, up to its colon
    } else if (head != "pose:" && head != "pose*:") {
        return;
    }
    for (std::string_view tok = next_word(rest); !tok.empty(); tok = next_word(rest)) {
        AnimPart part;
        int arg = -1;
        // Only the faulty token is passed over; the rest of the line is still noted.
        if (!parse_part(tok, part, arg).empty()) continue;
        int& most = block.subimages[static_cast<int>(part.sheet)];
        most = std::max(most, part.subimage + 1);
        if (part.sheet != AnimSheet::hero) mark_drawn(block.figure_drawn, part.subimage);
    }
}

namespace {

// Whether a part cut from `sheet` in an animation of `form` is drawn from the hero's part sheet
// or, with `mosquito`, from the mosquito's.
bool from_sheet_of(AnimForm form, AnimSheet sheet, bool mosquito) {
    // Ride parts must name their sheet and parts of the other forms must not, as Reader::finish
    // checks, so for one form only one kind of sheet value can match.
    switch (form) {
    case AnimForm::hero:
    case AnimForm::positioned:
    case AnimForm::ring:
        return !mosquito && sheet == AnimSheet::given;
    case AnimForm::ride:
        return sheet == (mosquito ? AnimSheet::mosquito : AnimSheet::hero);
    case AnimForm::generic:
    case AnimForm::villain:
        return false;
    }
    return false;
}

} // namespace

// Returns one past the highest subimage used, or 0 when none is. Blocks not yet read answer from
// their notes and read ones from their parts; an animation is in only one of the two, since find
// takes it out of blocks_.
int AnimationLibrary::sheet_subimages(bool mosquito) const {
    int most = 0;
    for (const auto& [name, block] : blocks_)
        for (AnimSheet sheet : {AnimSheet::given, AnimSheet::hero, AnimSheet::mosquito})
            if (from_sheet_of(block.form, sheet, mosquito))
                most = std::max(most, block.subimages[static_cast<int>(sheet)]);
    for (const auto& [name, a] : read_.by_name)
        for (const AnimPart& part : a.parts)
            if (from_sheet_of(a.form, part.sheet, mosquito))
                most = std::max(most, part.subimage + 1);
    return most;
}

int AnimationLibrary::figure_subimages(std::string_view name) const {
    if (const Animation* a = read_.find(name)) {
        int most = 0;
        for (const AnimPart& part : a->parts)
            if (part.sheet != AnimSheet::hero) most = std::max(most, part.subimage + 1);
        return most;
    }
    const auto it = blocks_.find(name);
    // An unknown name gives -1, which sets it apart from a known animation that draws no such part
    // and gives 0.
    if (it == blocks_.end()) return -1;
    const Block& b = it->second;
    return std::max(b.subimages[static_cast<int>(AnimSheet::given)],
                    b.subimages[static_cast<int>(AnimSheet::mosquito)]);
}

bool AnimationLibrary::figure_drawn(std::string_view name, std::vector<bool>& drawn) const {
    if (const Animation* a = read_.find(name)) {
        for (const AnimPart& part : a->parts)
            if (part.sheet != AnimSheet::hero) mark_drawn(drawn, part.subimage);
        return true;
    }
    const auto it = blocks_.find(name);
    if (it == blocks_.end()) return false;
    const std::vector<bool>& mine = it->second.figure_drawn;
    // Adds to what the caller's list already holds and never shortens it, so calls for several
    // names can gather in one list. An unknown name leaves it untouched.
    if (drawn.size() < mine.size()) drawn.resize(mine.size());
    for (size_t i = 0; i < mine.size(); ++i)
        if (mine[i]) drawn[i] = true;
    return true;
}

int AnimationLibrary::paced_frames(std::string_view name) const {
    if (const Animation* a = read_.find(name))
        return a->source == AnimFrameSource::image_index ? static_cast<int>(a->present.size()) : 0;
    const auto it = blocks_.find(name);
    return it != blocks_.end() && it->second.paced ? it->second.frames : 0;
}

const Animation* AnimationLibrary::find(std::string_view name) {
    if (const Animation* a = read_.find(name)) return a;
    auto it = blocks_.find(name);
    if (it == blocks_.end()) return nullptr;
    // Copied because the erase below destroys the entry. Erasing before the reading means a faulty
    // block is read and reported once; later calls for its name return null.
    const Block block = it->second;
    blocks_.erase(it);
    const File& file = files_[block.file];
    const size_t faults = read_.errors.size();
    Reader(file.path, read_)
        .run(std::string_view(file.text).substr(block.begin, block.end - block.begin), block.line);
    // read_.errors grows over all calls, so only the faults added by this reading are shown.
    for (size_t i = faults; i < read_.errors.size(); ++i)
        show_debug_message("animation text: " + read_.errors[i]);
    return read_.find(name);
}

} // namespace kv
