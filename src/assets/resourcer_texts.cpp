/*
 * Fetches texts one address at a time. GetTextAsyncByPath files a callback under its address;
 * repeated calls of StepGetTextAsync send the first request, poll it, and tell everyone who asked
 * for that address the outcome.
 */
#include <memory>
#include <vector>

#include "assets/resourcer.h"
#include "platform/base/log.h"
#include "platform/base/ordered_map.h"
#include "platform/web/web_request.h"

namespace kelt {
namespace {

/// By address, in the order of first request. `_webRequest` fetches the first.
OrderedMap<std::string, std::vector<Resourcer::TextCallback>> _getTextAsyncByPathList;
std::shared_ptr<WebRequest> _webRequest;

}  // namespace

void Resourcer::GetTextAsyncByPath(Text url, TextCallback completeCallback) {
  std::vector<TextCallback>& callbacks = _getTextAsyncByPathList[url];
  if (completeCallback) callbacks.push_back(std::move(completeCallback));
}

void Resourcer::StepGetTextAsync() {
  if (_getTextAsyncByPathList.empty()) return;
  const auto first = _getTextAsyncByPathList.begin();
  if (!_webRequest) {
    _webRequest = WebRequest::Get(first->first);
    _webRequest->Send();
    return;
  }
  if (!_webRequest->isDone()) return;

  const std::shared_ptr<WebRequest> request = std::exchange(_webRequest, nullptr);
  const std::vector<TextCallback> callbacks = std::move(first->second);
  // Gone before the callbacks run, so one that asks for the same address again starts a new fetch
  // and cannot change the list being walked.
  _getTextAsyncByPathList.erase(first);

  const bool success = !request->failed();
  const std::string text = success ? request->text() : std::string();
  for (const TextCallback& callback : callbacks) Guarded([&] { callback(text, success); });
}

}  // namespace kelt
