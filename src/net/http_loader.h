#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/bytes.h"
#include "platform/reflect/ref.h"

namespace kelt {

class Component;
class WebForm;
class WebRequest;

/// Simple web requests, each run as a task of a host component. The handler, which may be empty, gets the finished
/// request whether or not it failed, and the request is released afterwards. Destroying the host aborts the request
/// without a callback.
class HttpLoader {
 public:
  using HttpCallback = std::function<void(std::shared_ptr<WebRequest>)>;

  explicit HttpLoader(Ref<Component> target) : m_target(std::move(target)) {}

  /// A GET on the loader's own host.
  void Loader(std::string url, HttpCallback handler) const;

  void loader(Ref<Component> target, std::string url, HttpCallback handler) const;
  /// The reply's body is not kept.
  void loader(Ref<Component> target, std::string url, Bytes postData, HttpCallback handler) const;
  void loader(Ref<Component> target, std::string url, const WebForm& form, HttpCallback handler) const;

  /// Saves the picture at `url` as "png", "exr" or, for any other type, JPEG. A picture that cannot be decoded or saved
  /// is an error of the request.
  void downloadPicture(Ref<Component> target, std::string url, std::string imgType, std::string path,
                       HttpCallback handler) const;

  static void tryDisHandler(const HttpCallback& handler, const std::shared_ptr<WebRequest>& www);

 private:
  Ref<Component> m_target;
};

}  // namespace kelt
