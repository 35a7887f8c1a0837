/*
 * Passes remarks to the engine log, or drops them while the flag is off.
 */
#include "platform/script/binding_log.h"

#include "platform/base/log.h"

namespace kelt {

void BindingLog::Write(std::string_view text) {
  if (useLog) Log::Write(LogKind::Log, text);
}

}  // namespace kelt
