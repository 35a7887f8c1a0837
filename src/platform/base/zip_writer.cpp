/*
 * Streams a ZIP archive through libarchive into a callback. The constructor picks the format and
 * opens the handle, an entry is a header from `Begin` followed by its bytes from `Write`, and
 * `Finish` closes the archive. An exception from the sink is not thrown through the library's C
 * code: `Deliver` stores it, and `Check` throws it again in the method that the caller is in.
 */
#include "platform/base/zip_writer.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <exception>

#include "platform/base/archive_locale.h"
#include "platform/base/date_time.h"
#include "platform/base/error.h"
#include "platform/base/files.h"

namespace kelt {
namespace {

constexpr size_t kCopyBlockSize = 64 * 1024;

// Not every file system records a creation time, so the mask tells whether it was filled in.
// Changed at 500 and created at 300 gives 300; without a creation time, 500. A file that cannot be
// queried gets the present time.
int64_t EarliestTimeOf(std::string_view path) {
  struct statx status;
  if (statx(AT_FDCWD, files::Locate(path).c_str(), 0, STATX_MTIME | STATX_BTIME, &status) != 0) {
    return DateTime::UnixSeconds();
  }
  const int64_t changed = status.stx_mtime.tv_sec;
  return status.stx_mask & STATX_BTIME ? std::min<int64_t>(changed, status.stx_btime.tv_sec) : changed;
}

}  // namespace

struct ZipWriter::State {
  ~State() {
    // Closing an unfinished archive would append a directory, and so pass it off as whole.
    sink = nullptr;
    // Freeing closes an archive that is still open, which calls `Deliver` again. With the sink
    // empty, it drops those bytes and reports them as written.
    archive_write_free(handle);
  }

  static la_ssize_t Deliver(archive*, void* self, const void* data, size_t size) {
    State& state = *static_cast<State*>(self);
    try {
      if (state.sink) state.sink({static_cast<const uint8_t*>(data), size});
      return size;
    } catch (const std::exception&) {
      state.sinkFailure = std::current_exception();
      return -1;
    }
  }

  void Check(bool ok) const {
    // The sink's own exception comes first, since it is the cause of the error that libarchive
    // reports.
    if (sinkFailure) std::rethrow_exception(sinkFailure);
    if (ok) return;
    const char* reason = archive_error_string(handle);
    Fail("Cannot write the ZIP archive: {}", reason ? reason : "a file changed while it was read");
  }

  void Begin(const std::string& name, int64_t size, int64_t time) const {
    const ArchiveLocale locale;
    const std::unique_ptr<archive_entry, void (*)(archive_entry*)> entry(archive_entry_new(), archive_entry_free);
    archive_entry_set_pathname(entry.get(), name.c_str());
    archive_entry_set_mode(entry.get(), AE_IFREG | 0644);
    // The size is declared before the content. Bytes beyond it are not taken, so `Write` sees a
    // short count and throws, as for a file that grows while it is read.
    archive_entry_set_size(entry.get(), size);
    archive_entry_set_mtime(entry.get(), time, 0);
    Check(archive_write_header(handle, entry.get()) == ARCHIVE_OK);
  }

  void Write(ByteSpan data) const {
    if (!data.empty()) Check(archive_write_data(handle, data.data(), data.size()) == std::ssize(data));
  }

  archive* handle = archive_write_new();
  Sink sink;
  std::exception_ptr sinkFailure;
};

ZipWriter::ZipWriter(Sink sink, int level) : state_(std::make_unique<State>()) {
  const ArchiveLocale locale;
  archive* handle = state_->handle;
  state_->sink = std::move(sink);
  archive_write_set_format_zip(handle);
  // Keeps libarchive from padding the end of the stream to a full block.
  archive_write_set_bytes_in_last_block(handle, 1);
  const std::string options = fmt::format("compression-level={}", std::clamp(level, 0, 9));
  state_->Check(archive_write_set_options(handle, options.c_str()) == ARCHIVE_OK);
  // libarchive keeps this pointer for `Deliver`. The state frees the handle itself, so it outlives
  // it.
  state_->Check(archive_write_open(handle, state_.get(), nullptr, State::Deliver, nullptr) == ARCHIVE_OK);
}

ZipWriter::~ZipWriter() = default;

void ZipWriter::Add(const std::string& name, ByteSpan content) {
  state_->Begin(name, content.size(), DateTime::UnixSeconds());
  state_->Write(content);
}

int64_t ZipWriter::AddFile(const std::string& name, std::string_view path) {
  File file(path, File::Mode::Read);
  const int64_t size = file.size();
  state_->Begin(name, size, EarliestTimeOf(path));
  Bytes block(kCopyBlockSize);
  while (const size_t count = file.Read(block)) state_->Write({block.data(), count});
  return size;
}

// Closing writes the ZIP's central directory through the sink, so a sink failure can surface here
// too.
void ZipWriter::Finish() { state_->Check(archive_write_close(state_->handle) == ARCHIVE_OK); }

}  // namespace kelt
