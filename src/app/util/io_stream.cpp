#include "app/util/io_stream.h"

#include <array>

#include "app/logger.h"
#include "platform/base/application.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/error.h"
#include "sdk/android_sdk_parent.h"

namespace kelt {
namespace {

std::string RootFolder() {
  if (!Application::persistentDataPath().empty()) return Application::persistentDataPath();
  if (const auto root = AndroidSDKParent::persistentDataPath()) return *root;
  Fail("There is no writable folder");
}

}  // namespace

IOStream::IOStream(std::string fullPath, FileMode mode)
    : path(std::move(fullPath)),
      fileStream(path, mode == FileMode::Create ? File::Mode::Replace : File::Mode::Update) {}

std::unique_ptr<IOStream> IOStream::OpenStream(std::string_view relativePath, FileMode mode) {
  try {
    std::string path = RootFolder().append(relativePath);
    if (const std::string folder = paths::Parent(path); !files::IsFolder(folder)) {
      files::CreateFolder(folder);
      Logger::Log("CreateDirectory:{}", folder);
    }
    return std::unique_ptr<IOStream>(new IOStream(std::move(path), mode));
  } catch (const Error& error) {
    Logger::LogError("openStream:{} failed! for {}", relativePath, error.what());
    return nullptr;
  }
}

void IOStream::Close() {
  if (fileStream.isOpen()) fileStream.Commit();
}

template <class T>
T IOStream::Read() {
  if (fileStream.size() < static_cast<int64_t>(sizeof(T))) return T{};
  std::array<uint8_t, sizeof(T)> raw{};
  fileStream.Read(raw);
  return ByteReader(raw).Read<T>();
}

template <class T>
void IOStream::Write(T value) {
  ByteWriter writer;
  writer.Write<T>(value);
  fileStream.Write(writer.bytes());
}

bool IOStream::ReadBool() { return Read<bool>(); }
int IOStream::ReadInt() { return Read<int32_t>(); }
float IOStream::ReadFloat() { return Read<float>(); }

std::string IOStream::ReadString() {
  const int count = ReadInt();
  if (count < 0) Fail("{} holds a text of {} bytes", path, count);
  return std::string(AsText(fileStream.ReadExactly(count)));
}

Bytes IOStream::ReadAll() {
  Bytes data(fileStream.size());
  fileStream.Read(data);
  return data;
}

std::future<size_t> IOStream::BeginReadAll(Bytes& data) {
  data.assign(fileStream.size(), 0);
  return std::async(std::launch::async, [this, buffer = std::span(data)] { return fileStream.Read(buffer); });
}

void IOStream::WriteBool(bool value) { Write<uint8_t>(value); }
void IOStream::WriteInt(int value) { Write<int32_t>(value); }
void IOStream::WriteFloat(float value) { Write<float>(value); }

void IOStream::WriteString(std::string_view str, bool withLen) {
  if (withLen) WriteInt(static_cast<int>(str.size()));
  fileStream.Write(AsBytes(str));
}

}  // namespace kelt
