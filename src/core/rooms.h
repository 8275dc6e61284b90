// Numbers of the rooms the controller and the shared scripts name (data/rooms.tsv holds the
// whole list; a test checks these against it).
#pragma once

namespace kv::rooms {

constexpr int Startup = 0;
constexpr int Menu = 1;
constexpr int Intro = 2;
constexpr int Map = 3;
constexpr int Gameover = 5;
constexpr int Mountain4_4 = 53;
constexpr int Caves3_6 = 85;
constexpr int Final1 = 122;
constexpr int BonusShop = 128;
constexpr int GambleShop = 130;
constexpr int BossLobby = 155;
constexpr int Ending1 = 175;
constexpr int Ending2 = 176;

} // namespace kv::rooms
