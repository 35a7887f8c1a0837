/*
 * Turns the bytes of a cut file into CutObjects in two steps: first into plain JSON, then into
 * typed records.
 */
#include "scene/chunks/cut_file.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/reflect/stored_fields.h"
#include "scene/chunks/object_graph.h"

namespace kelt {

std::vector<CutObject> ReadCutFile(ByteSpan bytes) {
  static constexpr std::string_view kRecordTypes[] = {"AutoLoadScene+CutObject", "AutoLoadScene+RendererData",
                                                      "AutoLoadScene+Vector3Ser", "AutoLoadScene+Vector4Ser"};
  auto objects = reflect::ReadJson<std::vector<CutObject>>(ReadObjectGraph(bytes, kRecordTypes));
  // One record without a template rejects the whole list.
  for (const CutObject& object : objects) {
    if (object.assetPath.empty()) Fail("a record names no template");
  }
  return objects;
}

// The path's own leading slash separates the folder: "/Trees/Oak.template" gives
// "mirvs/Trees/Oak".
std::string CutAssetPath(std::string_view path) { return "mirvs" + paths::WithoutExtension(path); }

}  // namespace kelt
