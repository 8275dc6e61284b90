#include "story/dialogue.h"

#include <array>
#include <string_view>

#include "core/globals.h"
#include "core/menu_keys.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/rooms.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "rides/mosquito_ride.h"
#include "story/transition.h"

namespace kv {

namespace {

constexpr int kTypePace = 2; // steps per typed character
constexpr double kWrapMargin = 16;
constexpr int kPaletteShader = 0;
constexpr int kPaletteSprite = spr_palette;
constexpr int kVoicePriority = 1;
constexpr int c_black = 0;

// The name plate and the text panel, from the bottom of the view.
constexpr double kPlateTop = 67, kPlateBottom = 51, kPlatePad = 16;
constexpr double kPanelTop = 50;
constexpr double kTextLeft = 8;
constexpr float kPlateAlpha = 0.6f, kPanelAlpha = 0.75f;

// Each speaker's name colour (a palette index) and voice; a speaker without sounds is silent.
// The villain speaks with another voice in one room.
struct Speaker {
    std::string_view key;
    int colour;
    std::array<int, 3> voice; // 0 0 0: silent
    int other_room = -1;
    std::array<int, 3> other_voice{};
};
constexpr int kFinalRoom = rooms::Final5;
constexpr std::array<Speaker, 23> kSpeakers{{
    {"FENNORA", 7, {297, 298, 299}},
    {"GLOOMKIN", 15, {300, 301, 302}},
    {"VIMBO", 3, {303, 304, 305}},
    {"JUNGLOR", 5, {306, 307, 308}},
    {"MUSICIAN", 12, {310, 311, 312}},
    {"QUILBO", 7, {313, 314, 315}},
    {"MAGICIAN", 14, {337, 338, 339}},
    {"CHESSMASTER", 7, {334, 335, 336}},
    {"MASTER DOOR", 15, {331, 332, 333}},
    {"VEXHOLLOW", 14, {316, 317, 318}, kFinalRoom, {344, 345, 346}},
    {"MONK", 2, {322, 323, 324}},
    {"PAINTER", 9, {340, 341, 342}},
    {"BRASSOLO", 4, {319, 320, 321}},
    {"JACK", 7, {325, 326, 327}},
    {"CLOWN CHEF", 1, {328, 329, 330}},
    {"GAMEMASTER", 12, {350, 351, 352}},
    {"SHOPKEEPER", 3, {356, 357, 358}},
    {"DARK MAGICIAN", 17, {347, 348, 349}},
    {"PINK HELPERS", 1, {353, 354, 355}},
    {"SIGN", 4, {0, 0, 0}},
    {"LOUD VOICE", 4, {359, 360, 361}},
    {"MR. KRAGG", 2, {362, 363, 364}},
    {"MYSTERIOUS VOICES", 16, {0, 0, 0}},
}};

const Speaker* find_speaker(const std::string& key) {
    for (const Speaker& s : kSpeakers)
        if (s.key == key) return &s;
    return nullptr;
}

double wrap_limit() {
    return camera_get_view_width(view_camera0) - kWrapMargin;
}

} // namespace

std::string dialogue_wrap(const std::string& s, double limit) {
    std::string out, word, line;
    const size_t n = s.size();
    for (size_t i = 1; i <= n; ++i) {
        const char ch = s[i - 1];
        if (ch != ' ' && i < n) {
            word += ch;
            continue;
        }
        // The word is measured without the character that ends it.
        if (string_width(line + word) < limit) {
            word += ch;
            line += word;
        } else {
            line += '\n';
            out += line;
            line.clear();
            word += ch;
            line += word;
        }
        if (i == n) out += line;
        word.clear();
    }
    return out;
}

void dialogue_init(oCS_Text& self) {
    draw_set_font(global.font_small);
    self.textTemp = dialogue_wrap(self.row(self.currentLine, 1), wrap_limit());
}

void cutscene_talk(int a, int b, int c) {
    if (real_eq(global.talk_sounds, 0)) {
        if (!audio_is_playing(a) && !audio_is_playing(b) && !audio_is_playing(c))
            audio_play_sound(choose({a, b, c}), kVoicePriority, false);
    } else if (real_eq(global.talk_sounds, 1)) {
        if (!audio_is_playing(snd_voice_beep))
            audio_play_sound(snd_voice_beep, kVoicePriority, false);
    }
}

std::string oCS_Text::row(double line, int column) const {
    if (!(line >= 0 && line < rows())) return "";
    const Value v = text.at(static_cast<size_t>(line), static_cast<size_t>(column));
    return v.is_string() ? v.str() : (v.is_undefined() ? "" : v.text());
}

double oCS_Text::rows() const {
    return array_height_2d(text);
}

void oCS_Text::create() {
    text = Value();
    text.set(0, 0, "name");
    text.set(0, 1, "TEXT");
    currentLine = 0;
    bonus = 0;
    textFinal.clear();
    textTemp.clear();
    nameColour = 0;
    char_ = 1;
    wait = 0;
    v_offset = shader_get_uniform(kPaletteShader, "Offset");
    palette_swap_sampler = shader_get_sampler_index(kPaletteShader, "Palette");
    texture_palette = sprite_get_texture(kPaletteSprite, 0);
}

bool oCS_Text::held() const {
    return wait > 0.5 || instance_exists<oTransitionOut>();
}

void oCS_Text::start() {
    alarm[0] = 1;
    active = 1;
}

void oCS_Text::on_player(oPlayer& hero) {
    // The rider is a hero kind too; its own start leaves the hero unfrozen.
    if (hero.object_index == kind_of<oPlayer_vimbo>() || active > 0.5) return;
    start();
    for (oPlayer* p : with<oPlayer>()) {
        p->freeze = 1;
        p->xspeed = 0;
    }
    cutscene_start(*this, bonus);
    dialogue_init(*this);
}

void oCS_Text::on_rider(oPlayer_vimbo&) {
    if (active > 0.5) return;
    start();
    cutscene_start(*this, bonus);
    dialogue_init(*this);
}

void oCS_Text::alarm0() {
    if (held()) {
        alarm[0] = 1;
        return;
    }
    if (textFinal.size() >= textTemp.size()) return;
    textFinal += string_char_at(textTemp, char_);
    char_ += 1;
    if (const Speaker* s = find_speaker(row(currentLine, 0))) {
        nameColour = s->colour;
        const auto& voice = real_eq(room(), s->other_room) ? s->other_voice : s->voice;
        if (voice[0] != 0) cutscene_talk(voice[0], voice[1], voice[2]);
    }
    alarm[0] = kTypePace;
}

void oCS_Text::step() {
    if (!key_menu_accept() || !(active > 0.5) || held()) return;
    const double last = rows() - 1;
    if (!real_le(currentLine, last)) return;
    if (textFinal.size() < textTemp.size()) {
        textFinal = textTemp;
    } else if (!real_eq(currentLine, last)) {
        currentLine += 1;
        cutscene_bonus(*this, bonus);
        char_ = 1;
        textFinal.clear();
        dialogue_init(*this);
        alarm[0] = 1;
    } else {
        for (oPlayer* p : with<oPlayer>())
            p->freeze = 0;
        cutscene_end(*this, bonus);
        instance_destroy();
    }
}

void oCS_Text::draw() {
    if (!(active > 0.5) || held()) return;
    const float vx = camera_get_view_x(view_camera0), vy = camera_get_view_y(view_camera0);
    const float vw = camera_get_view_width(view_camera0), vh = camera_get_view_height(view_camera0);
    const std::string name = row(currentLine, 0);

    draw_set_font(global.font_small);
    draw_set_colour(c_black);
    draw_set_alpha(kPlateAlpha);
    draw_rectangle(vx, static_cast<float>(vy + vh - kPlateTop),
                   static_cast<float>(vx + string_width(name) + kPlatePad),
                   static_cast<float>(vy + vh - kPlateBottom), false);
    draw_set_alpha(kPanelAlpha);
    draw_rectangle(vx, static_cast<float>(vy + vh - kPanelTop), vx + vw, vy + vh, false);

    draw_set_alpha(1);
    shader_set(kPaletteShader);
    texture_set_stage(palette_swap_sampler, texture_palette);
    draw_set_colour(c_white);
    draw_set_halign(fa_left);
    shader_set_uniform_f(v_offset, static_cast<float>(nameColour / 256));
    draw_text(static_cast<float>(vx + kTextLeft), static_cast<float>(vy + vh - kPlateTop), name);
    shader_set_uniform_f(v_offset, 0);
    draw_text(static_cast<float>(vx + kTextLeft), static_cast<float>(vy + vh - kPanelTop),
              textFinal);
    shader_reset();
}

namespace {

KindRegistration<oCS_Text> reg("oCS_Text", [](KindBuilder<oCS_Text>& k) {
    k.var("active", &oCS_Text::active);
    k.var("text", &oCS_Text::text);
    k.var("currentLine", &oCS_Text::currentLine);
    k.var("bonus", &oCS_Text::bonus);
    k.var("textFinal", &oCS_Text::textFinal);
    k.var("textTemp", &oCS_Text::textTemp);
    k.var("nameColour", &oCS_Text::nameColour);
    k.var("char", &oCS_Text::char_);
    k.var("wait", &oCS_Text::wait);
    k.collision<oPlayer>(&oCS_Text::on_player);
    k.collision<oPlayer_vimbo>(&oCS_Text::on_rider);
});

// The ending's box starts itself: its settings make it active with the typewriter due, and its
// code wraps the first line, without the start hook and without freezing the hero.
const bool ending3_registered = [] {
    register_instance_code("Ending3", 1, [](Instance& inst) {
        if (auto* box = instance_find<oCS_Text>(inst.id)) dialogue_init(*box);
    });
    return true;
}();

} // namespace

oCS_Text* hand_dialogue(std::span<const DialogueLine> lines, double bonus) {
    oPlayer* hero = first<oPlayer>();
    if (!hero) return nullptr;
    auto* box = instance_create_layer<oCS_Text>(hero->x - 16, hero->y - 16, "Instances");
    for (size_t i = 0; i < lines.size(); ++i) {
        box->text.set(i, 0, lines[i].speaker);
        box->text.set(i, 1, lines[i].text);
    }
    box->bonus = bonus;
    return box;
}

} // namespace kv
