#pragma once

namespace kelt {

enum class Language { CN = 1, TC = 2, VN = 3, EN = 4, KR = 5, TH = 6, RU = 7 };

}  // namespace kelt
