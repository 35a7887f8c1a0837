#pragma once

#include "platform/base/files.h"
#include "platform/web/detail/transfer.h"

namespace kelt {

/// Answers a request from a local file, as a server would. Throws when the file cannot be read.
class FileTransfer final : public Transfer {
 public:
  explicit FileTransfer(const HttpRequest& request);

  void Pump() override;

 private:
  void ApplyRange(std::string_view range);

  File file_;
  int64_t remaining_;
};

}  // namespace kelt
