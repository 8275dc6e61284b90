/*
 * Shows a conversation as a typed-out text box, one row of speaker and words at a time. Touching
 * the hero or the rider starts the box: the start hook runs, the first row is wrapped, and alarm 0
 * then adds characters to textFinal until it is as long as textTemp. The accept key in step()
 * first completes a row, then opens the next one or ends the box, with a hook called for either.
 * Alarm, step and draw share held(), so the box neither types, answers nor shows while it has to
 * wait.
 */
#include "story/dialogue.h"

#include <array>
#include <string_view>

#include "core/globals.h"
#include "core/menu_keys.h"
#include "core/palette_shader.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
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
    {"FENNORA", 7, {snd_voice_fennora1, snd_voice_fennora2, snd_voice_fennora3}},
    {"GLOOMKIN", 15, {snd_voice_gloomkin1, snd_voice_gloomkin2, snd_voice_gloomkin3}},
    {"VIMBO", 3, {snd_voice_vimbo1, snd_voice_vimbo2, snd_voice_vimbo3}},
    {"JUNGLOR", 5, {snd_voice_junglor1, snd_voice_junglor2, snd_voice_junglor3}},
    {"MUSICIAN", 12, {snd_voice_musician1, snd_voice_musician2, snd_voice_musician3}},
    {"QUILBO", 7, {snd_voice_quilbo1, snd_voice_quilbo2, snd_voice_quilbo3}},
    {"MAGICIAN", 14, {snd_voice_magician1, snd_voice_magician2, snd_voice_magician3}},
    {"CHESSMASTER", 7, {snd_voice_chessmaster1, snd_voice_chessmaster2, snd_voice_chessmaster3}},
    {"MASTER DOOR", 15, {snd_voice_master_door1, snd_voice_master_door2, snd_voice_master_door3}},
    {"VEXHOLLOW",
     14,
     {snd_voice_vexhollow1, snd_voice_vexhollow2, snd_voice_vexhollow3},
     kFinalRoom,
     {snd_voice_vexhollow_final1, snd_voice_vexhollow_final2, snd_voice_vexhollow_final3}},
    {"MONK", 2, {snd_voice_monk1, snd_voice_monk2, snd_voice_monk3}},
    {"PAINTER", 9, {snd_voice_painter1, snd_voice_painter2, snd_voice_painter3}},
    {"BRASSOLO", 4, {snd_voice_brassolo1, snd_voice_brassolo2, snd_voice_brassolo3}},
    {"JACK", 7, {snd_voice_jack1, snd_voice_jack2, snd_voice_jack3}},
    {"CLOWN CHEF", 1, {snd_voice_clown_chef1, snd_voice_clown_chef2, snd_voice_clown_chef3}},
    {"GAMEMASTER", 12, {snd_voice_gamemaster1, snd_voice_gamemaster2, snd_voice_gamemaster3}},
    {"SHOPKEEPER", 3, {snd_voice_shopkeeper1, snd_voice_shopkeeper2, snd_voice_shopkeeper3}},
    {"DARK MAGICIAN",
     17,
     {snd_voice_dark_magician1, snd_voice_dark_magician2, snd_voice_dark_magician3}},
    {"PINK HELPERS",
     1,
     {snd_voice_pink_helpers1, snd_voice_pink_helpers2, snd_voice_pink_helpers3}},
    {"SIGN", 4, {0, 0, 0}},
    {"LOUD VOICE", 4, {snd_voice_loud_voice1, snd_voice_loud_voice2, snd_voice_loud_voice3}},
    {"MR. KRAGG", 2, {snd_voice_mrkragg1, snd_voice_mrkragg2, snd_voice_mrkragg3}},
    {"MYSTERIOUS VOICES", 16, {0, 0, 0}},
}};

// The name must match exactly. For a name outside the table alarm0() still types the text, without
// a voice and in the colour last set.
const Speaker* find_speaker(const std::string& key) {
    for (const Speaker& s : kSpeakers)
        if (s.key == key) return &s;
    return nullptr;
}

double wrap_limit() {
    return camera_get_view_width(view_camera0) - kWrapMargin;
}

} // namespace

// Breaks the whole row before it is typed, so a word does not jump to the next line halfway
// through. Breaks fall after a space: for "AB CD" with no room for the second word, the result is
// "AB ", a line break, then "CD".
std::string dialogue_wrap(const std::string& s, double limit) {
    std::string out, word, line;
    const size_t n = s.size();
    for (size_t i = 1; i <= n; ++i) {
        const char ch = s[i - 1];
        // The last character also ends a word, space or not, so the closing word is flushed.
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
    // string_width() measures in the current font, so the font that draw() uses has to be set
    // before wrapping.
    draw_set_font(global.font_small);
    self.textTemp = dialogue_wrap(self.row(self.currentLine, 1), wrap_limit());
}

// Called as characters are typed; a new sound waits until the last one has ended, so voices do not
// pile up. Setting 0 picks one of the three at random, 1 uses the single beep, and other values
// are silent.
void cutscene_talk(int a, int b, int c) {
    if (real_eq(global.talk_sounds, 0)) {
        if (!audio_is_playing(a) && !audio_is_playing(b) && !audio_is_playing(c))
            audio_play_sound(choose({a, b, c}), kVoicePriority, false);
    } else if (real_eq(global.talk_sounds, 1)) {
        if (!audio_is_playing(snd_voice_beep))
            audio_play_sound(snd_voice_beep, kVoicePriority, false);
    }
}

// A line outside the rows, or an undefined cell, reads as empty text; other values that are not
// strings are turned into text. Column 0 is the speaker, column 1 the words.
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
    textFinal.clear();
    textTemp.clear();
    palette_shader_look_up(*this);
}

bool oCS_Text::held() const {
    return wait > 0.5 || instance_exists<oTransitionOut>();
}

void oCS_Text::start() {
    alarm[0] = 1;
    active = 1;
}

void oCS_Text::room_start() {
    cutscene_pictures(bonus);
}

// The collision can repeat while the two overlap; active lets only the first one start the box.
void oCS_Text::on_player(oPlayer& hero) {
    // The rider is a hero kind too; its own start leaves the hero unfrozen.
    if (hero.object_index == kind_of<oPlayer_vimbo>() || active > 0.5) return;
    start();
    for (oPlayer* p : with<oPlayer>()) {
        p->freeze = 1;
        p->xspeed = 0;
    }
    // The hook comes before the wrap, so if it changes the row, the changed text is what gets
    // measured.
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
    // Ends the typing, as the alarm is not set again. It also catches an alarm still pending after
    // step() has filled in the whole row.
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
    // A press during typing fills the row in and the next one moves on; once the row is fully
    // typed, one press is enough.
    if (textFinal.size() < textTemp.size()) {
        textFinal = textTemp;
    } else if (!real_eq(currentLine, last)) {
        currentLine += 1;
        // Runs after currentLine has moved and before the wrap, so the hook finds the new row
        // number and its changes to the text are still wrapped.
        cutscene_bonus(*this, bonus);
        char_ = 1;
        textFinal.clear();
        dialogue_init(*this);
        alarm[0] = 1;
    } else {
        // The heroes are freed before the end hook, so a freeze set by the hook would last. The
        // box is destroyed last because the hook is still given it.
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

    // Alpha goes back to 1 here, or the texts and whatever is drawn next would be see-through.
    draw_set_alpha(1);
    palette_shader_set(*this);
    draw_set_colour(c_white);
    draw_set_halign(fa_left);
    shader_set_uniform_f(v_offset, static_cast<float>(nameColour / 256));
    draw_text(static_cast<float>(vx + kTextLeft), static_cast<float>(vy + vh - kPlateTop), name);
    // Back to palette row 0 for the words; only the name takes the speaker's colour.
    shader_set_uniform_f(v_offset, 0);
    draw_text(static_cast<float>(vx + kTextLeft), static_cast<float>(vy + vh - kPanelTop),
              textFinal);
    shader_reset();
}

namespace {

KindRegistration<oCS_Text> reg("oCS_Text", [](KindBuilder<oCS_Text>& k) {
    k.var("active", &oCS_Text::active);
    k.var("text", &oCS_Text::text, SettingType::text);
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

} // namespace

// Places the box by the hero without starting it: that is left to on_player() or on_rider().
// Without a hero no box is made and the result is null. With no lines, the placeholder row from
// create() stays.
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

// constinit demands constant initialisation, so the hooks are ready before the dynamic
// initialisers of other files run.
constinit Hook<void(oCS_Text&, double)> cutscene_start{"cutscene_start"};
constinit Hook<void(oCS_Text&, double)> cutscene_bonus{"cutscene_bonus"};
constinit Hook<void(oCS_Text&, double)> cutscene_end{"cutscene_end"};
constinit Hook<void(double)> cutscene_pictures{"cutscene_pictures"};

} // namespace kv
