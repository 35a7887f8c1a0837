#pragma once

#include <string>
#include <vector>

#include "platform/base/xml.h"
#include "scene/chunks/filter_tag.h"

/// Reads the element that stands for one object in the XML form of a cut file, which tools use and the streamer does
/// not. A missing or malformed number throws.
namespace kelt::cut_xml {

/// As asset paths; none without a "materials" child.
std::vector<std::string> GetMaterials(const XmlElement& element);
void GetTransformData(const XmlElement& element, Vector3& pos, Vector3& rot, Vector3& sca);
std::vector<LightmapData> GetLightmapData(const XmlElement& element);

}  // namespace kelt::cut_xml
