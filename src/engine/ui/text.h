#pragma once
// Text: a label. UTF-8 text in the UI's font family at a size in canvas units per em, coloured,
// aligned in its rectangle, wrapped at its width (or on one line). By default text may overflow its
// rectangle; measure it with PreferredSize to size a rectangle to it. A label of outside data (a
// player's name, a number) is fitted instead (`overflow`): one line inside its rectangle, whatever the
// data holds.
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

enum class TextOverflow {
  Overflow,  // drawn whole, past the rectangle if need be: texts the game wrote itself
  Ellipsis,  // one line (line feeds and other control characters show as spaces), cut with "…"
             // where it would leave the rectangle
  Shrink,    // one line, the size lowered until it fits, down to minShrink × fontSize; then cut as
             // Ellipsis
};

class Text : public Graphic {
 public:
  Text() : Graphic(true) { raycastTarget = false; }

  float fontSize = 48.0f;  // canvas units per em
  FontStyle fontStyle = FontStyle::Normal;
  TextAlign alignment = TextAlign::MiddleCenter;
  bool wrap = true;
  float lineSpacing = 1.0f;
  TextOverflow overflow = TextOverflow::Overflow;
  float minShrink = 0.5f;  // for TextOverflow::Shrink

  [[nodiscard]] const std::string& text() const { return text_; }
  void SetText(std::string text);
  // Counts the changes of the text (layouts compare it to see whether to measure again).
  [[nodiscard]] std::uint32_t revision() const { return revision_; }

  // Size of the laid-out text in canvas units, wrapped at `maxWidth` (default: no wrapping).
  [[nodiscard]] glm::vec2 PreferredSize(float maxWidth = std::numeric_limits<float>::infinity());
  // The layout as of the last draw (or now, at the rectangle's current size), at the size it is drawn.
  [[nodiscard]] const TextLayout& Layout();
  // fontSize, or less while a Shrink label is shrunk to fit.
  [[nodiscard]] float shownFontSize() const { return hasLayout_ ? shownSize_ : fontSize; }

  // Where a caret before the character at `byteOffset` stands on screen, as of the last draw: a thin
  // rectangle one line high. Empty before the first draw.
  [[nodiscard]] Rect CaretRect(std::size_t byteOffset) const;

  void Populate(const GraphicDraw& draw) override;
  void Track(const GraphicDraw& draw) override;

 private:
  // The layout for this box, made again only when the box or what the layout is made from changed.
  const TextLayout& LayoutFor(glm::vec2 box);
  // Kept out of line: a steady label only compares (every walk asks each text).
  void LayOutAgain(float width, float height, bool fitted);
  void FitOnOneLine(glm::vec2 box, FontLibrary& fonts);
  [[nodiscard]] glm::vec2 LineOrigin(const LaidLine& line, int index, const Rect& local) const;

  std::string text_;
  std::uint32_t revision_ = 0;
  // Cache of the last layout and what it was made from (the text by its revision: every change of the
  // text is a new one, so a steady label is told from a changed one without reading its bytes).
  TextLayout layout_;
  std::uint32_t layoutRevision_ = 0;
  float layoutWidth_ = -1, layoutHeight_ = -1, layoutSize_ = -1, layoutSpacing_ = -1, layoutMinShrink_ = -1;
  FontStyle layoutStyle_ = FontStyle::Normal;
  TextOverflow layoutOverflow_ = TextOverflow::Overflow;
  bool layoutWrap_ = false, hasLayout_ = false;
  float shownSize_ = 0;   // the size the layout was made at
  std::string oneLine_;  // scratch of a fitted label: its text on one line
  TextLayout measured_;  // PreferredSize's, kept for its room: a layout measures a changing text often
  // Where it was last drawn.
  Rect lastLocal_{};
  UiMap lastMap_{};
  bool drawn_ = false;
};

}  // namespace engine::ui
