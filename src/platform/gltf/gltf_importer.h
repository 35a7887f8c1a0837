#pragma once

namespace kelt {

/// Lets `kelt-tool build` import .gltf and .glb files; see docs/content/models.md.
void InstallGltfImporter();

}  // namespace kelt
