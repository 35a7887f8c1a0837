/*
 * Drives a WebLoaderEX against test servers and checks the bytes left on disk, the ranges
 * requested and the errors reported. Arm makes a loader and ties its callbacks to outcome, done
 * and error; RunUntil then steps it by hand until one of those changes, while two tests let
 * ThreadRun do so on a second thread. Part files stay in the downloads folder when a loader goes,
 * so a second Arm in the same test meets what the first one left. For that reason, rounds in a
 * loop clear the target and the recorded requests before they check anything. The tuning test at
 * the end stands apart and needs neither server nor disk.
 */
#include "update/download/web_loader_ex.h"

#include <atomic>
#include <thread>

#include "downloads.h"
#include "platform/base/device.h"
#include "platform/base/time.h"
#include "update/download/partial_download.h"

namespace kelt::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

constexpr size_t kMiB = 1024 * 1024;

/// A file of 2 MiB and one byte, which a loader of one part to the MiB takes in two.
class SegmentedDownload : public WorldTest {
 protected:
  SegmentedDownload() {
    DeviceFacts facts = Device::facts();
    facts.processorCount = 4;
    Device::SetFacts(facts);
    server.Serve("/big", content);
  }

  // Puts a new loader on the same url and target, so calling it again acts as a restart of the
  // client. It resets outcome and done but not error, which keeps its old text until another
  // failure comes. The callbacks hold this, so a thread that runs the loader must be joined before
  // the fixture goes.
  void Arm(int parts = 2, int loadGap = 0) {
    outcome = kRunning;
    done = 0;
    loader = std::make_shared<WebLoaderEX>();
    loader->cMMulFlag = 1;
    loader->OnUpdateProcess = [this](int64_t sum, int64_t) { done = sum; };
    loader->OnUpdateError = [this](const std::string& text) { error = text; };
    loader->LoadAssets(
        url, target, [this](bool success) { outcome = success; }, 64 * 1024, loadGap, 0, true, parts);
  }

  /// The clock stands still, so that a busy machine is not taken for a silent server.
  void RunUntil(const std::function<bool()>& condition) {
    // The comma steps the loader first and then tests the condition, so at least one step comes
    // before each look.
    ASSERT_TRUE(StepUntil([&] { return loader->Step(), condition(); }, 0));
  }
  bool RunToEnd() {
    // The success flag lands in an int: 1 is success, 0 is failure and -1 means that the callback
    // has not come yet.
    RunUntil([this] { return outcome != kRunning; });
    return outcome == 1;
  }

  /// Leaves what a killed client would: 1,000 bytes in each part.
  void Interrupt(int parts = 2) {
    server.Route("/big", Reply{.body = content, .stallAfter = 1000});
    Arm(parts);
    // done is the sum over all parts, so two parts that stall after 1,000 bytes each give 2,000.
    RunUntil([&] { return done == 1000 * parts; });
    loader.reset();
    server.Serve("/big", content);
    // Forgets the requests of the interrupted run, so that later checks see just those of the run
    // that resumes.
    server.ClearRequests();
  }

  void ExpectOnlyTheWholeFile() {
    EXPECT_THAT(files::ListFiles(folder / "downloads"), ElementsAre("big"));
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print megabytes of noise on a mismatch.
    EXPECT_TRUE(folder.Read("downloads/big") == content);
  }

  static constexpr int kRunning = -1;
  HttpServer server;
  std::string content = Noise(2 * kMiB + 1);
  // Must stay below server, which its initializer calls, as members are set up in the order of
  // their declaration.
  std::string url = server.Url("/big");
  const std::string target = folder / "downloads/big";
  // Atomic, like done, because ThreadRun calls back on its own thread while the test polls. The
  // plain string error has no such guard, so the threaded tests read it after the join.
  std::atomic<int> outcome = kRunning;
  std::atomic<int64_t> done = 0;
  std::string error;
  std::shared_ptr<WebLoaderEX> loader;
};

TEST_F(SegmentedDownload, FetchesRangesSideBySideAndNeverFetchesAWholeFileAgain) {
  Arm();
  ASSERT_TRUE(RunToEnd());
  ExpectOnlyTheWholeFile();
  // 2,097,153 bytes halve to 1,048,576, and the odd byte falls to the second part. That range ends
  // at the size itself, one past the last byte's index of 2,097,152, and HTTP lets a server stop
  // such a range at the end of the file.
  EXPECT_THAT(RangesAskedOf(server), ElementsAre("bytes=0-1048575", "bytes=1048576-2097153"));

  server.ClearRequests();
  Arm();
  // With the whole file in place, two steps are enough to report success, and no range is asked
  // for.
  loader->Step();
  loader->Step();
  EXPECT_EQ(outcome, 1);
  EXPECT_THAT(RangesAskedOf(server), IsEmpty());
}

TEST_F(SegmentedDownload, ResumesAfterACutConnection) {
  auto cuts = std::make_shared<std::atomic<int>>(2);
  server.Tamper([cuts](const ServedRequest& request, Reply& reply) {
    // Counts down from 2, so the first two GETs are cut and later ones pass. HEAD requests do not
    // use up a cut.
    if (request.method == "GET" && --*cuts >= 0) reply.cutAfter = 300'000;
  });
  Arm();
  ASSERT_TRUE(RunToEnd()) << error;
  ExpectOnlyTheWholeFile();
  // A part resumes at its start plus 300,000, which is 300,000 for the first and 1,348,576 for the
  // second. Either one will do, because the order in which the parts use up the cuts is not fixed.
  EXPECT_THAT(RangesAskedOf(server),
              testing::Contains(testing::AnyOf("bytes=300000-1048575", "bytes=1348576-2097153")));
}

TEST_F(SegmentedDownload, ResumesThePartsOfAnEarlierRun) {
  Interrupt();
  // One of them has grown too long to be right.
  files::Append(target + ".part0", Noise(kMiB));
  Arm();
  ASSERT_TRUE(RunToEnd());
  ExpectOnlyTheWholeFile();
  // Part 0 holds 1,000 bytes and a further MiB, more than its range, so it starts over at 0. Part
  // 1 keeps its 1,000 bytes and goes on at 1,048,576 + 1,000 = 1,049,576.
  EXPECT_THAT(RangesAskedOf(server), ElementsAre("bytes=0-1048575", "bytes=1049576-2097153"));
}

TEST_F(SegmentedDownload, DiscardsWhatWasCutForAnotherSizeOrPartCount) {
  const struct {
    int partsBefore;
    size_t size;
    int parts;
  } cases[] = {{2, 3 * kMiB, 2}, {3, 3 * kMiB, 2}, {2, 3 * kMiB, 1}, {1, 2 * kMiB, 1}, {1, 1000, 1}};
  for (const auto& [partsBefore, size, parts] : cases) {
    SCOPED_TRACE(fmt::format("{} parts, then {} bytes in {}", partsBefore, size, parts));
    // A finished file from the round before would end the download at once, and Interrupt would
    // wait in vain for its 1,000 bytes in each part.
    files::Remove(target);
    Interrupt(partsBefore);
    content = Noise(size, content[0]);
    server.Serve("/big", content);
    Arm(parts);
    ASSERT_TRUE(RunToEnd());
    ExpectOnlyTheWholeFile();
  }
}

TEST_F(SegmentedDownload, NeverMergesPartsOfAFileThatHasChangedOnTheServer) {
  const std::string newer = Noise(3 * kMiB, content[0] + 1);
  // The head still tells of the old file, as a cache on the way might.
  server.Route("/big", [this, newer](const ServedRequest& request) {
    return Reply{.body = request.method == "HEAD" ? content : newer};
  });
  Arm();
  EXPECT_FALSE(RunToEnd());
  EXPECT_THAT(error, HasSubstr("the file has changed on the server"));
  EXPECT_FALSE(files::Exists(target));

  // The assignment also changes what ExpectOnlyTheWholeFile compares with, so leftovers of the old
  // file would show up as a mismatch.
  server.Serve("/big", content = newer);
  Arm();
  ASSERT_TRUE(RunToEnd()) << error;
  ExpectOnlyTheWholeFile();
}

TEST_F(SegmentedDownload, SurvivesServersThatIgnoreRangesOrGiveNoLength) {
  const Reply promisesRanges{.body = content, .headers = {{"Accept-Ranges", "bytes"}}, .ranges = false};
  for (const Reply& reply : {promisesRanges, Reply{.body = content, .ranges = false},
                             Reply{.body = content, .ranges = false, .statesLength = false}}) {
    for (const int parts : {1, 2}) {
      files::Remove(target);
      // Leaves 1,000 bytes in each part while ranges still work. The reply that follows starts at
      // byte 0 whatever was asked, so adding it to those bytes would spoil the file.
      Interrupt(parts);
      server.Route("/big", reply);
      Arm(parts);
      ASSERT_TRUE(RunToEnd()) << error;
      ExpectOnlyTheWholeFile();
    }
  }
}

TEST_F(SegmentedDownload, RefusesARangeThatGoesOnPastWhatTheHeadGave) {
  // Its head tells the truth, and each range that it sends is right as far as it goes, but goes on.
  const auto lying = [this](bool statesLength) {
    return [this, statesLength](TcpPeer& peer) {
      for (;;) {
        const ServedRequest request = ReadRequest(peer);
        if (request.method == "HEAD") {
          peer.Write(
              fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\nAccept-Ranges: bytes\r\n\r\n", content.size()));
          continue;
        }
        // Skips the six characters of "bytes=", and stoul stops at the dash, which leaves the
        // first byte asked for.
        const size_t first = std::stoul(request.header("range").substr(6));
        const std::string length = statesLength ? "Content-Length: 10737418240" : "Transfer-Encoding: chunked";
        peer.Write(fmt::format("HTTP/1.1 206 Partial Content\r\nContent-Range: bytes {}-{}/{}\r\n{}\r\n\r\n", first,
                               content.size() - 1, content.size(), length));
        // The first block runs to the end of the file, past the end of part 0's range, and noise
        // follows without end. The loop has no exit of its own.
        for (std::string block = content.substr(first);; block = Noise(64 * 1024)) {
          peer.Write(statesLength ? block : fmt::format("{:x}\r\n{}\r\n", block.size(), block));
        }
      }
    };
  };
  for (const bool statesLength : {false, true}) {
    TcpServer liar(lying(statesLength));
    url = fmt::format("http://127.0.0.1:{}/big", liar.port());
    Arm();
    EXPECT_FALSE(RunToEnd());
    // A stated length of 10 GiB is refused by the claim alone. A chunked reply states none, so it
    // is caught only once more bytes have come than the range allows.
    EXPECT_THAT(error,
                HasSubstr(url + (statesLength ? " would send 10737418240 bytes where " : " sent more than the ")));
    EXPECT_TRUE(log.Contains(LogKind::Warning, error.substr(error.find(url))));
    EXPECT_FALSE(files::Exists(target));
    // What stays is right as far as it goes.
    url = server.Url("/big");
    Arm();
    ASSERT_TRUE(RunToEnd()) << error;
    ExpectOnlyTheWholeFile();
    files::Remove(target);
  }
}

TEST_F(SegmentedDownload, ClaimsMoreThanTheDiskHoldsAreRefusedBeforeAnyBody) {
  server.Route("/big", Reply{.body = content,
                             .headers = {{"Content-Length", "4611686018427387904"}, {"Accept-Ranges", "bytes"}},
                             .ranges = false,
                             .statesLength = false});
  Arm();
  EXPECT_FALSE(RunToEnd());
  // The claim is 2^62 bytes. Merging two parts needs room for the second one again, which is half
  // of that, 2^61.
  EXPECT_THAT(error,
              AllOf(StartsWith("ioError"), HasSubstr(url + " would send 4611686018427387904 bytes, and merging "
                                                           "them needs 2305843009213693952 more: more than the ")));
  EXPECT_THAT(RangesAskedOf(server), IsEmpty());
  EXPECT_FALSE(files::Exists(target));

  // A head without a length leaves the claim to the reply itself.
  TcpServer quiet([](TcpPeer& peer) {
    for (;;) {
      const bool head = ReadRequest(peer).method == "HEAD";
      peer.Write(head ? "HTTP/1.1 200 OK\r\n\r\n"
                      : "HTTP/1.1 200 OK\r\nContent-Length: 4611686018427387904\r\n\r\nabc");
      if (!head) return;
    }
  });
  url = fmt::format("http://127.0.0.1:{}/big", quiet.port());
  Arm();
  EXPECT_FALSE(RunToEnd());
  // Here the size is first known from the GET, so the message speaks of the reply alone and not of
  // a merge.
  EXPECT_THAT(error,
              AllOf(StartsWith("ioError"), HasSubstr(url + " would send 4611686018427387904 bytes, more than the ")));
  EXPECT_EQ(folder.Read("downloads/big"), "");
}

TEST_F(SegmentedDownload, AnEmptyFileIsCreated) {
  server.Serve("/big", content = "");
  Arm();
  ASSERT_TRUE(RunToEnd());
  ExpectOnlyTheWholeFile();
}

TEST_F(SegmentedDownload, ReportsTheFourthErrorOfAMinuteAfterItsGap) {
  url = server.Url("/missing");
  Arm(2, 5);
  // Four plans with three restarts between them, and then the gap.
  for (int step = 0; step < 7 + 5; ++step) loader->Step();
  EXPECT_EQ(outcome, kRunning);
  loader->Step();
  EXPECT_EQ(outcome, 0);
  EXPECT_EQ(server.requests().size(), 4);
  EXPECT_EQ(error, "netError --- webLoader --- netError:-- FPointAndMulDown request is Error : Not Found -- at " + url);

  // Errors that come slowly never use the allowance up.
  Arm();
  // A plan and a restart take a step each, so at 31 seconds a step the errors come 62 seconds
  // apart, and no minute ever holds four.
  for (int step = 0; step < 40; ++step) loader->Step(), Time::Advance(31);
  EXPECT_EQ(outcome, kRunning);
}

TEST_F(SegmentedDownload, TellsNetworkFailuresFromThoseOfTheDisk) {
  const auto failureWith = [&](std::function<void(Reply&)> spoil) {
    server.Tamper([spoil](const ServedRequest& request, Reply& reply) {
      if (request.method == "GET") spoil(reply);
    });
    Arm(1);
    EXPECT_FALSE(RunToEnd());
    return error;
  };
  EXPECT_THAT(failureWith([](Reply& reply) { reply.status = 503; }),
              AllOf(StartsWith("netError"), HasSubstr("Unavailable")));
  // Must come before the next call, whose requests would be added to these, as nothing clears them
  // in between.
  EXPECT_EQ(RangesAskedOf(server).size(), 4 * 3);
  EXPECT_THAT(failureWith([](Reply& reply) { reply.cutAfter = 10; }),
              AllOf(StartsWith("netError"), HasSubstr("serverStream is not can read in load file ")));

  files::RemoveAll(folder / "downloads");
  // A plain file under the folder's name makes the failure a local one, although the server now
  // answers as it should.
  folder.Write("downloads", "a file where the folder should be");
  EXPECT_THAT(failureWith([](Reply&) {}), StartsWith("ioError"));
  url = fmt::format("http://127.0.0.1:{}/big", TcpServer::RefusingPort());
  // The folder is still blocked, yet the refused connection is what gets reported, so the network
  // is tried before the disk.
  EXPECT_THAT(failureWith([](Reply&) {}), StartsWith("netError"));
  EXPECT_THROW(Arm(0), Error);
}

TEST_F(SegmentedDownload, AFailedMergeIsReportedAtOnceAndTheNextTryFinishesItWithoutFetchingAgain) {
  // Makes the target a folder with something in it, so the merged file cannot take its name.
  folder.Write("downloads/big/in the way", "");
  Arm();
  EXPECT_FALSE(RunToEnd());
  EXPECT_THAT(error, StartsWith("ioError --- webLoader --- ioError:- mul all loadfile2 -"));
  // One HEAD and two ranges: a failed merge is not tried again, unlike a network error.
  EXPECT_EQ(server.requests().size(), 3);

  files::RemoveAll(target);
  server.ClearRequests();
  Arm();
  ASSERT_TRUE(RunToEnd()) << error;
  ExpectOnlyTheWholeFile();
  EXPECT_THAT(RangesAskedOf(server), IsEmpty());
}

TEST_F(SegmentedDownload, AMergeCutShortAtAnyStepEndsRightWithoutFetchingAgain) {
  content = Noise(3 * kMiB + 5);
  server.Serve("/big", content);
  // Each part but the first takes two steps: one that appends it, and one that removes it. The last also puts the file
  // in place. A kill in the middle of a write leaves only some of its bytes.
  const std::pair<int, bool> cuts[] = {{0, false}, {1, false}, {1, true}, {2, false},
                                       {3, false}, {3, true},  {4, false}};
  for (const auto& [steps, tornWrite] : cuts) {
    SCOPED_TRACE(fmt::format("{} steps, {}", steps, tornWrite ? "the last write torn" : "whole"));
    PartialDownload(target).Discard();
    Arm(3);
    RunUntil([&] { return loader->curStatus() == WebLoadStatus::MulPartFile; });
    for (int step = 0; step < steps; ++step) loader->Step();
    loader.reset();
    if (tornWrite) File(target + ".merge", File::Mode::Update).Resize(files::Size(target + ".merge") - 1000);
    // Whatever the cut, a file under the final name must have its full size; an unfinished merge
    // stays under its own name.
    EXPECT_FALSE(files::IsFile(target) && files::Size(target) != std::ssize(content));

    server.ClearRequests();
    Arm(3);
    ASSERT_TRUE(RunToEnd()) << error;
    ExpectOnlyTheWholeFile();
    EXPECT_THAT(RangesAskedOf(server), IsEmpty());
  }
}

TEST_F(SegmentedDownload, StartsAgainAfterFifteenSilentSeconds) {
  server.Route("/big", Reply{.body = content, .stallAfter = 1000});
  Arm();
  RunUntil([&] { return done == 2000; });
  server.Serve("/big", content);
  // Exactly 15 seconds is still within the limit. The one more below makes 16, the number that the
  // log line carries.
  Time::Advance(15);
  loader->Step();
  EXPECT_FALSE(loader->isDone());
  Time::Advance(1);
  ASSERT_TRUE(RunToEnd());
  ExpectOnlyTheWholeFile();
  EXPECT_TRUE(log.Contains(" load file is time out 16"));
}

TEST_F(SegmentedDownload, CanBePausedAtAnyMomentOfItsOwnThread) {
  Arm();
  std::jthread thread([loader = loader] { loader->ThreadRun(); });
  for (int round = 0; round < 300 && outcome == kRunning; ++round) {
    loader->Pause(true);
    loader->Pause(false);
    // The waits grow from 0 to about 12 milliseconds, so the pauses fall at ever different points
    // of the download.
    std::this_thread::sleep_for(std::chrono::microseconds(round * 40));
  }
  EXPECT_TRUE(StepUntil([&] { return outcome != kRunning; }, 0));
  loader->Pause(false);
  // Comes before the join, since ThreadRun is left to end by Clear.
  loader->Clear();
  thread.join();
  EXPECT_EQ(outcome, 1) << error;
  ExpectOnlyTheWholeFile();
}

TEST_F(SegmentedDownload, ClearDoesNotWaitForAStalledServer) {
  for (const Reply& reply :
       {Reply{.body = content, .stallBeforeHead = true}, Reply{.body = content, .stallAfter = 1000}}) {
    server.ClearRequests();
    server.Route("/big", reply);
    Arm();
    std::jthread thread([loader = loader] { loader->ThreadRun(); });
    // A server that stalls before its head never moves done, so there the arrival of a request is
    // the sign that the loader is waiting.
    EXPECT_TRUE(StepUntil([&] { return reply.stallAfter ? done == 2000 : !server.requests().empty(); }, 0));
    loader->Clear();
    thread.join();
    // Clearing is neither success nor failure: no result is reported, and what had arrived stays
    // on disk.
    EXPECT_EQ(outcome, kRunning);
    EXPECT_THAT(log.errors(), IsEmpty());
  }
  EXPECT_EQ(files::Size(target + ".part1"), 1000);
}

class SegmentedDownloadOnASmallDisk : public SegmentedDownload {
 protected:
  void SetUp() override { inChild_ = RunInOwnMountNamespace(); }

  bool inChild_ = false;
  CacheVolume volume{folder / "downloads"};
};

TEST_F(SegmentedDownloadOnASmallDisk, AFileThatFitsOnceButNotTwiceIsMerged) {
  // The mounts are made only in the process that has its own mount namespace; the other one has
  // nothing to check.
  if (!inChild_) return;
  const struct {
    size_t size;
    const char* volume;
    /// Left by an earlier run in the last part's file: more than its range, so none of it counts, and its room is free.
    size_t overLong;
    bool fits;
  } cases[] = {
      // One part becomes the file.
      {kMiB * 3 / 2, "size=2m", 0, true},
      {kMiB * 3 / 2, "size=2m", kMiB * 7 / 4, true},
      // Two: the merge holds the file and the second part at its peak.
      {2 * kMiB + 1, "size=3584k", 0, true},
      {2 * kMiB + 1, "size=2560k", 0, false},
      // A second part of 2.25 MiB leaves 1.25 MiB free, and 3.5 MiB once it is emptied.
      {2 * kMiB + 1, "size=3584k", kMiB * 9 / 4, true},
  };
  bool mounted = false;
  for (const auto& [size, options, overLong, fits] : cases) {
    SCOPED_TRACE(fmt::format("{} bytes on a volume of {}", size, options));
    mounted ? volume.Remount(options) : volume.Mount(options);
    mounted = true;
    // Follows the mount because the files to clear lie on the volume.
    PartialDownload(target).Discard();
    server.Serve("/big", content = Noise(size));
    if (overLong) {
      // Has to match the split that the loader makes itself, since the overlong file must land on
      // the last part.
      const int parts = size > 2 * kMiB ? 2 : 1;
      Interrupt(parts);
      files::WriteWhole(fmt::format("{}.part{}", target, parts - 1), Noise(overLong, 2));
    }
    server.ClearRequests();
    Arm();
    EXPECT_EQ(RunToEnd(), fits) << error;
    if (fits) {
      ExpectOnlyTheWholeFile();
      continue;
    }
    EXPECT_THAT(error, HasSubstr(fmt::format("{} would send {} bytes, and merging them needs {} more: more than the ",
                                             url, size, size - size / 2)));
    EXPECT_THAT(RangesAskedOf(server), IsEmpty());
    EXPECT_FALSE(files::Exists(target));
  }
}

TEST(DownloadTuning, FollowsTheMemoryOfTheDevice) {
  // Neighbouring rows sit on either side of a step: from 1900 to 1901 the buffer goes from 20 to
  // 30. Parts do not simply rise with memory, as 4001 gives six and 20001 five, the same as 0.
  const int rows[][5] = {
      // Megabytes, sleep; then buffer, pause and parts.
      {1900, 100, 20, 50, 3}, {1, 4, 20, 15, 3},       {1901, 4, 30, 10, 3},    {2301, 3, 60, 15, 4},
      {2700, 4, 60, 1, 4},    {3000, 100, 100, 12, 5}, {3001, 100, 100, 10, 5}, {4001, 0, 100, 0, 6},
      {20001, 1, 100, 1, 5},  {0, 1, 100, 1, 5},       {40001, 1, 100, 1, 7},
  };
  for (const auto& [megabytes, sleep, buffer, pause, parts] : rows) {
    EXPECT_THAT(WebLoaderEX::Tuning::ForMemory(megabytes, 10, sleep), testing::FieldsAre(buffer, pause, parts))
        << megabytes;
  }
}

}  // namespace
}  // namespace kelt::test
