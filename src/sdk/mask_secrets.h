#pragma once

#include <string>
#include <string_view>

namespace kelt {

/// The text as the log may hold it: the values of tokens, keys, signs and passwords become "***". It knows `name=value`
/// and JSON, also JSON that is quoted inside JSON, and needs neither to be well formed.
std::string MaskSecrets(std::string_view text);

/// The same for an argument of a generic call. That of a method such as "setToken" is masked whole.
std::string MaskArgument(std::string_view method, std::string_view argument);

}  // namespace kelt
