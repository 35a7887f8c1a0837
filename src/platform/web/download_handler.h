#pragma once

#include <optional>
#include <string>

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

/// Keeps the body, that of an error reply too, up to 1 GiB.
class MemoryDownloadHandler : public DownloadHandler {
 public:
  const Bytes& data() const override { return data_; }
  bool keepsInMemory() const override { return true; }
  bool takesErrorReplies() const override { return true; }
  bool ReceiveData(ByteSpan bytes) override;

 private:
  Bytes data_;
};

/// Saves the body. The file appears, with its folders, only when it is whole; a failure leaves an older one as it was.
class FileDownloadHandler : public DownloadHandler {
 public:
  explicit FileDownloadHandler(std::string path) : path_(std::move(path)) {}

  void ReceiveHead(const HttpHead& head) override;
  bool ReceiveData(ByteSpan bytes) override;
  void CompleteContent() override;
  void Abandon() override;

 private:
  std::string path_;
  File file_;
};

}  // namespace kelt
