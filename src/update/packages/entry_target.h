#pragma once

#include <string>
#include <string_view>

#include "platform/base/archive_reader.h"

namespace kelt {

/// Where a name that may begin with a separator goes. Throws when it would leave `folder`.
std::string TargetOfRootedName(std::string_view folder, std::string_view name);

/// Where an archive's entry goes. Throws when it would leave `folder`, and for every link: a later entry could be
/// written through one.
std::string TargetOfEntry(std::string_view folder, const ArchiveReader::Entry& entry);

}  // namespace kelt
