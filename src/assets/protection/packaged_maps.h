#pragma once

#include <string>
#include <string_view>

#include "platform/base/ordered_map.h"

/// The small files of the package folder that tell the client how its build stores bundles. The build and the client
/// both go through here, so they agree on each file's name.
namespace kelt::packaged_maps {

using TextMap = OrderedMap<std::string, std::string>;

enum class Cipher { Plain, WhenProtected };

/// What this build calls the file: a re-skinned one has its own names.
std::string StoredName(const std::string& name);
std::string PathOf(const std::string& name);

/// Deciphered if need be. Empty for a missing file.
std::string Read(const std::string& name);
/// Replaces the file, and throws when it cannot.
void Write(const std::string& name, std::string_view text, Cipher cipher = Cipher::Plain);

/// A JSON object of texts. `FromJson` throws for anything else, except that a blank text is an empty map.
TextMap FromJson(std::string_view json);
std::string ToJson(const TextMap& map);

/// Replaces `map` by that of the file, if there is one. A damaged file is a logged error.
void Load(const std::string& name, TextMap& map);

}  // namespace kelt::packaged_maps
