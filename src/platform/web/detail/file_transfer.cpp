/*
 * Turns a local file into an HTTP-like reply: the constructor opens the file and settles the head,
 * and each Pump then replaces received with the next block, so the owner must take one block
 * before asking for another.
 */
#include "platform/web/detail/file_transfer.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace kelt {

FileTransfer::FileTransfer(const HttpRequest& request)
    : file_(files::Locate(request.url), File::Mode::Read), remaining_(file_.size()) {
  head = HttpHead{.status = 200};
  if (const auto range = request.headers.Get("Range")) ApplyRange(*range);
  head->headers.Set("Content-Length", std::to_string(remaining_));
  // Zeroed only after Content-Length is set, so a HEAD reply still states the full length.
  if (request.method == "HEAD") remaining_ = 0;
}

void FileTransfer::ApplyRange(std::string_view range) {
  const std::vector<std::string> ends = text::Split(text::TrimStart(range, "bytes="), '-');
  const auto first = text::ParseInt64(ends.front());
  if (ends.size() != 2 || !first) return;

  const int64_t size = remaining_;
  // For a file of 10 bytes, "4-" gives min(10, 9) = 9: six bytes, 4-9/10.
  const int64_t last = std::min(text::ParseInt64(ends.back()).value_or(size), size - 1);
  const bool satisfiable = *first <= last;
  head->status = satisfiable ? 206 : 416;
  head->headers.Set("Content-Range",
                    fmt::format("bytes {}/{}", satisfiable ? fmt::format("{}-{}", *first, last) : "*", size));
  remaining_ = satisfiable ? last - *first + 1 : 0;
  if (satisfiable) file_.Seek(*first);
}

void FileTransfer::Pump() {
  constexpr int64_t kBlockSize = 1 << 20;
  received = file_.ReadExactly(std::min(remaining_, kBlockSize));
  remaining_ -= received.size();
  arrived += std::ssize(received);
  ended = remaining_ == 0;
}

}  // namespace kelt
