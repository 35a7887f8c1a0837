#pragma once

#include <future>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/files.h"

namespace kelt {

enum class FileMode {
  /// Keeps what is there.
  OpenOrCreate,
  /// Starts empty, and replaces the file at `Close`.
  Create,
};

/// A file of raw little-endian values below the persistent data folder. Bytes missing at its end read as zero.
class IOStream {
 public:
  /// `relativePath` begins with "/". Null, with a logged line, on failure.
  static std::unique_ptr<IOStream> OpenStream(std::string_view relativePath, FileMode mode = FileMode::OpenOrCreate);

  const std::string& GetPath() const { return path; }
  /// Writes are not buffered, so there is never anything to do.
  void Flush() {}
  void Close();
  void Dispose() { Close(); }

  bool ReadBool();
  int ReadInt();
  float ReadFloat();
  /// A byte count, then the text. Throws when the file cannot hold that many.
  std::string ReadString();
  /// As long as the whole file, filled from the current position.
  Bytes ReadAll();
  /// The same on a worker. Leave the stream and `data` alone until the result, the count of bytes read, is ready.
  std::future<size_t> BeginReadAll(Bytes& data);

  void WriteBool(bool value);
  void WriteInt(int value);
  void WriteFloat(float value);
  void WriteString(std::string_view str, bool withLen);

 private:
  IOStream(std::string fullPath, FileMode mode);

  template <class T>
  T Read();
  template <class T>
  void Write(T value);

  std::string path;
  File fileStream;
};

}  // namespace kelt
