// Text of every kind is measured and drawn without a failure: Latin, CJK names, emoji, broken UTF-8.

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui_fixture.h"

#include "engine/ui/glyph_atlas.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/utf8.h"

namespace engine::ui {
namespace {

TEST(Utf8, MalformedBytesDecodeAsOneReplacementEach) {
  struct Case {
    std::string bytes;
    std::u32string expected;
  };
  const Case cases[] = {
      {"A\xC3\xA9", U"A\u00E9"},
      {"\xE6\x9C\x88", U"\u6708"},                     // 月
      {"\xF0\x9F\x98\x80", U"\U0001F600"},             // 😀
      {"\x80", U"\uFFFD"},                             // stray continuation byte
      {"\xE6\x9C", U"\uFFFD\uFFFD"},                   // truncated at the end
      {"\xC0\xAF", U"\uFFFD\uFFFD"},                   // over-long '/'
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},         // a UTF-16 surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
  };
  for (const Case& c : cases) {
    const std::vector<char32_t> got = DecodeUtf8(c.bytes);
    EXPECT_EQ(std::u32string(got.begin(), got.end()), c.expected) << c.bytes.size() << " bytes";
  }
}

TEST(Utf8, StepsBackOverWholeCharacters) {
  const std::string s = "a\xE6\x9C\x88\xF0\x9F\x98\x80\x80";  // a 月 😀 and a stray byte
  EXPECT_EQ(PreviousCodePoint(s, s.size()), s.size() - 1);
  EXPECT_EQ(PreviousCodePoint(s, s.size() - 1), 4u);
  EXPECT_EQ(PreviousCodePoint(s, 4), 1u);
  EXPECT_EQ(PreviousCodePoint(s, 1), 0u);
  EXPECT_EQ(CountCodePoints(s), 4u);
  EXPECT_EQ(SanitizeUtf8("ok\xFF"), "ok\xEF\xBF\xBD");
}

class TextTest : public UiTest {
 protected:
  FontLibrary& fonts() { return engine.Service<UiSystem>().fonts(); }
  TextLayout Lay(const std::string& s, float width = std::numeric_limits<float>::infinity()) {
    TextLayoutOptions o;
    o.size = 40;
    o.maxWidth = width;
    return LayOutText(s, o, fonts());
  }
};

TEST_F(TextTest, CjkNamesComeFromTheFallbackFontAndEmojiFromTheReplacementGlyph) {
  ASSERT_TRUE(fonts().anyFont());
  const ResolvedGlyph latin = fonts().Resolve(U'A', FontStyle::Normal);
  const ResolvedGlyph kanji = fonts().Resolve(U'月', FontStyle::Normal);
  const ResolvedGlyph kana = fonts().Resolve(U'ラ', FontStyle::Bold);
  const ResolvedGlyph emoji = fonts().Resolve(U'\U0001F680', FontStyle::Normal);     // 🚀
  const ResolvedGlyph unknown = fonts().Resolve(U'\U0010FFFD', FontStyle::Normal);  // private use
  EXPECT_FALSE(latin.replaced);
  EXPECT_FALSE(kanji.replaced);
  EXPECT_FALSE(kana.replaced);
  EXPECT_NE(kanji.face, latin.face);
  // Emoji are drawn: as DejaVu's monochrome symbol where it has one, else as the replacement glyph.
  ASSERT_NE(emoji.face, nullptr);
  EXPECT_NE(emoji.glyph, 0);
  EXPECT_TRUE(unknown.replaced);
  ASSERT_NE(unknown.face, nullptr);
  EXPECT_NE(unknown.glyph, 0);  // a real, visible glyph
}

TEST_F(TextTest, MixedScriptsEmojiAndBrokenBytesAreMeasuredAndDrawn) {
  const std::string samples[] = {"Regolith Rush", "月面ランナー", "Rocket 🚀 pilot 😀", "bad \xFF\xC3 bytes",
                                 std::string("nul\0byte", 8), ""};
  for (const std::string& s : samples) {
    const TextLayout l = Lay(s);
    if (!s.empty()) {
      EXPECT_GT(l.width, 0.0f) << s;
    }
    EXPECT_EQ(l.lines.size(), 1u);
  }
  Text& label = MakeLabel(*canvas, "Name", "月面ランナー 🚀 \xF0\x9F", 48);
  RectOf(label).sizeDelta = {800, 100};
  Step();
  EXPECT_EQ(engine.Service<UiSystem>().lastDrawList().quads().size(), 9u);  // 6 kana/kanji, 3 replacements
  const glm::vec2 size = label.PreferredSize();
  EXPECT_GT(size.x, 6 * 40.0f);
  EXPECT_GT(size.y, 48.0f);
}

TEST_F(TextTest, WrapsAtSpacesAndBetweenCjkCharactersWithinTheWidth) {
  const TextLayout words = Lay("coins and gems for every run", 260);
  EXPECT_GT(words.lines.size(), 1u);
  for (const LaidLine& line : words.lines) EXPECT_LE(line.width, 260.0f + 0.01f);
  // A line never starts with the space it broke at.
  for (const LaidLine& line : words.lines) EXPECT_NE(words.glyphs[line.first].codePoint, U' ');

  const TextLayout cjk = Lay("月面を走る宇宙飛行士のゲーム", 200);
  EXPECT_GE(cjk.lines.size(), 3u);
  for (const LaidLine& line : cjk.lines) EXPECT_LE(line.width, 200.0f + 0.01f);

  const TextLayout feeds = Lay("one\ntwo\n\nfour");
  EXPECT_EQ(feeds.lines.size(), 4u);
  EXPECT_EQ(feeds.lines[2].count, 0u);
}

// A label that changes every frame lays out into the same storage: a short text after a long, wrapped
// one must come out as if laid out afresh.
TEST_F(TextTest, ALayoutReusedForAnotherTextMatchesAFreshOne) {
  TextLayoutOptions o;
  o.size = 40;
  o.maxWidth = 200;
  TextLayout reused;
  for (const char* text : {"coins and gems for every run", "12", "", "月面を走る宇宙飛行士", "3\n4"}) {
    LayOutText(text, o, fonts(), reused);
    const TextLayout fresh = LayOutText(text, o, fonts());
    ASSERT_EQ(reused.glyphs.size(), fresh.glyphs.size()) << text;
    ASSERT_EQ(reused.lines.size(), fresh.lines.size()) << text;
    for (size_t i = 0; i < fresh.glyphs.size(); ++i) {
      EXPECT_EQ(reused.glyphs[i].codePoint, fresh.glyphs[i].codePoint) << text;
      EXPECT_EQ(reused.glyphs[i].x, fresh.glyphs[i].x) << text;
      EXPECT_EQ(reused.glyphs[i].line, fresh.glyphs[i].line) << text;
    }
    for (size_t i = 0; i < fresh.lines.size(); ++i) EXPECT_EQ(reused.lines[i].width, fresh.lines[i].width) << text;
    EXPECT_EQ(reused.width, fresh.width) << text;
    EXPECT_EQ(reused.height, fresh.height) << text;
  }
}

TEST_F(TextTest, AlignmentPlacesTheTextInsideTheRectangle) {
  struct Case {
    TextAlign align;
    bool right;  // flush with the right edge, else with the left
  };
  for (const Case c : {Case{TextAlign::MiddleLeft, false}, Case{TextAlign::MiddleRight, true}}) {
    Text& label = MakeLabel(*canvas, "L", "Go", 80, {1, 1, 1, 1}, c.align);
    RectOf(label).SetFixed({0, 0}, {0, 0}, {800, 200});  // 400 x 100 px at the bottom-left
    Step();
    const auto& quads = engine.Service<UiSystem>().lastDrawList().quads();
    ASSERT_EQ(quads.size(), 2u);
    if (c.right) {
      EXPECT_NEAR(quads[1].corners[1].x, 400.0f, 6.0f);
    } else {
      EXPECT_NEAR(quads[0].corners[0].x, 0.0f, 6.0f);
    }
    for (const UiQuad& q : quads) {
      EXPECT_GE(q.corners[0].y, 0.0f);
      EXPECT_LE(q.corners[2].y, 100.0f);
    }
    engine.Destroy(label.gameObject());
    Step();
  }
}

// Outside data (a player's name, a number) in a label fitted to its rectangle: one line, inside it,
// shrunk or cut with an ellipsis. Before, a 1 KB name overdrew the screen and a line feed spilled into
// the next label.
TEST_F(TextTest, AFittedLabelStaysOnOneLineInsideItsRectangle) {
  struct Case {
    const char* what;
    std::string text;
    TextOverflow overflow;
    bool cut;  // ends in an ellipsis
  };
  const Case cases[] = {
      {"a 1 KB name", std::string(1024, 'W'), TextOverflow::Ellipsis, true},
      {"a line feed", "Moon\nRabbit", TextOverflow::Ellipsis, false},
      {"control characters", "a\r\x1B\tb\x7F", TextOverflow::Ellipsis, false},
      {"a CJK name too long", "月の兎月の兎月の兎月の兎月の兎月の兎", TextOverflow::Ellipsis, true},
      {"a huge energy", "1000000000/2147483647", TextOverflow::Shrink, false},
      {"more than shrinking fits", std::string(300, '9'), TextOverflow::Shrink, true},
      {"a short name", "Yuki", TextOverflow::Ellipsis, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Text& label = MakeLabel(*canvas, "L", c.text, 80, {1, 1, 1, 1}, TextAlign::MiddleLeft);
    label.overflow = c.overflow;
    RectOf(label).SetFixed({0, 0}, {0, 0}, {800, 200});  // 400 x 100 px at the bottom-left
    Step();
    EXPECT_EQ(label.Layout().lines.size(), 1u);
    const auto& quads = engine.Service<UiSystem>().lastDrawList().quads();
    ASSERT_FALSE(quads.empty());
    for (const UiQuad& q : quads) {
      EXPECT_GE(q.corners[0].x, -1.0f);
      EXPECT_LE(q.corners[1].x, 401.0f);
      EXPECT_GE(q.corners[0].y, -1.0f);
      EXPECT_LE(q.corners[2].y, 101.0f);
    }
    const auto& glyphs = label.Layout().glyphs;
    ASSERT_FALSE(glyphs.empty());
    EXPECT_EQ(glyphs.back().codePoint == U'\u2026', c.cut);
    EXPECT_EQ(label.text(), c.text) << "the text itself is kept";
    engine.Destroy(label.gameObject());
    Step();
  }
}

// A frame no one sees records no quads, but a text still knows where it stands: its caret and layout
// follow a move and a narrower rectangle exactly as a drawn frame would place them.
TEST_F(TextTest, AFrameNoOneSeesKeepsTheCaretAndLayoutOfAMovedText) {
  Text& label = MakeLabel(*canvas, "L", "lunar regolith rush", 60, {1, 1, 1, 1}, TextAlign::UpperLeft);
  RectOf(label).SetFixed({0, 0}, {0, 0}, {900, 300});
  Step();
  const Rect before = label.CaretRect(6);
  const std::size_t linesBefore = label.Layout().lines.size();

  auto& frames = engine.Service<render::RenderSystem>();
  frames.SetDrawUnseenFrames(false);
  RectOf(label).SetFixed({0, 0}, {120, 200}, {300, 300});
  Step();
  EXPECT_TRUE(engine.Service<UiSystem>().lastDrawList().quads().empty());
  EXPECT_TRUE(frames.layer().Commands().empty());
  const Rect unseen = label.CaretRect(6);
  const std::size_t linesUnseen = label.Layout().lines.size();
  EXPECT_NE(unseen.x, before.x);
  EXPECT_GT(linesUnseen, linesBefore);  // wrapped at the narrower width

  frames.SetDrawUnseenFrames(true);
  Step();
  EXPECT_FALSE(engine.Service<UiSystem>().lastDrawList().quads().empty());
  const Rect drawn = label.CaretRect(6);
  EXPECT_EQ(unseen.x, drawn.x);
  EXPECT_EQ(unseen.y, drawn.y);
  EXPECT_EQ(unseen.height, drawn.height);
  EXPECT_EQ(linesUnseen, label.Layout().lines.size());
}

// Counts what the UI pass asks of it; `keeps` says whether it remembers anything of its last draw.
class CountingGraphic : public Graphic {
 public:
  explicit CountingGraphic(bool keeps) : Graphic(keeps) {}
  void Populate(const GraphicDraw&) override { ++populated; }
  void Track(const GraphicDraw& draw) override {
    ++tracked;
    lastWorld = draw.world;
  }
  int populated = 0, tracked = 0;
  Rect lastWorld{};
};

// A frame no one sees tells only the graphics that remember their last draw (texts) where they stand;
// the others are stepped over, and a drawn frame has every graphic populate as before.
TEST_F(TextTest, OnlyGraphicsThatKeepTheirLastDrawAreToldOfFramesNoOneSees) {
  auto& frames = engine.Service<render::RenderSystem>();
  GameObject& keeping = MakeGroup(*canvas, "Keeping");
  GameObject& plain = MakeGroup(*canvas, "Plain");
  auto& keeps = keeping.AddComponent<CountingGraphic>(true);
  auto& forgets = plain.AddComponent<CountingGraphic>(false);
  RectOf(keeping).SetFixed({0, 0}, {100, 200}, {300, 100});
  frames.SetDrawUnseenFrames(false);
  Step(3);
  EXPECT_EQ(keeps.tracked, 3);
  EXPECT_EQ(forgets.tracked, 0);
  EXPECT_EQ(keeps.populated + forgets.populated, 0);
  EXPECT_EQ(keeps.lastWorld.width, RectOf(keeping).worldRect().width);
  frames.SetDrawUnseenFrames(true);
  Step(2);
  EXPECT_EQ(keeps.populated, 2);
  EXPECT_EQ(forgets.populated, 2);
  EXPECT_EQ(keeps.tracked, 3);
}

// A label keeps its layout while its text stays the same, and lays out again at every change, a change
// back to an earlier text too: each frame's lines are those of the text it holds then.
TEST_F(TextTest, ALabelChangedAndChangedBackShowsTheTextOfEachFrame) {
  auto& frames = engine.Service<render::RenderSystem>();
  frames.SetDrawUnseenFrames(false);
  Text& label = MakeLabel(*canvas, "L", "one line", 60, {1, 1, 1, 1}, TextAlign::UpperLeft);
  RectOf(label).SetFixed({0, 0}, {0, 0}, {400, 600});
  const std::string longer = "a text long enough to wrap over several lines";
  const auto shown = [&](const std::string& text) {
    label.SetText(text);
    Step();
    return std::pair{label.Layout().lines.size(), label.CaretRect(text.size()).x};
  };
  const auto first = shown("one line");
  const auto wrapped = shown(longer);
  EXPECT_EQ(first.first, 1u);
  EXPECT_GT(wrapped.first, 1u);
  EXPECT_EQ(shown("one line"), first);
  EXPECT_EQ(shown(longer), wrapped);
  Step(3);  // steady: the same as the frame that laid it out
  EXPECT_EQ(label.Layout().lines.size(), wrapped.first);
  EXPECT_EQ(label.CaretRect(longer.size()).x, wrapped.second);
}

TEST_F(TextTest, AGlyphPlacedBeforeTheAtlasGrewKeepsItsPixels) {
  GlyphAtlas atlas(64, 256);
  const ResolvedGlyph g = fonts().Resolve(U'R', FontStyle::Bold);
  const auto pixelsOf = [&atlas](const AtlasGlyph& a) {
    const render::Texture& t = atlas.texture();
    const int x0 = static_cast<int>(std::lround(a.uv.x * static_cast<float>(t.Width())));
    const int y0 = static_cast<int>(std::lround(a.uv.y * static_cast<float>(t.Height())));
    std::vector<std::uint8_t> alpha;
    for (int y = y0; y < y0 + a.height; ++y)
      for (int x = x0; x < x0 + a.width; ++x)
        alpha.push_back(t.Coverage()[static_cast<std::size_t>(y) * static_cast<std::size_t>(t.Width()) +
                                     static_cast<std::size_t>(x)]);
    return alpha;
  };
  const AtlasGlyph early = atlas.Get(g, 18);
  const std::vector<std::uint8_t> before = pixelsOf(early);
  ASSERT_FALSE(before.empty());
  for (int px = 19; atlas.texture().Width() == 64 && px < 60; ++px) (void)atlas.Get(g, px);
  ASSERT_EQ(atlas.texture().Width(), 128);
  EXPECT_EQ(atlas.restarts(), 0);
  const AtlasGlyph again = atlas.Get(g, 18);
  EXPECT_EQ(again.texture, &atlas.texture());
  EXPECT_EQ(pixelsOf(again), before);
}

TEST_F(TextTest, AFullAtlasGrowsThenStartsOverAndEveryGlyphStaysInside) {
  GlyphAtlas atlas(64, 128);
  const ResolvedGlyph g = fonts().Resolve(U'W', FontStyle::Bold);
  const render::Texture* first = &atlas.texture();
  for (int px = 10; px < 90; ++px) {
    const AtlasGlyph a = atlas.Get(g, px);
    ASSERT_GT(a.width, 0) << px;
    EXPECT_GE(a.uv.x, 0.0f);
    EXPECT_GE(a.uv.y, 0.0f);
    EXPECT_LE(a.uv.Right(), 1.0f);
    EXPECT_LE(a.uv.Top(), 1.0f);
    EXPECT_EQ(a.texture, &atlas.texture());  // always the texture that holds it now
  }
  EXPECT_EQ(atlas.texture().Width(), 128);
  EXPECT_GT(atlas.restarts(), 0);
  EXPECT_NE(first, &atlas.texture());
  EXPECT_TRUE(Log::Contains("glyph atlas is full"));
  // A glyph larger than the whole atlas is skipped, not drawn out of bounds.
  EXPECT_EQ(atlas.Get(g, 256).width, 0);
}

}  // namespace
}  // namespace engine::ui
