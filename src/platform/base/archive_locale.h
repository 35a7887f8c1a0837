#pragma once

#include <clocale>

namespace kelt {

/// libarchive converts names to and from the thread's locale. Within this scope that is UTF-8, whatever the user's is.
class ArchiveLocale {
 public:
  ArchiveLocale() : previous_(uselocale(Utf8())) {}
  ArchiveLocale(const ArchiveLocale&) = delete;
  ArchiveLocale& operator=(const ArchiveLocale&) = delete;
  ~ArchiveLocale() { uselocale(previous_); }

 private:
  static locale_t Utf8() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return locale;
  }

  locale_t previous_;
};

}  // namespace kelt
