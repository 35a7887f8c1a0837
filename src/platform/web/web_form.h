#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/bytes.h"

namespace kelt {

/// The fields of a POST, in order. They are sent URL-encoded, or as multipart data once a file is among them.
class WebForm {
 public:
  void AddField(std::string name, std::string value);
  void AddField(std::string name, int64_t value);
  void AddBinaryData(std::string name, Bytes content, std::string fileName = "file.dat",
                     std::string mimeType = "application/octet-stream");

  std::string contentType() const;
  Bytes data() const;

 private:
  struct Field {
    std::string name;
    std::string value;
    std::string fileName;
    std::string mimeType;
  };

  std::vector<Field> fields_;
  /// Empty until a file is added.
  std::string boundary_;
};

}  // namespace kelt
