#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/error.h"
#include "platform/base/math/matrix.h"

namespace tinygltf {
struct Accessor;
class Model;
}  // namespace tinygltf

namespace kelt {

class ImportContext;

/// A parsed glTF file, and checked access to its binary data. Everything here throws for a file that is malformed.
class GltfFile {
 public:
  explicit GltfFile(const ImportContext& context);
  ~GltfFile();

  const tinygltf::Model& model() const { return *model_; }

  /// All the numbers of an accessor, whose elements must have `width` of them. Normalised integers become fractions.
  std::vector<double> ReadNumbers(int accessor, int width) const;
  int WidthOf(int accessor) const;
  /// The PNG or JPEG file of an image.
  ByteSpan ImageFile(int image) const;

 private:
  ByteSpan View(int bufferView) const;
  void ApplySparse(const tinygltf::Accessor& accessor, int width, std::vector<double>& numbers) const;

  std::unique_ptr<tinygltf::Model> model_;
};

/// `list[index]`, where a file gave the index.
template <class T>
const T& ElementOf(const std::vector<T>& list, int index, const char* what) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) Fail("there is no {} {}", what, index);
  return list[index];
}

// glTF's space is right-handed. Turning x round keeps up and forward where they are.

inline Vector3 GltfVector(const double* v) { return {-float(v[0]), float(v[1]), float(v[2])}; }
inline Quaternion GltfRotation(const double* q) { return {float(q[0]), -float(q[1]), -float(q[2]), float(q[3])}; }
inline Matrix4x4 GltfMatrix(const double* m) {
  Matrix4x4 matrix;
  for (int i = 0; i < 16; ++i) matrix.m[i] = float((i % 4 == 0) != (i < 4) ? -m[i] : m[i]);
  return matrix;
}

}  // namespace kelt
