/*
 * Builds small grids from drawn pictures or raw bytes and checks how the grid, its obstacles and
 * the path search read them. Each string of a picture is a row and each character a column; '#'
 * leaves a cell without a node, '.' puts it in area 1 and 'o' in area 2. Rows run along x of a
 * Vector2 but z of a Vector3, and columns along y and x, so the two kinds of point are easy to
 * confuse. The last test condenses three hundred paths into one checksum, which can catch a change
 * in the search that the drawn cases let through.
 */
#include "scene/grid/grid.h"

#include <gmock/gmock.h>

#include <limits>
#include <random>

#include "app/logger.h"
#include "platform/base/crypto.h"
#include "platform/base/error.h"
#include "scene/grid/a_star.h"
#include "scene/grid/map_obstacle.h"
#include "support/log_capture.h"
#include "support/vectors.h"
#include "support/walk_grid.h"

namespace kelt::test {
namespace {

using Points = std::vector<Vector2>;

Grid GridOf(const GridPicture& picture) { return {TerrainFile(picture), AreaFile(picture)}; }

/// Three rows by two columns, with nodes at (0, 0), (2, 0) and (2, 1), and two bits too many.
const Bytes kSmallTerrain = {3, 0, 0, 0, 2, 0, 0, 0, 0x9c, 0xff, 0xff, 0xff, 0x2c, 1, 0, 0, 200, 0, 0, 0, 0b11100101};

// The header holds rows, columns, two origins and the cell size, the last three in hundredths.
// Here -100, 300 and 200 give origins -1 and 3 and cells of 2, so row 2 lies at -1 + 2 * 2 = 3.
// Bit col * 3 + row marks a cell: bit 5 is row 2 of column 1. Area ids are signed 16-bit numbers,
// one for each node.
TEST(Grid, ReadsTheBitmapByColumnsAndTheAreasByRows) {
  const Grid grid(kSmallTerrain, Bytes{5, 0, 6, 0, 0xff, 0xff});
  std::vector<std::string> nodes;
  for (int row = -1; row <= 3; ++row) {
    for (int col = -1; col <= 2; ++col) {
      if (const GridNode* node = grid.getNodeBy(row, col)) {
        nodes.push_back(fmt::format("{} {} {} {}", node->ToString(), node->x(), node->y(), node->areaid()));
      }
    }
  }
  EXPECT_THAT(nodes,
              testing::ElementsAre("GridNode[col=0,row=0,able=True] -1 3 5", "GridNode[col=0,row=2,able=True] 3 3 6",
                                   "GridNode[col=1,row=2,able=True] 3 5 -1"));

  // A lone area id serves a grid of three nodes, and a lone -2 reads as 0, as does a missing area
  // file.
  EXPECT_EQ(Grid(kSmallTerrain, Bytes{7, 0}).getNodeBy(2, 1)->areaid(), 7);
  EXPECT_EQ(Grid(kSmallTerrain, Bytes{0xfe, 0xff}).getNodeBy(0, 0)->areaid(), 0);
  EXPECT_EQ(Grid(kSmallTerrain, std::nullopt).getNodeBy(2, 1)->areaid(), 0);
  // Twenty bytes are the bare header: a grid without nodes, not an error.
  EXPECT_FALSE(Grid(ByteSpan(kSmallTerrain).first(20), std::nullopt).getNodeBy(0, 0));
}

TEST(Grid, AMalformedFileChangesNothing) {
  // In turn: a header cut short, no rows, negative columns, a cell size of zero and a negative
  // one, a cell count of 3.6 billion that overflows 32 bits, then area files that are empty or
  // have an odd length.
  const std::pair<Bytes, std::optional<Bytes>> cases[] = {
      {Int32s({3, 2, 0, 0}), {}},    {Int32s({0, 2, 0, 0, 100, -1}), {}}, {Int32s({3, -2, 0, 0, 100}), {}},
      {Int32s({3, 2, 0, 0, 0}), {}}, {Int32s({3, 2, 0, 0, -100}), {}},    {Int32s({60'000, 60'000, 0, 0, 100}), {}},
      {kSmallTerrain, Bytes{}},      {kSmallTerrain, Bytes{1}},           {kSmallTerrain, Bytes{1, 0, 1, 0, 1}}};
  Grid grid = GridOf({"o"});
  for (const auto& [terrain, area] : cases) EXPECT_THROW(grid.InitTerrain(terrain, area), Error);
  EXPECT_EQ(grid.gridWidth(), 1);
  EXPECT_EQ(grid.GetPointAreaId(0, 0), 2);
}

TEST(Grid, FindsCellsAndAmendsAlongEightRays) {
  const Grid grid = GridOf({"####", "##.#", "####"});
  EXPECT_EQ(grid.ToRow(0.49f), 0);
  EXPECT_EQ(grid.ToRow(0.5f), 1);
  EXPECT_EQ(grid.ToRow(-0.51f), -1);
  EXPECT_FALSE(grid.AmendNode(0, 0));
  // The start may lie off the grid: the diagonal from (-1, 0) passes (0, 1) and meets the node at
  // (1, 2). No ray from (0, 0) does.
  EXPECT_EQ(grid.AmendNode(-1, 0), grid.getNodeBy(1, 2));
  EXPECT_EQ(GridOf({"...", ".#.", "..."}).AmendNode(1, 1)->point(), (Vector2{1, 0}));
  EXPECT_FALSE(GridOf({"."}).getNode(std::numeric_limits<float>::quiet_NaN(), 0));
}

// The pictures fit one rule: the middle is open, and each corner has an open cell among the
// diagonal one and the two beside it. The fourth fails because its lower right corner is closed on
// all three.
TEST(Grid, RoomNeedsALaneOrSomethingAtEveryCorner) {
  const std::pair<GridPicture, bool> cases[] = {{{"#.#", "#.#", "#.#"}, true},  {{"###", "...", "###"}, true},
                                                {{"#.#", "..#", "##."}, true},  {{"#.#", "..#", "###"}, false},
                                                {{"...", ".#.", "..."}, false}, {{".#.", "#.#", ".#."}, true}};
  for (const auto& [picture, hasRoom] : cases) EXPECT_EQ(GridOf(picture).CanWalkRound(1, 1), hasRoom) << picture[2];
}

TEST(Grid, ObstaclesCloseCellsAndMakeTheMissingOnes) {
  Grid grid = GridOf({".#", "..", ".#"});
  MapObstacle obstacle;
  // Each record is an id, a count and that many row and column pairs: id 9 has (0, 0) and (0, 1),
  // id 4 has none. Cell (0, 1) had no node, and the one made for it sits at -0.5, 0.5.
  obstacle.Init(grid, Int32s({9, 2, 0, 0, 0, 1, 4, 0}));
  EXPECT_EQ(grid.getAbleNode(0, 1)->point(), (Vector2{-0.5f, 0.5f}));

  obstacle.ChangeObstacleState(9, false);
  obstacle.ChangeObstacleState(77, true);
  EXPECT_FALSE(grid.getAbleNode(0, 0) || grid.getAbleNode(0, 1));

  // Each begins with a sound cell, which must not get its node.
  for (const Bytes& bad : {Int32s({1, 2, 2, 1, 3, 0}), Int32s({1, 1, 2, 1, 1, 0}), Int32s({1, 1, 2, 1, 2}),
                           Int32s({1, 1, 2, 1, 2, -1}), Int32s({1, 1, 2, 1, 2, 1 << 30})}) {
    // In turn: a row past the end, an id used twice, a missing count, a negative count, and a
    // count whose byte size overflows 32 bits. Each must be refused before the grid or the old
    // list is touched, so id 9 can still be reopened below.
    EXPECT_THROW(obstacle.Init(grid, bad), Error);
  }
  EXPECT_FALSE(grid.getNodeBy(2, 1));
  EXPECT_EQ(obstacle.ToString(), "[ObstacleInfo:id=9,num=2,isOpen=False],[ObstacleInfo:id=4,num=0,isOpen=True],");
  obstacle.ChangeObstacleState(9, true);
  EXPECT_TRUE(grid.getAbleNode(0, 0) && grid.getAbleNode(0, 1));
}

TEST(Grid, WalksStopAtAGapAndJumpsCrossIt) {
  const Grid grid = GridOf({"...#..#"});
  const Vector3 start{0.2f, 9, 0.1f};
  // Degrees count from +z towards +x, so 90 runs along the columns. A walk that moves ends on a
  // cell centre with y 0; one that can't move keeps its own x and z.
  EXPECT_THAT(grid.GetWalkPoint(start, 90, 6), IsAt({2, 0, 0}));
  EXPECT_THAT(grid.GetWalkPoint(start, 90, 1.2f), IsAt({1, 0, 0}));
  EXPECT_THAT(grid.GetWalkPoint(start, 0, 6), IsAt({0.2f, 0, 0.1f}));
  EXPECT_THAT(grid.GetJumpFreePoint(start, 90, 4.1f), IsAt({4, 0, 0}));
  EXPECT_THAT(grid.GetJumpFreePoint(start, 90, std::numeric_limits<float>::infinity()), IsAt({5, 0, 0}));

  // These angles are in radians. The open start cell doesn't count, and a length of 1.1 already
  // reaches column 4 behind the gap. The huge length below must still return.
  EXPECT_FALSE(grid.HasWalkableCellAlong({2, 0, 0}, kPi / 2, 0.9f));
  EXPECT_TRUE(grid.HasWalkableCellAlong({2, 0, 0}, kPi / 2, 1.1f));
  EXPECT_TRUE(grid.HasWalkableCellAlong({3, 0, 2}, kPi * 0.75f, 3));
  EXPECT_FALSE(grid.HasWalkableCellAlong({2, 0, 0}, 0, 1e30f));
}

TEST(Grid, AnglesPickNeighboursAndBendRoundWalls) {
  const LogCapture log;
  Logger::level = Logger::LogLevel::ERROR;
  const Grid open = GridOf({"....", "....", "....", "...."});
  const std::pair<int, Vector2> neighbours[] = {{44, {6, 5}},  {45, {5, 6}},   {152, {5, 6}},  {153, {4, 5}},
                                                {200, {4, 5}}, {-135, {5, 4}}, {-400, {6, 5}}, {600, {5, 5}}};
  // Angles wrap by full turns first: -400 becomes -40, and 600 becomes 240, which is logged and
  // leaves the cell as it was. The cell (5, 5) is outside this grid, so the answer is plain
  // arithmetic on positions.
  for (const auto& [angle, cell] : neighbours) EXPECT_EQ(open.GetNodePosByAngelEx(5, 5, angle), cell) << angle;
  EXPECT_EQ(log.Count(" angle 角度错误:240"), 1);

  EXPECT_EQ(open.GetCanMoveAngel(1, 1, 30, 0), 0);
  EXPECT_EQ(open.GetCanMoveAngel(2, 1, -170, 0), 180);
  const Grid wall = GridOf({".....", ".....", "#####"});
  EXPECT_EQ(wall.GetCanMoveAngel(1, 2, 9, 0), 9);
  // With the wall ahead, 9 degrees is returned unchanged, while 10 is enough to turn along the
  // wall. At column 4 there is no cell to the right to turn to, so 30 stays.
  EXPECT_EQ(wall.GetCanMoveAngel(1, 2, 10, 0), 90);
  EXPECT_EQ(wall.GetCanMoveAngel(1, 2, -30, 0), -90);
  EXPECT_EQ(wall.GetCanMoveAngel(1, 4, 30, 0), 30);
  // The cell ahead is a nook, and the one to its right has room.
  EXPECT_EQ(GridOf({"....", "#...", "####"}).GetCanMoveAngel(0, 1, 20, 0), 45);
}

TEST(AStar, KeepsTheCornersOfACorridor) {
  AStar finder(std::make_shared<Grid>(GridOf({".#####", ".#####", ".#####", ".#####", ".#####", "......"})));
  // The start is left out and straight runs shrink to their ends, but the cell before the target
  // stays. The step from (4, 0) to (5, 1) cuts the corner past a closed cell.
  EXPECT_EQ(finder.FindPath(0, 0, 5, 5), (Points{{4, 0}, {5, 1}, {5, 4}, {5, 5}}));
  // The exact target replaces the centre of its cell, so the path ends at 3.2 and not at 3.
  EXPECT_EQ(finder.FindPath(0, 0, 3.2f, 0), (Points{{2, 0}, {3.2f, 0}}));
  EXPECT_EQ(finder.FindPath(4, 0, 5, 1), (Points{{5, 1}}));
  EXPECT_EQ(finder.FindPath(0, 0, 0.3f, 0.3f), Points{});
  EXPECT_EQ(finder.FindPath(0, 0, 1e38f, -1e38f), Points{});
}

TEST(AStar, GivesUpAfterAHundredThousandCells) {
  AStar finder(std::make_shared<Grid>(GridOf(GridPicture(400, std::string(400, '.')))));
  EXPECT_FALSE(finder.FindPath(0, 0, 0, 300).empty());
  // A route plainly exists on this open field of 160,000 cells, so the empty answer means that the
  // search stopped early.
  EXPECT_TRUE(finder.FindPath(0, 0, 399, 399).empty());
}

// The figures come from a separate implementation of the rules. Any other tie-break or rounding changes them.
TEST(AStar, ThreeHundredPathsOverScatteredRocksMatchTheServers) {
  // The standard fixes this generator's sequence but not the results of its distributions, hence
  // the plain remainders. The order of the draws, picture first, is part of the expected figures.
  std::minstd_rand random;
  GridPicture picture(50, std::string(70, '.'));
  for (std::string& row : picture) {
    for (char& cell : row) cell = random() % 100 < 6 ? '#' : '.';
  }
  AStar finder(std::make_shared<Grid>(TerrainFile(picture, -333, 1207, 70), std::nullopt));

  std::string all;
  for (int i = 0; i < 300; ++i) {
    float v[4];
    for (float& value : v) value = static_cast<float>(static_cast<double>(random() % 3500) / 100);
    const char* separator = "";
    for (const Vector2 p : finder.FindPath(v[1] - 3, v[0] + 12, v[3] - 3, v[2] + 26)) {
      // Written as column axis, 0, row axis in hundredths. An empty path still adds its semicolon,
      // so a lost path shifts the checksum.
      all += fmt::format("{}{},0,{}", std::exchange(separator, ","), RoundToInt(p.y * 100), RoundToInt(p.x * 100));
    }
    all += ";";
  }
  EXPECT_EQ(all.size(), 24392u);
  EXPECT_EQ(crypto::Crc32(AsBytes(all)), 1576348824u);
}

}  // namespace
}  // namespace kelt::test
