#pragma once

#include <concepts>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

#include "assets/resource_layer/request_base.h"
#include "assets/resource_layer/resource_time_control.h"
#include "platform/base/log.h"

namespace kelt::GameResource {

/// Moves requests on within the frame's budget. It starts one in every frame, whatever is left of that.
template <class R, class T>
requires std::derived_from<R, RequestBase<T>>
class RequestLoader {
 public:
  R* TryGetRequest(uint64_t id) const {
    const auto found = m_dict.find(id);
    return found == m_dict.end() ? nullptr : found->second.get();
  }

  /// False, and the request is dropped, when there is one with its id.
  bool PushRequst(std::unique_ptr<R> request) {
    R* const queued = request.get();
    if (!m_dict.try_emplace(queued->Id(), std::move(request)).second) return false;
    m_undload.push_back(queued);
    return true;
  }

  void Update() {
    _ProcessTryLoad();
    _PorcessLoading();
    _ProcessLoadDone();
  }

 private:
  void _ProcessTryLoad() {
    if (m_undload.empty()) return;
    bool started = false;
    Guarded([&] { started = m_undload.front()->TryLoad(); });
    std::list<R*>& stage = started ? m_loading : m_loaded;
    stage.splice(stage.end(), m_undload, m_undload.begin());
  }

  void _PorcessLoading() {
    for (auto next = m_loading.begin(); next != m_loading.end() && !ResourceTimeControl::TimeOut();) {
      const auto request = next++;
      if ((*request)->IsDone()) m_loaded.splice(m_loaded.end(), m_loading, request);
    }
  }

  void _ProcessLoadDone() {
    for (auto next = m_loaded.begin(); next != m_loaded.end() && !ResourceTimeControl::TimeOut();) {
      const auto request = next++;
      if (!(*request)->LoadDone()) continue;
      m_dict.erase((*request)->Id());
      m_loaded.erase(request);
    }
  }

  std::unordered_map<uint64_t, std::unique_ptr<R>> m_dict;
  /// Each request is in one of these: queued, started, or waiting for its completion.
  std::list<R*> m_undload;
  std::list<R*> m_loading;
  std::list<R*> m_loaded;
};

}  // namespace kelt::GameResource
