/*
 * Parses a text or binary glTF file into a tinygltf model and hands out numbers and image bytes
 * from it. The constructor does all the loading, with callbacks that fetch other files through the
 * import context. Later reads go from accessor to buffer view to buffer, and the indices that the
 * file gives for these pass through `ElementOf`. Errors met while reading an accessor are thrown
 * again with its number in front.
 */
#include "platform/gltf/gltf_file.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "platform/base/byte_reader.h"
#include "platform/base/text.h"
#include "platform/world/content/asset_format.h"

namespace kelt {
namespace {

// An accessor without a view has no bytes to limit its count.
constexpr size_t kMaxElements = 1 << 24;

// Buffers and images come from the project, never from the file system at large.
tinygltf::FsCallbacks ProjectFiles(const ImportContext& context) {
  // Every file is said to exist, so a missing one shows up in `ReadWholeFile`, where the context's
  // own message can be kept as the reason.
  return {.FileExists = [](const std::string&, void*) { return true; },
          .ExpandFilePath = [](const std::string& path, void*) { return path; },
          .ReadWholeFile =
              [](Bytes* content, std::string* reason, const std::string& path, void* importing) {
                // An exception becomes the failure that the parser expects from a callback, rather
                // than passing through its code.
                try {
                  *content = static_cast<const ImportContext*>(importing)->ReadFile(path);
                  return true;
                } catch (const Error& error) {
                  *reason = error.what();
                  return false;
                }
              },
          .user_data = const_cast<ImportContext*>(&context)};
}

// The parser does not check that a view lies inside its buffer, so such images are left to `ImageFile`.
bool KeepImageFile(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes,
                   int size, void*) {
  // The bytes are kept as they stand in the file, not decoded to pixels, since `ImageFile` hands
  // out a whole PNG or JPEG.
  if (image->bufferView < 0) image->image.assign(bytes, bytes + size);
  return true;
}

// Normalised signed types have one more step below zero than above: an int8_t of -128 gives -128 /
// 127, about -1.008, which is raised to -1. A uint8_t of 51 gives 51 / 255 = 0.2.
template <class T>
double ReadInteger(ByteReader& reader, bool normalized) {
  const double value = reader.Read<T>();
  return normalized ? std::max(value / std::numeric_limits<T>::max(), -1.0) : value;
}

double ReadComponent(ByteReader& reader, int type, bool normalized) {
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
      return ReadInteger<int8_t>(reader, normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return ReadInteger<uint8_t>(reader, normalized);
    case TINYGLTF_COMPONENT_TYPE_SHORT:
      return ReadInteger<int16_t>(reader, normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
      return ReadInteger<uint16_t>(reader, normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
      return ReadInteger<uint32_t>(reader, normalized);
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
      // Infinities and NaN are refused here, so no caller has to look for them in keys, positions
      // or matrices.
      if (const float value = reader.Read<float>(); std::isfinite(value)) return value;
      Fail("a number is not finite");
  }
  Fail("{} is not a component type", type);
}

}  // namespace

GltfFile::GltfFile(const ImportContext& context) : model_(std::make_unique<tinygltf::Model>()) {
  const Bytes& bytes = context.bytes();
  // Keeps the size within what the casts to the parser's unsigned length can hold.
  if (bytes.size() > INT_MAX) Fail("the file is too large");
  tinygltf::TinyGLTF parser;
  parser.SetFsCallbacks(ProjectFiles(context));
  parser.SetImageLoader(KeepImageFile, nullptr);
  std::string error, warning;
  const auto size = static_cast<unsigned>(bytes.size());
  // The binary form is known by its first four bytes, so the file's extension does not matter.
  const bool parsed = AsText(bytes).starts_with("glTF")
                          ? parser.LoadBinaryFromMemory(model_.get(), &error, &warning, bytes.data(), size)
                          : parser.LoadASCIIFromString(model_.get(), &error, &warning, AsText(bytes).data(), size, "");
  // The parser's errors may run over several lines; the message is made into one.
  if (!parsed) Fail("not a glTF file: {}", text::ReplaceAll(text::Trim(error), "\n", " "));
  // Only required extensions stop the import. One that a file merely uses may be ignored, as the
  // file is then meant to be readable without it.
  for (const std::string& extension : model_->extensionsRequired) {
    if (extension != "KHR_materials_unlit") Fail("the extension {} is not supported", extension);
  }
}

// Defined here because the header only declares `tinygltf::Model`, and `unique_ptr` needs the
// whole type to delete it.
GltfFile::~GltfFile() = default;

// The span points into the model's buffer, so it must not outlive this object.
ByteSpan GltfFile::View(int bufferView) const {
  const tinygltf::BufferView& view = ElementOf(model_->bufferViews, bufferView, "buffer view");
  ByteReader buffer(ElementOf(model_->buffers, view.buffer, "buffer").data);
  buffer.Skip(view.byteOffset);
  return buffer.ReadSpan(view.byteLength);
}

int GltfFile::WidthOf(int accessor) const {
  return tinygltf::GetNumComponentsInType(ElementOf(model_->accessors, accessor, "accessor").type);
}

// The result holds count * width numbers, element after element. `WidthOf` has checked the index,
// which is why the accessor is then taken from the list directly.
std::vector<double> GltfFile::ReadNumbers(int index, int width) const {
  if (WidthOf(index) != width) Fail("accessor {} does not have {} numbers to an element", index, width);
  const tinygltf::Accessor& accessor = model_->accessors[index];
  try {
    if (accessor.count > kMaxElements) Fail("it has more than {} elements", kMaxElements);
    std::vector<double> numbers;
    if (accessor.bufferView >= 0) {
      ByteReader reader(View(accessor.bufferView));
      const size_t stride = model_->bufferViews[accessor.bufferView].byteStride;
      reader.Skip(accessor.byteOffset);
      for (size_t element = 0; element < accessor.count; ++element) {
        // A stride of 0 means that elements are packed, and reading just runs on. Otherwise each
        // element has its own start: with an offset of 12 and a stride of 32, element 2 begins at
        // 12 + 2 * 32 = 76.
        if (stride != 0) reader.Seek(accessor.byteOffset + element * stride);
        for (int i = 0; i < width; ++i)
          numbers.push_back(ReadComponent(reader, accessor.componentType, accessor.normalized));
      }
    }
    // Without a view this fills the whole list with zeros, which is what glTF asks for. It must
    // come before `ApplySparse`, which writes into existing places.
    numbers.resize(accessor.count * width);
    if (accessor.sparse.isSparse) ApplySparse(accessor, width, numbers);
    return numbers;
  } catch (const Error& error) {
    Fail("accessor {}: {}", index, error.what());
  }
}

// Overwrites single elements of an accessor. Indices and values are read side by side: with a
// width of 3, an index of 5 replaces numbers 15 to 17.
void GltfFile::ApplySparse(const tinygltf::Accessor& accessor, int width, std::vector<double>& numbers) const {
  ByteReader indices(View(accessor.sparse.indices.bufferView));
  ByteReader values(View(accessor.sparse.values.bufferView));
  indices.Skip(accessor.sparse.indices.byteOffset);
  values.Skip(accessor.sparse.values.byteOffset);
  for (int i = 0; i < accessor.sparse.count; ++i) {
    const double element = ReadComponent(indices, accessor.sparse.indices.componentType, false);
    // Compared as a double, before the cast, so a negative index cannot turn into a huge one.
    if (element < 0 || element >= accessor.count) Fail("it has no element {}", element);
    for (int j = 0; j < width; ++j) {
      numbers[static_cast<size_t>(element) * width + j] =
          ReadComponent(values, accessor.componentType, accessor.normalized);
    }
  }
}

// An image lies either in a buffer view or in the bytes that `KeepImageFile` stored. Like `View`,
// this returns a span into the model.
ByteSpan GltfFile::ImageFile(int index) const {
  const tinygltf::Image& image = ElementOf(model_->images, index, "image");
  if (image.bufferView >= 0) return View(image.bufferView);
  if (image.image.empty()) Fail("the image \"{}\" is missing", image.uri);
  return image.image;
}

}  // namespace kelt
