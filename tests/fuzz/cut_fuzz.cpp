// The chunk streamer's cut files: a serialized object graph of cut-out objects, and the XML form that tools read.

#include "app/client.h"
#include "fuzz/fuzz_target.h"
#include "platform/base/files.h"
#include "platform/base/xml.h"
#include "scene/chunks/cut_file.h"
#include "scene/chunks/cut_xml.h"

namespace kelt::fuzz {

void Setup() {
  ConfigureApplication();
  InstallClient();
}

void Run(FuzzInput& input) {
  if (input.Byte() % 2 == 0) {
    for (const CutObject& object : ReadCutFile(input.Rest())) (void)CutAssetPath(object.assetPath);
    return;
  }
  const XmlElement element = XmlElement::Parse(AsText(input.Rest()));
  Vector3 position, rotation, scale;
  (void)cut_xml::GetMaterials(element);
  (void)cut_xml::GetLightmapData(element);
  cut_xml::GetTransformData(element, position, rotation, scale);
}

std::vector<Bytes> MakeSeeds() {
  // No writer of ours makes the binary form; the tests keep a small file that the map editor wrote.
  return {SeedBuilder(0).Raw(files::ReadBytes(KELT_SOURCES "/tests/scene/fixtures/forest_cut.bytes")).Build(),
          SeedBuilder(1)
              .Raw(R"(<?xml version="1.0"?><object name="Oak"><materials><m>/Materials/Bark.material</m></materials>
<transform><position><x>1.5</x><y>2</y><z>3</z></position><rotation><x>0</x><y>90</y><z>0</z></rotation>
<scale><x>2</x><y>2</y><z>-2</z></scale></transform><lightmap><l><lightmapIndex>3</lightmapIndex>
<lightmapScaleIffset><x>1</x><y>2</y><z>3</z><w>4</w></lightmapScaleIffset></l></lightmap></object>)")
              .Build()};
}

}  // namespace kelt::fuzz
