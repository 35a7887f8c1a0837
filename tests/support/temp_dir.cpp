#include "support/temp_dir.h"

#include <cstdlib>

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/log.h"

namespace kelt::test {

TempDir::TempDir() {
  const char* root = std::getenv("TMPDIR");
  path_ = paths::Join(root ? root : "/tmp", "kelt-test-XXXXXX");
  if (!mkdtemp(path_.data())) Fail("Cannot create {}", path_);
}

TempDir::~TempDir() {
  Guarded([this] { files::RemoveAll(path_); });
}

std::string TempDir::operator/(std::string_view name) const { return paths::Join(path_, name); }

std::string TempDir::Write(std::string_view name, std::string_view content) const {
  return Write(name, AsBytes(content));
}

std::string TempDir::Write(std::string_view name, ByteSpan content) const {
  std::string path = *this / name;
  File(path, File::Mode::Write).Write(content);
  return path;
}

std::string TempDir::Read(std::string_view name) const { return std::string(AsText(files::ReadBytes(*this / name))); }

}  // namespace kelt::test
