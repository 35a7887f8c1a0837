/*
 * Collects form fields and encodes them only when the body is asked for. The boundary doubles as
 * the switch between the two encodings: the first file sets it, and from then on the earlier plain
 * fields are written as multipart parts too. The content type and the body must therefore be taken
 * after the last field is added.
 */
#include "platform/web/web_form.h"

#include <fmt/core.h>

#include "platform/base/crypto.h"
#include "platform/base/text.h"

namespace kelt {
namespace {

// Keeps a text inside its quotes and its line.
std::string ForHeader(std::string_view value) {
  return text::ReplaceAll(text::ReplaceAll(text::ReplaceAll(value, "\"", "%22"), "\r", "%0D"), "\n", "%0A");
}

}  // namespace

void WebForm::AddField(std::string name, std::string value) { fields_.push_back({std::move(name), std::move(value)}); }
void WebForm::AddField(std::string name, int64_t value) { AddField(std::move(name), std::to_string(value)); }

void WebForm::AddBinaryData(std::string name, Bytes content, std::string fileName, std::string mimeType) {
  fields_.push_back({std::move(name), std::string(AsText(content)), std::move(fileName), std::move(mimeType)});
  // Drawn once, so that the header and the body agree however many files follow. The 16 random
  // bytes give 32 hex digits.
  if (boundary_.empty()) boundary_ = crypto::ToHex(crypto::RandomBytes(16));
}

std::string WebForm::contentType() const {
  return boundary_.empty() ? "application/x-www-form-urlencoded" : "multipart/form-data; boundary=" + boundary_;
}

Bytes WebForm::data() const {
  std::string body;
  for (const Field& field : fields_) {
    if (boundary_.empty()) {
      // Fields a=1 and b=2 give "a=1&b=2".
      body +=
          fmt::format("{}{}={}", body.empty() ? "" : "&", text::FormEncode(field.name), text::FormEncode(field.value));
      continue;
    }
    body += fmt::format("--{}\r\nContent-Disposition: form-data; name=\"{}\"", boundary_, ForHeader(field.name));
    if (!field.fileName.empty()) body += fmt::format("; filename=\"{}\"", ForHeader(field.fileName));
    if (!field.mimeType.empty()) body += "\r\nContent-Type: " + ForHeader(field.mimeType);
    body += fmt::format("\r\n\r\n{}\r\n", field.value);
  }
  // The closing delimiter has two more dashes than those between the parts.
  if (!boundary_.empty()) body += fmt::format("--{}--\r\n", boundary_);
  return ToBytes(body);
}

}  // namespace kelt
