/*
 * Takes the text of a shader apart into passes, render states, properties, tags and keywords.
 * ExpandIncludes has to run first on a text with includes, since the parser knows no @include; it
 * leaves @line directives that the parser uses to keep track of file and line. ShaderParser then
 * reads line by line: a line that starts with @ changes the settings or picks a section, and any
 * other line is added to the current section of the current pass. Finish checks the whole, and
 * Parse puts the place in front of any error.
 */
#include "platform/gfx/shading/shader_source.h"

#include <algorithm>
#include <optional>

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

namespace kelt {
namespace {

using Names = std::initializer_list<std::string_view>;

// Each list is in the order of its enum.
const Names kBlendFactorNames = {"Zero",     "One",
                                 "SrcColor", "OneMinusSrcColor",
                                 "SrcAlpha", "OneMinusSrcAlpha",
                                 "DstColor", "OneMinusDstColor",
                                 "DstAlpha", "OneMinusDstAlpha"};
// Choice casts a word's position in the list to the enum, so a name added or moved here needs the
// same change in DepthTest.
const Names kDepthTestNames = {"Never", "Less", "Equal", "LEqual", "Greater", "NotEqual", "GEqual", "Always"};
const Names kCullNames = {"Off", "Front", "Back"};

constexpr std::pair<std::string_view, int> kQueues[] = {{"Background", RenderQueue::kBackground},
                                                        {"Geometry", RenderQueue::kGeometry},
                                                        {"AlphaTest", RenderQueue::kAlphaTest},
                                                        {"Transparent", RenderQueue::kTransparent},
                                                        {"Overlay", RenderQueue::kOverlay}};

// The words after a directive's name.
class Words {
 public:
  explicit Words(std::string_view line) : words_(text::Split(line, ' ', text::Empties::Drop)) {}

  bool empty() const { return next_ == words_.size(); }
  const std::string& Next() {
    if (empty()) Fail("a value is missing");
    return words_[next_++];
  }
  // Moves on only when the word matches, so an optional word can be tried before the required ones
  // are read.
  bool Take(std::string_view word) {
    const bool found = !empty() && text::EqualsIgnoreCase(words_[next_], word);
    next_ += found;
    return found;
  }
  // Needs at least one word. The words are joined by single spaces, whatever spacing the line had.
  std::string Rest() {
    std::string rest = Next();
    while (!empty()) rest += " " + Next();
    return rest;
  }
  float Number() {
    const std::string& word = Next();
    const std::optional<float> number = text::ParseFloat(word);
    if (!number) Fail("\"{}\" is not a number", word);
    return *number;
  }
  // Case does not matter. For a bool the list gives the word for false first, then the one for
  // true.
  template <class Enum>
  Enum Choice(Names names) {
    const std::string& word = Next();
    const auto found = std::ranges::find_if(names, [&](auto name) { return text::EqualsIgnoreCase(name, word); });
    if (found == names.end()) {
      Fail("\"{}\" is none of {}", word, text::Join(std::vector<std::string>(names.begin(), names.end()), ", "));
    }
    return static_cast<Enum>(found - names.begin());
  }

 private:
  std::vector<std::string> words_;
  size_t next_ = 0;
};

// Takes a queue name, a number, or a name followed by an offset: "Geometry" gives 2000, "2100"
// gives 0 + 2100, and "Transparent-5" gives 3000 - 5 = 2995.
int ParseQueue(const std::string& word) {
  std::string_view offset = word;
  int base = 0;
  for (const auto& [name, queue] : kQueues) {
    if (!word.starts_with(name)) continue;
    base = queue;
    offset.remove_prefix(name.size());
  }
  const std::optional<int> number = offset.empty() ? 0 : text::ParseInt(offset);
  // Widening to 64 bits first keeps abs defined for the lowest int, and the limit keeps the sum
  // below within range.
  if (!number || std::abs(int64_t{*number}) > 1'000'000) Fail("\"{}\" is not a queue", word);
  return base + *number;
}

BlendFunction ParseBlendFunction(Words& words) {
  // Braces evaluate from left to right, so the source factor is read before the destination.
  // Arguments of a plain function call would have no such order.
  return {words.Choice<BlendFactor>(kBlendFactorNames), words.Choice<BlendFactor>(kBlendFactorNames)};
}

// Sets one bit per letter, red lowest: "RGB" gives 1 + 2 + 4 = 7 and "RA" gives 1 + 8 = 9. "0"
// masks out every channel. Only capitals are accepted, in any order.
uint8_t ParseColorMask(const std::string& channels) {
  uint8_t mask = 0;
  if (channels == "0") return mask;
  for (const char channel : channels) {
    const size_t bit = std::string_view("RGBA").find(channel);
    if (bit == std::string_view::npos) Fail("\"{}\" is not a colour mask", channels);
    mask |= 1 << bit;
  }
  return mask;
}

// What stands before the first @pass is where every pass starts from.
class ShaderParser {
 public:
  explicit ShaderParser(ShaderSource& source) : source_(source) {}

  std::string place() const { return fmt::format("{}:{}", source_.files[file_], line_); }

  void ReadLine(const std::string& line) {
    ++line_;
    const std::string trimmed = text::Trim(line);
    // Without a comment, find gives npos and the count stays larger than the line, so substr takes
    // everything after the @.
    if (trimmed.starts_with('@')) return ReadDirective(trimmed.substr(1, trimmed.find("//") - 1));
    std::string& code = pass().*stage_;
    if (line_ != nextLine_) code += fmt::format("#line {} {}\n", line_, file_);
    code += line + "\n";
    nextLine_ = line_ + 1;
  }

  void Finish() {
    if (source_.name.empty()) Fail("@shader is missing");
    // A file without @pass is one pass, made of everything that was read into shared_. This must
    // come before the check for fragments.
    if (source_.passes.empty()) source_.passes.push_back(shared_);
    source_.tags = shared_.tags;
    for (size_t i = 0; i < source_.passes.size(); ++i) {
      if (source_.passes[i].fragment.empty()) Fail("pass {} has no @fragment", i);
    }
  }

 private:
  // Ask for the pass anew each time, since a further @pass can move the vector's elements.
  ShaderPass& pass() { return source_.passes.empty() ? shared_ : source_.passes.back(); }

  void ReadDirective(std::string_view line) {
    // Words splits at spaces only, so tabs are turned into spaces first.
    Words words(text::ReplaceAll(line, "\t", " "));
    const std::string name = words.Next();
    // Each reader returns false without touching the words when the name is not its own, so the
    // next one can try.
    if (!ReadHeader(name, words) && !ReadState(name, words, pass().state) && !ReadSection(name)) {
      Fail("@{} is not a directive", name);
    }
    if (!words.empty()) Fail("\"{}\" is one word too many", words.Next());
  }

  bool ReadHeader(std::string_view name, Words& words) {
    if (name == "shader") {
      source_.name = words.Rest();
    } else if (name == "queue") {
      source_.queue = ParseQueue(words.Next());
    } else if (name == "lod") {
      source_.lod = TruncateToInt(words.Number());
    } else if (name == "fallback") {
      source_.fallback = words.Rest();
    } else if (name == "tag") {
      // The tag's name is read in a statement of its own, because the order in which a call's
      // arguments are evaluated is not fixed.
      const std::string tag = words.Next();
      pass().tags.Set(tag, words.Rest());
    } else if (name == "keywords") {
      while (!words.empty()) source_.keywords.push_back(words.Next());
      // More keywords than this would run into the bit that Shader keeps for skinning.
      if (source_.keywords.size() > ShaderSource::kMaxKeywords) Fail("there are too many keywords");
    } else if (name == "property") {
      ReadProperty(words);
    } else if (name == "line") {
      ReadPlace(words);
    } else {
      return false;
    }
    return true;
  }

  void ReadPlace(Words& words) {
    const int line = std::clamp(TruncateToInt(words.Number()), 1, 1'000'000);
    const std::string file = words.Rest();
    // For a file not seen before, the search gives files.size(), which is just the index that
    // push_back then fills.
    file_ = std::ranges::find(source_.files, file) - source_.files.begin();
    if (file_ == source_.files.size()) source_.files.push_back(file);
    line_ = line - 1;
    nextLine_ = 0;
  }

  void ReadProperty(Words& words) {
    enum class Type { Float, Vector, Color, Texture };
    ShaderProperty property{.id = words.Next()};
    if (source_.FindProperty(property.id)) Fail("{} is declared twice", property.id.name());
    const Type type = words.Choice<Type>({"float", "vector", "color", "texture"});
    if (type == Type::Texture) {
      property.kind = ShaderProperty::Kind::Texture;
      // The word may be left out, and a missing texture is then white.
      property.black = !words.empty() && words.Choice<bool>({"white", "black"});
      // A texture "_MainTex" also gets a vector "_MainTex_ST" among the defaults, though not in
      // the list of properties.
      source_.defaults.SetVector(property.id.name() + "_ST", {1, 1, 0, 0});
    } else if (type == Type::Float) {
      source_.defaults.SetFloat(property.id, words.Number());
    } else {
      property.kind = ShaderProperty::Kind::Vector;
      // Vectors and colours both need all four numbers, and the braces read them in the order
      // written.
      source_.defaults.SetVector(property.id, {words.Number(), words.Number(), words.Number(), words.Number()});
    }
    source_.properties.push_back(property);
  }

  static bool ReadState(std::string_view name, Words& words, RenderState& state) {
    if (name == "blend") {
      // "Off" gives One and Zero, which writes the source unchanged. Two factors serve colour and
      // alpha alike, and two more set alpha apart.
      state.colorBlend = words.Take("Off") ? BlendFunction() : ParseBlendFunction(words);
      state.alphaBlend = words.empty() ? state.colorBlend : ParseBlendFunction(words);
    } else if (name == "ztest") {
      state.depthTest = words.Choice<DepthTest>(kDepthTestNames);
    } else if (name == "zwrite") {
      state.depthWrite = words.Choice<bool>({"Off", "On"});
    } else if (name == "cull") {
      state.cull = words.Choice<CullMode>(kCullNames);
    } else if (name == "colormask") {
      state.colorMask = ParseColorMask(words.Next());
    } else if (name == "offset") {
      state.offsetFactor = words.Number();
      state.offsetUnits = words.Number();
    } else {
      return false;
    }
    return true;
  }

  bool ReadSection(std::string_view name) {
    if (name == "pass") {
      // The new pass starts as a copy of what came before the first @pass, not of the pass above
      // it. Code right after @pass is added to the inherited common text.
      source_.passes.push_back(shared_);
      stage_ = &ShaderPass::common;
    } else if (name == "vertex" || name == "fragment") {
      // A pass's own @vertex or @fragment replaces the inherited text instead of adding to it.
      stage_ = name == "vertex" ? &ShaderPass::vertex : &ShaderPass::fragment;
      (pass().*stage_).clear();
    } else {
      return false;
    }
    return true;
  }

  ShaderSource& source_;
  ShaderPass shared_;
  // A pointer to a member rather than to a string, so it stays valid when the passes move and
  // applies to whichever pass is current.
  std::string ShaderPass::*stage_ = &ShaderPass::common;
  size_t file_ = 0;
  int line_ = 0;
  int nextLine_ = 0;
};

// `reference` is what `read` knows the text by, and `file` what messages call it.
std::string Expand(std::string_view text, const std::string& reference, const std::string& file, int depth,
                   const std::function<std::string(const std::string&)>& read) {
  constexpr std::string_view kDirective = "@include ";
  constexpr int kMaxDepth = 8;
  std::string expanded;
  int number = 0;
  for (const std::string& line : text::SplitLines(text::FromFileContent(text))) {
    ++number;
    // The comment is cut off for this test only, so an include that is commented out stays an
    // ordinary line and other lines keep their comments.
    const std::string trimmed = text::Trim(line.substr(0, line.find("//")));
    if (!trimmed.starts_with(kDirective)) {
      expanded += line + "\n";
      continue;
    }
    // Depth is all that is counted, so a chain of more than eight nested includes fails even when
    // no file repeats.
    if (depth == kMaxDepth) Fail("{}:{}: the includes go round in a circle", file, number);
    const std::string name = text::Trim(trimmed.substr(kDirective.size()));
    // A name that starts with a slash is used as it is; others are relative to the text that
    // includes them.
    const std::string included = name.starts_with('/') ? name : paths::Join(paths::Parent(reference), name);
    expanded += fmt::format("@line 1 {}\n{}@line {} {}\n", included,
                            Expand(read(included), included, included, depth + 1, read), number + 1, file);
  }
  return expanded;
}

}  // namespace

const std::string& ShaderTags::Get(std::string_view name) const {
  static const std::string kNone;
  // Set puts new tags at the front, so the first match is the latest, and a pass's own tag hides
  // an inherited one.
  const auto found = std::ranges::find_if(tags_, [&](const auto& tag) { return tag.first == name; });
  return found == tags_.end() ? kNone : found->second;
}

ShaderSource ShaderSource::Parse(std::string_view text, std::string file) {
  ShaderSource source{.files = {std::move(file)}};
  ShaderParser parser(source);
  try {
    for (const std::string& line : text::SplitLines(text::FromFileContent(text))) parser.ReadLine(line);
    parser.Finish();
  } catch (const Error& error) {
    // The parser still stands at the line that failed, so place() names it. Errors from Finish get
    // the last line read.
    Fail("{}: {}", parser.place(), error.what());
  }
  return source;
}

std::string ShaderSource::ExpandIncludes(std::string_view text, const std::string& file,
                                         const std::function<std::string(const std::string&)>& read) {
  return Expand(text, {}, file, 0, read);
}

// The pointer leads into `properties` and does not outlast a change to that vector.
const ShaderProperty* ShaderSource::FindProperty(PropertyId id) const {
  const auto found = std::ranges::find(properties, id, &ShaderProperty::id);
  return found == properties.end() ? nullptr : &*found;
}

}  // namespace kelt
