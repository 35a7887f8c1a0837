#include "platform/base/message_pack.h"

#include <array>
#include <bit>

#define MSGPACK_NO_BOOST
#include <msgpack.hpp>

#include "platform/base/error.h"

namespace kelt::message_pack {
namespace {

constexpr size_t kDeepestNesting = 256;

using Packer = msgpack::packer<msgpack::sbuffer>;

void PackText(Packer& packer, const std::string& text) {
  packer.pack_str(text.size()).pack_str_body(text.data(), text.size());
}

// The library writes a whole number held as a double as an integer. Its range check lets 2^64 through, which has no
// integer form, so that one is written as the double that it is.
void PackDouble(Packer& packer, double value) {
  if (value != 0x1p64) return void(packer.pack_double(value));
  const auto bits = std::bit_cast<uint64_t>(value);
  std::array<char, 9> packed{static_cast<char>(0xcb)};
  for (size_t i = 1; i < packed.size(); ++i) packed[i] = static_cast<char>(bits >> (64 - 8 * i));
  packer.pack_bin_body(packed.data(), packed.size());
}

void Pack(Packer& packer, const Json& value) {
  if (value.IsNull()) {
    packer.pack_nil();
  } else if (value.IsBool()) {
    value.AsBool() ? packer.pack_true() : packer.pack_false();
  } else if (value.IsInteger()) {
    packer.pack_int64(value.AsInt64());
  } else if (value.IsNumber()) {
    PackDouble(packer, value.AsDouble());
  } else if (value.IsString()) {
    PackText(packer, value.AsString());
  } else if (value.IsArray()) {
    packer.pack_array(value.size());
    for (const Json& element : value.AsArray()) Pack(packer, element);
  } else {
    packer.pack_map(value.size());
    for (const auto& [name, member] : value.AsObject()) {
      PackText(packer, name);
      Pack(packer, member);
    }
  }
}

// Receives the parser's events. Nothing is reserved by a stated count, so a false one costs no memory.
class Builder : public msgpack::null_visitor {
 public:
  Json Take() { return std::move(last_); }

  bool visit_nil() { return Hold({}); }
  bool visit_boolean(bool value) { return Hold(value); }
  bool visit_positive_integer(uint64_t value) {
    return Hold(std::in_range<int64_t>(value) ? Json(value) : Json(static_cast<double>(value)));
  }
  bool visit_negative_integer(int64_t value) { return Hold(value); }
  bool visit_float32(float value) { return Hold(double{value}); }
  bool visit_float64(double value) { return Hold(value); }
  bool visit_str(const char* data, uint32_t size) { return Hold(std::string_view(data, size)); }
  bool visit_bin(const char* data, uint32_t size) { return visit_str(data, size); }
  bool visit_ext(const char* data, uint32_t size) { return visit_str(data, size); }

  bool start_array(uint32_t) { return Open(Json::List()); }
  bool end_array_item() {
    open_.back().Append(Take());
    return true;
  }
  bool end_array() { return Close(); }

  bool start_map(uint32_t) { return Open(Json::Object()); }
  bool end_map_key() {
    if (last_.IsArray() || last_.IsObject()) Fail("Bad MessagePack: a map's key is an {}", last_.KindName());
    open_.back().AsObject().emplace_back(last_.ToText(), Json());
    return true;
  }
  bool end_map_value() {
    open_.back().AsObject().back().second = Take();
    return true;
  }
  bool end_map() { return Close(); }

 private:
  bool Hold(Json value) {
    last_ = std::move(value);
    return true;
  }

  bool Open(Json container) {
    if (open_.size() == kDeepestNesting) Fail("Bad MessagePack: nested deeper than {}", kDeepestNesting);
    open_.push_back(std::move(container));
    return true;
  }

  bool Close() {
    Hold(std::move(open_.back()));
    open_.pop_back();
    return true;
  }

  Json last_;
  std::vector<Json> open_;
};

}  // namespace

Bytes Encode(const Json& value) {
  msgpack::sbuffer buffer;
  Packer packer(buffer);
  Pack(packer, value);
  return ToBytes(std::string_view(buffer.data(), buffer.size()));
}

Json Decode(ByteSpan bytes) {
  Builder builder;
  if (!msgpack::parse(AsText(bytes).data(), bytes.size(), builder)) Fail("Bad MessagePack: damaged or cut short");
  return builder.Take();
}

}  // namespace kelt::message_pack
