#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/value.h"

namespace kelt::reflect {

/// How to reach into a C++ container that a script holds a live view of.
struct ContainerAccess {
  size_t (*size)(const void* container);
  void (*pushCopy)(Stack& stack, const void* container);
  void (*pushElement)(Stack& stack, const void* container, int keySlot);
  void (*setElement)(Stack& stack, void* container, int keySlot, int valueSlot);
};

/// Where generated calls find their arguments and leave their results: Lua's own stack, or a list of Values. Slots
/// count from 1, and those above the top are nil. Every `Read...` throws an Error for a value that does not fit.
class Stack {
 public:
  virtual int Top() const = 0;
  virtual void SetTop(int top) = 0;
  /// Every table is a List.
  virtual Kind KindAt(int slot) const = 0;
  virtual const Class* ClassAt(int slot) const = 0;

  virtual bool ReadBool(int slot) = 0;
  virtual int64_t ReadInteger(int slot) = 0;
  virtual double ReadNumber(int slot) = 0;
  /// Valid while the slot is.
  virtual std::string_view ReadString(int slot) = 0;
  virtual Value Read(int slot) = 0;
  /// Calls `visit` with the slot of each element, or of each key; a key's value is in the slot above it.
  virtual void ForEachElement(int slot, const std::function<void(int)>& visit) = 0;
  virtual void ForEachEntry(int slot, const std::function<void(int)>& visit) = 0;

  int64_t ReadInteger(int slot, int64_t min, int64_t max) {
    const int64_t value = ReadInteger(slot);
    if (value < min || value > max) FailRange(value, min, max);
    return value;
  }
  /// An integer, or the name of an enumerator.
  int64_t ReadEnum(int slot, const Class& type);
  /// A living instance. A table stands for a record with those stored fields.
  void* ReadInstance(int slot, const Class& type) {
    void* const address = FindInstance(slot, type);
    return address ? address : BuildRecord(slot, type);
  }
  /// These give null for nil. The lifeline of a destroyed object is returned as it is.
  Lifeline* ReadLifeline(int slot, const Class& type);
  std::shared_ptr<void> ReadShared(int slot, const Class& type);
  Value::Script ReadFunction(int slot);

  virtual void PushNil() = 0;
  virtual void PushBool(bool value) = 0;
  virtual void PushInteger(int64_t value) = 0;
  virtual void PushNumber(double value) = 0;
  virtual void PushString(std::string_view value) = 0;
  /// A C string, which is most often a literal: a stack may know its address from the last time.
  virtual void PushCString(const char* value) { PushString(value); }
  virtual void Push(const Value& value) = 0;
  virtual void PushInstance(const Instance& instance) = 0;
  /// Pushes a copy of a trivially copyable instance.
  virtual void PushCopy(const Class& type, const void* source, size_t size) = 0;
  /// These push what belongs to `self`, or lives for the whole process when the call has no self.
  virtual void PushBorrowed(const Class& type, void* address) = 0;
  virtual void PushView(const ContainerAccess& access, void* container) = 0;

  /// Replace the values that `fill` pushes, one or two for each of the `count` times it is called, by a container.
  virtual void PushList(size_t count, StackAction fill) = 0;
  virtual void PushMap(size_t count, StackAction fill) = 0;

  /// The slot of the argument being read, for error messages; 0 once the member runs.
  int argument = 0;
  /// Whether slot 1 is the call's `self`.
  bool hasSelf = false;

 protected:
  ~Stack() = default;

  /// Null unless the slot holds a living instance of the class.
  virtual void* FindInstance(int slot, const Class& type) = 0;
  virtual Lifeline* LifelineAt(int slot) = 0;

  [[noreturn]] void FailType(int slot, std::string_view expected);
  /// Drops the fraction.
  static int64_t ToInteger(double number);

 private:
  [[noreturn]] static void FailRange(int64_t value, int64_t min, int64_t max);
  void* BuildRecord(int slot, const Class& type);

  std::vector<std::shared_ptr<void>> records_;
};

/// The stack for calls made from C++.
class ValueStack final : public Stack {
 public:
  ValueStack() = default;
  explicit ValueStack(std::vector<Value> values);
  ~ValueStack();

  int Top() const override;
  void SetTop(int top) override;
  Kind KindAt(int slot) const override;
  const Class* ClassAt(int slot) const override;
  bool ReadBool(int slot) override;
  int64_t ReadInteger(int slot) override;
  double ReadNumber(int slot) override;
  std::string_view ReadString(int slot) override;
  Value Read(int slot) override;
  void ForEachElement(int slot, const std::function<void(int)>& visit) override;
  void ForEachEntry(int slot, const std::function<void(int)>& visit) override;

  void PushNil() override;
  void PushBool(bool value) override;
  void PushInteger(int64_t value) override;
  void PushNumber(double value) override;
  void PushString(std::string_view value) override;
  void Push(const Value& value) override;
  void PushInstance(const Instance& instance) override;
  void PushCopy(const Class& type, const void* source, size_t size) override;
  void PushBorrowed(const Class& type, void* address) override;
  void PushView(const ContainerAccess& access, void* container) override;
  void PushList(size_t count, StackAction fill) override;
  void PushMap(size_t count, StackAction fill) override;

 private:
  void* FindInstance(int slot, const Class& type) override;
  Lifeline* LifelineAt(int slot) override;
  const Value& At(int slot) const;
  Value Pop();
  Value Container(int slot);

  // Boxed, so that a string that was read stays where it is while the stack grows.
  std::vector<std::unique_ptr<Value>> values_;
};

}  // namespace kelt::reflect
