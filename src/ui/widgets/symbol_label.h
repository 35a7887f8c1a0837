#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math/vector.h"
#include "platform/world/component.h"
#include "ui/widgets/symbol_info.h"

namespace kelt {

class Label;

/// Shows emoticons in a label. A code such as "#07#" becomes an invisible placeholder, with the atlas's sprite "07" on
/// its first character. Sizes are taken when the first code is met, and again after `Clear`. Positions in a text count
/// UTF-8 bytes from 0.
class SymbolLabel final : public Component {
 public:
  /// Without one, the label of this object.
  Ref<Label> label;
  Ref<Atlas> atlas;
  /// The sprites' parent, which must lie where the label does. Without one, this object.
  Ref<Transform> symbolParent;
  /// The width and height of a sprite; -1 is twice the width of "*".
  int symbolSize = -1;
  int offsetX = 0;
  int offsetY = 0;
  /// Whether to keep each placeholder on one line, and to make room above a line for sprites that are taller than it.
  bool calTraLine = true;

  /// Call this after setting the label's text. False when that holds no code.
  bool UpdateLabel();
  /// Gives the sprites back, and forgets `label`, `symbolParent` and the sizes.
  void Clear();
  /// By how much a placeholder is wider than a code.
  float GetSymTxtSizeToPlaceTxtSize() const { return SymTxtSizeToPlaceTxtSize; }

  /// Notes where the label's characters are, in a list that all symbol labels share. The toolkit's positions are always
  /// precise.
  void UpdateCharacterPosition(bool precise = true);
  /// Sets the text, and gives the lists of `Label::GetCharacterPositions`.
  static void _UpdateCharacterPosition(Label& label, const std::string& str, std::vector<Vector3>& verts,
                                       std::vector<int>& indices);
  /// The middle of the character at `index` in the shared list, which `force` renews first. For one that is not
  /// printed, that of the last.
  Vector2 CalculateSinglePosition(int index, bool force);
  static Vector2 CalculateSinglePosition(Label& label, const std::string& str, int index, bool force);

 private:
  void OnDestroy() override { Clear(); }

  Label& FindLabel();
  void Init();
  void ReleaseSymbols();
  void ReplaceCodes();
  void TreatLines();
  void Insert(size_t position, std::string_view inserted);
  void HidePlaceholders();

  float SymTxtSizeToPlaceTxtSize = 0;
  std::string symbolPlace;
  /// The line breaks that make room for a sprite.
  std::string symToNewLine;
  std::vector<std::string> symbolNames;
  /// In the order of the text.
  std::vector<SymbolInfo> symbols;
  int depth = 0;
};

}  // namespace kelt
