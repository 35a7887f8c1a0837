/*
 * Closes an owned descriptor when its owner dies, and turns error numbers into readable text.
 */
#include "platform/base/descriptor.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace kelt {

Descriptor::~Descriptor() {
  // A default or moved-from object holds -1 and closes nothing.
  if (number_ >= 0) close(number_);
}

std::string SystemErrorText(int number) { return std::generic_category().message(number); }
std::string SystemErrorText() { return SystemErrorText(errno); }

}  // namespace kelt
