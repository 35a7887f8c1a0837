/*
 * Drives HttpClient against a local server whose routes can cut, stall or redirect a reply. A call
 * returns once the head has arrived and the body is read afterwards, so a fault may show up either
 * in the call or in a later read; both surface as a WebError whose kind the tests compare.
 */
#include "platform/web/http_client.h"

#include <gmock/gmock.h>

#include <future>
#include <thread>

#include "support/http_server.h"
#include "support/temp_dir.h"

namespace kelt::test {
namespace {

using Kind = WebError::Kind;

// Matches a callable and not a value, which is why the calls under test are wrapped in lambdas.
auto FailsWith(Kind kind) { return testing::Throws<WebError>(testing::Property(&WebError::kind, kind)); }

TEST(HttpClient, FetchesRangesFromManyThreadsWithSharedCookies) {
  std::string file;
  // Counting upwards makes the ranges differ from each other, so a swapped or repeated one shows
  // in the joined text. The digits come to exactly 700,000 bytes, which makes seven ranges below.
  for (int i = 0; file.size() < 700'000; ++i) file += std::to_string(i);
  HttpServer server;
  server.Route("/file", Reply{200, file, {{"Set-Cookie", "edge=7"}}});
  HttpClient::Options options;
  options.headers.Set("Connection", "keep-alive");
  const HttpClient client(options);

  // This reply also brings the cookie that later requests must send back.
  HttpResponse head = client.Head(server.Url("/file"));
  EXPECT_EQ(head.contentLength(), file.size());
  EXPECT_TRUE(head.ReadAll().empty());

  std::vector<std::future<Bytes>> parts;
  for (int64_t first = 0; first < std::ssize(file); first += 100'000) {
    parts.push_back(std::async(std::launch::async, [&, first] {
      HttpRequest request{server.Url("/file")};
      // Both ends are inclusive, hence 99,999 and not 100,000.
      request.headers.SetRange(first, first + 99'999);
      HttpResponse response = client.Send(request);
      EXPECT_EQ(response.rangeStart(), first);
      EXPECT_EQ(response.rangeTotal(), file.size());
      return response.ReadAll();
    }));
  }
  std::string joined;
  // Joined in the order of the ranges, whichever thread finishes first. The plain comparison keeps
  // a failure from printing both texts.
  for (auto& part : parts) joined += AsText(part.get());
  EXPECT_TRUE(joined == file);
  EXPECT_EQ(server.requests().back().header("cookie"), "edge=7");
  EXPECT_EQ(server.requests().back().header("connection"), "keep-alive");
}

TEST(HttpClient, GivesWhatArrivedBeforeACutAndAnErrorStatusAsAReply) {
  HttpServer server;
  server.Route("/cut", Reply{.body = "0123456789", .cutAfter = 1});
  HttpResponse cut = HttpClient().Get(server.Url("/cut"));
  Bytes block(100);
  // The one byte that arrived is handed over before the cut is reported, so the error belongs to
  // the second read.
  EXPECT_EQ(cut.Read(block), 1u);
  EXPECT_THAT([&] { cut.Read(block); }, FailsWith(Kind::Connection));
  EXPECT_EQ(HttpClient().Get(server.Url("/none")).status, 404);
}

TEST(HttpClient, SilenceEndsInATimeOutOrACancellation) {
  HttpServer server;
  server.Route("/silent", Reply{.stallBeforeHead = true});
  server.Route("/stalled", Reply{.body = "0123456789", .stallAfter = 4});
  EXPECT_THAT([&] { HttpClient({.timeout = 0.05}).Get(server.Url("/silent")); }, FailsWith(Kind::Timeout));
  EXPECT_THAT([&] { HttpClient({.readTimeout = 0.05}).Get(server.Url("/stalled")).ReadAll(); },
              FailsWith(Kind::Timeout));
  // Bytes that come too slowly end it too, however long the silence limit.
  try {
    // The rule asks for 1000 bytes/s over 0.05 s and only 4 bytes ever come. The query must be
    // missing from the message, so that a key in it does not end up in a log.
    HttpClient({.readTimeout = 0, .lowSpeedLimit = {1000, 0.05}}).Get(server.Url("/stalled?key=secret")).ReadAll();
    ADD_FAILURE() << "a trickle was waited for";
  } catch (const WebError& error) {
    EXPECT_EQ(error.kind(), Kind::Timeout);
    EXPECT_EQ(error.what(), "Request too slow: less than 1000 bytes/s for 0.05 s from " + server.Url("/stalled"));
  }

  const Cancellation cancellation;
  HttpResponse stalled = HttpClient().Get(server.Url("/stalled"), cancellation);
  // The copy shares its state with the original. The cancel may come before or during the read,
  // and both must end it the same way.
  const std::jthread canceller([cancellation] { cancellation.Cancel(); });
  EXPECT_THAT([&] { stalled.ReadAll(); }, FailsWith(Kind::Cancelled));
}

TEST(HttpClient, NeverReadsALocalFile) {
  const TempDir dir;
  const std::string file = dir.Write("secret", "secret");
  HttpServer server;
  server.Route("/", Reply{302, "", {{"Location", "file://" + file}}});
  // The path is tried bare, as a file URL and as the target of a server's redirect.
  for (const std::string& url : {file, "file://" + file, server.Url()}) {
    EXPECT_THAT([&] { HttpClient().Get(url); }, FailsWith(Kind::Connection)) << url;
  }
}

}  // namespace
}  // namespace kelt::test
