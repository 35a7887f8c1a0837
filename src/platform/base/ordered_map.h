#pragma once

#include <functional>
#include <initializer_list>
#include <list>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/base/error.h"

namespace kelt {

/// A hash map that iterates in the order of insertion, with the interface of the standard maps. Finding, adding and
/// erasing take constant time, and leave iterators and references to other entries valid.
template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;
  using iterator = typename std::list<value_type>::iterator;
  using const_iterator = typename std::list<value_type>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const auto& [key, value] : entries) insert_or_assign(key, value);
  }
  OrderedMap(const OrderedMap& other) {
    for (const auto& [key, value] : other) try_emplace(key, value);
  }
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(const OrderedMap& other) { return *this = OrderedMap(other); }
  OrderedMap& operator=(OrderedMap&&) noexcept = default;

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  /// Makes room for `count` entries in all, so that adding up to them does not rehash.
  void reserve(size_t count) { index_.reserve(count); }

  bool contains(const K& key) const { return index_.contains(std::cref(key)); }
  iterator find(const K& key) {
    const auto found = index_.find(std::cref(key));
    return found == index_.end() ? end() : found->second;
  }
  const_iterator find(const K& key) const { return const_cast<OrderedMap&>(*this).find(key); }

  V& at(const K& key) {
    const auto found = find(key);
    if (found == end()) throw Error("The map has no such key");
    return found->second;
  }
  const V& at(const K& key) const { return const_cast<OrderedMap&>(*this).at(key); }
  V& operator[](const K& key) { return try_emplace(key).first->second; }

  template <class... Args>
  std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
    if (const auto found = find(key); found != end()) return {found, false};
    const auto added = entries_.emplace(end(), std::piecewise_construct, std::forward_as_tuple(key),
                                        std::forward_as_tuple(std::forward<Args>(args)...));
    index_.emplace(std::cref(added->first), added);
    return {added, true};
  }
  std::pair<iterator, bool> emplace(const K& key, V value) { return try_emplace(key, std::move(value)); }
  std::pair<iterator, bool> insert(value_type entry) { return try_emplace(entry.first, std::move(entry.second)); }

  /// An entry that exists keeps its place.
  std::pair<iterator, bool> insert_or_assign(const K& key, V value) {
    const auto found = find(key);
    if (found == end()) return try_emplace(key, std::move(value));
    found->second = std::move(value);
    return {found, false};
  }

  iterator erase(const_iterator entry) {
    index_.erase(std::cref(entry->first));
    return entries_.erase(entry);
  }
  size_t erase(const K& key) {
    const auto found = find(key);
    if (found == end()) return 0;
    erase(found);
    return 1;
  }
  void clear() {
    index_.clear();
    entries_.clear();
  }

  bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

 private:
  // The index refers to the keys in the list, whose entries never move, rather than holding copies of them.
  using KeyRef = std::reference_wrapper<const K>;
  struct HashOfRef {
    size_t operator()(KeyRef key) const { return Hash()(key.get()); }
  };
  struct EqualRefs {
    bool operator()(KeyRef a, KeyRef b) const { return a.get() == b.get(); }
  };

  std::list<value_type> entries_;
  std::unordered_map<KeyRef, iterator, HashOfRef, EqualRefs> index_;
};

}  // namespace kelt
