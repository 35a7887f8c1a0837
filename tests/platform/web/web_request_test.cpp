/*
 * Exercises WebRequest through whole exchanges with local servers: replies, uploads, limits, local
 * files, handlers and certificates. A request is sent and then advances while frames are stepped.
 * Most tests do this through Finished or Fetch, and the timing tests step by hand. There a step
 * moves the clock by a chosen number of seconds, so limits of half a minute are tested without
 * waiting, and StepUntil with 0 lets network traffic catch up while that clock stands still.
 */
#include "platform/web/web_request.h"

#include <gmock/gmock.h>

#include "platform/base/error.h"
#include "platform/base/time.h"
#include "platform/web/certificate_handler.h"
#include "platform/web/download_handler.h"
#include "platform/web/web_form.h"
#include "support/http_server.h"
#include "support/log_capture.h"
#include "support/trickling_server.h"
#include "support/world_test.h"

namespace kelt::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using Result = WebRequest::Result;

class WebRequestTest : public WorldTest {
 protected:
  // Also checks that a request is never done inside Send, even when its address is bad, so a
  // caller has time to attach a callback.
  static std::shared_ptr<WebRequest> Finished(std::shared_ptr<WebRequest> request) {
    request->Send();
    EXPECT_FALSE(request->isDone());
    EXPECT_TRUE(StepUntil([&] { return request->isDone(); }));
    return request;
  }
  static std::shared_ptr<WebRequest> Fetch(std::string url) { return Finished(WebRequest::Get(std::move(url))); }

  HttpServer server;
};

// Notes its hooks, and runs `onData` for each piece.
struct RecordingHandler : DownloadHandler {
  // The calls are joined into one text, so a test checks their order too: a one-byte range gives
  // "head 206 from 9;length 1;9;complete".
  void ReceiveHead(const HttpHead& head) override {
    calls += fmt::format("head {} from {};", head.status, head.rangeStart());
  }
  void ReceiveContentLength(int64_t length) override { calls += fmt::format("length {};", length); }
  bool ReceiveData(ByteSpan bytes) override {
    calls += AsText(bytes);
    // Returning false refuses the rest of the reply.
    return onData();
  }
  void CompleteContent() override { calls += ";complete"; }
  void Abandon() override { calls += ";abandon"; }

  std::string calls;
  std::function<bool()> onData = [] { return true; };
};

TEST_F(WebRequestTest, GetsThroughARedirectOverOneConnection) {
  // The address in the redirect is escaped and stands for the same path as the route below.
  server.Route("/old", Reply{302, "moved", {{"Location", "/a%20b/%E4%B8%AD"}, {"X-Old", "1"}}});
  server.Route("/a b/中", Reply{200, "\xef\xbb\xbfhello", {{"X-New", "1"}, {"x-new", "2"}}});
  const auto request = Fetch(server.Url("/old"));
  EXPECT_EQ(request->result(), Result::Success);
  EXPECT_EQ(request->text(), "hello");
  // The text leaves out the three bytes of the byte order mark, while the data keeps them: 3 + 5 =
  // 8.
  EXPECT_EQ(request->data().size(), 8u);
  // Names are looked up without regard to case, and repeated headers are joined with a comma.
  EXPECT_EQ(request->GetResponseHeader("X-NEW"), "1, 2");
  // Headers of the redirect itself do not leak into the final reply.
  EXPECT_FALSE(request->GetResponseHeader("X-Old"));
  EXPECT_EQ(Fetch(server.Url("/a b/中"))->text(), "hello");
  // Three requests were served, counting the redirect, and all of them used the same connection.
  EXPECT_EQ(server.connectionCount(), 1);
}

TEST_F(WebRequestTest, PostsFormsAndRawBytes) {
  WebForm form;
  form.AddField("b c", "x&y=中");
  form.AddField("a", 7);
  Finished(WebRequest::Post(server.Url(), form));
  // Adding a file turns the form from URL encoding to multipart. The first post has already gone
  // out and is not affected. The s suffix keeps the zero byte, at which a plain literal would end.
  form.AddBinaryData("log", ToBytes("\0\1"s), "a\".txt");
  Finished(WebRequest::Post(server.Url(), form));
  const auto raw = WebRequest::Post(server.Url(), ToBytes("\0raw"s));
  raw->SetRequestHeader("content-type", "application/json");
  // A line break in a value would let it start a header of its own. The call throws and the
  // request can still be sent.
  EXPECT_THROW(raw->SetRequestHeader("a", "b\r\nInjected: 1"), Error);
  Finished(raw);

  const auto seen = server.requests();
  // Stops here if a request is missing, since the lines below index into the list.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].body, "b+c=x%26y%3D%E4%B8%AD&a=7");
  EXPECT_THAT(seen[1].header("content-type"), HasSubstr("multipart/form-data; boundary="));
  // The quote in the file name is escaped, as it would otherwise end the name early.
  EXPECT_THAT(seen[1].body,
              HasSubstr("filename=\"a%22.txt\"\r\nContent-Type: application/octet-stream\r\n\r\n\0\1\r\n--"s));
  EXPECT_EQ(seen[2].method + seen[2].body + seen[2].header("content-type"), "POST\0rawapplication/json"s);
}

TEST_F(WebRequestTest, TellsConnectionErrorsFromHttpErrors) {
  const auto missing = Fetch(server.Url("/none"));
  EXPECT_TRUE(missing->isHttpError());
  // For an HTTP error the message is the status line, and the body can still be read.
  EXPECT_EQ(missing->error(), "HTTP/1.1 404 Not Found");
  EXPECT_EQ(missing->text(), "Not Found");

  server.Route("/cut", Reply{.body = "0123456789", .cutAfter = 4});
  server.Route("/drop", Reply{.drop = true});
  server.Route("/loop", Reply{302, "", {{"Location", "/loop"}}});
  // These are a cut body, a dropped connection, an endless redirect, an empty address, an unknown
  // scheme, a refused port and a missing local file. Each must end as a failed request and not as
  // an exception.
  for (const std::string& url : {server.Url("/cut"), server.Url("/drop"), server.Url("/loop"), ""s, "gopher://a"s,
                                 fmt::format("http://127.0.0.1:{}/", TcpServer::RefusingPort()), folder / "none"}) {
    const auto request = Fetch(url);
    EXPECT_TRUE(request->isNetworkError() && request->failed()) << url;
  }

  server.Route("/silent", Reply{.stallBeforeHead = true});
  const auto silent = WebRequest::Get(server.Url("/silent"));
  silent->SetTimeout(0.05f);
  EXPECT_EQ(Finished(silent)->error(), "Request timeout");
}

TEST_F(WebRequestTest, ASilenceLimitSparesAReplyThatIsOnlySlow) {
  TcpServer slow;
  const auto request = WebRequest::Get(fmt::format("http://127.0.0.1:{}/", slow.port()));
  request->SetSilenceLimit(30);
  // Turns the speed rule off, since one byte in 29 s would break it and hide what the silence
  // limit does.
  request->SetLowSpeedLimit(0, 0);
  request->Send();
  // Steps of no length let the connection come about without using up the limit.
  ASSERT_TRUE(StepUntil([&] { return slow.connectionCount() == 1; }, 0));
  TcpPeer peer = slow.Accept();
  // A head that is slow to come, and a body slow to follow it.
  Step(1, 20);
  peer.Write("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n");
  ASSERT_TRUE(StepUntil([&] { return request->responseCode() == 200; }, 0));
  Step(1, 29);
  // Three of the four announced bytes come, each 29 s after the last sign of life. The whole takes
  // over two minutes, so the limit of 30 s must restart with each byte.
  for (int sent = 1; sent <= 3; ++sent) {
    peer.Write("x");
    ASSERT_TRUE(StepUntil([&] { return request->progress() == sent / 4.0f; }, 0));
    Step(1, 29);
  }
  EXPECT_FALSE(request->isDone());
  // With the 29 s from the last round this makes 31 s of silence, one more than allowed.
  Step(1, 2);
  EXPECT_THAT(request->error(), StartsWith("Request timeout: nothing came for 30 s from http://127.0.0.1:"));
}

TEST_F(WebRequestTest, ASilenceLimitSparesARequestThatIsOnlySlowToGoOut) {
  TcpServer slow;
  // A body of 32 MiB is far more than the connection takes in while the server does not read, so
  // sending stalls in the middle.
  const auto request = WebRequest::Post(fmt::format("http://127.0.0.1:{}/", slow.port()), Bytes(32 << 20));
  request->Send();
  ASSERT_TRUE(StepUntil([&] { return slow.connectionCount() == 1; }, 0));
  TcpPeer peer = slow.Accept();
  // The server takes the body a little at a time, 20 s apart, and says nothing.
  int64_t sent = 0;
  // What the server has read so far, against `sent`, what the request reports as sent. The
  // difference is what waits in between.
  int64_t taken = 0;
  for (int round = 0; round < 3; ++round) {
    // Each round needs progress since the last one, which the room made by the server's reading
    // allows. Three rounds last 60 s, twice the default limit, without a byte of reply.
    ASSERT_TRUE(StepUntil([&] { return request->uploadedBytes() > sent; }, 0));
    Step(1, 20);
    EXPECT_FALSE(request->isDone()) << request->error();
    sent = request->uploadedBytes();
    // No more than has been sent, since nothing sends while this waits.
    const int64_t piece = std::min<int64_t>(256 << 10, sent - taken);
    peer.Read(piece);
    taken += piece;
  }
  // Most of the body is still unsent, so the request is ended here and not waited for.
  request->Abort();
}

// Lets `seconds` pass, and then the server's next piece come.
void TrickleOn(TricklingServer& server, const WebRequest& request, double seconds) {
  WorldTest::Step(1, seconds);
  // Taken before the tick, so that the wait below can tell when the new piece has gone out. A
  // request that has already ended stops that wait too, since it may take no more pieces.
  const int sent = server.sent();
  server.Tick();
  EXPECT_TRUE(WorldTest::StepUntil([&] { return server.sent() > sent || request.isDone(); }, 0));
  // Two frames of no length let the request notice the piece before the clock moves again.
  WorldTest::Step(2, 0);
}

TEST_F(WebRequestTest, ASilenceLimitSparesAHeadThatComesLineByLine) {
  TricklingServer slow(
      TricklingServer::Pieces("HTTP/1.1 200 OK\r\nA: 1\r\nB: 2\r\nC: 3\r\nD: 4\r\n"
                              "Content-Length: 2\r\n\r\n",
                              "ok"));
  const auto request = WebRequest::Get(slow.Url());
  request->SetSilenceLimit(30);
  request->SetLowSpeedLimit(0, 0);
  request->Send();
  // After the status line come six more pieces of head and two of body. At 20 s each the reply
  // takes far longer than the limit of 30 s, though no single gap reaches it. The bound of 10
  // keeps a stuck request from looping forever.
  for (int line = 0; line < 10 && !request->isDone(); ++line) {
    TrickleOn(slow, *request, 20);
  }
  ASSERT_TRUE(StepUntil([&] { return request->isDone(); }, 0));
  EXPECT_EQ(request->text(), "ok") << request->error();
}

TEST_F(WebRequestTest, ATrickleIsGivenUpByTheLowSpeedRule) {
  // No rule keeps the request's default, and a rule of zeros switches the check off. In that case
  // the reply arrives whole: two more head lines and 20 body bytes, 10 s apart, make 220 s.
  const struct {
    std::optional<LowSpeedLimit> rule;
    std::string error;
    double givenUpAfter;
  } cases[] = {
      {std::nullopt, "Request too slow: less than 100 bytes/s for 30 s from ", 30},
      {LowSpeedLimit{1, 60}, "Request too slow: less than 1 bytes/s for 60 s from ", 60},
      {LowSpeedLimit{}, "", 220},
  };
  for (const auto& [rule, error, givenUpAfter] : cases) {
    SCOPED_TRACE(error);
    // One byte every 10 s, which no silence limit sees.
    TricklingServer trickling(
        TricklingServer::Pieces("HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\n", std::string(20, 'x')));
    const auto request = WebRequest::Get(trickling.Url("/and/version.txt?key=secret"));
    if (rule) request->SetLowSpeedLimit(rule->bytesPerSecond, static_cast<float>(rule->seconds));
    request->Send();
    // The first bytes start the stretch.
    ASSERT_TRUE(StepUntil([&] { return trickling.sent() == 1; }, 0));
    Step(2, 0);
    // Measured on the clock that the steps move, so these are simulated seconds. The cap of 300 s
    // in the loop lies above the longest case and ends it if the rule never strikes.
    const double start = Time::realtimeSinceStartup();
    while (!request->isDone() && Time::realtimeSinceStartup() - start < 300) TrickleOn(trickling, *request, 10);
    ASSERT_TRUE(StepUntil([&] { return request->isDone(); }, 0));
    // The address is named without its query, which may hold a key.
    EXPECT_EQ(request->error(), error.empty() ? "" : error + trickling.Url("/and/version.txt"));
    // At most a step late.
    EXPECT_GE(Time::realtimeSinceStartup() - start, givenUpAfter - 0.1);
    EXPECT_LE(Time::realtimeSinceStartup() - start, givenUpAfter + 10.1);
  }
}

// Writes a head, and then the body for as long as the client reads it.
TcpServer EndlessServer(std::string head) {
  // The head is copied into the handler, which runs after this function has returned. Its loop has
  // no end of its own and is left only when a write throws.
  return TcpServer([head](TcpPeer& peer) {
    ReadRequest(peer);
    peer.Write(head);
    const std::string block(64 * 1024, 'x');
    // A chunk is its size in hexadecimal, a line break, the data and another line break. For
    // 65,536 bytes the size line is "10000".
    const std::string chunk = fmt::format("{:x}\r\n{}\r\n", block.size(), block);
    const bool chunked = head.find("chunked") != std::string::npos;
    for (;;) peer.Write(chunked ? chunk : block);
  });
}

TEST_F(WebRequestTest, AServerIsNotTakenAtItsWordOnTheLengthOfAReplyInMemory) {
  TcpServer claims = EndlessServer("HTTP/1.1 200 OK\r\nContent-Length: 10737418240\r\n\r\n");
  TcpServer endless = EndlessServer("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
  server.Serve("/list", std::string(1000, 'x'));
  const std::string claimsUrl = fmt::format("http://127.0.0.1:{}/list", claims.port());
  const std::string endlessUrl = fmt::format("http://127.0.0.1:{}/list", endless.port());
  // A stated length past the limit is refused on the head alone, with nothing received. A reply
  // without a length is counted as it comes and stopped at the limit. A limit of 0 does not mean
  // unlimited but the largest one, 1024 MiB. The last two rows mark the edge: 1000 bytes fail at a
  // limit of 999 and pass at 1000.
  const struct {
    std::string url;
    std::optional<int64_t> limit;
    std::string error;
    int64_t mostReceived;
  } cases[] = {
      {claimsUrl + "?key=secret", std::nullopt,
       "The reply would be 10737418240 bytes, past the limit of 32 MiB from " + claimsUrl, 0},
      {endlessUrl, std::nullopt, "The reply is longer than the limit of 32 MiB from " + endlessUrl, int64_t{32} << 20},
      {endlessUrl, 100'000, "The reply is longer than the limit of 100000 bytes from " + endlessUrl, 100'000},
      {claimsUrl, 0, "The reply would be 10737418240 bytes, past the limit of 1024 MiB from " + claimsUrl, 0},
      {server.Url("/list"), 999,
       "The reply would be 1000 bytes, past the limit of 999 bytes from " + server.Url("/list"), 0},
      {server.Url("/list"), 1000, "", 1000},
  };
  for (const auto& [url, limit, error, mostReceived] : cases) {
    SCOPED_TRACE(url);
    // A new capture for each case, so a warning from an earlier one cannot satisfy the check
    // below.
    const LogCapture log;
    const auto request = WebRequest::Get(url);
    if (limit) request->SetReplyLimit(*limit);
    Finished(request);
    EXPECT_EQ(request->error(), error);
    EXPECT_EQ(request->isNetworkError(), !error.empty());
    EXPECT_LE(request->downloadedBytes(), mostReceived);
    EXPECT_EQ(log.Contains(LogKind::Warning, error), !error.empty());
  }
}

TEST_F(WebRequestTest, ASilentServerTimesOutByDefault) {
  TcpServer silent;
  const auto request = WebRequest::Get(fmt::format("http://127.0.0.1:{}/version.txt", silent.port()));
  request->Send();
  ASSERT_TRUE(StepUntil([&] { return silent.connectionCount() == 1; }, 0));
  // One second short of the limit the request must still be waiting. The next two seconds take it
  // past the limit.
  Step(1, WebRequest::kDefaultSilenceLimit - 1);
  EXPECT_FALSE(request->isDone());
  Step(1, 2);
  EXPECT_EQ(request->error(),
            fmt::format("Request timeout: nothing came for 30 s from http://127.0.0.1:{}/version.txt", silent.port()));
}

TEST_F(WebRequestTest, ReadsLocalFilesButNeverForAServer) {
  const std::string file = folder.Write("app/StreamingAssets/a.txt", "secret");
  // The jar address leads to the same file, with its assets folder standing for StreamingAssets.
  for (const std::string& url : {file, "file:///" + file, "jar:file://" + Application::dataPath() + "!/assets/a.txt"}) {
    EXPECT_EQ(Fetch(url)->text(), "secret") << url;
    const auto given = WebRequest::Get(url);
    // The ban holds for one request, so the same address that was just read now fails.
    given->ForbidLocalFiles();
    EXPECT_TRUE(Finished(given)->failed());
  }
  const auto part = WebRequest::Get(file);
  // Both ends count: positions 2 to 4 of "secret" are "cre".
  part->SetRange(2, 4);
  part->Wait();
  EXPECT_EQ(part->text(), "cre");

  // No ban is set on this request. A redirect from a server must not open a local file in any
  // case.
  server.Route("/", Reply{302, "", {{"Location", "file://" + file}}});
  const auto redirected = Fetch(server.Url());
  EXPECT_TRUE(redirected->isNetworkError());
  EXPECT_EQ(redirected->text(), "");
}

TEST_F(WebRequestTest, AFileIsReplacedOnlyByAWholeBody) {
  const std::string body(3'000'000, 'x');
  const std::string path = folder.Write("cache/a.pakx", "old");
  // Returns only the result, which tells apart a broken connection, an error status and a file
  // that cannot be written.
  const auto download = [&](std::string_view from, const std::string& to) {
    const auto request = WebRequest::Get(server.Url(from));
    request->DownloadToFile(to);
    return Finished(request)->result();
  };
  server.Route("/cut", Reply{.body = body, .cutAfter = 1000});
  server.Serve("/whole", body);
  EXPECT_EQ(download("/cut", path), Result::ConnectionError);
  EXPECT_EQ(download("/none", path), Result::ProtocolError);
  // A reply that is no success is no body, whatever length it has.
  server.Route("/choices", Reply{.status = 300, .body = body});
  EXPECT_EQ(download("/choices", path), Result::ProtocolError);
  // The path names a file, so nothing can be created below it. The transfer itself is fine, which
  // is why the result is not a connection error.
  EXPECT_EQ(download("/whole", path + "/below"), Result::DataProcessingError);
  // A length that no disk holds is refused before a byte of it is written.
  server.Route("/claims", Reply{.body = body.substr(0, 1000),
                                .headers = {{"Content-Length", "4611686018427387904"}},
                                .statesLength = false});
  const auto claims = WebRequest::Get(server.Url("/claims?key=secret"));
  claims->DownloadToFile(path);
  EXPECT_EQ(Finished(claims)->result(), Result::DataProcessingError);
  // Only the start is compared, as the rest depends on the free space of the disk.
  EXPECT_THAT(claims->error(), StartsWith(server.Url("/claims") + " would send 4611686018427387904 bytes, more than "));
  EXPECT_EQ(claims->downloadedBytes(), 0);
  // After five failed downloads the old content must be untouched.
  EXPECT_EQ(folder.Read("cache/a.pakx"), "old");
  EXPECT_EQ(download("/whole", path), Result::Success);
  EXPECT_TRUE(folder.Read("cache/a.pakx") == body);
  // No partly written file may be left beside the finished one.
  EXPECT_THAT(files::ListFiles(folder / "cache"), ElementsAre("a.pakx"));
}

TEST_F(WebRequestTest, AHandlerSeesARangeAndMayEndItsOwnRequest) {
  server.Serve("/", "0123456789");
  const auto calls = [&](std::string_view path, std::function<bool(WebRequest&)> onData) {
    const auto request = WebRequest::Get(server.Url(path));
    const auto handler = std::make_shared<RecordingHandler>();
    // The request is captured by reference. A shared pointer stored here would form a ring, since
    // the request also holds the handler, and neither would be freed.
    handler->onData = [&] { return onData(*request); };
    // With one argument the range runs to the end, so of the ten bytes just the last is sent.
    request->SetRange(9);
    request->SetDownloadHandler(handler);
    Finished(request);
    return handler->calls + "|" + request->error();
  };
  EXPECT_EQ(calls("/", [](WebRequest&) { return true; }), "head 206 from 9;length 1;9;complete|");
  // For an error status the handler sees no head and no data, just that it was abandoned.
  EXPECT_EQ(calls("/none", [](WebRequest&) { return true; }), ";abandon|HTTP/1.1 404 Not Found");
  EXPECT_THAT(calls("/", [](WebRequest&) { return false; }), HasSubstr(";abandon|The download handler refused"));
  // The comma disposes of the request inside its own callback and then returns true, so the abort
  // comes from Dispose and not from a refusal.
  EXPECT_THAT(calls("/", [](WebRequest& self) { return self.Dispose(), true; }), HasSubstr(";abandon|Request aborted"));
}

TEST_F(WebRequestTest, ReportsProgressAndEndsOnceWhenReleased) {
  server.Route("/", Reply{.body = std::string(1000, 'x'), .stallAfter = 250});
  const auto request = WebRequest::Get(server.Url());
  int completions = 0;
  request->Send()->OnCompleted([&] { ++completions; });
  // 250 of 1000 bytes arrive before the server stalls, which makes a quarter.
  ASSERT_TRUE(StepUntil([&] { return request->downloadProgress() == 0.25f; }));
  // A request can be sent only once.
  EXPECT_THROW(request->Send(), Error);
  // The second call must do nothing: the completion runs once. The bytes that had arrived are gone
  // afterwards.
  request->Dispose();
  request->Dispose();
  Step();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(request->error(), "Request aborted");
  EXPECT_THAT(request->data(), IsEmpty());
}

TEST_F(WebRequestTest, BackgroundRequestsLeaveRoomForOthers) {
  server.Route("/background", Reply{.stallBeforeHead = true});
  server.Serve("/urgent", "now");
  int done = 0;
  for (int i = 0; i < 100; ++i) {
    const auto operation = WebRequest::Get(server.Url("/background"))->Send();
    // Set after Send and still in time to count.
    operation->SetPriority(-10);
    operation->OnCompleted([&] { ++done; });
  }
  Step();
  // None of the hundred can finish yet, so this request succeeds only if they do not take up every
  // place.
  EXPECT_EQ(Fetch(server.Url("/urgent"))->text(), "now");
  server.Resume();
  // Waits for all of them, as their callbacks refer to the local counter.
  EXPECT_TRUE(StepUntil([&] { return done == 100; }));
}

TEST_F(WebRequestTest, ACertificateHandlerCanRefuseButNotAdmit) {
  struct Verdict : CertificateHandler {
    explicit Verdict(bool accepts) : accepts(accepts) {}
    bool ValidateCertificate(const Bytes& data) override {
      // Looks for the server's name in the raw bytes, which shows that the handler is given the
      // certificate actually presented.
      return accepts && AsText(data).find("Test server") != std::string::npos;
    }
    bool accepts;
  };
  for (const auto& [tls, accepts] : {std::pair{Tls::Trusted, true}, {Tls::Trusted, false}, {Tls::SelfSigned, true}}) {
    HttpServer secure(tls);
    const auto request = WebRequest::Get(secure.Url());
    request->SetCertificateHandler(std::make_shared<Verdict>(accepts));
    Finished(request);
    // Counts what reached the server. A willing handler does not rescue the self-signed
    // certificate, and a refusal stops the trusted one before the request is sent.
    EXPECT_EQ(secure.requests().size(), tls == Tls::Trusted && accepts ? 1u : 0u) << request->error();
  }
}

}  // namespace
}  // namespace kelt::test
