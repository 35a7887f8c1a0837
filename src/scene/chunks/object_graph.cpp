/*
 * Turns a serialized object graph into JSON in two passes. Read first stores each record as an
 * Entity under its id and keeps references as bare ids, since the record they name may come later.
 * Expand then walks from the root and copies out what each id stands for. While reading, nested
 * records make ReadEntity and ReadSlots call each other. Both passes draw on one budget and obey
 * the same depth limit.
 */
#include "scene/chunks/object_graph.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/base/byte_reader.h"
#include "platform/base/error.h"

namespace kelt {
namespace {

// The values are the format's own record numbers. A byte outside the list can still be held, and
// ends in ReadEntity's default case.
enum class Record : uint8_t {
  Header = 0,
  ClassWithId = 1,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  String = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  Null = 10,
  MessageEnd = 11,
  Library = 12,
  NullMultiple256 = 13,
  NullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
};
// The position gives the number, 0 to 7, and ReadTypeInfo rejects all above the last, so the order
// must stay.
enum class BinaryType : uint8_t { Primitive, String, Object, SystemClass, Class, ObjectArray, StringArray, Primitives };
/// With `None`, a value is a record of its own.
enum class Primitive : uint8_t { None = 0, Boolean = 1, Double = 6, Int32 = 8, Single = 11 };

constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
// A list takes two levels, one for the instance and one for its `_items` array.
constexpr int kMaxDepth = 32;
/// The values and characters that one byte of the file may stand for. Sound files share texts and little else.
constexpr size_t kMaxExpansion = 16;

// Shared by the instances of a class, because a ClassWithId record names an earlier instance
// instead of repeating the members.
struct Layout {
  bool isList = false;
  std::vector<std::pair<std::string, Primitive>> members;
};

/// A member or an element: the id of an entity, or else a plain value.
struct Slot {
  // A slot with neither an id nor a value set stands for null.
  std::optional<int32_t> id;
  Json value;
};

/// A text, an instance (with a layout) or an array.
struct Entity {
  // Expand tests for a text, then for a layout, and takes what is left as an array.
  std::optional<std::string> text;
  std::shared_ptr<const Layout> layout;
  std::vector<Slot> slots;
};

class GraphReader {
 public:
  GraphReader(ByteSpan bytes, std::span<const std::string_view> recordTypes)
      : reader_(bytes), recordTypes_(recordTypes), budget_(kMaxExpansion * bytes.size()) {}

  Json Read() {
    if (ReadEnum<Record>() != Record::Header) Fail("it is no serialized object graph");
    const int32_t root = ReadInt();
    ReadInt();  // The id of a remote call's headers.
    // The major number is read first, and the minor one only if the major is 1.
    if (ReadInt() != 1 || ReadInt() != 0) Fail("its format is not version 1.0");
    for (Record record; (record = NextRecord()) != Record::MessageEnd;) ReadEntity(record, 0);
    return Expand({root}, 0);
  }

 private:
  int32_t ReadInt() { return reader_.Read<int32_t>(); }
  template <class Enum>
  Enum ReadEnum() {
    return static_cast<Enum>(reader_.Read<uint8_t>());
  }

  // The comparison must come before the subtraction, since the unsigned budget would wrap below
  // zero.
  void Spend(size_t amount) {
    if (amount > budget_) Fail("it stands for far more data than it holds");
    budget_ -= amount;
  }

  // A library record may precede any other, even between two members, so it is skipped here for
  // all callers.
  Record NextRecord() {
    for (;;) {
      const auto record = ReadEnum<Record>();
      if (record != Record::Library) return record;
      ReadInt();
      reader_.ReadString();
    }
  }

  void CheckType(std::string_view name) const {
    std::string_view element = name;
    while (element.starts_with(kListPrefix)) element.remove_prefix(kListPrefix.size());
    // Cuts off the assembly and any array brackets: "AutoLoadScene+CutObject, Game" leaves
    // "AutoLoadScene+CutObject", and "AutoLoadScene+Vector3Ser[]" is judged by its element.
    element = element.substr(0, element.find_first_of(",[]"));
    const auto matches = [element](std::string_view type) { return element.ends_with(type); };
    if (element != "System.Int32" && std::ranges::none_of(recordTypes_, matches)) Fail("it holds a {}", name);
  }

  // Consumes whatever follows the kind, even where it is not needed, so that the reader stands at
  // the next item.
  Primitive ReadTypeInfo(BinaryType type) {
    if (type == BinaryType::Primitive) return ReadEnum<Primitive>();
    if (type > BinaryType::Primitives) Fail("it has a member of unknown kind {}", static_cast<int>(type));
    if (type == BinaryType::Primitives) reader_.Skip(1);
    if (type == BinaryType::SystemClass || type == BinaryType::Class) CheckType(reader_.ReadString());
    if (type == BinaryType::Class) ReadInt();  // Its library.
    return Primitive::None;
  }

  std::shared_ptr<const Layout> ReadLayout(bool hasLibrary) {
    const std::string name = reader_.ReadString();
    CheckType(name);
    const auto layout = std::make_shared<Layout>(name.starts_with(kListPrefix));
    layout->members.resize(reader_.ReadCount(2));
    for (auto& member : layout->members) member.first = reader_.ReadString();
    // The kinds of all members come as one block, and only then the details of each, in the same
    // order.
    const ByteSpan types = reader_.ReadSpan(layout->members.size());
    for (size_t i = 0; i < types.size(); ++i) layout->members[i].second = ReadTypeInfo(BinaryType{types[i]});
    if (hasLibrary) ReadInt();
    return layout;
  }

  Json ReadPrimitive(Primitive type) {
    switch (type) {
      case Primitive::Boolean:
        return reader_.Read<bool>();
      case Primitive::Double:
        return reader_.Read<double>();
      case Primitive::Int32:
        return ReadInt();
      case Primitive::Single:
        return double{reader_.Read<float>()};
      default:
        Fail("it holds a number of kind {}", static_cast<int>(type));
    }
  }

  /// Appends one value, or a run of at most `room` nulls.
  void ReadSlots(Primitive type, size_t room, std::vector<Slot>& slots, int depth) {
    // A value whose kind the layout or array gives has no record byte before it.
    if (type != Primitive::None) return slots.push_back({.value = ReadPrimitive(type)});
    size_t nulls = 1;
    switch (const Record record = NextRecord()) {
      case Record::MemberPrimitiveTyped:
        return slots.push_back({.value = ReadPrimitive(ReadEnum<Primitive>())});
      case Record::MemberReference:
        return slots.push_back({ReadInt()});
      default:
        // The nested record is stored under its own id, and the slot keeps only that id.
        return slots.push_back({ReadEntity(record, depth + 1)});
      case Record::Null:
        break;
      case Record::NullMultiple256:
        nulls = reader_.Read<uint8_t>();
        break;
      case Record::NullMultiple:
        nulls = reader_.Read<uint32_t>();
        break;
    }
    // With three places left, a run of 3 fits and one of 4 fails. An empty run would leave a
    // member without its slot and shift those after it.
    if (nulls == 0 || nulls > room) Fail("a run of {} nulls does not fit", nulls);
    // Charged before the resize, as a few bytes can ask for billions of slots.
    Spend(nulls);
    slots.resize(slots.size() + nulls);
  }

  void ReadMembers(Entity& entity, std::shared_ptr<const Layout> layout, int depth) {
    if (!layout) Fail("an instance has no class");
    // Set before the members are read, so that a nested instance can take its class from this
    // unfinished one. Each member then adds exactly one slot, which keeps slots and names at the
    // same index.
    entity.layout = std::move(layout);
    for (const auto& [name, type] : entity.layout->members) ReadSlots(type, 1, entity.slots, depth);
  }

  void ReadElements(Entity& entity, Record record, int depth) {
    constexpr uint8_t kJagged = 1;
    // Only a BinaryArray states its shape and rank; for the other kinds the && skips both reads.
    if (record == Record::BinaryArray && (reader_.Read<uint8_t>() > kJagged || ReadInt() != 1)) {
      Fail("an array is no plain row");
    }
    // Nothing is reserved for this length; the slots grow as elements are read.
    const size_t length = reader_.Read<uint32_t>();
    Primitive type = Primitive::None;
    if (record == Record::BinaryArray) type = ReadTypeInfo(ReadEnum<BinaryType>());
    if (record == Record::ArraySinglePrimitive) type = ReadEnum<Primitive>();
    while (entity.slots.size() < length) ReadSlots(type, length - entity.slots.size(), entity.slots, depth);
  }

  int32_t ReadEntity(Record record, int depth) {
    if (depth > kMaxDepth) Fail("its records nest too deeply");
    const int32_t id = ReadInt();
    const auto [entry, isNew] = entities_.try_emplace(id);
    if (!isNew) Fail("two records have the id {}", id);
    // The reference survives the nested records added below, because an unordered_map does not
    // move its elements when it grows.
    Entity& entity = entry->second;
    switch (record) {
      case Record::String:
        entity.text = reader_.ReadString();
        break;
      case Record::ClassWithId:
        ReadMembers(entity, Find(ReadInt()).layout, depth);
        break;
      case Record::SystemClassWithMembersAndTypes:
        ReadMembers(entity, ReadLayout(false), depth);
        break;
      case Record::ClassWithMembersAndTypes:
        ReadMembers(entity, ReadLayout(true), depth);
        break;
      case Record::BinaryArray:
      case Record::ArraySinglePrimitive:
      case Record::ArraySingleObject:
        ReadElements(entity, record, depth);
        break;
      default:
        Fail("it has a record of kind {} out of place", static_cast<int>(record));
    }
    return id;
  }

  const Entity& Find(int32_t id) const {
    const auto found = entities_.find(id);
    if (found == entities_.end()) Fail("no record has the id {}", id);
    return found->second;
  }

  Json Expand(const Slot& slot, int depth) {
    if (depth > kMaxDepth) Fail("its references nest too deeply");
    // Each visit is charged, repeats included: an array of 10 references to one text of 100
    // characters costs 1 + 10 * 101 = 1011.
    Spend(1);
    if (!slot.id) return slot.value;
    const Entity& entity = Find(*slot.id);
    if (entity.text) {
      Spend(entity.text->size());
      return *entity.text;
    }
    if (entity.layout) return ExpandInstance(entity, depth);
    Json::Array elements;
    for (const Slot& element : entity.slots) elements.push_back(Expand(element, depth + 1));
    return elements;
  }

  Json ExpandInstance(const Entity& entity, int depth) {
    Json::Members members;
    for (size_t i = 0; i < entity.slots.size(); ++i) {
      const std::string& name = entity.layout->members[i].first;
      // The name is copied into each instance, so it is charged each time.
      Spend(name.size());
      if (Json value = Expand(entity.slots[i], depth + 1); !value.IsNull())
        members.emplace_back(name, std::move(value));
    }
    return entity.layout->isList ? ListOf(std::move(members)) : Json(std::move(members));
  }

  static Json ListOf(Json list) {
    // A negative size becomes a huge unsigned one and fails the check below. The array may have
    // spare places: with `_size` 3 and four items, the last is dropped.
    const size_t size = list.At("_size").AsInt();
    Json::Array items = list.At("_items").AsArray();
    if (size > items.size()) Fail("a list is longer than its array");
    items.resize(size);
    return items;
  }

  ByteReader reader_;
  std::span<const std::string_view> recordTypes_;
  size_t budget_;
  std::unordered_map<int32_t, Entity> entities_;
};

}  // namespace

Json ReadObjectGraph(ByteSpan bytes, std::span<const std::string_view> recordTypes) {
  return GraphReader(bytes, recordTypes).Read();
}

}  // namespace kelt
