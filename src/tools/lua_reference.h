#pragma once

#include <string>

namespace kelt {

/// Everything in the registry that scripts can reach, as Markdown.
std::string LuaReferenceText();

}  // namespace kelt
