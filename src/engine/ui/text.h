#pragma once
// Text: a label. UTF-8 text in the UI's font family at a size in canvas units per em, coloured,
// aligned in its rectangle, wrapped at its width (or on one line). Text may overflow its rectangle;
// measure it with PreferredSize to size a rectangle to it.
//
//   auto& coins = ui::MakeLabel(panel, "TextCoin", "0", 56);
//   coins.SetText(std::to_string(coin));
//
// Any byte string is safe to show: malformed UTF-8 shows U+FFFD, characters no font has (emoji) show
// the replacement character. Text does not catch the pointer unless raycastTarget is set.

#include <cstdint>
#include <limits>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine::ui {

enum class TextAlign {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  float fontSize = 48.0f;  // canvas units per em
  FontStyle fontStyle = FontStyle::Normal;
  TextAlign alignment = TextAlign::MiddleCenter;
  bool wrap = true;
  float lineSpacing = 1.0f;

  [[nodiscard]] const std::string& text() const { return text_; }
  void SetText(std::string text);
  // Counts the changes of the text (layouts compare it to see whether to measure again).
  [[nodiscard]] std::uint32_t revision() const { return revision_; }

  // Size of the laid-out text in canvas units, wrapped at `maxWidth` (default: no wrapping).
  [[nodiscard]] glm::vec2 PreferredSize(float maxWidth = std::numeric_limits<float>::infinity());
  // The layout as of the last draw (or now, at the rectangle's current width).
  [[nodiscard]] const TextLayout& Layout();

  // Where a caret before the character at `byteOffset` stands on screen, as of the last draw: a thin
  // rectangle one line high. Empty before the first draw.
  [[nodiscard]] Rect CaretRect(std::size_t byteOffset) const;

  void Populate(const GraphicDraw& draw) override;
  void Track(const GraphicDraw& draw) override;

 private:
  const TextLayout& LayoutFor(float width);
  [[nodiscard]] glm::vec2 LineOrigin(const LaidLine& line, int index, const Rect& local) const;

  std::string text_;
  std::uint32_t revision_ = 0;
  // Cache of the last layout and what it was made from.
  TextLayout layout_;
  std::string layoutText_;
  float layoutWidth_ = -1, layoutSize_ = -1, layoutSpacing_ = -1;
  FontStyle layoutStyle_ = FontStyle::Normal;
  bool layoutWrap_ = false, hasLayout_ = false;
  // Where it was last drawn.
  Rect lastLocal_{};
  UiMap lastMap_{};
  bool drawn_ = false;
};

}  // namespace engine::ui
