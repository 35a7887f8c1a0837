#include "platform/web/tls_trust.h"

#include <mutex>

namespace kelt {
namespace {

std::mutex mutex;

// Never destroyed: workers may still connect while the process ends.
std::string& RootsFile() {
  static auto* path = new std::string;
  return *path;
}

}  // namespace

std::string TlsTrust::extraRootsFile() {
  const std::lock_guard lock(mutex);
  return RootsFile();
}

void TlsTrust::SetExtraRootsFile(std::string path) {
  const std::lock_guard lock(mutex);
  RootsFile() = std::move(path);
}

}  // namespace kelt
