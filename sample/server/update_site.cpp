/*
 * Answers a game client's web requests: small JSON documents for its start, and files from the
 * update tree. AddRoutes binds each path to a handler, and the file route comes last because its
 * pattern matches every path. SendFile finds the file, has FitRanges trim the requested range to
 * its size, and then streams it block by block.
 */
#include "update_site.h"

#include <httplib.h>

#include <algorithm>

#include "platform/base/crypto.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/base/text.h"

namespace kelt::sample {
namespace {

using httplib::Request;
using httplib::Response;

constexpr size_t kBlockSize = 256 * 1024;

void Answer(Response& response, const Json& json) { response.set_content(json.Dump(), "application/json"); }

// Three bytes make six hexadecimal digits, of which five are kept.
std::string Padding() { return crypto::ToHex(crypto::RandomBytes(3)).substr(0, 5); }

void AnswerModeCheck(bool checkMode, const Request& request, Response& response) {
  // The one field is named by the client's check key, and the answer goes under the same name.
  if (request.params.size() != 1) {
    response.status = 400;
    return;
  }
  // Name and value each get their own five random characters in front. With "3fa07" and "91c2e"
  // drawn and check mode on, the record is {"3fa07status": "91c2e1"}.
  const Json record = Json::Object({{Padding() + "status", Padding() + (checkMode ? "1" : "0")}});
  Answer(response, Json::Object({{request.params.begin()->first, crypto::ToBase64(AsBytes(record.Dump()))}}));
}

void AnswerServerList(int gamePort, const Request&, Response& response) {
  const auto entry = [&](int id, const char* name) {
    return Json::Object({{"id", id}, {"name", name}, {"host", "127.0.0.1"}, {"port", gamePort}});
  };
  Answer(response, Json::List({entry(1, "Lantern Valley"), entry(2, "Heron Lake")}));
}

/// The library takes a range as it comes, so one that reaches past the file is cut here. False when nothing is left.
bool FitRanges(const Request& request, int64_t size) {
  auto& ranges = const_cast<httplib::Ranges&>(request.ranges);
  // Only a single range is honoured. With several, the cleared list makes the answer the whole
  // file.
  if (ranges.size() != 1) {
    ranges.clear();
    return true;
  }
  auto& [first, last] = ranges.front();
  // A negative first marks a request for the file's tail, with its length in last. For the final
  // 500 bytes of 2000, first becomes 1500 and last -1, which the next line turns into 1999. A tail
  // longer than the file starts at 0.
  if (first < 0) first = std::max<int64_t>(size - std::exchange(last, -1), 0);
  if (last < 0 || last >= size) last = size - 1;
  // A start at or past the end fails here: from 1000 on in a file of 1000 bytes, last is 999. In
  // an empty file every single range fails.
  if (first <= last) return true;
  ranges.clear();
  return false;
}

void SendFile(const std::string& folder, const Request& request, Response& response) {
  const std::string name = text::TrimStart(request.path, "/");
  if (folder.empty() || !paths::IsConfined(name) || !files::IsFile(paths::JoinConfined(folder, name))) {
    // Size 0 empties the list whatever it holds, so no range is applied to the 404.
    FitRanges(request, 0);
    response.status = 404;
    return;
  }
  // Held open, the file stays the same even when a build replaces it.
  const auto file = std::make_shared<File>(paths::JoinConfined(folder, name), File::Mode::Read);
  response.set_header("Accept-Ranges", "bytes");
  if (!FitRanges(request, file->size())) {
    response.status = 416;
    return response.set_header("Content-Range", fmt::format("bytes */{}", file->size()));
  }
  if (file->size() == 0) return;
  response.set_content_provider(file->size(), "application/octet-stream",
                                [file](size_t offset, size_t length, httplib::DataSink& sink) {
                                  Bytes block;
                                  // When the read fails, the block stays empty and the false below
                                  // breaks off the transfer. A block may be shorter than the
                                  // length asked for; the library then calls again with a later
                                  // offset.
                                  Guarded([&] {
                                    file->Seek(offset);
                                    block = file->ReadExactly(std::min(length, kBlockSize));
                                  });
                                  return !block.empty() && sink.write(AsText(block).data(), block.size());
                                });
}

}  // namespace

void UpdateSite::AddRoutes(httplib::Server& server) const {
  // bind_front copies its arguments, here and below, so a later change to this struct does not
  // reach routes already added.
  server.Post("/server/curTimeT", std::bind_front(AnswerModeCheck, checkMode));
  server.Get("/server/vuq", [](const Request&, Response& response) {
    const Json background = Json::Object({{"vuq_id", 1}, {"vuq_type", 1}, {"vuq_route", "loadbg.jpg"}});
    Answer(response, Json::Object({{"l", Json::List({background})}}));
  });
  server.Get("/server/getCertificate", [](const Request&, Response& response) {
    Answer(response, Json::Object({{"info", "The Kelt sample game, served by kelt-sample-server"}}));
  });
  server.Get("/server/server_list", std::bind_front(AnswerServerList, gamePort));
  server.Post("/log/log", [](const Request& request, Response& response) {
    // Dumped as a JSON string, the client's text has its line breaks escaped and stays on one log
    // line.
    Log::Info("event {}", Json(request.get_param_value("type")).Dump());
    Answer(response, Json::Object({{"code", 0}}));
  });
  server.Get("/.*", std::bind_front(SendFile, folder));
}

}  // namespace kelt::sample
