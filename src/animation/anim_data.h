// The cut-out animation tables: every animation's frames, each a list of parts drawn back to
// front, loaded from the .anim text files in data/animations/ (format in
// docs/animation-format.md). Drawing a frame is a loop over frame_parts(f).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kv {

// The argument layout an animation script is called with, and so what draws each part.
enum class AnimForm : std::uint8_t {
    generic,    // (sheet, x, y, xscale, yscale, angle, colour, alpha); draw_sprite_ext
    hero,       // (xscale, yscale, angle, colour, alpha, sheet); anchor self x, y; draw_player
    positioned, // as generic, each part through draw_player
    ring,       // hero arguments, then x, y as the anchor; draw_player
    ride,       // (xscale, yscale, angle, colour, alpha, hero sheet, mosquito sheet); draw_kavgnat
    villain,    // as generic, each part through draw_vexhollow
};

// Where the frame number comes from (its floor is looked up).
enum class AnimFrameSource : std::uint8_t {
    image_index, // the caller's image_index
    frame,       // the caller's own frame counter
    photoframe,  // the caller's photoframe
    frame2,      // the caller's frame2
    argument,    // a script argument (Animation::frame_argument)
    pose,        // one pose, drawn whatever the frame
};

// Which sheet a part is cut from: the sheet argument, or in the ride form one of the two.
enum class AnimSheet : std::uint8_t { given, hero, mosquito };

enum AnimPartFlag : std::uint8_t {
    anim_part_shield_only = 1,  // drawn only while the caller's shield is true (> 0.5)
    anim_part_subimage_arg = 2, // subimage += trunc(argument Animation::subimage_argument)
};

struct AnimPart {
    std::int16_t subimage = 0;
    std::int16_t dx = 0, dy = 0; // unscaled pixels from the anchor, y down
    std::int8_t kx = 1, ky = 1;  // mirror factors, +1 or -1
    AnimSheet sheet = AnimSheet::given;
    std::uint8_t flags = 0;
};

struct Animation {
    std::string name;
    std::string catalogue; // the file it came from, without folder and extension
    AnimForm form = AnimForm::generic;
    AnimFrameSource source = AnimFrameSource::image_index;
    int frame_argument = -1;    // argument index of the frame, for AnimFrameSource::argument
    int subimage_argument = -1; // argument index added to anim_part_subimage_arg parts
    int extra_y = 0;            // added to the anchor's y, not scaled
    std::string reverse_of;     // this is that animation played backwards ...
    int reverse_last = 0;       // ... frame k being its frame reverse_last - k

    // Frame f (0 <= f < present.size()) has an entry when present[f]; its parts are
    // parts[first[f]] .. parts[first[f + 1]]. A pose animation keeps its parts as frame 0.
    std::vector<std::uint32_t> first;
    std::vector<std::uint8_t> present;
    std::vector<AnimPart> parts;

    // The parts drawn for frame number f: empty for a number without an entry (negative,
    // past the end, left out) and for an entry without parts; every f for a pose.
    std::span<const AnimPart> frame_parts(long long f) const;
    bool has_frame(long long f) const;
    int frame_entries() const; // numbered entries; 0 for a pose
};

// Hashes names as views, so that a lookup by a literal or a view makes no string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct AnimationTable {
    std::unordered_map<std::string, Animation, NameHash, std::equal_to<>> by_name;
    std::vector<std::string> errors; // "file:line: what is wrong", one per problem

    const Animation* find(std::string_view name) const;
};

// Reads one .anim file into the table. A malformed line is reported in errors and the
// animation it belongs to is left out; the rest of the file still loads.
void load_animation_file(const std::string& path, AnimationTable& table);

// Reads every .anim file of a folder (not its subfolders), in name order.
AnimationTable load_animation_folder(const std::string& folder);

// The animations of a folder as the game uses them: index() finds where each animation's block
// of text begins, and find() reads a block when its animation is first asked for, so that a
// start reads only the animations its first room draws. A fault found while indexing (a file
// or the folder unreadable, a malformed 'anim' line, a name given twice, text before the first
// animation) is given by index(); one inside a block is logged when the block is read, and the
// animation is left out, as load_animation_folder leaves it out. Used by one thread.
class AnimationLibrary {
  public:
    std::vector<std::string> index(const std::string& folder);
    const Animation* find(std::string_view name);
    // The frames an animation paced by its caller's image_index numbers (one past its highest
    // frame number), as its block's lines give them when it is not read yet; 0 for an animation
    // paced otherwise and for an unknown name. Reads no block.
    int paced_frames(std::string_view name) const;
    // The subimages the hero's part sheet must hold (one past the highest that the forms drawn
    // through draw_player and the ride form's hero parts take from it), or with `mosquito` the
    // mosquito's (the ride form's mosquito parts), over every animation, as the blocks' lines give
    // them for those not read yet. A part that adds an argument to its subimage counts its own
    // number. Reads no block.
    int sheet_subimages(bool mosquito) const;
    // The subimages the sheet a figure's caller gives must hold for the animation `name` (one
    // past the highest its parts take from it: in the ride form the mosquito's parts, in the
    // others those not taken from the hero's sheet), as its block's lines give them when it is
    // not read yet; -1 for an unknown name. Reads no block.
    int figure_subimages(std::string_view name) const;
    // Marks in `drawn` (grown as needed) each subimage that figure_subimages counts for the
    // animation `name`; false for an unknown name. Reads no block.
    bool figure_drawn(std::string_view name, std::vector<bool>& drawn) const;

  private:
    struct File {
        std::string path, text;
    };
    struct Block {
        size_t file, begin, end; // the text [begin, end) of files_[file] ...
        int line;                // ... which starts after this line
        bool paced = true;       // no 'source' line, or 'source image_index'
        int frames = 0;          // one past the highest 'frame' number
        AnimForm form = AnimForm::generic;
        int subimages[3] = {};          // one past the highest subimage of its parts, by AnimSheet
        std::vector<bool> figure_drawn; // the subimages of its parts not from the hero's sheet
    };
    static void note_line(Block& block, std::string_view head, std::string_view rest);
    std::vector<File> files_;
    std::unordered_map<std::string, Block, NameHash, std::equal_to<>> blocks_; // not read yet
    AnimationTable read_;
};

} // namespace kv
