#pragma once

namespace kelt {

/// Gives input, the UI toolkit and the immediate-mode GUI their places in the frame, and adds the formats of atlases
/// and fonts. Call it once, after the graphics are installed.
void InstallGui();

}  // namespace kelt
