/*
 * Measures path search, walk grid memory and cube streaming against simple yardsticks. One
 * generated plain feeds the real search, the bare search it is timed against, and the grid whose
 * heap use is read. The cube bench instead compares the streamer with itself at two view sizes.
 */
#include <malloc.h>

#include <algorithm>
#include <cstdlib>

#include "comparison.h"
#include "platform/base/error.h"
#include "platform/base/random.h"
#include "scene/cubes/scene_res_load_on_demand.h"
#include "scene/grid/a_star.h"
#include "scene/grid/grid.h"
#include "support/walk_grid.h"

namespace kelt {
namespace {

constexpr int kSide = 1024;
constexpr int kStart = kSide / 2, kEnd = kSide - 3;

/// Open ground with scattered rocks, inside a wall.
test::GridPicture RockyPlain() {
  test::GridPicture picture(kSide, std::string(kSide, '#'));
  Random random(1);
  for (int row = 1; row < kSide - 1; ++row) {
    for (int col = 1; col < kSide - 1; ++col) picture[row][col] = random.Range(0, 100) < 2 ? '#' : '.';
  }
  // The scatter may have put a rock on either end, so both are cleared after it.
  picture[kStart][kStart] = picture[kEnd][kEnd] = '.';
  return picture;
}

/// A binary heap over flat arrays, with the same costs and the same limit. The wall spares it the bounds checks.
class PlainSearch {
 public:
  explicit PlainSearch(const test::GridPicture& picture) : cost_(kSide * kSide), parent_(kSide * kSide) {
    for (const std::string& row : picture) {
      for (const char cell : row) walkable_.push_back(cell != '#');
    }
  }

  void Run() {
    seen_.assign(walkable_.size(), false);
    // Only `seen_` and `open_` start afresh. A cell's cost is written before the cell is queued,
    // so costs of an earlier run are never read, and the start's stays 0 from the constructor.
    open_.assign(1, {0, kStart * kSide + kStart});
    seen_[open_[0].cell] = true;
    // Nothing here checks for an empty heap or for the goal, so the picture must have at least as
    // many reachable cells as the limit.
    for (int taken = 0; taken < AStar::COST_MAXVALUE; ++taken) {
      std::ranges::pop_heap(open_, std::greater(), &Entry::f);
      const int from = open_.back().cell;
      open_.pop_back();
      // The offsets go round the cell, so even indices are diagonal and odd ones straight: -1025
      // costs 14, -1 costs 10.
      for (size_t i = 0; i < std::size(kSteps); ++i) Open(from, from + kSteps[i], i % 2 ? 10 : 14);
    }
  }

 private:
  static constexpr int kSteps[] = {-kSide - 1, -1, kSide - 1, kSide, kSide + 1, 1, -kSide + 1, -kSide};
  struct Entry {
    float f;
    int cell;
  };

  void Open(int from, int cell, float step) {
    if (seen_[cell] || !walkable_[cell]) return;
    // This has to follow the walkable test: an open cell lies inside the wall, so its eight
    // neighbours are all within the array.
    const bool touchesWall = std::ranges::any_of(kSteps, [&](int offset) { return !walkable_[cell + offset]; });
    seen_[cell] = true;
    parent_[cell] = from;
    cost_[cell] = cost_[from] + step + (touchesWall ? 10 : 0);
    // Counted in cells, not in step costs. Away from rocks, (512, 513) gets 10 + 1017 and (513,
    // 513) gets 14 + 1016, so the straight step is taken first.
    const int estimate = std::abs(cell / kSide - kEnd) + std::abs(cell % kSide - kEnd);
    open_.push_back({cost_[cell] + static_cast<float>(estimate), cell});
    std::ranges::push_heap(open_, std::greater(), &Entry::f);
  }

  std::vector<uint8_t> walkable_, seen_;
  std::vector<float> cost_;
  std::vector<int> parent_;
  std::vector<Entry> open_;
};

KELT_BENCH(PathSearchToItsLimit) {
  const test::GridPicture picture = RockyPlain();
  AStar finder(std::make_shared<Grid>(test::TerrainFile(picture), std::nullopt));
  const auto search = [&] {
    if (!finder.FindPath(kStart, kStart, kEnd, kEnd).empty()) Fail("The search ended before its limit");
  };
  PlainSearch plain(picture);
  compare.Time("against a plain binary heap", 1.2, search, [&] { plain.Run(); });
  compare.Report("allocations in a later search", static_cast<double>(compare.CountAllocations(search)), 0);
}

KELT_BENCH(WalkGridMemory) {
  // glibc maps large blocks on their own and leaves them out of `uordblks`, so `hblkhd` is added.
  const auto heapBytes = [] { return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd); };
  const Bytes file = test::TerrainFile(RockyPlain());
  const double before = heapBytes();
  const Grid grid(file, std::nullopt);
  compare.Report("bytes for each cell", (heapBytes() - before) / (kSide * kSide), 32);
}

KELT_BENCH(CubeRecompute) {
  using Streamer = SceneResLoadOnDemand;
  RuntimeSceneData::CubeTable cubes;
  for (int x = -200; x <= 200; x += 10) {
    for (int z = -200; z <= 200; z += 10) {
      // With z within 200 of zero, the factor keeps keys distinct, and the largest, 200,000,200,
      // still fits an int.
      const RuntimeCube cube{{static_cast<float>(x), 0, static_cast<float>(z)}, x * 1'000'000 + z};
      cubes[cube.key] = std::make_shared<RuntimeCube>(cube);
    }
  }
  const auto recompute = [&](int viewGrid) {
    Streamer::viewGrid = viewGrid;
    for (int i = 0; i < 20; ++i) Streamer::Get3D9Grid({}, cubes);
    // Both view sizes must find all 1,681 cubes, so that only the positions differ: 32,761 against
    // 1,681.
    if (Streamer::visiableCubeList.size() != cubes.size()) Fail("A cube was missed");
  };
  compare.Time(
      "181 positions to a side against 41, for the same cubes", 1.5, [&] { recompute(90); }, [&] { recompute(20); });
}

}  // namespace
}  // namespace kelt
