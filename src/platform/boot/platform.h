#pragma once

namespace kelt {

/// Describes the platform's classes and gives each of its layers its place in the frame. Opens no device. A second call
/// does nothing.
void InstallPlatform();

}  // namespace kelt
