#include "scene/scene_types.h"

namespace kelt {

void DescribeChunkStreamer(reflect::Registry& types);
void DescribeCubeStreamer(reflect::Registry& types);
void DescribeGrid(reflect::Registry& types);
void DescribeMapTerrain(reflect::Registry& types);
void DescribeSceneManager(reflect::Registry& types);

void DescribeScene(reflect::Registry& types) {
  DescribeGrid(types);
  DescribeMapTerrain(types);
  DescribeSceneManager(types);
  DescribeCubeStreamer(types);
  DescribeChunkStreamer(types);
}

}  // namespace kelt
