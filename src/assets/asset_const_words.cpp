/*
 * Builds random names from the words of a text file. GetOneWord loads the list when it is empty
 * and draws one word, and AppendWords joins title-case words for the two name methods. The loaded
 * list and its length are shared state.
 */
#include "assets/asset_const.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/random.h"
#include "platform/base/text.h"

namespace kelt {
namespace {

constexpr size_t kLongName = 30;

std::string AppendWords(std::string name, int count) {
  // A negative count asks for a random one, while 0 adds no word.
  if (count < 0) count = Random::shared().Range(2, 5);
  for (int i = 0; i < count; ++i) {
    name += AssetConst::GetOneWord(true);
    // The length is checked after the word is added, so a name of 28 UTF-16 units and a word of 5
    // end at 33.
    if (text::ToUtf16(name).size() > kLongName) break;
  }
  return name;
}

}  // namespace

void AssetConst::InitWordList() {
  if (!wordList.empty()) return;
  wordList = text::SplitLines(files::ReadText(wordListTxt));
  wordLength = static_cast<int>(wordList.size()) - 1;
}

std::string AssetConst::GetOneWord(bool isToTitleCase) {
  InitWordList();
  if (wordLength < 1 || wordLength > std::ssize(wordList)) Fail("The word list {} is too short", wordListTxt);
  const std::string& word = wordList[Random::shared().Range(0, wordLength)];
  return isToTitleCase ? text::Capitalize(word) : text::ToLower(word);
}

std::string AssetConst::GetRandomWordName(int num) { return AppendWords({}, num); }
std::string AssetConst::GetVarName(int num) { return AppendWords(GetOneWord(false), num); }

}  // namespace kelt
