#include "support/virtual_display.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "platform/base/byte_reader.h"
#include "platform/base/error.h"
#include "platform/base/process.h"

namespace kelt::test {
namespace {

// The server writes its number there once it is ready.
std::string ReadLine(int pipe) {
  std::string line;
  for (char c; read(pipe, &c, 1) == 1 && c != '\n';) line += c;
  return line;
}

}  // namespace

VirtualDisplay::VirtualDisplay(int width, int height) {
  int ready[2];
  if (pipe(ready) != 0) Fail("Cannot make a pipe");
  const std::string size = fmt::format("{}x{}x24", width, height), readyEnd = std::to_string(ready[1]);
  server_ = fork();
  if (server_ < 0) Fail("Cannot fork");
  if (server_ == 0) {
    // It must not outlive a test that crashes.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    execlp("Xvfb", "Xvfb", "-displayfd", readyEnd.c_str(), "-screen", "0", size.c_str(), "-fbdir",
           folder_.path().c_str(), "-nolisten", "tcp", "-nocursor", "-noreset", nullptr);
    _exit(127);
  }
  close(ready[1]);
  const std::string number = ReadLine(ready[0]);
  close(ready[0]);
  if (number.empty()) Fail("Xvfb did not start");
  setenv("DISPLAY", (":" + number).c_str(), 1);
}

VirtualDisplay::~VirtualDisplay() {
  unsetenv("DISPLAY");
  kill(server_, SIGTERM);
  waitpid(server_, nullptr, 0);
}

// The server keeps its screen in an XWD file: a header of 32-bit fields, a colour map, and rows of BGRX from the top.
Image VirtualDisplay::Capture() const {
  const std::string file = folder_.Read("Xvfb_screen0");
  ByteReader reader(AsBytes(file), std::endian::big);
  const auto field = [&](size_t index) {
    reader.Seek(index * 4);
    return reader.Read<int32_t>();
  };
  const size_t firstRow = field(0) + field(19) * 12, rowSize = field(12);
  Image image = Image::Filled(field(4), field(5), {});
  for (int y = 0; y < image.height; ++y) {
    reader.Seek(firstRow + (image.height - 1 - y) * rowSize);
    for (int x = 0; x < image.width; ++x) {
      const ByteSpan pixel = reader.ReadSpan(4);
      image.At(x, y) = {pixel[2], pixel[1], pixel[0]};
    }
  }
  return image;
}

std::string VirtualDisplay::Xdotool(std::vector<std::string> arguments) {
  const process::Result result = process::Run({"xdotool", std::move(arguments)});
  if (result.status != 0) Fail("xdotool failed: {}", result.errors);
  return result.output;
}

}  // namespace kelt::test
