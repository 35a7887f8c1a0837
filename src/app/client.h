#pragma once

namespace kelt {

/// Assembles the client: installs the platform and describes the framework. The application must be configured. Nothing
/// runs until a scene with the framework's components is loaded. A second call does nothing.
void InstallClient();

}  // namespace kelt
