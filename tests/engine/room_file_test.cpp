/*
 * Checks how room text is read into a RoomFile and written back. parse_room_file fills a RoomFile
 * and puts its complaints into an error string, each with the file name it was given and a line
 * number; format_room_file turns a RoomFile back into text. The tests therefore go one of two
 * ways: good text is parsed and compared field by field or by formatting it again, and bad text
 * must fail with a given message. Three tests share the sample kLaidOut, so a change to its lines
 * shifts the line numbers, indices and tile counts they rely on. The small helpers for setting
 * names, string literals and tile characters are checked directly as well.
 */
#include "engine/readers/room_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

namespace kv {
namespace {

const std::string kLaidOut = R"(# a small laid-out room
room 7 Jungle1_2
size 64 32
room-code yes
view -80 0 480 270
spawns-without-trigger 4 9

background Background depth 100 sprite 1181 alpha 0.25 x -8.5 y 48 htiled hidden
tiles Collision depth 0 hidden
.#=/\rRFfIi}
{uUDdBb~^!sx
end
tiles Extra
pwvz
end
instances Instances depth -1

instance oGame at 0 0 code 0   # the controller
    music[0] = 201
    music[1] = 0.5
instance oPlayer at 32.5 -16 scale -1 2 angle 90 frame 3
instance oCS_Text at 1e3 2 code 1
    text[0,0] = "FENNORA"  # speaker
    text[0,1] = "SAY \"HI\" \\ # not a comment\tTAB\n\x01\x7F é"
    bonus = -1.75
)";

// Walks the sample from top to bottom. Sizes are checked with ASSERT before an element is indexed,
// so a list that is too short ends the test instead of reading past its end.
TEST(RoomFileTest, ReadsEveryPartOfALaidOutRoom) {
    RoomFile room;
    std::string error;
    ASSERT_TRUE(parse_room_file(kLaidOut, "test.room", room, error)) << error;
    EXPECT_EQ(room.number, 7);
    EXPECT_EQ(room.name, "Jungle1_2");
    EXPECT_TRUE(room.laid_out);
    EXPECT_EQ(room.width, 64);
    EXPECT_EQ(room.height, 32);
    EXPECT_TRUE(room.room_code);
    EXPECT_TRUE(room.view.enabled);
    EXPECT_EQ(room.view.x, -80);
    EXPECT_EQ(room.view.width, 480);
    EXPECT_EQ(room.spawns_without_trigger, (std::vector<int>{4, 9}));

    // Layers stay in the order of the file whatever their type: the background, two tile layers,
    // then the instance layer. Their depths play no part in the order, as 100, 0 and -1 would
    // otherwise have to be weighed against the layer that gives none.
    ASSERT_EQ(room.layers.size(), 4u);
    const RoomLayer& bg = room.layers[0];
    EXPECT_EQ(bg.type, RoomLayerType::Background);
    EXPECT_EQ(bg.depth, 100);
    EXPECT_EQ(bg.sprite, 1181);
    // Exact comparison is fine here because 0.25 and -8.5 have exact binary forms; a value such as
    // 0.1 in the sample would depend on the type the field is stored in.
    EXPECT_EQ(bg.alpha, 0.25);
    EXPECT_EQ(bg.x, -8.5);
    EXPECT_EQ(bg.y, 48);
    EXPECT_TRUE(bg.htiled);
    // The sample gives htiled but not vtiled, which shows that the two flags are read
    // independently and that a flag left out stays false. Visibility works the other way round: a
    // layer is visible unless the word hidden is given.
    EXPECT_FALSE(bg.vtiled);
    EXPECT_FALSE(bg.visible);
    const RoomLayer& collision = room.layers[1];
    EXPECT_EQ(collision.type, RoomLayerType::Tiles);
    // Twelve columns also prove that the # in the second column of the first row counts as a tile;
    // taken as the start of a comment, it would cut that row to one tile.
    EXPECT_EQ(collision.columns, 12);
    EXPECT_EQ(collision.rows, 2);
    // Joins the tiles of both layers into one list, 24 from Collision and 4 from Extra, where
    // position k must hold kind k: '.' at 0, '#' at 1 and so on. The loop reads up to kTileKinds,
    // so a new kind needs its character added to the sample too, or the index would run past the
    // 28 values.
    std::vector<int> kinds(collision.tiles);
    kinds.insert(kinds.end(), room.layers[2].tiles.begin(), room.layers[2].tiles.end());
    for (int k = 0; k < kTileKinds; ++k)
        EXPECT_EQ(kinds[k], k) << "every kind in legend order";
    EXPECT_TRUE(room.layers[2].visible);
    EXPECT_EQ(room.layers[3].type, RoomLayerType::Instances);
    EXPECT_EQ(room.layers[3].depth, -1);

    ASSERT_EQ(room.instances.size(), 3u);
    const RoomInstance& game = room.instances[0];
    EXPECT_EQ(game.kind, "oGame");
    EXPECT_EQ(game.code, 0);
    // The instance remembers the line it came from, counted from 1 with comments and blank lines
    // included.
    EXPECT_EQ(game.line, 18);
    ASSERT_EQ(game.settings.size(), 2u);
    EXPECT_EQ(game.settings[0].first, "music[0]");
    EXPECT_EQ(game.settings[1].second.real(), 0.5);
    const RoomInstance& hero = room.instances[1];
    // No code was given for this instance, which is stored as -1 so that it stays distinct from
    // oGame's code 0.
    EXPECT_EQ(hero.code, -1);
    EXPECT_EQ(hero.x, 32.5f);
    EXPECT_EQ(hero.y, -16);
    EXPECT_EQ(hero.xscale, -1);
    EXPECT_EQ(hero.yscale, 2);
    EXPECT_EQ(hero.angle, 90);
    EXPECT_EQ(hero.frame, 3);
    EXPECT_EQ(game.frame, -1) << "without a frame its sprite plays";
    EXPECT_TRUE(hero.settings.empty());
    const RoomInstance& text = room.instances[2];
    // Coordinates may use an exponent: 1e3 is read as 1000.
    EXPECT_EQ(text.x, 1000);
    ASSERT_EQ(text.settings.size(), 3u);
    EXPECT_EQ(text.settings[0].second.str(), "FENNORA");
    EXPECT_EQ(text.settings[1].first, "text[0,1]");
    // Each escape becomes one byte, and the # between the quotes belongs to the string, while the
    // "# speaker" after the closing quote of the setting before it is dropped. The é needs no
    // escape and arrives as its two UTF-8 bytes.
    EXPECT_EQ(text.settings[1].second.str(),
              "SAY \"HI\" \\ # not a comment\tTAB\n\x01\x7f \xc3\xa9");
    EXPECT_EQ(text.settings[2].second.real(), -1.75);
}

// Adds values to the parsed room that are hard to write as text, then goes from room to text to
// room. The sample already gives instances[2] three settings, so the added ones are at indices 3,
// 4 and 5. Only settings is extended, not setting_sources, so the formatter must also write
// settings for which no source was recorded.
TEST(RoomFileTest, FormattedRoomReadsBackTheSame) {
    RoomFile room;
    std::string error;
    ASSERT_TRUE(parse_room_file(kLaidOut, "test.room", room, error)) << error;
    // Every byte survives a string setting, and reals keep every bit.
    std::string all_bytes;
    // Starts at 1, so the string holds 255 bytes and no NUL. The counter is an int because a char
    // could never reach 256, and the loop would not end.
    for (int b = 1; b < 256; ++b)
        all_bytes += static_cast<char>(b);
    room.instances[2].settings.emplace_back("text[1,1]", Value(all_bytes));
    // The sum is 0.30000000000000004 as a double, not 0.3, so a formatter that prints fewer than
    // 17 significant digits would lose its last bit. The next value does the same for a very small
    // number, which needs an exponent.
    room.instances[2].settings.emplace_back("xspeed", Value(0.1 + 0.2));
    room.instances[2].settings.emplace_back("yspeed", Value(-1e-300));

    const std::string text = format_room_file(room);
    RoomFile again;
    ASSERT_TRUE(parse_room_file(text, "formatted", again, error)) << error << text;
    // Equal text shows that a second pass changes nothing, but it can't show a field that the
    // formatter leaves out, as that would be missing from both texts. The checks below therefore
    // compare the fields read back with the original values.
    EXPECT_EQ(format_room_file(again), text);
    const auto& settings = again.instances[2].settings;
    ASSERT_EQ(settings.size(), 6u);
    EXPECT_EQ(settings[3].second.str(), all_bytes);
    EXPECT_EQ(settings[4].second.real(), 0.1 + 0.2);
    EXPECT_EQ(settings[5].second.real(), -1e-300);
    EXPECT_EQ(again.layers[1].tiles, room.layers[1].tiles);
    EXPECT_EQ(again.layers[0].alpha, 0.25);
    EXPECT_EQ(again.instances[1].angle, 90);
    EXPECT_EQ(again.instances[1].frame, 3);
}

// The words of a line stand apart by blanks of any kind: tabs, vertical tabs, form feeds and
// carriage returns as well as spaces, one or several.
TEST(RoomFileTest, WordsStandApartByAnyBlanks) {
    // Words are parted by single spaces here, so each space can be swapped for another blank one
    // by one. The tile row has no spaces, as a blank there would not be a separator.
    const std::string spaced = "room 7 Jungle1_2\nsize 64 32\nview -80 0 480 270\n"
                               "tiles Collision depth 0 hidden\n.#=/\nend\n"
                               "instances Instances depth -1\ninstance oGame at 0 0 code 0\n"
                               "    music[0] = 201\n"
                               "instance oPlayer at 32.5 -16 scale -1 2 angle 90 frame 3\n";
    // The spaces between the words of each line but a setting's.
    const char* const kBlanks[] = {"\t", "\v", "\f", " \t ", "\r "};
    std::string blanks;
    size_t n = 0;
    bool setting = false;
    for (size_t i = 0; i < spaced.size(); ++i) {
        // Decided once at the start of a line and kept until the next: a line that begins with a
        // space is a setting and is copied unchanged, since its indent is what marks it as one.
        if (i == 0 || spaced[i - 1] == '\n') setting = spaced[i] == ' ';
        // n moves on only when a space is replaced, so the blanks take turns across lines: the
        // first line gets a tab and a vertical tab, "size 64 32" a form feed and the
        // space-tab-space run, and the first gap of the view line the carriage return with a
        // space. The newlines are copied, so both texts have the same lines.
        blanks += spaced[i] == ' ' && !setting ? kBlanks[n++ % std::size(kBlanks)]
                                               : std::string(1, spaced[i]);
    }
    RoomFile room, again;
    std::string error;
    ASSERT_TRUE(parse_room_file(spaced, "spaced.room", room, error)) << error;
    ASSERT_TRUE(parse_room_file(blanks, "blanks.room", again, error)) << error;
    // Compares the two rooms through their formatted text, which covers what the formatter writes
    // without naming each field.
    EXPECT_EQ(format_room_file(again), format_room_file(room));
}

// A setting may give a name in place of a number (a kind, a sprite, a sound, a room, or the room
// itself): it holds the name's number, keeps its comment and is written back as the name; a name
// the table does not hold is a fault of its line.
TEST(RoomFileTest, ASettingGivesANameForItsNumber) {
    // The numbers differ from name to name, so a lookup that returned the wrong entry would show
    // up. Furniture is left out on purpose of the check below: it is the room's own name and must
    // resolve to 912 from the room line alone.
    const RoomNames names = {{"oGame", {0, SettingName::kind}},
                             {"oLavaball", {213, SettingName::kind}},
                             {"spr_key", {2210, SettingName::sprite}},
                             {"snd_key1", {365, SettingName::sound}},
                             {"Map", {3, SettingName::room}}};
    const std::string text = "room 912 Furniture\nlayout none\n\ninstance oAppear_common\n"
                             "    obj = oLavaball   # the second ball\n"
                             "    gen = 213  #  oLavaball \n"
                             "    sprite_index = spr_key\n"
                             "    snd = snd_key1\n"
                             "    next = Map\n"
                             "    back = Furniture\n";
    RoomFile room;
    std::string error;
    ASSERT_TRUE(parse_room_file(text, "x.room", room, error, names)) << error;
    const RoomInstance& spawner = room.instances[0];
    ASSERT_EQ(spawner.settings.size(), 6u);
    ASSERT_EQ(spawner.setting_sources.size(), 6u);
    // What each setting should hold, in file order. The second row is the plain number 213:
    // although it equals oLavaball's number and its comment even says oLavaball, it must keep an
    // empty name and no table, because only the value itself makes a setting named.
    const struct {
        const char* name;
        double number;
        SettingName table;
    } read[] = {{"oLavaball", 213, SettingName::kind},  {"", 213, SettingName::none},
                {"spr_key", 2210, SettingName::sprite}, {"snd_key1", 365, SettingName::sound},
                {"Map", 3, SettingName::room},          {"Furniture", 912, SettingName::room}};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(spawner.settings[i].second.real(), read[i].number) << i;
        EXPECT_EQ(spawner.setting_sources[i].name, read[i].name) << i;
        EXPECT_EQ(spawner.setting_sources[i].table, read[i].table) << i;
        EXPECT_EQ(spawner.setting_sources[i].line, static_cast<int>(5 + i)) << i;
    }
    EXPECT_EQ(spawner.setting_sources[0].comment, "the second ball");
    EXPECT_EQ(spawner.setting_sources[1].comment, "oLavaball");
    // The name is written back where a name was read and the number where a number was read. The
    // comments are kept in setting_sources but do not appear in the formatted text, which is why
    // the expected lines end right after the values.
    const std::string formatted = format_room_file(room);
    EXPECT_NE(formatted.find("\n    obj = oLavaball\n    gen = 213\n    sprite_index = spr_key\n"
                             "    snd = snd_key1\n    next = Map\n    back = Furniture\n"),
              std::string::npos)
        << formatted;
    RoomFile again;
    ASSERT_TRUE(parse_room_file(formatted, "formatted", again, error, names)) << error;
    EXPECT_EQ(format_room_file(again), formatted);

    for (const RoomNames& table : {names, RoomNames{}}) {
        error.clear();
        EXPECT_FALSE(parse_room_file(text + "    snd = snd_kye1\n", "x.room", room, error, table));
        EXPECT_NE(
            error.find("x.room: line 11: the value of snd is neither a number nor a string in "
                       "quotes nor the name of a kind, sprite, sound or room: snd_kye1\n"),
            std::string::npos)
            << error;
    }
}

// A background layer may give its sprite by name too, and is written back with the name; the
// name of another table is read with its table, for the checker to refuse on the layer's line
// (check_room_form), and a name of no table is a fault of the line.
TEST(RoomFileTest, ABackgroundGivesItsSpriteByName) {
    const std::string text = "room 1 A\nsize 32 32\nroom-code no\n\n"
                             "background Back depth 1 sprite spr_key htiled\n";
    const RoomNames names = {{"spr_key", {2210, SettingName::sprite}},
                             {"oKey", {368, SettingName::kind}}};
    RoomFile room;
    std::string error;
    ASSERT_TRUE(parse_room_file(text, "x.room", room, error, names)) << error;
    EXPECT_EQ(room.layers[0].sprite, 2210);
    // The input is already laid out the way the formatter writes it, so it must come back byte for
    // byte, with spr_key and not 2210.
    EXPECT_EQ(format_room_file(room), text);
    ASSERT_TRUE(parse_room_file("room 1 A\nsize 32 32\nbackground Back sprite oKey\n", "x.room",
                                room, error, names))
        << error;
    // oKey is a kind, yet the parse succeeds: the layer only records which table the name came
    // from, and the line for a later complaint. The room is also used a second time here, and the
    // formatted text below shows that nothing of the first parse is left in it. That text also
    // spells out defaults the input left out, "room-code no" and "depth 0".
    EXPECT_EQ(room.layers[0].sprite_table, SettingName::kind);
    EXPECT_EQ(room.layers[0].line, 3);
    EXPECT_EQ(format_room_file(room),
              "room 1 A\nsize 32 32\nroom-code no\n\nbackground Back depth 0 sprite oKey\n");
    EXPECT_FALSE(parse_room_file("room 1 A\nsize 32 32\nbackground Back sprite oKye\n", "x.room",
                                 room, error, names));
    EXPECT_NE(
        error.find("x.room: line 3: sprite \"oKye\" is not a sprite number, -1 or a sprite's name"),
        std::string::npos)
        << error;
}

// The room's, a layer's, a kind's and a variable's names are at most kRoomNameLimit characters:
// one longer is a fault of its line, so that no path made of a name grows past what a file
// system takes.
TEST(RoomFileTest, NamesAreAtMostTheLimitLong) {
    // The limit is 64, so these names have 64, 65 and 251 characters. The first must pass and the
    // second fail, which pins the limit from both sides.
    const std::string longest(kRoomNameLimit, 'a'), longer(kRoomNameLimit + 1, 'a'), huge(251, 'a');
    auto text = [](const std::string& room, const std::string& layer, const std::string& kind,
                   const std::string& variable) {
        return "room 900 " + room + "\nsize 32 32\ninstances " + layer + "\ninstance " + kind +
               " at 0 0\n    " + variable + " = 1\n";
    };
    RoomFile room;
    std::string error;
    EXPECT_TRUE(parse_room_file(text(longest, longest, longest, longest), "x.room", room, error))
        << error;
    EXPECT_EQ(room.name, longest);
    const struct {
        std::string text, fault;
    } cases[] = {
        {text(longer, "L", "oK", "v"),
         "x.room: line 1: expected \"room <number> <name>\", a name being "
         "letters, digits and _, not starting with a digit, at most "
         "64 characters"},
        {text(huge, "L", "oK", "v"), "x.room: line 1: expected \"room <number> <name>\", a name"},
        {text("R", longer, "oK", "v"), "x.room: line 3: expected \"instances <name> ...\", a name"},
        {text("R", "L", longer, "v"),
         "x.room: line 4: expected \"instance <kind> ...\" with a kind "
         "name or ?, a name"},
        {text("R", "L", "oK", longer), "x.room: line 5: \"    " + longer +
                                           " \" is not a variable name such as gen, music[0] or "
                                           "text[2,1], a name being letters, digits and _, not "
                                           "starting with a digit, at most 64 characters"},
    };
    // One name is too long in each case and the others are short, so the fault can't come from
    // another line. The expected text is matched as a part of the error, as some cases give only
    // the start of the message.
    for (const auto& c : cases) {
        error.clear();
        EXPECT_FALSE(parse_room_file(c.text, "x.room", room, error)) << c.fault;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
    // A value or a background's sprite that would be a name but for its length says so.
    for (const std::string& line :
         {"instance oK at 0 0\n    v = " + longer + "\n", "background B sprite " + longer + "\n"}) {
        error.clear();
        EXPECT_FALSE(parse_room_file("room 900 R\nsize 32 32\n" + line, "x.room", room, error));
        EXPECT_NE(error.find("(a name is at most 64 characters; this one has 65)\n"),
                  std::string::npos)
            << error;
    }
}

// With "layout none" an instance has no position, so placed is false and "at" is not needed; code
// and settings work as in a laid-out room. The kind may be ?, which is kept as it stands. The last
// instance has neither code nor settings and must survive formatting too.
TEST(RoomFileTest, ARoomNotLaidOutHoldsOnlyItsInstances) {
    RoomFile room;
    std::string error;
    ASSERT_TRUE(parse_room_file(
        "room 6 Jungle1_1\nlayout none\n\ninstance oGame code 0\n    music[0] = 200\n"
        "instance ? code 1  # placed mover\n    dirx = -1\ninstance oGendoor\n",
        "skeleton", room, error))
        << error;
    EXPECT_FALSE(room.laid_out);
    EXPECT_FALSE(room.room_code);
    ASSERT_EQ(room.instances.size(), 3u);
    EXPECT_FALSE(room.instances[0].placed);
    EXPECT_EQ(room.instances[1].kind, "?");
    EXPECT_EQ(room.instances[1].settings[0].second.real(), -1);
    RoomFile again;
    ASSERT_TRUE(parse_room_file(format_room_file(room), "formatted", again, error)) << error;
    EXPECT_EQ(format_room_file(again), format_room_file(room));
}

// The file's text a fault quotes is shown whole: a control character, and a byte that is not part
// of valid UTF-8, as the file's strings write it, so that a NUL byte does not end the message
// where it is printed nor a stray byte garble it; valid UTF-8 stands as it is.
TEST(RoomFileTest, FaultsShowTheControlCharactersAndStrayBytesTheyQuoteAsEscapes) {
    using namespace std::string_literals;
    const std::string none = "room 1 A\nlayout none\n";
    const struct {
        std::string text, expected;
    } cases[] = {
        {none + "ro\0om 2\n"s, "x.room: line 3: unknown line \"ro\\x00om\"\n"},
        {none + "instance oA\n    gen = o\0ne\x1b\n"s,
         "x.room: line 4: the value of gen is neither a number nor a string in quotes nor the name "
         "of a kind, sprite, sound or room: o\\x00ne\\x1B\n"},
        {"room 1 A\nsize 16 16\ntiles C\n\0\nend\n"s,
         "x.room: line 4: '\\x00' in column 1 is not a tile character\n"},
        // A stray byte, two, three and four byte characters, an overlong form, a surrogate and a
        // character cut short at the end.
        {none + "r\x80\xff\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xc0\xaf\xed\xa0\x80\xe2\x82\n",
         "x.room: line 3: unknown line \"r\\x80\\xFF\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\\xC0\\xAF"
         "\\xED\\xA0\\x80\\xE2\\x82\"\n"},
        {"room 1 A\nsize 16 16\ntiles C\n\xe9\nend\n",
         "x.room: line 4: '\\xE9' in column 1 is not a tile character\n"},
    };
    // Compares the whole error, so an additional fault or a byte shown differently fails the case.
    for (const auto& c : cases) {
        RoomFile room;
        std::string error;
        EXPECT_FALSE(parse_room_file(c.text, "x.room", room, error));
        EXPECT_EQ(error, c.expected);
    }
    // A string of the file is written the same way, and reads back as the bytes it holds.
    const std::string text = "a\xff\xc3\xa9\x01";
    // Only the bytes that need it are escaped: \xFF is not valid UTF-8 and \x01 is a control
    // character, while the two bytes of é between them stand as they are.
    EXPECT_EQ(string_literal(text), "\"a\\xFF\xc3\xa9\\x01\"");
    RoomFile room;
    std::string error;
    ASSERT_TRUE(parse_room_file(none + "instance oA\n    s = " + string_literal(text) + "\n",
                                "x.room", room, error))
        << error;
    EXPECT_EQ(room.instances.at(0).settings.at(0).second, Value(text));
}

// The edges of valid UTF-8: the first and last character of each length stand as they are, at
// the text's end too; the forms just past them (overlong, surrogates, past U+10FFFF) are escaped
// byte by byte.
TEST(RoomFileTest, OnlyValidUtf8StandsAsItIsUpToItsLastCharacter) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"\xc2\x80", true},          {"\xdf\xbf", true},          {"\xc1\xbf", false},
        {"\xe0\xa0\x80", true},      {"\xe0\x9f\xbf", false},     {"\xed\x9f\xbf", true},
        {"\xed\xa0\x80", false},     {"\xee\x80\x80", true},      {"\xef\xbf\xbf", true},
        {"\xf0\x90\x80\x80", true},  {"\xf0\x8f\xbf\xbf", false}, {"\xf4\x8f\xbf\xbf", true},
        {"\xf4\x90\x80\x80", false}, {"\xf4\x9f\xbf\xbf", false}, {"\xf5\x80\x80\x80", false},
    };
    static const char hex[] = "0123456789ABCDEF";
    for (const auto& c : cases) {
        const std::string ch = c.text;
        std::string escaped;
        // The byte must be unsigned: where char is signed, a byte such as 0xC1 would be negative
        // and so would the index from its shift. As it is, 0xC1 gives hex[12] and hex[1], written
        // as \xC1.
        for (const unsigned char b : ch)
            escaped += std::string("\\x") + hex[b >> 4] + hex[b & 15];
        // A valid character is expected unchanged; for an invalid one every byte is expected as an
        // escape, including those that would be fine as later bytes of another character.
        const std::string shown = c.valid ? ch : escaped;
        // Alone, so that it ends the text, and between other characters.
        EXPECT_EQ(string_literal(ch), "\"" + shown + "\"") << escaped;
        EXPECT_EQ(string_literal("a" + ch + "b"), "\"a" + shown + "b\"") << escaped;
    }
}

// One fault per case, each with the line it must be reported on. The message is searched for as a
// part of the error, so other faults of the same text do not matter and most cases can leave out
// the file name and the end of the message.
TEST(RoomFileTest, FaultsNameTheLineAndWhatIsWrong) {
    const std::string laid = "room 1 A\nsize 32 32\n";
    const std::string none = "room 1 A\nlayout none\n";
    // Some line numbers are less obvious. A tile layer without "end" or without rows is reported
    // on its "tiles" line, while an uneven or empty row is reported on its own line. Numbers must
    // be finite decimals, so 0x10, inf and 1e999 are refused although strtod would take them in
    // some form. In the last case the faulty "tiles" line ends the instance before it, so the
    // setting after it has nothing to belong to.
    struct Case {
        std::string text, expected;
    } cases[] = {
        {"", "x.room: line 1: the file must begin"},
        {"size 3 3\n", "x.room: line 1: the file must begin"},
        {"room 1\n", ": line 1: expected \"room <number> <name>\""},
        {"room -1 A\n", ": line 1: expected \"room"},
        {"room 1 A\n", ": line 1: no \"layout none\" or \"size"},
        {"room 1 A\nroom 2 B\nlayout none\n", ": line 2: a second \"room\" line"},
        {"room 1 A\nsize 0 32\n", ": line 2: expected \"size <width> <height>\""},
        {"room 1 A\nsize 32 32.5\n", ": line 2: expected \"size"},
        {"room 1 A\nlayout none\nsize 32 32\n",
         ": line 3: a room has either \"layout none\" or \"size\", once"},
        {"room 1 A\nlayout some\n", ": line 2: expected \"layout none\""},
        {none + "room-code maybe\n", ": line 3: expected \"room-code yes\""},
        {none + "view 0 0 480 270\n", ": line 3: a room with \"layout none\" has no view"},
        {laid + "view 0 0 0 270\n", ": line 3: expected \"view"},
        {none + "spawns-without-trigger one\n", ": line 3: \"one\" is not a whole number"},
        {none + "wall 3\n", ": line 3: unknown line \"wall\""},
        {none + "instance oA\nroom-code yes\n", ": line 4: \"room-code\" belongs to the header"},
        {"room 1 A\ninstance oA\n",
         ": line 2: \"layout none\" or \"size <width> <height>\" must come before"},
        {none + "tiles Collision\n#\nend\n",
         ": line 3: a room with \"layout none\" has no tiles lines"},
        {laid + "tiles Collision\n##\n#\nend\n",
         ": line 5: this row of tile layer Collision has 1 tiles, its first row 2"},
        {laid + "tiles Collision\n#A\nend\n", ": line 4: 'A' in column 2 is not a tile character"},
        {laid + "tiles Collision\n#\n\n#\nend\n", ": line 5: an empty row"},
        {laid + "tiles Collision\n#\n", ": line 3: tile layer Collision has no \"end\" line"},
        {laid + "tiles Collision\nend\n", ": line 3: tile layer Collision has no rows"},
        {laid + "tiles C\n#\nend\ntiles C\n#\nend\n", ": line 6: a second layer named C"},
        {laid + "tiles C depth\n#\nend\n", ": line 3: unknown or incomplete option \"depth\""},
        {laid + "instances I sprite 3\n", ": line 3: unknown or incomplete option \"sprite\""},
        {laid + "background B alpha 2\n", ": line 3: alpha \"2\" is not a number from 0 to 1"},
        {laid + "background B sprite spr_kye\n",
         ": line 3: sprite \"spr_kye\" is not a sprite number, -1 or a sprite's name"},
        {laid + "background B depth 1 depth 2\n", ": line 3: \"depth\" given twice"},
        {laid + "background B y 2e6\n", ": line 3: y \"2e6\" is not a number from -1e6 to 1e6"},
        {laid + "background B x\n",
         ": line 3: unknown or incomplete option \"x\" of a background layer"},
        {laid + "tiles T x 4\n", ": line 3: unknown or incomplete option \"x\" of a tiles layer"},
        {laid + "end\n", ": line 3: \"end\" without a tile layer"},
        {laid + "instance oA\n",
         ": line 3: every instance of a laid-out room needs \"at <x> <y>\""},
        {none + "instance oA at 1 2\n",
         ": line 3: a room with \"layout none\" gives its instances no at"},
        {laid + "instance 1A at 0 0\n", ": line 3: expected \"instance <kind> ...\""},
        {laid + "instance oA at 0\n", ": line 3: unknown or incomplete option \"at\""},
        {laid + "instance oA at 0 zero\n", ": line 3: expected \"at <x> <y>\" with numbers"},
        {laid + "instance oA at 0 0 code -1\n", ": line 3: code \"-1\""},
        {laid + "instance oA at 0 0 code 1.5\n", ": line 3: code \"1.5\""},
        {laid + "instance oA at 0 0 fly\n", ": line 3: unknown or incomplete option \"fly\""},
        {none + "    gen = 1\n", ": line 3: a setting must follow its instance line"},
        {none + "instance oA\n    gen 1\n", ": line 4: expected \"<name> = <value>\""},
        {none + "instance oA\n    music[x] = 1\n",
         ": line 4: \"    music[x] \" is not a variable name"},
        {none + "instance oA\n    a[1,2,3] = 1\n",
         ": line 4: \"    a[1,2,3] \" is not a variable name"},
        {none + "instance oA\n    gen = one\n",
         ": line 4: the value of gen is neither a number nor a string"},
        {none + "instance oA\n    gen = 0x10\n", ": line 4: the value of gen is neither"},
        {none + "instance oA\n    gen = inf\n", ": line 4: the value of gen is neither"},
        {none + "instance oA\n    gen = 1e999\n", ": line 4: the value of gen is neither"},
        {none + "instance oA\n    gen = 1 2\n", ": line 4: unexpected text after the value of gen"},
        {none + "instance oA\n    s = \"open\n", ": line 4: the string has no closing quote"},
        {none + "instance oA\n    s = \"a\\q\"\n", ": line 4: unknown escape \\q"},
        {none + "instance oA\n    s = \"\\x4\"\n",
         ": line 4: \\x must be followed by two hexadecimal digits"},
        {none + "instance oA\n    s = \"a\tb\"\n", ": line 4: a control character in a string"},
        {none + "instance oA\n    s = \"a\" \"b\"\n",
         ": line 4: unexpected text after the value of s"},
        {none + "instance oA\ntiles\n    gen = 1\n",
         ": line 5: a setting must follow its instance line"},
    };
    for (const Case& c : cases) {
        RoomFile room;
        std::string error;
        EXPECT_FALSE(parse_room_file(c.text, "x.room", room, error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos)
            << "expected " << c.expected << "\ngot " << error;
    }
}

// Numbers past the format's limits once overflowed boxes and tiles, or asked for gigabytes.
TEST(RoomFileTest, NumbersOutsideTheFormatsLimitsAreFaultsOfTheirLine) {
    const std::string laid = "room 1 A\nsize 32 32\n";
    struct Case {
        std::string line, expected;
    } cases[] = {
        {"instance oA at -1e308 0", "expected \"at <x> <y>\" with numbers from -1e6 to 1e6"},
        {"instance oA at 0 -2147483648", "expected \"at <x> <y>\" with numbers from -1e6"},
        {"instance oA at 0 0 scale 1 99999999999", "expected \"scale <x> <y>\" with numbers from"},
        {"instance oA at 0 0 scale -1001 1", "expected \"scale <x> <y>\""},
        {"instance oA at 0 0 angle 1e300", "angle \"1e300\" is not a number from -1e6 to 1e6"},
        {"instance oA at 0 0 frame -1", "frame \"-1\" is not a whole number from 0 to 65535"},
        {"instance oA at 0 0 frame 1.5", "frame \"1.5\" is not a whole number from 0 to 65535"},
        {"tiles C depth 1e7\n#\nend", "depth \"1e7\" is not a number from -1e6 to 1e6"},
        {"view 0 1e9 480 270", "expected \"view <x> <y> <width> <height>\" with a position"},
        {"view 0 0 480 1000001", "expected \"view"},
    };
    for (const Case& c : cases) {
        RoomFile room;
        std::string error;
        EXPECT_FALSE(parse_room_file(laid + c.line + "\n", "x.room", room, error)) << c.line;
        // rfind with position 0 can match only at the very start, so this asks that the error
        // begin with the expected fault; anything after it is ignored.
        EXPECT_EQ(error.rfind("x.room: line 3: " + c.expected, 0), 0u)
            << c.line << "\ngot " << error;
    }
    RoomFile room;
    std::string error;
    EXPECT_FALSE(parse_room_file("room 1 A\nsize 99999999 99999999\n", "x.room", room, error));
    EXPECT_EQ(
        error,
        "x.room: line 2: expected \"size <width> <height>\" with whole numbers of 1 to 1000000\n");
    // The limits themselves are inside.
    error.clear();
    // Each value sits exactly on its limit, such as ±1e6 for positions, ±1000 for scale, 99999 for
    // an index and ±16777216 for a setting. Together with the refused values around this check, it
    // shows that the limits are inclusive.
    EXPECT_TRUE(
        parse_room_file("room 1 A\nsize 1000000 1000000\nview -1e6 1e6 1 1000000\n"
                        "instance oA at -1e6 1e6 scale -1000 1000 angle 1e6\n    t[99999] = 1\n"
                        "    u = -16777216\n    v = 16777216\n",
                        "x.room", room, error))
        << error;
    // A setting's number past 2^24 either way, which the game took on and cast to a whole number
    // out of range.
    for (const char* value :
         {"-2147483649", "2147483648", "1e10", "3e9", "9223372036854775808", "1e300", "16777217"}) {
        error.clear();
        EXPECT_FALSE(parse_room_file(laid + "instance oA at 0 0\n    movespeed = " + value + "\n",
                                     "x.room", room, error));
        EXPECT_EQ(error,
                  "x.room: line 4: the value of movespeed is outside -16777216 to 16777216\n")
            << value;
    }
    // An index past the limit would have the game grow an array to that size.
    EXPECT_FALSE(
        parse_room_file(laid + "instance oA at 0 0\n    t[100000] = 1\n", "x.room", room, error));
}

TEST(RoomFileTest, ATileGridOfTooManyCellsIsOneFault) {
    // 2001 rows of 2000 tiles: one row more than a grid may hold, reported once.
    const std::string row(2000, '.');
    std::string text = "room 1 A\nsize 32 32\ntiles C\n";
    for (int r = 0; r < 2001 + 5; ++r)
        text += row + "\n";
    text += "end\n";
    RoomFile room;
    std::string error;
    EXPECT_FALSE(parse_room_file(text, "x.room", room, error));
    // The exact match also shows that the layer stays open after the fault: had the reader left
    // it, the remaining rows and the "end" line would be reported as well.
    EXPECT_EQ(error, "x.room: line 2004: tile layer C has more than 4000000 tiles\n");
    // A failed parse still leaves what it had read in the room; the tiles up to the limit are kept
    // and none past it.
    EXPECT_EQ(room.layers[0].tiles.size(), 4000000u);
}

TEST(RoomFileTest, ASettingOfABadInstanceLineIsNotReportedAgain) {
    RoomFile room;
    std::string error;
    EXPECT_FALSE(parse_room_file(
        "room 1 A\nlayout none\ninstance oA fly\n    gen = 1\ninstance oB\n    gen = 2\n", "x.room",
        room, error));
    EXPECT_EQ(error, "x.room: line 3: unknown or incomplete option \"fly\" of an instance\n");
    ASSERT_EQ(room.instances.size(), 1u);
    EXPECT_EQ(room.instances[0].kind, "oB");
}

// read_room_file works on a path, and its errors have no line number as no text was read.
// /dev/zero can be opened but never ends, so the check for a regular file has to come before the
// content is read, or the call would not return.
TEST(RoomFileTest, MissingFileIsAnError) {
    RoomFile room;
    std::string error;
    EXPECT_FALSE(read_room_file("/nonexistent/x.room", room, error));
    EXPECT_EQ(error, "/nonexistent/x.room: cannot be read: No such file or directory\n");
    error.clear();
    EXPECT_FALSE(read_room_file("/dev/zero", room, error));
    EXPECT_EQ(error, "/dev/zero: is not a regular file\n");
}

// Damages the sample at random and checks two promises: text that is accepted can be formatted and
// read again, and text that is refused comes with a message.
TEST(RoomFileTest, DamagedTextNeverCrashesTheReader) {
    // The seed is fixed and the generator's sequence is set by the C++ standard. Taking remainders
    // instead of using the library's distributions, whose results differ between implementations,
    // keeps the damaged texts the same from run to run.
    std::mt19937 rng(12345);
    // Made of characters that mean something to the format, such as quotes, brackets, signs,
    // blanks and newlines, so an insertion tends to reach the parser's special cases instead of
    // just changing a word.
    const std::string alphabet = "room size instance tiles end = \"\\#.[],0123456789-e\n\t xz?";
    for (int round = 0; round < 3000; ++round) {
        std::string text = kLaidOut;
        const int edits = 1 + static_cast<int>(rng() % 8);
        for (int e = 0; e < edits; ++e) {
            // May equal the text's length, which is a valid place to insert, at the end. The other
            // two edits skip that position, as there is no character there to erase or overwrite.
            // Adding 1 also keeps the divisor from being zero.
            size_t at = rng() % (text.size() + 1);
            switch (rng() % 3) {
            case 0:
                text.insert(at, 1, alphabet[rng() % alphabet.size()]);
                break;
            case 1:
                // Takes out 1 to 5 characters; erase stops at the end of the text by itself when
                // fewer are left.
                if (at < text.size()) text.erase(at, 1 + rng() % 5);
                break;
            default:
                // Any byte value may come up here, including NUL and bytes that are not valid
                // UTF-8.
                if (at < text.size()) text[at] = static_cast<char>(rng() % 256);
                break;
            }
        }
        RoomFile room;
        std::string error;
        // Damage can leave a text valid, for instance inside a comment, so both outcomes are
        // allowed. What is accepted must be formatted into text that the parser accepts too.
        if (parse_room_file(text, "fuzz", room, error)) {
            RoomFile again;
            EXPECT_TRUE(parse_room_file(format_room_file(room), "again", again, error))
                << error << text;
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

// The same variable and index are passed to each call, so the later checks also show that a call
// replaces the earlier result: after {2, 1} comes {0}, and a name without brackets leaves index
// empty.
TEST(RoomFileTest, SettingNamesSplitIntoVariableAndIndices) {
    std::string variable;
    std::vector<int> index;
    ASSERT_TRUE(split_setting_name("text[2,1]", variable, index));
    EXPECT_EQ(variable, "text");
    EXPECT_EQ(index, (std::vector<int>{2, 1}));
    ASSERT_TRUE(split_setting_name("music[0]", variable, index));
    EXPECT_EQ(variable, "music");
    EXPECT_EQ(index, (std::vector<int>{0}));
    ASSERT_TRUE(split_setting_name("image_index", variable, index));
    EXPECT_TRUE(index.empty());
    // A name is needed before the bracket and may not start with a digit or hold a blank. The
    // brackets must be closed, appear once and hold plain non-negative numbers, with no blank
    // among them and no comma left at the end.
    for (const char* bad :
         {"", "[0]", "a[]", "a[0", "a[-1]", "a[0][1]", "a[ 1]", "a[1,]", "a b", "1a"})
        EXPECT_FALSE(split_setting_name(bad, variable, index)) << bad;
}

// insert reports false for a character already in the set, so two kinds sharing one would fail.
// The second check looks the character up again: kTileChars and tile_kind_of_char must be exact
// inverses, or a room would change when written and read back.
TEST(RoomFileTest, TileLegendGivesEachKindItsOwnCharacter) {
    std::set<char> seen;
    for (int k = 0; k < kTileKinds; ++k) {
        EXPECT_TRUE(seen.insert(kTileChars[k]).second) << k;
        EXPECT_EQ(tile_kind_of_char(kTileChars[k]), k);
    }
    EXPECT_EQ(tile_kind_of_char('#'), 1);
    EXPECT_EQ(tile_kind_of_char(' '), -1);
    // The NUL character is checked on its own because a search such as strchr also matches the
    // terminator of a string, which would turn a NUL byte in a row into a tile kind instead of -1.
    EXPECT_EQ(tile_kind_of_char('\0'), -1);
}

} // namespace
} // namespace kv
