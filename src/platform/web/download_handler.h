#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/bytes.h"
#include "platform/base/files.h"

namespace kelt {

struct HttpHead;

/// Takes the body of a WebRequest, on the main thread. This base drops it. A hook may abort or release the request, and
/// an exception from one ends the request with a data error.
class DownloadHandler {
 public:
  virtual ~DownloadHandler() = default;

  /// What the handler keeps in memory.
  virtual const Bytes& data() const;
  /// The same as UTF-8 text, without a byte-order mark.
  std::string text() const;

  /// Such a handler is refused a body past WebRequest::kMemoryLimit by default.
  virtual bool keepsInMemory() const { return false; }
  /// Unless this holds, a reply with an error status reaches no hook but `Abandon`.
  virtual bool takesErrorReplies() const { return false; }
  /// Replaces the request's own progress.
  virtual std::optional<float> progress() const { return std::nullopt; }

  // The hooks, in order.
  virtual void ReceiveHead(const HttpHead& /*head*/) {}
  /// Only when the reply states one.
  virtual void ReceiveContentLength(int64_t /*length*/) {}
  /// Never empty. False ends the request with a data error.
  virtual bool ReceiveData(ByteSpan /*bytes*/) { return true; }
  /// The whole body has arrived.
  virtual void CompleteContent() {}
  /// In place of `CompleteContent`: the request failed or was aborted.
  virtual void Abandon() {}
};

/// Keeps the body, that of an error reply too.
class MemoryDownloadHandler : public DownloadHandler {
 public:
  /// Whatever limit a request is given, memory takes no more than this.
  static constexpr int64_t kMostKept = int64_t{1} << 30;

  const Bytes& data() const override { return data_; }
  bool keepsInMemory() const override { return true; }
  bool takesErrorReplies() const override { return true; }
  bool ReceiveData(ByteSpan bytes) override;

 private:
  Bytes data_;
};

/// Saves the body. The file appears, with its folders, only when it is whole; a failure leaves an older one as it was.
/// A body whose stated length cannot fit on the disk is refused before any of it is written, naming `address`.
class FileDownloadHandler : public DownloadHandler {
 public:
  explicit FileDownloadHandler(std::string path, std::string address = {})
      : path_(std::move(path)), address_(std::move(address)) {}

  void ReceiveHead(const HttpHead& head) override;
  bool ReceiveData(ByteSpan bytes) override;
  void CompleteContent() override;
  void Abandon() override;

 private:
  std::string path_;
  std::string address_;
  File file_;
};

/// Throws when the volume of `path`, which must exist, has less room than `bytes`, the rest of a file that the server
/// at `address` says it will send, once `freed` bytes of an older copy are gone. So a claim that cannot fit writes
/// nothing, instead of filling the disk first.
void RequireRoomFor(std::string_view address, int64_t bytes, std::string_view path, int64_t freed = 0);

}  // namespace kelt
