/*
 * Rewrites a label's text in passes: codes become placeholders with a sprite each, line breaks are
 * added around them, the printed positions place the sprites, and colour tags hide the
 * placeholders. The passes share the byte positions in symbols, which Insert keeps in step with
 * the text. The tags come last because adding them does not update those positions. The lists of
 * character positions are shared by all symbol labels, so UpdateLabel fills them, uses them and
 * clears them within one call.
 */
#include "ui/widgets/symbol_label.h"

#include <algorithm>
#include <ranges>

#include "platform/base/error.h"
#include "platform/gui/text/markup.h"
#include "platform/gui/widgets/atlas.h"
#include "platform/gui/widgets/label.h"
#include "platform/world/scene_object.h"
#include "ui/offset_depth.h"

namespace kelt {

namespace {

constexpr char patternFlg = '#';
constexpr std::string_view placeHolder = "*";
constexpr std::string_view kAnyCode = "#00#";
constexpr int kMostSteps = 256;

std::vector<Vector3> mTempVerts;
std::vector<int> mTempIndices;

void ForgetPositions() {
  mTempVerts.clear();
  mTempIndices.clear();
}

// Where the next code starts: "#", two digits and "#".
size_t FindCode(std::string_view text, size_t from) {
  const auto digit = [&](size_t at) { return text[at] >= '0' && text[at] <= '9'; };
  // The bound leaves room for a whole code, so the reads up to at + 3 stay inside the text.
  for (size_t at = from; at + kAnyCode.size() <= text.size(); ++at) {
    if (text[at] == patternFlg && digit(at + 1) && digit(at + 2) && text[at + 3] == patternFlg) return at;
  }
  return text.npos;
}

// How many steps cover the size; at least one.
int StepsFor(int size, float step) {
  // A size of 40 with a step of 15 gives 2.67, so 3 steps. A step of zero or less gives 1.
  return step > 0 ? Clamp(CeilToInt(static_cast<float>(size) / step), 1, kMostSteps) : 1;
}

// Null for markup, a line break, and what the label leaves out.
const PrintedCharacter* PrintedAt(const Label& label, size_t position) {
  const std::vector<PrintedCharacter>& printed = label.layout().characters;
  // The binary search needs the characters in ascending order of index.
  const auto found = std::ranges::lower_bound(printed, static_cast<int>(position), {}, &PrintedCharacter::index);
  return found != printed.end() && found->index == static_cast<int>(position) ? &*found : nullptr;
}

// The first line starts at 0, whatever markup it begins with.
size_t LineStart(const Label& label, int line) {
  // The line must hold a printed character, or the search would end past the list. TreatLines
  // passes the line of a character it has just found.
  return line == 0 ? 0 : std::ranges::lower_bound(label.layout().characters, line, {}, &PrintedCharacter::line)->index;
}

}  // namespace

Label& SymbolLabel::FindLabel() {
  if (!label) label = GetComponent<Label>();
  if (!label) Fail("The symbol label {} has no label", name());
  return *label;
}

// Needs label to be set, which FindLabel does earlier in UpdateLabel.
void SymbolLabel::Init() {
  if (!atlas) Fail("The symbol label {} has no atlas", name());
  depth = OffsetDepth(label->depth(), 1);
  symbolNames = atlas->GetSpriteNames();
  const Vector2 placeHolderSize = label->PrintedSizeOf(placeHolder);
  if (symbolSize == -1) symbolSize = TruncateToInt(2 * placeHolderSize.x);
  // If "*" is 10 wide and 16 high without spacing, a size of -1 becomes 20. That takes 2 steps
  // across, so the placeholder is "=*", and 2 lines, so one extra line break.
  symbolPlace = "=" + std::string(StepsFor(symbolSize, placeHolderSize.x + label->spacingX()) - 1, placeHolder[0]);
  symToNewLine = std::string(StepsFor(symbolSize, placeHolderSize.y + label->spacingY()) - 1, '\n');
  SymTxtSizeToPlaceTxtSize = label->PrintedSizeOf(symbolPlace).x - label->PrintedSizeOf(kAnyCode).x;
}

void SymbolLabel::ReleaseSymbols() {
  for (SymbolInfo& symbol : std::exchange(symbols, {})) symbol.Clear();
}

void SymbolLabel::Clear() {
  ForgetPositions();
  ReleaseSymbols();
  label = nullptr;
  symbolParent = nullptr;
  // The empty list is what makes the next UpdateLabel run Init again.
  symbolNames.clear();
}

bool SymbolLabel::UpdateLabel() {
  // Done before the search, so that the old sprites also go when the new text has no code.
  ReleaseSymbols();
  if (FindCode(FindLabel().text(), 0) == std::string_view::npos) return false;
  if (symbolNames.empty()) Init();
  if (!symbolParent) symbolParent = &transform();
  ReplaceCodes();
  if (calTraLine) TreatLines();

  // The positions must be read after the last line break is inserted and before the tags are
  // added, as symbol.index fits only this text.
  UpdateCharacterPosition();
  for (const SymbolInfo& symbol : symbols) {
    const Vector2 place = CalculateSinglePosition(static_cast<int>(symbol.index), false);
    symbol.SetPos(place.x + static_cast<float>(offsetX), place.y + static_cast<float>(offsetY));
  }
  ForgetPositions();
  HidePlaceholders();
  return true;
}

// The placeholders are remembered, not searched for later: a player may type the same characters.
void SymbolLabel::ReplaceCodes() {
  const std::string source = label->text();
  std::string text;
  size_t copied = 0;
  for (size_t at = FindCode(source, 0); at != source.npos; at = FindCode(source, at + kAnyCode.size())) {
    const std::string spriteName = source.substr(at + 1, 2);
    // An unknown code stays as text: copied is not moved on, so the next append takes it along.
    if (std::ranges::count(symbolNames, spriteName) == 0) continue;
    text.append(source, copied, at - copied);
    // The text's length so far is where the placeholder will start. "Hi #07#!" gives index 3 and,
    // with the placeholder "=*", the text "Hi =*!".
    symbols.emplace_back().Init(spriteName, symbolParent, symbolSize, depth, text.size(), atlas);
    text += symbolPlace;
    copied = at + kAnyCode.size();
  }
  label->SetText(text.append(source, copied));
}

// Gives each line with symbols a fixed start, and the room above it.
void SymbolLabel::TreatLines() {
  struct Line {
    size_t start;
    bool needsBreak;
  };
  std::vector<Line> lines;
  for (const SymbolInfo& symbol : symbols) {
    const PrintedCharacter* const first = PrintedAt(*label, symbol.index);
    if (!first) break;
    const size_t end = symbol.index + symbolPlace.size();
    // The character after the placeholder is tested, or its last one where none is printed there,
    // as before a line break. If that is on another line than the first, the placeholder is moved
    // to a new line.
    const PrintedCharacter* const next = PrintedAt(*label, end) ? PrintedAt(*label, end) : PrintedAt(*label, end - 1);
    if (next && next->line != first->line) {
      Insert(symbol.index, "\n");
      // Insert has moved symbol.index past the new break, so it is now the line's start and needs
      // no further break.
      lines.push_back({symbol.index, false});
    } else if (const size_t start = LineStart(*label, first->line); lines.empty() || start > lines.back().start) {
      // Symbols come in text order, so comparing with the last start is enough to list a line
      // once.
      lines.push_back({start, start > 0});
    }
  }
  // Working from the end keeps the starts of earlier lines valid.
  for (const Line& line : lines | std::views::reverse) Insert(line.start, symToNewLine + (line.needsBreak ? "\n" : ""));
}

void SymbolLabel::Insert(size_t position, std::string_view inserted) {
  label->SetText(std::string(label->text()).insert(position, inserted));
  for (SymbolInfo& symbol : symbols) {
    // A symbol exactly at the position moves too, as the new text goes in front of it.
    if (symbol.index >= position) symbol.index += inserted.size();
  }
}

void SymbolLabel::HidePlaceholders() {
  const std::string symbolPlace2 = ColorTag({0, 0, 0, 0}) + symbolPlace + std::string(kEndColorTag);
  std::string text = label->text();
  // From the end again, since each replacement lengthens the text behind it.
  for (const SymbolInfo& symbol : symbols | std::views::reverse) {
    text.replace(symbol.index, symbolPlace.size(), symbolPlace2);
  }
  label->SetText(text);
}

void SymbolLabel::UpdateCharacterPosition(bool /*precise*/) {
  FindLabel().GetCharacterPositions(mTempVerts, mTempIndices);
}

void SymbolLabel::_UpdateCharacterPosition(Label& label, const std::string& str, std::vector<Vector3>& verts,
                                           std::vector<int>& indices) {
  label.SetText(str);
  label.GetCharacterPositions(verts, indices);
}

Vector2 SymbolLabel::CalculateSinglePosition(int index, bool force) {
  Label& own = FindLabel();
  return CalculateSinglePosition(own, own.text(), index, force);
}

// Without force, str is ignored and the shared list must already hold this label's positions.
// UpdateLabel leaves it empty, and an empty list gives zero.
Vector2 SymbolLabel::CalculateSinglePosition(Label& label, const std::string& str, int index, bool force) {
  if (force) _UpdateCharacterPosition(label, str, mTempVerts, mTempIndices);
  if (mTempIndices.empty()) return {};
  auto found = std::ranges::lower_bound(mTempIndices, index);
  if (found == mTempIndices.end() || *found != index) found = mTempIndices.end() - 1;
  // Each character has two opposite corners in the list, so entry 2 uses vertices 4 and 5. Corners
  // (10, 0) and (20, 16) give (15, 8).
  const size_t corner = 2 * (found - mTempIndices.begin());
  return (mTempVerts[corner] + mTempVerts[corner + 1]).xy() / 2;
}

}  // namespace kelt
