#pragma once

namespace kelt {

/// Gives input, the UI toolkit and the immediate-mode GUI their places in the frame, and adds the formats of atlases
/// and fonts. The graphics must be installed first. Calling it again does nothing.
void InstallGui();

}  // namespace kelt
