#pragma once

#include <unordered_map>
#include <vector>

namespace kelt::GameResource {

/// The edges of a graph, as one chain of nodes for each key, newest first. Node ids count from 0, and -1 is none.
template <class K, class V>
class GraphLinkList {
 public:
  GraphLinkList() = default;
  GraphLinkList(size_t keyCount, size_t edgeCount) : m_head(keyCount, -1) {
    m_nxt.reserve(edgeCount);
    m_value.reserve(edgeCount);
  }

  void Add(const K& key, V value) {
    const size_t index = m_dict.try_emplace(key, m_dict.size()).first->second;
    if (index >= m_head.size()) m_head.push_back(-1);
    m_nxt.push_back(m_head[index]);
    m_head[index] = static_cast<int>(m_value.size());
    m_value.push_back(std::move(value));
  }

  int GetFirstID(const K& key) const {
    const auto found = m_dict.find(key);
    return found == m_dict.end() ? -1 : m_head[found->second];
  }
  int GetNextID(int id) const { return Has(id) ? m_nxt[id] : -1; }
  bool GetValueByID(int id, V& value) const {
    value = Has(id) ? m_value[id] : V();
    return Has(id);
  }

 private:
  bool Has(int id) const { return id >= 0 && id < std::ssize(m_value); }

  std::unordered_map<K, size_t> m_dict;
  std::vector<int> m_head;
  std::vector<int> m_nxt;
  std::vector<V> m_value;
};

}  // namespace kelt::GameResource
