#include "update/download/download_room.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/web/http.h"

namespace kelt {

void RequireRoomFor(std::string_view address, int64_t bytes, std::string_view path, int64_t freed) {
  const int64_t room = files::FreeSpace(path);
  if (bytes - std::min(freed, bytes) <= room) return;
  const std::string error = fmt::format("{} would send {} bytes, more than the {} bytes free on the disk",
                                        WithoutQuery(address), bytes, room);
  Log::Warning("{}", error);
  Fail("{}", error);
}

}  // namespace kelt
