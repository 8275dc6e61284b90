#include "engine/core/ds_map.h"
#include "engine/core/log.h"
#include "engine/drawing/image.h"
#include "engine/input/input_script.h"
#include "engine/readers/files.h"
#include "engine/readers/ini.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "common/temp_folder.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include <sys/stat.h>

namespace kv {
namespace {

namespace fs = std::filesystem;

// Each test works in a fresh temporary folder set as the working directory.
class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = working_directory();
        ASSERT_TRUE(set_working_directory(dir_));
        debug_log_clear();
    }
    void TearDown() override { set_working_directory(previous_); }

    std::string slurp(const std::string& name) {
        std::ifstream in(dir_ + "/" + name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void put(const std::string& name, const std::string& content) {
        std::ofstream(dir_ + "/" + name, std::ios::binary) << content;
    }
    std::set<std::string> folder_contents() {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_))
            names.insert(e.path().filename());
        return names;
    }

    std::string previous_;
    const test::TempFolder folder_{"kavlin_files_"};
    const std::string dir_ = folder_.path();
};

// A map of one real and one string entry, spelled out byte by byte.
const std::string kTwoEntryMap = "92010000" // header 402
                                 "02000000" // two entries
                                 "00000000"
                                 "000000000000F03F" // key: real 1
                                 "01000000"
                                 "05000000"
                                 "7469636B73" // value: string "ticks"
                                 "01000000"
                                 "05000000"
                                 "6C69766573" // key: string "lives"
                                 "00000000"
                                 "0000000000002440"; // value: real 10

// The syncs, renames and links the test `name` makes under the folder `data`, in order: the test
// runs itself again under a preloaded library that notes each, and the run under it (which sees
// WRITE_ORDER_UNDER set) makes them. That run is the one test, whichever part of the program
// this one runs (GTEST_SHARD_INDEX).
std::vector<std::string> write_order(const char* name, const std::string& data,
                                     const std::string& log) {
    const std::string command = "env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX "
                                "LD_PRELOAD='" KAVLIN_WRITE_ORDER_LIBRARY "' WRITE_ORDER_LOG='" +
                                log + "' WRITE_ORDER_UNDER='" + data +
                                "' ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" '" +
                                std::filesystem::read_symlink("/proc/self/exe").string() +
                                "' --gtest_filter=" + name + " >/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<std::string> order;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
        order.push_back(line);
    return order;
}

// A safe write flushes the data of its temporary file, renames it onto the file, then flushes
// the folder, so that a crash at any moment leaves the old file or the whole new one.
TEST_F(FilesTest, ASafeWriteFlushesTheDataThenRenamesThenFlushesTheFolder) {
    const char* const kName = "FilesTest.ASafeWriteFlushesTheDataThenRenamesThenFlushesTheFolder";
    if (const char* under = std::getenv("WRITE_ORDER_UNDER")) {
        std::string error;
        ASSERT_TRUE(write_file_safely(std::string(under) + "/slot.txt", "level=3\n", error))
            << error;
        return;
    }
    const std::string data = std::filesystem::canonical(dir_).string() + "/data";
    std::filesystem::create_directory(data);
    std::ofstream(data + "/slot.txt") << "level=2\n";
    const std::vector<std::string> order = write_order(kName, data, dir_ + "/order.txt");
    ASSERT_EQ(order.size(), 3u) << testing::PrintToString(order);
    const std::string temp = order[0].substr(std::string("fsync ").size());
    EXPECT_EQ(order[0].rfind("fsync " + data + "/slot.txt.", 0), 0u) << order[0];
    EXPECT_EQ(temp.substr(temp.size() - 4), ".tmp");
    EXPECT_EQ(order[1], "rename " + temp + " " + data + "/slot.txt");
    EXPECT_EQ(order[2], "fsync " + data);
    std::string now;
    ASSERT_TRUE(read_whole_file(data + "/slot.txt", now));
    EXPECT_EQ(now, "level=3\n");
}

// A copy kept aside is written under a temporary name, flushed, and only then linked to the
// name it is kept under, and the folder flushed: a kill at any moment leaves no cut copy under
// that name, which the next start would take for the copy and pass over.
TEST_F(FilesTest, AKeptCopyIsFlushedUnderATemporaryNameThenLinkedToItsName) {
    const char* const kName = "FilesTest.AKeptCopyIsFlushedUnderATemporaryNameThenLinkedToItsName";
    const std::string whole(100000, 'k'); // more than one write's worth
    if (const char* under = std::getenv("WRITE_ORDER_UNDER")) {
        std::string error;
        EXPECT_EQ(keep_copy(std::string(under) + "/slot.txt", whole, ".damaged", error),
                  std::string(under) + "/slot.txt.damaged")
            << error;
        return;
    }
    const std::string data = std::filesystem::canonical(dir_).string() + "/data";
    std::filesystem::create_directory(data);
    std::ofstream(data + "/slot.txt") << whole;
    const std::vector<std::string> order = write_order(kName, data, dir_ + "/order.txt");
    ASSERT_EQ(order.size(), 3u) << testing::PrintToString(order);
    const std::string temp = order[0].substr(std::string("fsync ").size());
    EXPECT_EQ(order[0].rfind("fsync " + data + "/slot.txt.damaged.", 0), 0u) << order[0];
    EXPECT_EQ(temp.substr(temp.size() - 4), ".tmp");
    EXPECT_EQ(order[1], "link " + temp + " " + data + "/slot.txt.damaged");
    EXPECT_EQ(order[2], "fsync " + data);
    std::string copy;
    ASSERT_TRUE(read_whole_file(data + "/slot.txt.damaged", copy));
    EXPECT_EQ(copy, whole);
    EXPECT_FALSE(fs::exists(temp)) << "the temporary name is removed";
}

TEST_F(FilesTest, MapWritesTheExactByteLayoutAndReadsItBack) {
    int m = ds_map_create();
    ds_map_add(m, 1, "ticks");
    ds_map_add(m, "lives", 10);
    EXPECT_EQ(ds_map_write(m), kTwoEntryMap);

    int back = ds_map_create();
    ASSERT_TRUE(ds_map_read(back, kTwoEntryMap));
    EXPECT_EQ(ds_map_size(back), 2);
    EXPECT_EQ(ds_map_find_value(back, 1).str(), "ticks");
    EXPECT_TRUE(ds_map_find_value(back, "lives").is_real());
    EXPECT_EQ(ds_map_find_value(back, "lives").real(), 10);
    EXPECT_EQ(ds_map_write(back), kTwoEntryMap);
    // Lower-case digits read too.
    std::string lower = kTwoEntryMap;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(c));
    EXPECT_TRUE(ds_map_read(back, lower));
    EXPECT_EQ(ds_map_write(back), kTwoEntryMap);
    ds_map_destroy(m);
    ds_map_destroy(back);
}

TEST_F(FilesTest, MapKeepsEntriesInTheOrderAddedThroughWriteAndRead) {
    int m = ds_map_create();
    const std::vector<Value> keys = {"zeta", "alpha", 5.5, "mid", "", "\xC3\xA9t\xC3\xA9"};
    for (size_t i = 0; i < keys.size(); ++i)
        ds_map_add(m, keys[i], static_cast<int>(i));
    ds_map_replace(m, "alpha", "changed"); // replacing keeps the entry's place

    int back = ds_map_create();
    ASSERT_TRUE(ds_map_read(back, ds_map_write(m)));
    EXPECT_EQ(ds_map_write(back), ds_map_write(m));
    EXPECT_EQ(ds_map_find_value(back, "alpha").str(), "changed");
    EXPECT_EQ(ds_map_find_value(back, 5.5).real(), 2);
    EXPECT_EQ(ds_map_find_value(back, "").real(), 4);
    EXPECT_EQ(ds_map_find_value(back, "\xC3\xA9t\xC3\xA9").real(), 5);
    ds_map_destroy(m);
    ds_map_destroy(back);
}

TEST_F(FilesTest, MapAddKeepsTheFirstValueAndLookupsOfAbsentKeysAreUndefined) {
    int m = ds_map_create();
    EXPECT_TRUE(ds_map_add(m, "tings", 5));
    EXPECT_FALSE(ds_map_add(m, "tings", 9));
    EXPECT_EQ(ds_map_find_value(m, "tings").real(), 5);
    EXPECT_TRUE(ds_map_set(m, "tings", 9));
    EXPECT_EQ(ds_map_find_value(m, "tings").real(), 9);
    EXPECT_TRUE(ds_map_find_value(m, "nothing").is_undefined());
    // A real key and a string spelling the same number are different keys; a boolean is the
    // real it stands for, and -0 is 0.
    ds_map_add(m, 1, "real");
    EXPECT_TRUE(ds_map_exists(m, 1));
    EXPECT_FALSE(ds_map_exists(m, "1"));
    EXPECT_EQ(ds_map_find_value(m, true).str(), "real");
    ds_map_add(m, -0.0, "zero");
    EXPECT_EQ(ds_map_find_value(m, 0.0).str(), "zero");
    EXPECT_EQ(ds_map_size(m), 3);
    // Values that have no place in the map text are refused.
    EXPECT_FALSE(ds_map_add(m, "undef", Value()));
    EXPECT_EQ(ds_map_size(m), 3);
    ds_map_destroy(m);

    // Maps that do not exist are harmless.
    EXPECT_FALSE(ds_map_add(m, "a", 1));
    EXPECT_TRUE(ds_map_find_value(m, "tings").is_undefined());
    EXPECT_EQ(ds_map_size(-3), 0);
    EXPECT_EQ(ds_map_write(12345), "");
    EXPECT_FALSE(ds_map_read(-1, kTwoEntryMap));
    ds_map_destroy(m);
}

// A map held by its handle goes with it, also when the handle moved on first; a moved handle's
// map stays while the handle it moved to lives.
TEST_F(FilesTest, AnOwnedMapIsDestroyedWithItsHandle) {
    int id = -1, moved_id = -1;
    {
        const OwnedMap m;
        id = m;
        EXPECT_TRUE(ds_map_add(m, "tings", 5));
        OwnedMap first;
        ds_map_add(first, "lives", 3);
        const OwnedMap second = std::move(first);
        moved_id = second;
        EXPECT_EQ(ds_map_size(second), 1);
    }
    EXPECT_EQ(ds_map_size(id), 0) << "no such map any more";
    EXPECT_FALSE(ds_map_add(id, "other", 1));
    EXPECT_EQ(ds_map_size(moved_id), 0);
    static_assert(!std::is_copy_constructible_v<OwnedMap>);
    static_assert(!std::is_convertible_v<OwnedMap&&, int>, "a temporary's number would dangle");
}

TEST_F(FilesTest, DamagedMapTextsReadAsAnEmptyMap) {
    const std::string two = kTwoEntryMap;
    // Each entry alone, 25 bytes: real 1 -> "ticks" and "lives" -> real 10.
    const std::string first = "92010000"
                              "01000000" +
                              two.substr(16, 50);
    const std::string second = "92010000"
                               "01000000" +
                               two.substr(two.size() - 50);
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"truncated inside the header", "920100"},
        {"truncated inside the count", "9201000002"},
        {"truncated before the entries", two.substr(0, 16)},
        {"truncated inside a double", second.substr(0, second.size() - 10)},
        {"truncated inside a string", first.substr(0, first.size() - 6)},
        {"truncated by one byte", two.substr(0, two.size() - 2)},
        {"odd length", two.substr(0, two.size() - 1)},
        {"not hexadecimal", "92010000"
                            "0100000G"},
        {"binary junk", std::string("\x01\xFF\x00\x7F", 4)},
        {"wrong header", "93010000" + two.substr(8)},
        {"absurd count", "92010000"
                         "FFFFFF7F" +
                             two.substr(16)},
        {"negative count", "92010000"
                           "FFFFFFFF"},
        {"string longer than the text", "92010000"
                                        "01000000"
                                        "01000000"
                                        "FFFFFF0F"
                                        "41414141414141414141414141414141"},
        {"unknown kind", "92010000"
                         "01000000"
                         "07000000" +
                             two.substr(24)},
        {"bytes after the last entry", two + "00"},
    };
    int m = ds_map_create();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ds_map_add(m, "old", 1);
        debug_log_clear();
        EXPECT_FALSE(ds_map_read(m, c.text));
        EXPECT_EQ(ds_map_size(m), 0);
        EXPECT_TRUE(ds_map_find_value(m, "old").is_undefined());
        ASSERT_EQ(debug_log_lines().size(), 1u);
        EXPECT_EQ(debug_log_lines()[0].rfind("ds_map_read: not a map text", 0), 0u);
    }
    // An empty map is a valid text of its own.
    EXPECT_TRUE(ds_map_read(m, "92010000"
                               "00000000"));
    ds_map_destroy(m);
}

TEST_F(FilesTest, IniWritesSectionsAndKeysInFirstSeenOrderWithCrLf) {
    ini_open("options.ini");
    ini_write_string("controls", "left", 37);
    ini_write_string("options", "camera_speed", 0.07);
    ini_write_string("controls", "right", 39.0);
    ini_write_string("options", "volume_music", 0.5);
    ini_write_string("controls", "left", 65); // rewriting keeps the key's place
    ini_write_string("options", "name", "ABC");
    ASSERT_TRUE(ini_close());
    EXPECT_EQ(slurp("options.ini"),
              "[controls]\r\nleft=\"65\"\r\nright=\"39\"\r\n"
              "[options]\r\ncamera_speed=\"0.07\"\r\nvolume_music=\"0.50\"\r\nname=\"ABC\"\r\n");

    ini_open("options.ini");
    EXPECT_EQ(ini_read_real("controls", "left", 37), 65);
    EXPECT_DOUBLE_EQ(ini_read_real("options", "camera_speed", 1), 0.07);
    EXPECT_EQ(ini_read_real("options", "missing", 3), 3);
    EXPECT_EQ(ini_read_real("nosection", "left", 4), 4);
    EXPECT_EQ(ini_read_real("options", "name", 7), 7); // not a number: the default
    EXPECT_EQ(ini_read_string("options", "name", ""), "ABC");
    ini_write_real("options", "precise", 0.123456789);
    ini_close();
    ini_open("options.ini");
    EXPECT_EQ(ini_read_real("options", "precise", 0), 0.123456789);
    EXPECT_EQ(ini_read_real("controls", "right", 0), 39); // untouched keys survive a rewrite
    ini_close();
    EXPECT_TRUE(debug_log_lines().empty());
    EXPECT_EQ(folder_contents(), std::set<std::string>{"options.ini"});
}

TEST_F(FilesTest, MissingIniReadsDefaultsAndReadingCreatesNothing) {
    ini_open("options.ini");
    EXPECT_EQ(ini_read_real("options", "screensize", 2), 2);
    EXPECT_EQ(ini_read_string("options", "screensize", "x"), "x");
    EXPECT_TRUE(ini_close());
    EXPECT_FALSE(file_exists("options.ini"));
    EXPECT_TRUE(debug_log_lines().empty());
    // Without an open file, reads give the default and writes go nowhere.
    EXPECT_EQ(ini_read_real("options", "screensize", 2), 2);
    ini_write_string("options", "screensize", 1);
    EXPECT_FALSE(file_exists("options.ini"));
}

TEST_F(FilesTest, DamagedIniReadsWhatItCanAndLogsOneLine) {
    static const char kDamaged[] = "stray=\"1\"\r\n" // 1: a key before any section
                                   "[controls]\r\n"
                                   "left=\"65\"\r\n"
                                   "this is garbage\r\n"
                                   "right=\"39\r\n" // unterminated quote
                                   "up=38\r\n"      // unquoted values read
                                   "\x01\x02\xFF\x00junk\r\n"
                                   "[broken\r\n"
                                   "[options]\r\n"
                                   "camera_speed=\"fast\"\r\n"
                                   "volume_music = \"0.25\"   \r\n"
                                   "=\"nokey\"\n"
                                   "fullscreen=\"1\"";
    const std::string damaged(kDamaged, sizeof kDamaged - 1);
    put("options.ini", damaged);
    ini_open("options.ini");
    EXPECT_EQ(ini_read_real("controls", "left", 37), 65);
    EXPECT_EQ(ini_read_real("controls", "right", 39), 39);
    EXPECT_EQ(ini_read_real("controls", "up", 0), 38);
    EXPECT_EQ(ini_read_real("options", "camera_speed", 0.07), 0.07);
    EXPECT_EQ(ini_read_real("options", "volume_music", 0.5), 0.25);
    EXPECT_EQ(ini_read_real("options", "fullscreen", 0), 1);
    EXPECT_EQ(ini_read_string("", "stray", "none"), "none");
    ini_close();
    ASSERT_EQ(debug_log_lines().size(), 1u);
    const std::string line = debug_log_lines()[0];
    EXPECT_NE(line.find(dir_ + "/options.ini"), std::string::npos) << line;
    EXPECT_NE(line.find("line 1 "), std::string::npos) << line;
    EXPECT_NE(line.find("6 damaged"), std::string::npos) << line;
    // Reading alone leaves the damaged file as it was.
    EXPECT_EQ(slurp("options.ini"), damaged);

    // The first write keeps it aside, lines it skipped and all; the new file holds what was
    // read and what was written. Once whole, the file is simply rewritten.
    debug_log_clear();
    ini_open("options.ini");
    ini_write_string("options", "fullscreen", 0);
    EXPECT_TRUE(ini_close());
    EXPECT_EQ(slurp("options.ini.damaged"), damaged);
    EXPECT_EQ(
        slurp("options.ini"),
        "[controls]\r\nleft=\"65\"\r\nup=\"38\"\r\n"
        "[options]\r\ncamera_speed=\"fast\"\r\nvolume_music=\"0.25\"\r\nfullscreen=\"0\"\r\n");
    EXPECT_EQ(debug_log_lines().back(), "File " + dir_ + "/options.ini is damaged; it is kept as " +
                                            dir_ +
                                            "/options.ini.damaged before it is written over");
    ini_open("options.ini");
    ini_write_string("options", "fullscreen", 1);
    EXPECT_TRUE(ini_close());
    EXPECT_EQ(folder_contents(), (std::set<std::string>{"options.ini", "options.ini.damaged"}));
}

// The copy of a damaged options file holds the bytes that were read and judged damaged, though
// another game sharing the folder has written its own whole file there since.
TEST_F(FilesTest, TheCopyOfADamagedIniFileHoldsTheBytesItWasReadFrom) {
    const std::string damaged = "[options]\r\nfull\x01screen=\"1\"\r\n";
    put("options.ini", damaged);
    ini_open("options.ini");
    ini_write_string("options", "fullscreen", 0);
    std::string error;
    ASSERT_TRUE(
        write_file_safely(dir_ + "/options.ini", "[options]\r\nfullscreen=\"1\"\r\n", error))
        << error;
    EXPECT_TRUE(ini_close());
    EXPECT_EQ(slurp("options.ini.damaged"), damaged);
}

// A [section] line damaged in place: the keys under it belong to no section that can be told, so
// they are not read into the section before it (nor written there); the file, said to be damaged
// once however often it is opened, is kept aside at the first write with them in it.
TEST_F(FilesTest, KeysUnderADamagedSectionLineStayOutOfTheSectionBefore) {
    const std::string damaged = "[controls]\r\nleft=\"65\"\r\n"
                                "[opti\x01ns]\r\nvolume_music=\"0.8\"\r\nfullscreen=\"1\"\r\n"
                                "[joystick]\r\njump=\"32770\"\r\n"
                                "[options\r\nscreensize=\"3\"\r\n";
    put("options.ini", damaged);
    for (int opening = 0; opening < 2; ++opening) {
        ini_open("options.ini");
        EXPECT_EQ(ini_read_real("controls", "left", 37), 65);
        EXPECT_EQ(ini_read_real("joystick", "jump", 0), 32770);
        for (const char* section : {"controls", "joystick", "options"})
            for (const char* key : {"volume_music", "fullscreen", "screensize"})
                EXPECT_FALSE(ini_key_exists(section, key)) << section << " " << key;
        ini_close();
    }
    ASSERT_EQ(debug_log_lines().size(), 1u);
    EXPECT_NE(debug_log_lines()[0].find("line 3 is not a [section]"), std::string::npos)
        << debug_log_lines()[0];
    EXPECT_NE(debug_log_lines()[0].find("; 5 damaged line(s) ignored"), std::string::npos)
        << debug_log_lines()[0];

    ini_open("options.ini");
    ini_write_string("options", "volume_music", 0.5);
    EXPECT_TRUE(ini_close());
    EXPECT_EQ(slurp("options.ini.damaged"), damaged);
    EXPECT_EQ(slurp("options.ini"), "[controls]\r\nleft=\"65\"\r\n[joystick]\r\njump=\"32770\"\r\n"
                                    "[options]\r\nvolume_music=\"0.50\"\r\n");
    ASSERT_EQ(debug_log_lines().size(), 2u);
    EXPECT_NE(debug_log_lines()[1].find("is damaged; it is kept as"), std::string::npos);

    // Damaged again after that: said again.
    put("options.ini", damaged);
    debug_log_clear();
    ini_open("options.ini");
    ini_close();
    EXPECT_EQ(debug_log_lines().size(), 1u);
}

// A section line with no name is damaged like any other: the keys under it are not read into the
// section before it.
TEST_F(FilesTest, ASectionLineWithNoNameIsDamaged) {
    const char* headers[] = {"[]", "[ ]"};
    for (int i = 0; i < 2; ++i) {
        // A file of its own for each: a damaged file is said to be so once.
        const std::string file = "options" + std::to_string(i) + ".ini";
        put(file,
            std::string("[controls]\r\nleft=\"65\"\r\n") + headers[i] + "\r\nright=\"39\"\r\n");
        debug_log_clear();
        ini_open(file);
        EXPECT_EQ(ini_read_real("controls", "left", 37), 65) << headers[i];
        EXPECT_FALSE(ini_key_exists("controls", "right")) << headers[i];
        EXPECT_FALSE(ini_key_exists("", "right")) << headers[i];
        ini_close();
        ASSERT_EQ(debug_log_lines().size(), 1u) << headers[i];
        EXPECT_NE(debug_log_lines()[0].find("line 3 is not a [section]"), std::string::npos)
            << debug_log_lines()[0];
    }
}

TEST_F(FilesTest, ReadersTakeOnlyRegularFilesWithinTheirCap) {
    constexpr size_t kLimit = 64;
    put("fits", std::string(kLimit, 'x'));
    put("too_big", "");
    fs::resize_file(dir_ + "/too_big", kLimit + 1);
    fs::create_directory(dir_ + "/folder");
    fs::create_symlink(dir_ + "/fits", dir_ + "/link");
    ASSERT_EQ(mkfifo((dir_ + "/pipe").c_str(), 0600), 0);
    struct Case {
        std::string path, error;
    };
    const Case cases[] = {
        {dir_ + "/fits", ""},
        {dir_ + "/link", ""}, // a link to a regular file reads as the file
        {dir_ + "/missing", dir_ + "/missing: cannot be read: No such file or directory"},
        {dir_ + "/folder", dir_ + "/folder: is not a regular file"},
        {dir_ + "/pipe", dir_ + "/pipe: is not a regular file"},
        {"/dev/zero", "/dev/zero: is not a regular file"},
        {dir_ + "/too_big",
         dir_ + "/too_big: is larger than 64 bytes, more than any file of its kind"},
    };
    for (const Case& c : cases) {
        std::string out = "old";
        EXPECT_EQ(read_file_capped(c.path, kLimit, out), c.error) << c.path;
        EXPECT_EQ(out, c.error.empty() ? std::string(kLimit, 'x') : "") << c.path;
    }
}

// A reader of a file's start takes up to its limit, and says the file is cut only when more
// follows: a slot of exactly 1 MiB and one byte is cut, its last byte not read.
TEST_F(FilesTest, AFileStartIsCutOnlyWhenMoreThanTheLimitFollows) {
    constexpr size_t kLimit = kPlayerFileLimit;
    std::string bytes(kLimit + 1, 'x');
    bytes.back() = 'y';
    for (const size_t size : {kLimit - 1, kLimit, kLimit + 1}) {
        SCOPED_TRACE(size);
        put("slot.txt", bytes.substr(0, size));
        std::string out = "old";
        bool cut = size <= kLimit; // the opposite of what it must say
        EXPECT_EQ(read_file_start(dir_ + "/slot.txt", kLimit, out, cut), "");
        EXPECT_EQ(cut, size > kLimit);
        EXPECT_EQ(out, bytes.substr(0, std::min(size, kLimit)));
    }
}

TEST_F(FilesTest, IniReadsEveryKindOfLineEndAndManyKeys) {
    for (const char* end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(end));
        put("options.ini",
            std::string("[a]") + end + "x=\"1\"" + end + end + "[b]" + end + "x=\"2\"" + end);
        ini_open("options.ini");
        EXPECT_EQ(ini_read_real("a", "x", 0), 1);
        EXPECT_EQ(ini_read_real("b", "x", 0), 2);
        ini_close();
    }
    EXPECT_TRUE(debug_log_lines().empty());
    // A file of many keys (which once took seconds to open) reads every key, and a key written
    // twice keeps its last value.
    std::string text = "[k]\r\n";
    for (int i = 0; i < 40000; ++i)
        text += "key" + std::to_string(i) + "=\"" + std::to_string(i) + "\"\r\n";
    put("options.ini", text + "key7=\"8\"\r\n");
    ini_open("options.ini");
    EXPECT_EQ(ini_read_real("k", "key0", -1), 0);
    EXPECT_EQ(ini_read_real("k", "key39999", -1), 39999);
    EXPECT_EQ(ini_read_real("k", "key7", -1), 8);
    EXPECT_TRUE(ini_key_exists("k", "key5"));
    EXPECT_FALSE(ini_key_exists("k", "key40000"));
    EXPECT_FALSE(ini_key_exists("nothing", "key5"));
    ini_close();
}

TEST_F(FilesTest, AnIniThatIsNotARegularFileReadsAsEmptyWithOneLogLine) {
    fs::create_directory(dir_ + "/options.ini");
    ini_open("options.ini");
    EXPECT_EQ(ini_read_real("options", "screensize", 2), 2);
    ini_close();
    ASSERT_EQ(debug_log_lines().size(), 1u);
    EXPECT_EQ(debug_log_lines()[0],
              dir_ +
                  "/options.ini: is not a regular file; it reads as empty and is not written over");
}

TEST_F(FilesTest, TextFileRoundTripAndLineReading) {
    int h = file_text_open_write("kavtalv1.txt");
    ASSERT_GE(h, 0);
    file_text_write_string(h, "first");
    file_text_write_string(h, " line");
    file_text_writeln(h);
    file_text_write_string(h, "second");
    file_text_close(h);
    EXPECT_EQ(slurp("kavtalv1.txt"), "first line\r\nsecond");

    h = file_text_open_read("kavtalv1.txt");
    ASSERT_GE(h, 0);
    EXPECT_EQ(file_text_read_string(h), "first line");
    EXPECT_EQ(file_text_read_string(h), ""); // stays at the line end until readln
    EXPECT_FALSE(file_text_eof(h));
    file_text_readln(h);
    EXPECT_EQ(file_text_read_string(h), "second");
    EXPECT_TRUE(file_text_eof(h));
    file_text_close(h);

    put("mixed.txt", "a\nb\rc\r\n\r\nd");
    h = file_text_open_read(working_directory() + "mixed.txt"); // absolute paths stand as given
    std::vector<std::string> lines;
    while (!file_text_eof(h))
        lines.push_back(file_text_readln(h));
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "", "d"}));
    file_text_close(h);
}

TEST_F(FilesTest, BadTextHandlesAreHarmless) {
    EXPECT_EQ(file_text_open_read("absent.txt"), -1);
    EXPECT_EQ(file_text_read_string(-1), "");
    EXPECT_EQ(file_text_readln(99), "");
    EXPECT_TRUE(file_text_eof(-1));
    file_text_write_string(-1, "x");
    file_text_close(-1);
    int h = file_text_open_write("out.txt");
    EXPECT_EQ(file_text_read_string(h), ""); // a write handle cannot be read
    file_text_close(h);
    file_text_close(h); // closing twice does nothing
    file_text_write_string(h, "late");
    EXPECT_EQ(slurp("out.txt"), "");
    EXPECT_EQ(file_text_open_write("no/such/folder/out.txt"), -1);
}

TEST_F(FilesTest, WritesReplaceTheFileOnlyOnCloseAndLeaveNoTemporaryFiles) {
    put("achievements.txt", "old");
    int h = file_text_open_write("achievements.txt");
    file_text_write_string(h, "new");
    EXPECT_EQ(slurp("achievements.txt"), "old");             // untouched until the write completes
    EXPECT_EQ(file_text_open_write("achievements.txt"), -1); // one writer at a time
    file_text_close(h);
    EXPECT_EQ(slurp("achievements.txt"), "new");

    ini_open("options.ini");
    ini_write_string("options", "fullscreen", 1);
    ini_close();
    EXPECT_EQ(folder_contents(), (std::set<std::string>{"achievements.txt", "options.ini"}));
}

// Things at the target's name that a write must not replace, each made in the test folder.
struct NotAFile {
    const char* what;
    std::function<void(const std::string& path, const std::string& dir)> make;
    fs::file_type type; // as the symlink-blind status sees it
};

const std::vector<NotAFile>& not_files() {
    static const std::vector<NotAFile> table = {
        {"a folder", [](const std::string& p, const std::string&) { fs::create_directory(p); },
         fs::file_type::directory},
        {"a named pipe",
         [](const std::string& p, const std::string&) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         fs::file_type::fifo},
        {"a symlink to a file",
         [](const std::string& p, const std::string& dir) {
             std::ofstream(dir + "/elsewhere", std::ios::binary) << "keep";
             fs::create_symlink(dir + "/elsewhere", p);
         },
         fs::file_type::symlink},
        {"a dangling symlink",
         [](const std::string& p, const std::string& dir) {
             fs::create_symlink(dir + "/nowhere", p);
         },
         fs::file_type::symlink},
    };
    return table;
}

TEST_F(FilesTest, WritesNeverReplaceWhatIsNotARegularFile) {
    for (const NotAFile& c : not_files()) {
        SCOPED_TRACE(c.what);
        const std::string path = dir_ + "/target";
        c.make(path, dir_);
        EXPECT_FALSE(replaceable_by_write(path));
        std::string error;
        EXPECT_FALSE(write_file_safely(path, "new", error));
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
        EXPECT_FALSE(write_whole_file("target", "new"));
        EXPECT_EQ(file_text_open_write("target"), -1);
        EXPECT_FALSE(write_png(Image(2, 2), path));
        EXPECT_FALSE(InputScript().save(path, error));
        EXPECT_EQ(fs::symlink_status(path).type(), c.type);
        if (fs::exists(dir_ + "/elsewhere")) {
            EXPECT_EQ(slurp("elsewhere"), "keep");
        }
        std::set<std::string> left = folder_contents();
        left.erase("elsewhere");
        EXPECT_EQ(left, std::set<std::string>{"target"}); // no temporary file left behind
        fs::remove_all(path);
        fs::remove(dir_ + "/elsewhere");
    }
    EXPECT_TRUE(replaceable_by_write(dir_ + "/absent"));
    put("present", "x");
    EXPECT_TRUE(replaceable_by_write(dir_ + "/present"));
}

TEST_F(FilesTest, AWriteNeverFollowsAPlantedTemporaryName) {
    // Whatever sits at a name a temporary file might have is left alone.
    std::ofstream(dir_ + "/outside", std::ios::binary) << "outside";
    fs::create_symlink(dir_ + "/outside", dir_ + "/options.ini.tmp");
    put("options.ini", "[options]\r\n");
    ini_open("options.ini");
    ini_write_string("options", "fullscreen", 1);
    EXPECT_TRUE(ini_close());
    EXPECT_EQ(slurp("outside"), "outside");
    EXPECT_EQ(slurp("options.ini"), "[options]\r\nfullscreen=\"1\"\r\n");
    EXPECT_EQ(folder_contents(),
              (std::set<std::string>{"options.ini", "options.ini.tmp", "outside"}));
}

TEST_F(FilesTest, TwoWritersOfOneFileNeverTearIt) {
    // Two writers replace one file over and over while a reader checks every read is whole.
    const std::string path = dir_ + "/options.ini";
    const std::string a(64 * 1024, 'a'), b(48 * 1024, 'b');
    ASSERT_TRUE(write_whole_file("options.ini", a));
    std::atomic<bool> done{false};
    std::atomic<int> torn{0}, failed{0};
    auto writer = [&](const std::string& content) {
        for (int i = 0; i < 60; ++i) {
            std::string error;
            if (!write_file_safely(path, content, error)) ++failed;
        }
    };
    std::thread reader([&] {
        while (!done) {
            std::ifstream in(path, std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
            if (text != a && text != b) ++torn;
        }
    });
    std::thread w1(writer, a), w2(writer, b);
    w1.join();
    w2.join();
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(folder_contents(), std::set<std::string>{"options.ini"});
}

TEST_F(FilesTest, AnOptionsFileThatCannotBeReadIsNeverWrittenOver) {
    std::vector<NotAFile> cases = not_files();
    cases.erase(cases.begin() + 2); // a symlink to a readable file reads as that file
    cases.push_back({"a symlink to a folder",
                     [](const std::string& p, const std::string& dir) {
                         fs::create_directory(dir + "/folder");
                         fs::create_symlink(dir + "/folder", p);
                     },
                     fs::file_type::symlink});
    // Permissions do not stop the superuser from reading.
    if (geteuid() != 0) {
        cases.push_back({"a file without read permission",
                         [](const std::string& p, const std::string&) {
                             std::ofstream(p) << "[controls]\r\nleft=\"65\"\r\n";
                             fs::permissions(p, fs::perms::owner_write);
                         },
                         fs::file_type::regular});
    }
    for (const NotAFile& c : cases) {
        SCOPED_TRACE(c.what);
        debug_log_clear();
        const std::string name =
            std::string("options-") + std::to_string(&c - cases.data()) + ".ini";
        c.make(dir_ + "/" + name, dir_);
        for (int time = 0; time < 2; ++time) { // the game opens it again at every Alt+Enter
            ini_open(name);
            EXPECT_EQ(ini_read_real("controls", "left", 37), 37);
            ini_write_string("options", "fullscreen", 1);
            EXPECT_FALSE(ini_close());
        }
        EXPECT_EQ(fs::symlink_status(dir_ + "/" + name).type(), c.type);
        ASSERT_EQ(debug_log_lines().size(), 1u);
        const std::string line = debug_log_lines()[0];
        EXPECT_NE(line.find(name), std::string::npos) << line;
        EXPECT_NE(line.find("; it reads as empty and is not written over"), std::string::npos)
            << line;
    }
}

TEST_F(FilesTest, RelativePathsLandInTheWorkingDirectory) {
    EXPECT_EQ(working_directory(), dir_ + "/");
    put("kavtalv2.txt", "x");
    EXPECT_TRUE(file_exists("kavtalv2.txt"));
    EXPECT_TRUE(file_exists(working_directory() + "kavtalv2.txt"));
    EXPECT_TRUE(file_delete("kavtalv2.txt"));
    EXPECT_FALSE(file_exists("kavtalv2.txt"));
    EXPECT_FALSE(file_delete("kavtalv2.txt"));

    ASSERT_TRUE(set_working_directory(dir_ + "/saves/deeper"));
    EXPECT_EQ(working_directory(), dir_ + "/saves/deeper/");
    int h = file_text_open_write("kavtalv3.txt");
    file_text_close(h);
    EXPECT_TRUE(fs::is_regular_file(dir_ + "/saves/deeper/kavtalv3.txt"));
    EXPECT_FALSE(file_exists(".")); // a folder is not a file
}

TEST_F(FilesTest, ReadingEntryByEntryKeepsWhatPrecedesTheDamage) {
    const std::string two = kTwoEntryMap;
    const std::string first_entry_end = two.substr(0, 16 + 50); // header, count, first entry
    const struct {
        const char* what;
        std::string text;
        int entries; // the first this many entries read
        const char* fault;
    } cases[] = {
        {"whole", two, 2, ""},
        {"lower-case digits",
         "92010000"
         "02000000"
         "00000000"
         "000000000000f03f" +
             two.substr(40),
         2, ""},
        {"cut inside the second key", first_entry_end + "0100000005", 1,
         "entry 2 of 2: the text ends inside a key"},
        {"cut inside the second value", two.substr(0, two.size() - 4), 1,
         "entry 2 of 2: the text ends inside a value"},
        {"odd length", two.substr(0, two.size() - 1), 1, "the text has an odd number of digits"},
        {"one digit too many", two + "0", 2, "the text has an odd number of digits"},
        {"a bad digit in the second entry", first_entry_end + "0G" + two.substr(68), 1,
         "character 68 is not a hexadecimal digit"},
        {"bytes after the last entry", two + "00", 2, "1 bytes follow the last entry"},
        {"a count larger than the text",
         "92010000"
         "FFFFFF7F" +
             two.substr(16),
         2, "entry 3 of 2147483647: the text ends inside a key"},
        {"wrong header", "93010000" + two.substr(8), 0, "the header is 403, not 402"},
        {"empty", "", 0, "the text is empty"},
    };
    int m = ds_map_create();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ds_map_add(m, "old", 1);
        debug_log_clear();
        EXPECT_EQ(ds_map_read_entries(m, c.text), c.fault);
        EXPECT_EQ(ds_map_size(m), c.entries);
        EXPECT_FALSE(ds_map_exists(m, "old"));
        EXPECT_EQ(ds_map_find_value(m, 1), c.entries >= 1 ? Value("ticks") : Value());
        EXPECT_EQ(ds_map_find_value(m, "lives"), c.entries >= 2 ? Value(10.0) : Value());
        EXPECT_TRUE(debug_log_lines().empty());
    }
    ds_map_destroy(m);
}

TEST_F(FilesTest, AFileThatIsRefusedForReadingLogsWhy) {
    put("too_big.txt", "");
    fs::resize_file(dir_ + "/too_big.txt", kPlayerFileLimit + 1);
    fs::create_directory(dir_ + "/folder.txt");
    const struct {
        const char* name;
        std::string reason;
    } cases[] = {
        {"too_big.txt", ": is larger than 1048576 bytes, more than any file of its kind"},
        {"folder.txt", ": is not a regular file"},
        {"missing.txt", ": cannot be read: No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        debug_log_clear();
        EXPECT_EQ(file_text_open_read(c.name), -1);
        EXPECT_EQ(debug_log_lines(), std::vector<std::string>{dir_ + "/" + c.name + c.reason});
    }
}

// The file stays where it is, so that a write replacing it leaves no moment without it; its copy,
// of the bytes given, takes the first name that is free or holds those bytes already, and
// replaces nothing.
TEST_F(FilesTest, KeepingACopyLeavesTheFileAndTakesTheFirstFreeNameOrTheSameBytes) {
    put("kavtalv1.txt", "first");
    put("kavtalv1.txt.damaged", "older");
    put("kavtalv1.txt.damaged.3", "oldest");
    const std::string slot = dir_ + "/kavtalv1.txt";
    std::string error;
    EXPECT_EQ(keep_copy(slot, "first", ".damaged", error), slot + ".damaged.2");
    EXPECT_EQ(slurp("kavtalv1.txt"), "first");
    EXPECT_EQ(keep_copy(slot, "first", ".damaged", error), slot + ".damaged.2") << "kept already";
    EXPECT_EQ(keep_copy(slot, "fir5t", ".damaged", error), slot + ".damaged.4")
        << "as long, with another byte";
    EXPECT_EQ(keep_copy(slot, "oldest", ".damaged", error), slot + ".damaged.3");
    EXPECT_EQ(
        folder_contents(),
        (std::set<std::string>{"kavtalv1.txt", "kavtalv1.txt.damaged", "kavtalv1.txt.damaged.2",
                               "kavtalv1.txt.damaged.3", "kavtalv1.txt.damaged.4"}));
    EXPECT_EQ(slurp("kavtalv1.txt"), "first");
    EXPECT_EQ(slurp("kavtalv1.txt.damaged"), "older");
    EXPECT_EQ(slurp("kavtalv1.txt.damaged.2"), "first");
    EXPECT_EQ(slurp("kavtalv1.txt.damaged.3"), "oldest");
    EXPECT_EQ(slurp("kavtalv1.txt.damaged.4"), "fir5t");

    // A write over the file leaves its copy as it was.
    ASSERT_TRUE(write_file_safely(slot, "third", error)) << error;
    EXPECT_EQ(slurp("kavtalv1.txt.damaged.4"), "fir5t");

    // What is not a regular file under a copy's name is passed over, not followed.
    fs::create_directory(dir_ + "/other.txt.damaged");
    fs::create_symlink(dir_ + "/kavtalv1.txt.damaged.2", dir_ + "/other.txt.damaged.2");
    EXPECT_EQ(keep_copy(dir_ + "/other.txt", "first", ".damaged", error),
              dir_ + "/other.txt.damaged.3");
    EXPECT_EQ(slurp("other.txt.damaged.3"), "first");
    EXPECT_TRUE(fs::is_empty(dir_ + "/other.txt.damaged"));
}

// A process id that no process has: a child that has ended and been waited for.
pid_t ended_process() {
    pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

TEST_F(FilesTest, AWriteRemovesTheTemporariesOfWritersThatAreGone) {
    const std::string dead = std::to_string(ended_process());
    const std::string running = std::to_string(getppid());
    const std::string ours = std::to_string(getpid());
    const std::set<std::string> stay = {
        "options.ini." + running + "-0.tmp", // a write of a game still running
        "kavtalv1.txt." + ours + "-7.tmp",   // this game's own
        "notes.tmp",
        "notes." + dead + ".tmp", // not names a write makes
        "notes." + dead + "-x.tmp",
        "." + dead + "-1.tmp",
        "kavtalv1.txt." + dead + "-1.tmp.old",
    };
    const std::set<std::string> go = {"options.ini." + dead + "-0.tmp",
                                      "kavtalv2.txt." + dead + "-12.tmp"};
    for (const auto& name : stay)
        put(name, "x");
    for (const auto& name : go)
        put(name, "x");
    fs::create_directory(dir_ + "/achievements.txt." + dead + "-3.tmp"); // a folder is not ours
    fs::create_directory(dir_ + "/shots");
    put("shots/shot.png." + dead + "-0.tmp", "x"); // another folder than the save folder

    ASSERT_TRUE(write_whole_file("achievements.txt", "new"));
    std::string error;
    ASSERT_TRUE(write_file_safely(dir_ + "/shots/shot.png", "png", error)) << error;

    std::set<std::string> expected = stay;
    expected.insert({"achievements.txt", "achievements.txt." + dead + "-3.tmp", "shots"});
    EXPECT_EQ(folder_contents(), expected);
    EXPECT_TRUE(fs::exists(dir_ + "/shots/shot.png." + dead + "-0.tmp"));
    EXPECT_EQ(debug_log_lines().size(), go.size());
    for (const auto& name : go) {
        const auto lines = debug_log_lines();
        EXPECT_NE(
            std::find(lines.begin(), lines.end(),
                      "Removed " + dir_ + "/" + name + ", left by a write that did not finish"),
            lines.end())
            << name;
    }
}

// Temporary folders go where TMPDIR says, each new; without a usable TMPDIR there is none.
TEST_F(FilesTest, TemporaryFoldersAreMadeInTheFolderTMPDIRNames) {
    const char* old = std::getenv("TMPDIR");
    const std::string saved = old ? old : "";
    struct Case {
        std::string tmpdir;
        bool made;
    } cases[] = {{dir_, true}, {dir_ + "/missing", false}, {dir_ + "/a_file", false}};
    put("a_file", "x");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tmpdir);
        setenv("TMPDIR", c.tmpdir.c_str(), 1);
        std::string error;
        const std::string a = make_temporary_folder("kavlin_t_", error),
                          b = make_temporary_folder("kavlin_t_", error);
        if (c.made) {
            EXPECT_EQ(fs::path(a).parent_path(), fs::path(dir_));
            EXPECT_EQ(fs::path(a).filename().string().rfind("kavlin_t_", 0), 0u) << a;
            EXPECT_TRUE(fs::is_directory(a));
            EXPECT_TRUE(fs::is_empty(a));
            EXPECT_NE(a, b);
        } else {
            EXPECT_EQ(a, "");
            EXPECT_FALSE(error.empty());
        }
    }
    if (old)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

} // namespace
} // namespace kv
