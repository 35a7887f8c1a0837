#pragma once

namespace kelt {

/// Adds the asset formats of font files and of .font sources.
void AddFontFormats();

}  // namespace kelt
