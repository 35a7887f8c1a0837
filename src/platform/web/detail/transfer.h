#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/web/http.h"

namespace kelt {

/// A reply on its way in. It only gathers; its owner takes what has come. So no caller's code ever runs inside libcurl.
class Transfer {
 public:
  virtual ~Transfer() = default;

  /// Gathers more, for a transfer that nothing else drives.
  virtual void Pump() {}
  /// How much of the request's body has gone out.
  virtual int64_t sentBytes() const { return 0; }

  std::optional<HttpHead> head;
  /// The part of the body that has not been taken.
  Bytes received;
  /// Every byte of the reply so far, its heads included, counted as it comes.
  int64_t arrived = 0;
  bool ended = false;
  /// Why it ended early; otherwise empty.
  std::string error;
};

}  // namespace kelt
