/*
 * Pulls the materials, the transform and the lightmap entries out of one object's XML element,
 * each function starting from that same element. Numbers go through Require, which turns a failed
 * parse into an error.
 */
#include "scene/chunks/cut_xml.h"

#include "platform/base/error.h"
#include "platform/base/text.h"
#include "scene/chunks/cut_file.h"

namespace kelt::cut_xml {
namespace {

// The element serves only the message: a bad <x> fails with its name and its text.
template <class Number>
Number Require(std::optional<Number> number, const XmlElement& element) {
  if (!number) Fail("<{}> holds no number: {}", element.name, element.text);
  return *number;
}

float ReadFloat(const XmlElement& element) { return Require(text::ParseFloat(element.text), element); }

Vector3 ReadVector(const XmlElement& element) {
  return {ReadFloat(element.At("x")), ReadFloat(element.At("y")), ReadFloat(element.At("z"))};
}

}  // namespace

std::vector<std::string> GetMaterials(const XmlElement& element) {
  std::vector<std::string> paths;
  if (const XmlElement* materials = element.Find("materials")) {
    // Each child counts as a material, whatever its tag is called.
    for (const XmlElement& material : materials->children) paths.push_back(CutAssetPath(material.text));
  }
  return paths;
}

// The outputs are set one by one, so a bad number in the rotation throws after `pos` has been
// overwritten.
void GetTransformData(const XmlElement& element, Vector3& pos, Vector3& rot, Vector3& sca) {
  const XmlElement& transform = element.At("transform");
  pos = ReadVector(transform.At("position"));
  rot = ReadVector(transform.At("rotation"));
  sca = ReadVector(transform.At("scale"));
}

std::vector<LightmapData> GetLightmapData(const XmlElement& element) {
  std::vector<LightmapData> entries;
  for (const XmlElement& entry : element.At("lightmap").children) {
    const XmlElement& index = entry.At("lightmapIndex");
    const XmlElement& placement = entry.At("lightmapScaleIffset");
    // ReadVector covers three components, so w is read separately from the same element.
    const auto [x, y, z] = ReadVector(placement);
    entries.push_back({Require(text::ParseInt(index.text), index), {x, y, z, ReadFloat(placement.At("w"))}});
  }
  return entries;
}

}  // namespace kelt::cut_xml
