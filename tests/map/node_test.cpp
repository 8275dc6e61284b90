// The nodes: opening by progress, the hero's walks between them, entering a node's room, the
// glimmer timer, the medallion drawing and the dotted paths.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/core/ds_map.h"
#include "engine/core/log.h"
#include "hero/draw_player.h"
#include "ids/sprites.h"
#include "map/map_dots.h"
#include "map_world.h"
#include "save/save.h"
#include "story/transition.h"

namespace kv {
namespace {

using test::calls_of;
using test::node;
using test::step_until;
using test::with_setting;

// Builds small rooms of linked nodes, or loads the real map, then plays them a step at a time and
// reads back the hero, the nodes, the globals, the log and the recorded draw calls. A test first
// registers its room, because entering the map reads that description. It then calls visit, whose
// restart sets the defaults, so progress has to be set in the callback visit runs before the
// entry. A held key stays down across steps until it is released, while the hero, once started,
// walks on to a node without one.
class NodeTest : public test::MapTest {
  protected:
    std::set<int> open_nodes() {
        std::set<int> out;
        for (oMapMedallion* m : with<oMapMedallion>())
            if (m->unlocked > 0.5) out.insert(static_cast<int>(m->coord_id));
        return out;
    }
    // The five-node cross: 1 in the middle, 2 right, 3 up, 4 down, 5 left, 60 pixels away.
    void cross(std::vector<PlacedInstance> more = {}) {
        // Links are given as up, down, left, right, so the middle node's {3, 4, 5, 2} puts node 3
        // above and node 2 to the right. The helper gives node n level n - 1 and need 0, so
        // completing level 0 opens the four arms.
        std::vector<PlacedInstance> nodes = {
            node(1, 100, 100, {3, 4, 5, 2}), node(2, 160, 100, {0, 0, 1, 0}),
            node(3, 100, 40, {0, 1, 0, 0}), node(4, 100, 160, {1, 0, 0, 0}),
            node(5, 40, 100, {0, 0, 0, 1})};
        for (auto& m : more)
            nodes.push_back(m);
        // The hero starts on node 1. Extra nodes go in after the five, which keeps the first five
        // at the instance positions that tests use to add settings.
        map_room(nodes, 100, 100);
    }
    // Steps until the hero stands (not moving), at most `limit` steps; returns the steps taken.
    int walk_until_standing(int limit = 400) {
        return step_until(
            w(), [this] { return hero()->moving < 0.5; }, limit);
    }
};

TEST_F(NodeTest, NodesOpenByProgress) {
    room_from_file(test::kMapRoomFile);
    struct Case {
        const char* what;
        std::vector<int> levels;
        int cages;
        double completed;
        std::set<int> open;
    };
    // Node 16 needs level 13 or 14, so either alone opens it, and level 14 also opens node 33.
    // Node 42 has need 0 but stays closed after level 0: it takes 168 cages and the completed game
    // together.
    const Case cases[] = {
        {"a new game", {}, 0, 0, {1}},
        {"level 0", {0}, 0, 0, {1, 2, 29}},
        {"level 1", {1}, 0, 0, {1, 3, 5, 37}},
        {"level 13", {13}, 0, 0, {1, 16}},
        {"level 14", {14}, 0, 0, {1, 16, 33}},
        {"167 cages, game completed", {}, 167, 1, {1}},
        {"168 cages, game not completed", {}, 168, 0, {1}},
        {"168 cages, game completed", {}, 168, 1, {1, 42}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The restart inside visit resets the progress, so a case starts without the levels and
        // cages of the one before.
        visit([&] {
            for (int l : c.levels)
                global.levelcompleted[static_cast<size_t>(l)] = 1;
            // Cages fill level by level, six to a level. With 167 the last index is 166, which is
            // level 27, cage 4, so one cage of that level is missing; 168 fills it.
            for (int i = 0; i < c.cages; ++i)
                global.cage[static_cast<size_t>(i / 6)][static_cast<size_t>(i % 6)] = 1;
            global.gamecompleted = c.completed;
        });
        EXPECT_EQ(open_nodes(), c.open);
    }
}

TEST_F(NodeTest, HeldDirectionWalksTwoPixelsAStepAndStopsOnTheNode) {
    cross();
    visit([] { global.levelcompleted[0] = 1; });
    // The hero enters the map with moving set, and the node under him clears it. Input tests rely
    // on this arrival having happened before a key goes down.
    ASSERT_EQ(hero()->moving, 0) << "the first step's arrival on node 1";
    hold(vk_right);
    steps(1);
    release(vk_right);
    EXPECT_EQ(hero()->x, 102);
    EXPECT_EQ(hero()->dirx, 1);
    EXPECT_EQ(hero()->cooldown, 1);
    // The first step already took him to 102. Another 28 steps bring him to 158, and in the 29th
    // node 2, now 2 pixels away, takes him and sets him exactly on 160.
    EXPECT_EQ(walk_until_standing(), 29) << "60 pixels at 2 a step, noticed within 4";
    EXPECT_EQ(hero()->x, 160);
    EXPECT_EQ(hero()->y, 100);
    EXPECT_EQ(hero()->speed, 0);
    // Arrival stores the node's place in the globals, the same pair from which a later visit
    // places the hero.
    EXPECT_EQ(global.mapx, 160);
    EXPECT_EQ(global.mapy, 100);
    steps(1);
    EXPECT_EQ(hero()->sprite_index, spr_player_idle) << "idle once standing";
}

TEST_F(NodeTest, SeveralHeldDirectionsTakeTheLastOpenOne) {
    struct Case {
        std::vector<int> keys;
        int target;
        std::vector<int> closed;
    };
    // Together the pairs fix a rank: left beats right, right beats down and down beats up. A
    // closed node drops out of the choice, so up wins over right once node 2 is closed.
    const Case cases[] = {
        {{vk_up, vk_down}, 4, {}}, {{vk_down, vk_right}, 2, {}}, {{vk_right, vk_left}, 5, {}},
        {{vk_up, vk_left}, 5, {}}, {{vk_up, vk_right}, 3, {2}},  {{vk_right}, 0, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("target " + std::to_string(c.target));
        cross();
        // Index n is node n here because the room description already holds one instance before
        // the nodes. The node helper has set need to 0 already, and the entry added later wins.
        // Level 9 is not completed, so the node closes.
        for (int n : c.closed)
            rooms[rooms::Map].instances[static_cast<size_t>(n)].settings.emplace_back("need", 9);
        visit([] { global.levelcompleted[0] = 1; });
        for (int k : c.keys)
            hold(k);
        steps(1);
        // The keys must be up before he arrives. At node 5 a right key still held would send him
        // straight back to node 1.
        for (int k : c.keys)
            release(k);
        if (c.target == 0) {
            EXPECT_EQ(hero()->moving, 0) << "a closed neighbour is ignored";
            continue;
        }
        walk_until_standing();
        EXPECT_EQ(global.mapx, node_at(c.target)->x);
        EXPECT_EQ(global.mapy, node_at(c.target)->y);
    }
}

TEST_F(NodeTest, AHeldDirectionWalksOnInTheStepOfArrival) {
    cross({node(6, 220, 100, {0, 0, 2, 0})});
    // Replaces node 2's right link of 0, so the line runs 1, 2, 6 and a held key has somewhere to
    // lead on from node 2.
    rooms[rooms::Map].instances[2].settings.emplace_back("coord_right", 6);
    visit([] { global.levelcompleted[0] = 1; });
    hold(vk_right);
    // After 29 steps he is at 158. In step 30 node 2 sets him on 160 and stores the place, the
    // held key starts the next walk, and that same step moves him to 162.
    steps(30);
    EXPECT_EQ(global.mapx, 160) << "arrived on node 2";
    EXPECT_EQ(hero()->moving, 1) << "and sent on at once";
    EXPECT_EQ(hero()->cooldown, 1);
    EXPECT_EQ(hero()->x, 162);
}

TEST_F(NodeTest, ANeighbourNearerThan40PixelsIsPassed) {
    // No link names node 2, so ending there shows that a link only gives the direction, and that
    // an open node farther along the line can end the walk. Node 7 is open but only 30 pixels
    // away, hence the rule that linked nodes on the real map lie at least 40 apart.
    map_room({node(1, 100, 100, {0, 0, 0, 7}), node(7, 130, 100, {0, 0, 1, 0}), node(2, 190, 100)},
             100, 100);
    visit([] { global.levelcompleted[0] = 1; });
    hold(vk_right);
    steps(1);
    release(vk_right);
    walk_until_standing();
    EXPECT_EQ(global.mapx, 190) << "walked on past node 7 to the next open node on the line";
}

TEST_F(NodeTest, TheNodeUnderTheHeroShowsItsNameBoxInTheFirstStep) {
    cross();
    visit([] { global.levelcompleted[0] = 1; });
    ASSERT_EQ(boxes().size(), 1u);
    // The node keeps the box's instance id rather than a pointer, so the two are compared by id.
    EXPECT_EQ(node_at(1)->mid, boxes()[0]->id);
    EXPECT_EQ(boxes()[0]->lvlId, 0);
    EXPECT_EQ(banner()->nextworld, 1);
    hold(vk_right);
    steps(1);
    EXPECT_EQ(boxes()[0]->gone, 0);
    steps(1);
    EXPECT_EQ(boxes()[0]->gone, 1) << "the step after the walk began";
}

TEST_F(NodeTest, ChaosHoldsTheHeroAndTheNodes) {
    cross();
    visit([] {
        global.levelcompleted[0] = 1;
        global.chaosevent = 1;
    });
    hold(vk_right);
    // Thirty steps would be enough to reach node 2, so an unmoved hero really is held and not
    // merely slow to start.
    steps(30);
    EXPECT_EQ(hero()->x, 100);
    // This is the moving flag he entered with. Arrival on node 1 is what clears it, and the held
    // nodes never register that arrival.
    EXPECT_EQ(hero()->moving, 1) << "no node noticed the hero";
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(hero()->sprite_index, spr_player_idle);
}

// A place on no open node is one play cannot store: it is reset, and the chosen slot's file is
// kept aside as damaged before a save writes over it.
TEST_F(NodeTest, AStoredPlaceOnNoOpenNodeKeepsTheLayoutPlaceAndTheSlotIsKeptAside) {
    struct Case {
        double mapx, mapy;
        float x, y;
        bool logged;
        int away = vk_left; // a way on from where the hero stands
    };
    // The way on depends on where he ends up: node 2 links only left and node 3 only down, while
    // node 1, the layout's place, has node 5 to its left.
    const Case cases[] = {
        {160, 100, 160, 100, false},        // node 2, open
        {100, 40, 100, 40, false, vk_down}, // node 3, open: the stored row as well as the column
        {0, 0, 100, 100, false},            // none stored: the layout's place
        {300, 300, 100, 100, true},         // on no node
        {100, 160, 100, 100, true},         // on node 4, closed
        // One coordinate 0 is a place on no node like any other.
        {0, 100, 100, 100, true},
        {160, 0, 100, 100, true},
        {-1, 0, 100, 100, true},
        {0, 379, 100, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mapx) + ", " + std::to_string(c.mapy));
        cross();
        rooms[rooms::Map].instances[4].settings.emplace_back("need", 9);
        // The log and the files outlast a visit, so both are reset per case. Otherwise a message
        // or copy from an earlier case would count for this one.
        debug_log_clear();
        std::filesystem::remove(file_path(slot_file(0) + ".damaged"));
        std::ofstream(file_path(slot_file(0)), std::ios::binary) << "the slot's bytes";
        visit([&] {
            global.levelcompleted[0] = 1;
            global.mapx = c.mapx;
            global.mapy = c.mapy;
            choose_slot(0);
        });
        EXPECT_EQ(hero()->x, c.x);
        EXPECT_EQ(hero()->y, c.y);
        EXPECT_EQ(std::filesystem::exists(file_path(slot_file(0) + ".damaged")), c.logged);
        const auto log = debug_log_lines();
        const bool logged = std::any_of(log.begin(), log.end(), [](const std::string& l) {
            return l.find("on no open node") != std::string::npos;
        });
        EXPECT_EQ(logged, c.logged);
        // Either way the map takes input.
        hold(c.away);
        steps(1);
        release(c.away);
        EXPECT_EQ(hero()->moving, 1);
    }
}

// The slot's file is judged as it stands when the map finds the place: kept with the place it
// holds, and not at all once another game has written a place on an open node there.
TEST_F(NodeTest, TheSlotIsKeptAsideForThePlaceItsFileHolds) {
    // Produces the text of a slot file that holds the given place and otherwise default progress,
    // using the game's own list of slot keys.
    auto slot_at = [](double px, double py) {
        Globals g;
        globals_set_defaults(g);
        g.mapx = px;
        g.mapy = py;
        const OwnedMap map;
        // A key carries either a text or a number; the number is read only when there is no text.
        for (const SlotKey& k : slot_keys(g))
            ds_map_add(map, k.key, k.text ? Value(*k.text) : Value(*k.real));
        return ds_map_write(map);
    };
    // The running game holds (300, 300) in every case, so whether a copy is made can only depend
    // on the place in the file. (105, 0) is kept because a single zero still counts as a stored
    // place; (160, 100) is open node 2, and (0, 0) means none is stored.
    const struct {
        double file_x, file_y;
        bool kept;
    } cases[] = {{300, 300, true}, {105, 0, true}, {160, 100, false}, {0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.file_x) + ", " + std::to_string(c.file_y));
        cross();
        debug_log_clear();
        std::filesystem::remove(file_path(slot_file(0) + ".damaged"));
        const std::string bytes = slot_at(c.file_x, c.file_y);
        std::ofstream(file_path(slot_file(0)), std::ios::binary) << bytes;
        visit([&] {
            global.levelcompleted[0] = 1; // node 2 opens
            global.mapx = 300;            // as loaded before the file was written again
            global.mapy = 300;
            choose_slot(0);
        });
        const auto log = debug_log_lines();
        // The message has to name the file's coordinates, not the 300, 300 held in the globals.
        const std::string held = "it holds a map position on no open node (" + real_text(c.file_x) +
                                 ", " + real_text(c.file_y) + ")";
        EXPECT_EQ(std::any_of(log.begin(), log.end(),
                              [&](const std::string& l) { return l.find(held) != l.npos; }),
                  c.kept)
            << testing::PrintToString(log);
        // If there is no copy the stream fails to open and yields an empty string, which is what
        // the cases without a copy expect. Binary mode keeps line ends unchanged for the
        // comparison.
        std::ifstream kept(file_path(slot_file(0) + ".damaged"), std::ios::binary);
        EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(kept), {}) == (c.kept ? bytes : ""))
            << "the copy holds the file's bytes";
    }
}

TEST_F(NodeTest, ConfirmEntersTheNodesRoomThroughTheIris) {
    struct Case {
        int lvlId, room, wid;
        double world;
    };
    // The iris gets the node's wid as its world only when the node has a level: level 5 passes on
    // 2, while level -1 gives -1 although its wid is 8.
    const Case cases[] = {{5, 28, 2, 2}, {-1, 129, 8, -1}, {29, 122, 9, 9}, {36, 162, 10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE("room " + std::to_string(c.room));
        PlacedInstance n = node(1, 100, 100);
        n.settings.emplace_back("lvlId", c.lvlId);
        n.settings.emplace_back("lvlRoom", c.room);
        n.settings.emplace_back("wid", c.wid);
        map_room({n}, 100, 100);
        visit();
        tap(vk_enter);
        oTransitionIn* iris = first<oTransitionIn>();
        ASSERT_NE(iris, nullptr);
        EXPECT_EQ(instance_number<oTransitionIn>(), 1);
        EXPECT_EQ(iris->destination, c.room);
        EXPECT_EQ(iris->world, c.world);
        EXPECT_EQ(global.currentlevel, c.lvlId);
        tap(vk_enter);
        EXPECT_EQ(instance_number<oTransitionIn>(), 1) << "no second iris while one exists";
    }
}

TEST_F(NodeTest, TheFirstOfLevels13And14EnteredIsRemembered) {
    const std::vector<std::pair<std::vector<int>, double>> cases = {
        {{13, 14}, 1}, {{14, 13}, 2}, {{5}, 0}};
    for (const auto& [levels, which] : cases) {
        SCOPED_TRACE(which);
        // The game starts once per case, outside the inner loop. Going through visit for every
        // level would reset the remembered value and hide an overwrite by the second level.
        start(rooms::Startup);
        for (int l : levels) {
            PlacedInstance n = node(1, 100, 100);
            n.settings.emplace_back("lvlId", l);
            // Replacing the description while the previous map is still running is enough, since
            // the room_goto that follows builds the new room from it.
            map_room({n}, 100, 100);
            room_goto(rooms::Map);
            steps(3);
            tap(vk_enter);
        }
        EXPECT_EQ(global.mamaUnlockWhich, which);
    }
}

TEST_F(NodeTest, APressDuringAnAnnouncementIsLostNotDelayed) {
    map_room({node(1, 100, 100)}, 100, 100);
    visit([] { global.milestone[3] = 1; });
    steps(10);
    // The hero stands on an open node, so without the announcement the same tap would start the
    // iris. The check has to stop the test here if none is showing.
    ASSERT_EQ(controller()->showMilestone, 1);
    tap(vk_enter); // confirms the announcement only
    EXPECT_FALSE(instance_exists<oTransitionIn>());
    // More steps run after the announcement has taken the press, so one that had been stored for
    // later would show up as an iris.
    steps(3);
    EXPECT_EQ(controller()->showMilestone, 0);
    EXPECT_FALSE(instance_exists<oTransitionIn>());
}

TEST_F(NodeTest, LevelsWithSixCagesGlimmer) {
    map_room({node(3, 100, 100), node(4, 200, 100), with_setting(node(5, 300, 100), "type", 4)},
             100, 100);
    visit([] {
        // Cages are indexed by level, not by node number: levels 2, 3 and 4 belong to nodes 3, 4
        // and 5. Node 5 also gets six, so only its type keeps it from glimmering.
        for (size_t l : {2, 3, 4})
            global.cage[l] = {1, 1, 1, 1, 1, 1};
        global.cage[3][5] = 0; // node 4: five cages
        global.levelcompleted[0] = 1;
    });
    // Entry counts as step 0; one step has run.
    std::vector<double> seen;
    for (int step = 2; step <= 160; ++step) {
        steps(1);
        seen.push_back(node_at(3)->elframe);
        EXPECT_EQ(node_at(4)->elframe, 0) << "five cages never glimmer";
        EXPECT_EQ(node_at(5)->elframe, 0) << "only regular levels glimmer";
    }
    // The first sample was taken at step 2, so step s sits at index s - 2, valid from 2 to 160.
    auto at = [&](int step) { return seen[static_cast<size_t>(step - 2)]; };
    // A glimmer goes 0, 1, 2, 1, 0 with five steps to a frame: 1 from step 20, 2 from 25, 1 from
    // 30 and 0 from 35. The next one begins at 20 + 115 = 135.
    EXPECT_EQ(at(19), 0);
    EXPECT_EQ(at(20), 1) << "3 x 5 + 5 steps after entry";
    EXPECT_EQ(at(24), 1);
    EXPECT_EQ(at(25), 2);
    EXPECT_EQ(at(30), 1);
    EXPECT_EQ(at(35), 0);
    EXPECT_EQ(at(134), 0);
    EXPECT_EQ(at(135), 1) << "every 115 steps";
}

TEST_F(NodeTest, SparkleFrameStaysWithinTheAnimation) {
    cross();
    // Level 0 is not completed, so nodes 2 and 3 are closed; their sparkle frame advances all the
    // same.
    visit();
    // Valid frames are at least 0 and below 21. The advance takes 20.75 past the end, and 21 is
    // already outside, so both must come back to 0 in the next step.
    node_at(2)->frame = 20.75;
    node_at(3)->frame = 21;
    steps(1);
    EXPECT_EQ(node_at(2)->frame, 0);
    EXPECT_EQ(node_at(3)->frame, 0);
    for (int i = 0; i < 200; ++i) {
        steps(1);
        for (oMapMedallion* m : with<oMapMedallion>())
            ASSERT_LT(m->frame, 21);
    }
}

TEST_F(NodeTest, MedallionShowsKindAndProgress) {
    struct Case {
        int type;
        int level; // lvlId
        int cages;
        bool token, present, completed;
        int sub;
    };
    // For a regular level the subimage is its cage count, 0 to 6. A token alone leaves it at 6,
    // and token and present together make it 9. Types 1 to 8 use type + 11, except that a
    // completed type 4 with its token shows 20 instead of 15.
    const Case cases[] = {
        {0, 1, 0, false, false, true, 0},    {0, 2, 3, false, false, false, 3},
        {0, 3, 6, false, false, false, 6},   {0, 4, 6, true, false, false, 6},
        {0, 5, 6, true, true, false, 9},     {1, -1, 0, false, false, false, 12},
        {2, -1, 0, false, false, false, 13}, {3, -1, 0, false, false, false, 14},
        {4, 30, 0, false, false, false, 15}, {4, 31, 0, false, false, true, 15},
        {4, 32, 0, true, false, true, 20},   {5, -1, 0, false, false, false, 16},
        {6, -1, 0, false, false, false, 17}, {7, 28, 0, false, false, false, 18},
        {8, 29, 0, false, false, false, 19},
    };
    std::vector<PlacedInstance> nodes;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The nodes stand 30 pixels apart in one row. A draw call does not say which node made it,
        // so the x position is what ties it to its case.
        PlacedInstance n = node(static_cast<int>(i) + 2, 40 + 30 * static_cast<float>(i), 100);
        n.settings.emplace_back("type", cases[i].type);
        n.settings.emplace_back("lvlId", cases[i].level);
        nodes.push_back(n);
    }
    // The hero stands on this node, 200 pixels below the row, so none of the nodes under test has
    // him on it.
    nodes.push_back(with_setting(node(30, 40, 300), "need", 9)); // closed
    map_room(nodes, 40, 300);
    visit([&] {
        global.levelcompleted[0] = 1;
        for (const Case& c : cases) {
            // A node without a level has no progress to set, and -1 cast to size_t would index far
            // outside the arrays.
            if (c.level < 0) continue;
            const size_t l = static_cast<size_t>(c.level);
            for (int k = 0; k < c.cages; ++k)
                global.cage[l][static_cast<size_t>(k)] = 1;
            global.token[l] = c.token;
            global.present[l] = c.present;
            // The cases use different levels and none uses level 0, so no case overwrites
            // another's progress or closes the nodes again.
            global.levelcompleted[l] = c.completed;
        }
    });
    const auto medallions = calls_of(frame_calls(), "draw_sprite");
    for (size_t i = 0; i < std::size(cases); ++i) {
        const float x = 40 + 30 * static_cast<float>(i);
        auto it = std::find_if(medallions.begin(), medallions.end(), [&](const DrawCall& c) {
            return c.args[0] == spr_medallion && c.args[2] == x && c.args[3] == 100;
        });
        ASSERT_NE(it, medallions.end()) << "case " << i;
        EXPECT_EQ(it->args[1], cases[i].sub) << "case " << i;
    }
}

TEST_F(NodeTest, AClosedNodeDrawsNothingAndScaleOnlyReachesTheSparkle) {
    PlacedInstance big = node(2, 200, 100);
    big.xscale = 2;
    big.yscale = 3;
    map_room({node(1, 100, 100), big, with_setting(node(3, 300, 100), "need", 9)}, 100, 100);
    visit([] { global.levelcompleted[0] = 1; });
    // The sparkle draws only at certain times, so its frame is set by hand on both nodes. The
    // closed one then has a sparkle due and must still draw nothing.
    node_at(2)->frame = 0;
    node_at(3)->frame = 0;
    const auto calls = frame_calls();
    for (const DrawCall& c : calls) {
        // A match at position 0 tests the prefix, which takes in draw_sprite_ext as well as
        // draw_sprite.
        if (c.function.rfind("draw_sprite", 0) != 0) continue;
        EXPECT_FALSE(c.args[2] > 250 && c.args[2] < 350 && c.args[3] < 150)
            << "the closed node drew " << c.function;
    }
    const auto medallion = calls_of(calls, "draw_sprite");
    // The medallion comes through plain draw_sprite, which takes no scale, so finding it there
    // shows that the node's 2 by 3 scale does not reach it.
    EXPECT_TRUE(std::any_of(medallion.begin(), medallion.end(), [](const DrawCall& c) {
        return c.args[0] == spr_medallion && c.args[2] == 200;
    }));
    // Frame 0 of the sparkle: one part at (-8, 8), scaled.
    const auto ext = calls_of(calls, "draw_sprite_ext");
    auto sparkle = std::find_if(ext.begin(), ext.end(), [](const DrawCall& c) {
        // The bound on x leaves out a sparkle of node 1, which stands at 100.
        return c.args[0] == spr_medallionsparkle_parts && c.args[2] > 150;
    });
    ASSERT_NE(sparkle, ext.end());
    // The part's offset is scaled along with its size: -8 x 2 = -16 across and 8 x 3 = 24 down.
    EXPECT_EQ(sparkle->args[2], 200 - 16);
    EXPECT_EQ(sparkle->args[3], 100 + 24);
    EXPECT_EQ(sparkle->args[4], 2);
    EXPECT_EQ(sparkle->args[5], 3);
}

TEST_F(NodeTest, MapHeroIsDrawnAtHalfSizeFacingItsWay) {
    cross();
    visit([] { global.levelcompleted[0] = 1; });
    for (double dirx : {1.0, -1.0}) {
        hero()->dirx = dirx;
        const auto parts = calls_of(frame_calls(), "draw_sprite_ext");
        int hero_parts = 0;
        for (const DrawCall& c : parts) {
            // Node sparkles also use draw_sprite_ext, so only calls with the hero's part sheet are
            // checked.
            if (c.args[0] != hero_part_sheet()) continue;
            ++hero_parts;
            // The horizontal scale carries the direction: 0.5 facing right and -0.5, mirrored,
            // facing left.
            EXPECT_EQ(c.args[4], dirx / 2);
            EXPECT_EQ(c.args[5], 0.5);
        }
        // Without this count the test would pass even if no part of the hero were drawn.
        EXPECT_GT(hero_parts, 0);
    }
}

TEST_F(NodeTest, DotsRun8PixelsApartTowardsAnOpenNode) {
    map_room({node(1, 100, 100), node(2, 124, 100), node(3, 100, 125),
              with_setting(node(4, 200, 200), "need", 9)},
             100, 100);
    visit([] { global.levelcompleted[0] = 1; });
    // Calls map_dots directly instead of running a frame, so only this path's dots are recorded.
    // They are returned in drawing order, which makes the comparisons check the direction too.
    auto dots = [](double from, double to) {
        draw_record_clear();
        draw_record_enable(true);
        map_dots(from, to);
        draw_record_enable(false);
        std::vector<std::pair<double, double>> out;
        for (const DrawCall& c : calls_of(draw_record(), "draw_sprite")) {
            EXPECT_EQ(c.args[0], 1176);
            out.emplace_back(c.args[2], c.args[3]);
        }
        return out;
    };
    using Dots = std::vector<std::pair<double, double>>;
    // Dots start on the `from` node and stay short of the full length. Over 24 pixels they fall at
    // 0, 8 and 16 with none on the target, while 25 pixels leave room for a fourth at 24.
    EXPECT_EQ(dots(1, 2), (Dots{{100, 100}, {108, 100}, {116, 100}}));
    EXPECT_EQ(dots(2, 1), (Dots{{124, 100}, {116, 100}, {108, 100}}));
    EXPECT_EQ(dots(1, 3), (Dots{{100, 100}, {100, 108}, {100, 116}, {100, 124}}));
    EXPECT_TRUE(dots(1, 4).empty()) << "a locked `to` node hides its path";
    // The diagonal is about 141.4 pixels long, so dots at 0, 8 and so on up to 136 make 18.
    EXPECT_EQ(dots(4, 1).size(), 18u) << "whatever the `from` node";
    EXPECT_TRUE(dots(1, 9).empty()) << "a node the room does not hold";
    EXPECT_TRUE(dots(9, 1).empty());
    EXPECT_TRUE(dots(1, 1).empty());
}

} // namespace
} // namespace kv
