// A map's walk grid, area and obstacle files, and then the queries that scripts and servers make of it.

#include <iterator>
#include <memory>

#include "fuzz/fuzz_target.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/error.h"
#include "scene/grid/a_star.h"
#include "scene/grid/grid.h"
#include "scene/grid/map_obstacle.h"

namespace kelt::fuzz {

namespace {

void Query(const std::shared_ptr<Grid>& grid, AStar& search, FuzzInput& input) {
  const auto number = [&] { return input.Number<float>(); };
  const auto cell = [&] { return input.Number<int16_t>(); };
  const Vector3 point{number(), 0, number()};
  switch (input.Pick(10)) {
    case 0:
      (void)search.FindPath(number(), number(), number(), number());
      break;
    case 1:
      (void)grid->isBalkPath(number(), number(), number(), number(), input.Number<int8_t>());
      break;
    case 2:
      (void)grid->GetWalkPoint(point, number(), number());
      break;
    case 3:
      (void)grid->GetJumpFreePoint(point, number(), number());
      break;
    case 4:
      (void)grid->GetOffsetEnable(point, input.Number<int16_t>(), number());
      break;
    case 5:
      (void)grid->GetCanMoveAngel(number(), number(), input.Number<int16_t>(), number());
      break;
    case 6:
      (void)grid->HasWalkableCellAlong(point, number(), number());
      break;
    case 7:
      (void)grid->AmendNode(cell(), cell());
      break;
    case 8:
      (void)grid->GetPointAreaId(number(), number());
      break;
    default:
      (void)grid->CanWalkRound(cell(), cell());
      break;
  }
}

// Grids up to the format's 2^24 cells read alike, but a large one takes a second to lay out, which would leave the
// search little time for anything else.
bool IsLarge(ByteSpan terrain) {
  if (terrain.size() < 8) return false;
  ByteReader reader(terrain);
  return int64_t{reader.Read<int32_t>()} * reader.Read<int32_t>() > (1 << 20);
}

}  // namespace

void Setup() {}

void Run(FuzzInput& input) {
  const ByteSpan terrain = input.TakeSized();
  if (IsLarge(terrain)) return;
  const ByteSpan area = input.TakeSized();
  const ByteSpan obstacles = input.TakeSized();
  auto grid = std::make_shared<Grid>(terrain, area.empty() ? std::nullopt : std::optional(area));
  MapObstacle obstacle;
  try {
    obstacle.Init(*grid, obstacles);
  } catch (const Error&) {
  }
  AStar search(grid);
  for (int queries = 0; queries < 16 && !input.empty(); ++queries) {
    if (!obstacle.infos().empty() && input.Byte() % 4 == 0) {
      obstacle.ChangeObstacleState(std::next(obstacle.infos().begin(), input.Pick(obstacle.infos().size()))->first,
                                   input.Byte() % 2);
    }
    Query(grid, search, input);
  }
}

std::vector<Bytes> MakeSeeds() {
  // Six rows by five columns with a wall down the middle, in two areas, and two obstacles.
  ByteWriter terrain;
  for (const int32_t value : {6, 5, 50, -25, 100}) terrain.Write<int32_t>(value);
  for (const uint8_t bits : {0xff, 0xff, 0xf0, 0x0f, 0x33}) terrain.Write<uint8_t>(bits);
  ByteWriter area;
  for (int cell = 0; cell < 30; ++cell) area.Write<int16_t>(cell < 15 ? 1 : 2);
  ByteWriter obstacles;
  for (const int32_t value : {9, 2, 1, 1, 2, 2, 4, 1, 3, 0}) obstacles.Write<int32_t>(value);
  ByteWriter queries;
  for (int query = 0; query < 10; ++query) {
    queries.Write<uint8_t>(1);
    for (const float value : {0.5f, 1.5f}) queries.Write<float>(value);
    queries.Write<uint8_t>(static_cast<uint8_t>(query));
    for (const float value : {0.5f, 0.5f, 4.5f, 3.5f}) queries.Write<float>(value);
  }
  Bytes seed =
      SeedBuilder().Sized(terrain.bytes()).Sized(area.bytes()).Sized(obstacles.bytes()).Raw(queries.bytes()).Build();
  // This target's input starts with the terrain file, without the selector byte that the builder puts first.
  seed.erase(seed.begin());
  return {seed};
}

}  // namespace kelt::fuzz
