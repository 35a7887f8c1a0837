#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/base/byte_writer.h"

namespace kelt::test {

/// A walk grid as a picture, one text to a row (world z) and one character to a column (world x): "#" has no ground,
/// "o" is ground of area 2, and anything else ground of area 1.
using GridPicture = std::vector<std::string>;

inline Bytes Int32s(std::initializer_list<int32_t> values) {
  ByteWriter writer;
  for (const int32_t value : values) writer.Write<int32_t>(value);
  return writer.Take();
}

/// The offsets and the side are hundredths.
inline Bytes TerrainFile(const GridPicture& picture, int offsetX = 0, int offsetY = 0, int side = 100) {
  const int rows = static_cast<int>(picture.size()), columns = static_cast<int>(picture[0].size());
  Bytes file = Int32s({rows, columns, offsetX, offsetY, side});
  for (int n = 0; n < rows * columns; ++n) {
    if (n % 8 == 0) file.push_back(0);
    if (picture[n % rows][n / rows] != '#') file.back() |= 1 << n % 8;
  }
  return file;
}

inline Bytes AreaFile(const GridPicture& picture) {
  ByteWriter writer;
  for (const std::string& row : picture) {
    for (const char cell : row) {
      if (cell != '#') writer.Write<int16_t>(cell == 'o' ? 2 : 1);
    }
  }
  return writer.Take();
}

}  // namespace kelt::test
