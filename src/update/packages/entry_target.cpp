#include "update/packages/entry_target.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

namespace kelt {

std::string TargetOfRootedName(std::string_view folder, std::string_view name) {
  return paths::JoinConfined(folder, text::TrimStart(name, "/\\"));
}

std::string TargetOfEntry(std::string_view folder, const ArchiveReader::Entry& entry) {
  if (entry.kind == ArchiveReader::Entry::Kind::Special) Fail("The entry \"{}\" is no file or folder", entry.name);
  return paths::JoinConfined(folder, entry.name);
}

}  // namespace kelt
