/*
 * Describes the web classes to the reflection registry, under the names that scripts use.
 * `DescribeWeb` is the way in and passes the registry to one function for the form and one for the
 * request with its result enum and download handler. Only what is listed here is registered:
 * `Create`, `Wait` and `ForbidLocalFiles`, for example, are left to C++ callers.
 */
#include "platform/web/web_types.h"

#include "platform/reflect/registry.h"
#include "platform/web/download_handler.h"
#include "platform/web/web_form.h"
#include "platform/web/web_request.h"

namespace kelt {
namespace {

// `Overload` picks one `AddField` by its parameter types, since the bare name is ambiguous. A
// pointer to a member function carries no default arguments, so `WithDefaults` states the file
// name and content type that a caller may leave out.
void DescribeWebForm(reflect::Registry& types) {
  types.Class<WebForm>("WebForm")
      .Constructor<>()
      .Method("AddField", Overload<std::string, int64_t>(&WebForm::AddField),
              Overload<std::string, std::string>(&WebForm::AddField))
      .Method("AddBinaryData", WithDefaults(&WebForm::AddBinaryData, "file.dat", "application/octet-stream"))
      .Property("data", &WebForm::data);
}

void DescribeWebRequest(reflect::Registry& types) {
  using Result = WebRequest::Result;
  // The names are strings of their own: renaming an enumerator in C++ leaves scripts working,
  // while changing a string here breaks those that use it.
  types.Enum<Result>("WebRequestResult", {{"InProgress", Result::InProgress},
                                          {"Success", Result::Success},
                                          {"ConnectionError", Result::ConnectionError},
                                          {"ProtocolError", Result::ProtocolError},
                                          {"DataProcessingError", Result::DataProcessingError}});

  // `data` is handed over as a span over the handler's own bytes. No constructor is registered; a
  // script gets a handler from a request's `downloadHandler`.
  types.Class<DownloadHandler>("DownloadHandler")
      .Property("data", [](const DownloadHandler& self) { return ByteSpan(self.data()); })
      .Property("text", &DownloadHandler::text);

  // There is no constructor here either, so requests come from `Get` and `Post`. The default
  // content type repeats the one in web_request.h, and the two must be changed together.
  // `defaultReplyLimit` is 32 << 20, or 33,554,432 bytes. The low-speed rule is split into two
  // constants, in the order in which `SetLowSpeedLimit` takes them. `timeout` has a setter as well
  // as a getter; the other properties are read-only.
  types.Class<WebRequest, AsyncOperation>("WebRequest")
      .Constant("defaultReplyLimit", WebRequest::kMemoryLimit)
      .Constant("defaultSilenceLimit", WebRequest::kDefaultSilenceLimit)
      .Constant("defaultLowSpeedLimit", WebRequest::kDefaultLowSpeedLimit.bytesPerSecond)
      .Constant("defaultLowSpeedTime", WebRequest::kDefaultLowSpeedLimit.seconds)
      .Method("Get", &WebRequest::Get)
      .Method(
          "Post", Overload<std::string, const WebForm&>(&WebRequest::Post),
          WithDefaults(Overload<std::string, Bytes, std::string_view>(&WebRequest::Post), "application/octet-stream"))
      .Method("SetRequestHeader", &WebRequest::SetRequestHeader)
      .Method("SetRange", &WebRequest::SetRange)
      .Method("SetSilenceLimit", &WebRequest::SetSilenceLimit)
      .Method("SetLowSpeedLimit", &WebRequest::SetLowSpeedLimit)
      .Method("SetReplyLimit", &WebRequest::SetReplyLimit)
      .Method("DownloadToFile", &WebRequest::DownloadToFile)
      .Method("Send", &WebRequest::Send)
      .Method("Abort", &WebRequest::Abort)
      .Method("Dispose", &WebRequest::Dispose)
      .Method("GetResponseHeader", &WebRequest::GetResponseHeader)
      .Property("url", &WebRequest::url)
      .Property("method", &WebRequest::method)
      .Property("timeout", &WebRequest::timeout, &WebRequest::SetTimeout)
      .Property("result", &WebRequest::result)
      // nil without an error, since an empty text is true in Lua.
      .Property("error",
                [](const WebRequest& self) { return self.failed() ? std::optional(self.error()) : std::nullopt; })
      .Property("isNetworkError", &WebRequest::isNetworkError)
      .Property("isHttpError", &WebRequest::isHttpError)
      .Property("responseCode", &WebRequest::responseCode)
      .Property("downloadedBytes", &WebRequest::downloadedBytes)
      .Property("downloadProgress", &WebRequest::downloadProgress)
      .Property("downloadHandler", &WebRequest::downloadHandler)
      .Property("data", [](const WebRequest& self) { return ByteSpan(self.data()); })
      .Property("text", &WebRequest::text);
}

}  // namespace

// Keeps no state of its own, so what it adds depends on nothing but the registry passed in.
void DescribeWeb(reflect::Registry& types) {
  DescribeWebForm(types);
  DescribeWebRequest(types);
}

}  // namespace kelt
