/*
 * Sizes and places child rectangles, hashing their inputs so that unchanged content is neither
 * measured nor placed again. FitSize adjusts an element's own size first, then Arrange fills the
 * result; for groups both start from ContentSignature, which descends into nested groups. When the
 * hash differs, Gather fills children_ with measured sizes, ContentSize turns them into a
 * preferred size, and Place sets the rectangles through Put. Measuring and placing share children_
 * and innerWidth_, so a Gather for the right width has to come directly before either.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::ui {
namespace {

// A running combination of the values a placement depends on: cheap enough for every frame, and a
// change in any of them changes the signature (up to a collision one in 2^64).
class Hasher {
 public:
  // Order counts, because the running hash feeds each step: a then b differs from b then a. The
  // added constant lets a zero value alter the hash too.
  void Add(std::uint64_t v) {
    v *= 0xFF51AFD7ED558CCDull;
    v ^= v >> 33;
    h_ ^= v + 0x9E3779B97F4A7C15ull + (h_ << 6) + (h_ >> 2);
  }
  void Add(float f) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(f))); }
  // Two 32-bit values in one step: the walk signs every child of every group in every pass.
  void Add(std::uint32_t low, std::uint32_t high) { Add(static_cast<std::uint64_t>(low) | static_cast<std::uint64_t>(high) << 32); }
  void Add(glm::vec2 v) { Add(std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y)); }
  void Add(const void* p) { Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
  [[nodiscard]] std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0x84222325CBF29CE4ull;
};

// Along the stack (`vertical`: y) and across it.
float Main(glm::vec2 v, bool vertical) { return vertical ? v.y : v.x; }
float Cross(glm::vec2 v, bool vertical) { return vertical ? v.x : v.y; }
glm::vec2 Compose(float main, float cross, bool vertical) {
  return vertical ? glm::vec2(cross, main) : glm::vec2(main, cross);
}

// Stretch takes the default and gives 0, like Start. Negative room passes through: Center with -20
// gives -10, so an oversized child sticks out equally on both sides.
float AlignOffset(Align a, float room) {
  switch (a) {
    case Align::Center: return room * 0.5f;
    case Align::End: return room;
    default: return 0.0f;
  }
}

glm::vec2 Inner(glm::vec2 size, const Padding& p) {
  return {std::max(0.0f, size.x - p.left - p.right), std::max(0.0f, size.y - p.top - p.bottom)};
}

}  // namespace

namespace {
thread_local std::uint64_t g_pass = 0;
thread_local std::uint64_t g_passes = 0;
}  // namespace

// Pass numbers only grow on a thread, so a memo left from an earlier walk can't match; 0 is kept
// for no walk.
void LayoutController::BeginPass() { g_pass = ++g_passes; }
void LayoutController::EndPass() { g_pass = 0; }
std::uint64_t LayoutController::currentPass() { return g_pass; }

LayoutElement& LayoutOf(GameObject& child) {
  if (auto* e = child.GetComponent<LayoutElement>()) return *e;
  return child.AddComponent<LayoutElement>();
}

LayoutElement& LayoutOf(Component& child) { return LayoutOf(child.gameObject()); }

const LayoutElement::Kind& LayoutElement::KindOf() {
  const GameObject& o = gameObject();
  if (kind_.version != o.componentsVersion()) {
    kind_ = {o.componentsVersion(), o.GetComponent<Text>(), o.GetComponent<LayoutGroup>()};
  }
  return kind_;
}

void LayoutGroup::Gather(float innerWidth) {
  children_.clear();
  innerWidth_ = innerWidth;
  for (Transform* t : transform().children()) {
    GameObject& o = t->gameObject();
    if (!o.activeSelf() || o.pendingDestroy()) continue;
    auto* rect = o.GetComponent<RectTransform>();
    if (rect == nullptr) continue;
    LayoutElement* element = o.GetComponent<LayoutElement>();
    auto* group = o.GetComponent<LayoutGroup>();
    auto* text = o.GetComponent<Text>();
    if (element == nullptr) element = &o.AddComponent<LayoutElement>();
    if (element->ignoreLayout) continue;
    Child c{rect, element->preferred, element->flexible};
    // One negative axis is enough to measure, but only negative axes are replaced below: preferred
    // (300, -1) keeps its width and takes the height measured at 300.
    if (c.preferred.x < 0.0f || c.preferred.y < 0.0f) {
      glm::vec2 measured;
      if (group != nullptr) {
        measured = group->PreferredSize(c.preferred.x >= 0.0f ? c.preferred.x : innerWidth);
      } else if (text != nullptr) {
        // On one line when it fits, else wrapped at the inner width: the height is then the same as
        // at any width the child is stretched to.
        const glm::vec2 line = text->PreferredSize();
        // The half unit keeps rounding from wrapping a line that fits. With an inner width of 400,
        // a 300 line is measured at 300.5 and stays whole; a 900 line is measured at 400 and
        // reports its wrapped height.
        const float width = c.preferred.x >= 0.0f ? c.preferred.x : std::min(line.x + 0.5f, innerWidth);
        measured = {text->wrap ? std::min(line.x, innerWidth) : line.x, text->wrap ? text->PreferredSize(width).y : line.y};
      } else {
        // Put overwrites sizeDelta, so reading it again later would take a stretched size for the
        // child's own.
        if (!element->naturalKnown) {
          element->naturalSize = rect->sizeDelta;
          element->naturalKnown = true;
        }
        measured = element->naturalSize;
      }
      if (c.preferred.x < 0.0f) c.preferred.x = measured.x;
      if (c.preferred.y < 0.0f) c.preferred.y = measured.y;
    }
    children_.push_back(c);
  }
}

void LayoutGroup::Put(RectTransform& child, glm::vec2 topLeft, glm::vec2 size) {
  child.anchorMin = child.anchorMax = glm::vec2(0.0f, 1.0f);
  child.sizeDelta = size;
  // anchoredPosition locates the pivot from the parent's top-left corner with y up, hence the sign
  // change. topLeft (10, 20), size (100, 50) and a centred pivot give (10 + 50, -20 - 25) = (60,
  // -45).
  child.anchoredPosition = {topLeft.x + child.pivot.x * size.x, -topLeft.y - (1.0f - child.pivot.y) * size.y};
}

std::uint64_t LayoutGroup::ContentSignature() {
  // Outside a walk the pass is 0 and the hash is taken afresh, since children may have changed
  // between calls.
  if (currentPass() != 0 && memoPass_ == currentPass()) return memo_;
  Hasher h;
  h.Add(SettingsSignature());
  h.Add(glm::vec2(padding.left, padding.right)), h.Add(glm::vec2(padding.top, padding.bottom));
  h.Add(std::bit_cast<std::uint32_t>(spacing),
        static_cast<std::uint32_t>(alignment) | static_cast<std::uint32_t>(crossAlign) << 8);
  for (Transform* t : transform().children()) {
    GameObject& o = t->gameObject();
    h.Add(&o);
    Text* text = nullptr;
    LayoutGroup* group = nullptr;
    // Bit 0 is shown, bit 1 pending destroy, bit 2 has a LayoutElement, bit 3 ignoreLayout: a
    // shown child with an ignoring element gives 1 + 4 + 8 = 13.
    std::uint64_t flags = static_cast<std::uint64_t>(o.activeSelf()) | static_cast<std::uint64_t>(o.pendingDestroy()) << 1;
    if (auto* e = o.GetComponent<LayoutElement>()) {
      h.Add(flags | std::uint64_t{1} << 2 | static_cast<std::uint64_t>(e->ignoreLayout) << 3);
      h.Add(e->preferred);
      h.Add(e->flexible);
      const LayoutElement::Kind& kind = e->KindOf();
      text = kind.text, group = kind.group;
    } else {
      h.Add(flags);
      text = o.GetComponent<Text>(), group = o.GetComponent<LayoutGroup>();
    }
    if (group != nullptr) h.Add(group->ContentSignature());
    if (text != nullptr) h.Add(text->revision(), std::bit_cast<std::uint32_t>(text->fontSize));
  }
  memo_ = h.value();
  memoPass_ = currentPass();
  return memo_;
}

glm::vec2 LayoutGroup::PreferredSize(float width) {
  if (width < 0.0f) width = gameObject().GetComponent<RectTransform>() != nullptr
                                ? gameObject().GetComponent<RectTransform>()->size().x
                                : 0.0f;
  return PreferredSizeFor(width, ContentSignature());
}

glm::vec2 LayoutGroup::PreferredSizeFor(float width, std::uint64_t content) {
  Hasher h;
  h.Add(content);
  h.Add(width);
  if (h.value() == preferredSignature_) return preferredCache_;
  Gather(std::max(0.0f, width - padding.left - padding.right));
  preferredCache_ = ContentSize() + glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
  preferredSignature_ = h.value();
  return preferredCache_;
}

void LayoutGroup::FitSize(RectTransform& own, glm::vec2 currentSize) {
  if (!fitWidth && !fitHeight) return;
  const glm::vec2 preferred = PreferredSizeFor(currentSize.x, ContentSignature());
  // sizeDelta is the added size on a stretched axis and the size itself on a fixed one: either way
  // the difference moves it to the preferred size.
  if (fitWidth) own.sizeDelta.x += preferred.x - currentSize.x;
  // On an axis stretched across a 400 parent, sizeDelta -20 means a size of 380. A preferred 300
  // gives -20 + (300 - 380) = -100, and 400 - 100 = 300.
  if (fitHeight) own.sizeDelta.y += preferred.y - currentSize.y;
}

void LayoutGroup::Arrange(glm::vec2 size) {
  Hasher h;
  h.Add(ContentSignature());
  h.Add(size);
  if (h.value() == lastSignature_) return;
  // Gathers again even after a preferred size was computed, since that may have filled children_
  // for another width.
  Gather(Inner(size, padding).x);
  Place(size);
  ++arranged_;
  // Taken again: the first layout adds the children's LayoutElements, which the signature reads.
  memoPass_ = 0;
  Hasher after;
  after.Add(ContentSignature());
  after.Add(size);
  lastSignature_ = after.value();
}

void LayoutGroup::LayoutNow() {
  auto* own = gameObject().GetComponent<RectTransform>();
  if (own == nullptr) return;
  // Fitting may change sizeDelta, so size() is read again for Arrange. Clearing lastSignature_
  // makes the comparison there fail even when nothing changed.
  FitSize(*own, own->size());
  lastSignature_ = 0;
  Arrange(own->size());
}

void StackLayout::Place(glm::vec2 size) {
  const bool v = vertical_;
  const glm::vec2 inner = Inner(size, padding);
  float total = 0.0f, flexible = 0.0f;
  for (const Child& c : children_) {
    total += Main(c.preferred, v);
    flexible += Main(c.flexible, v);
  }
  if (!children_.empty()) total += spacing * static_cast<float>(children_.size() - 1);
  const float room = Main(inner, v) - total;
  // Room is negative when the children overflow: none is shrunk, no alignment applies, and the
  // stack runs on past its end.
  float at = room > 0.0f && flexible <= 0.0f ? AlignOffset(alignment, room) : 0.0f;
  const glm::vec2 origin{padding.left, padding.top};
  for (Child& c : children_) {
    float main = Main(c.preferred, v);
    // Inner length 1000, preferred 100, 200 and 100 with spacing 20 leave 560. Flexible 1, 0 and 3
    // turn the lengths into 240, 200 and 520, which with two gaps fill 1000.
    if (room > 0.0f && flexible > 0.0f) main += room * Main(c.flexible, v) / flexible;
    const bool fill = crossAlign == Align::Stretch || Cross(c.flexible, v) > 0.0f;
    float cross = fill ? Cross(inner, v) : Cross(c.preferred, v);
    const float crossAt = fill ? 0.0f : AlignOffset(crossAlign, Cross(inner, v) - cross);
    Put(*c.rect, origin + Compose(at, crossAt, v), Compose(main, cross, v));
    at += main + spacing;
  }
}

glm::vec2 StackLayout::ContentSize() {
  const bool v = vertical_;
  float main = 0.0f, cross = 0.0f;
  for (const Child& c : children_) {
    main += Main(c.preferred, v);
    cross = std::max(cross, Cross(c.preferred, v));
  }
  if (!children_.empty()) main += spacing * static_cast<float>(children_.size() - 1);
  return Compose(main, cross, v);
}

std::uint64_t StackLayout::SettingsSignature() const { return vertical_ ? 1u : 2u; }

int GridLayout::ColumnsFor(float innerWidth) const {
  if (columns > 0) return columns;
  const float stride = cellSize.x + cellSpacing.x;
  if (stride <= 0.0f) return 1;
  // n columns need n cells but n - 1 gaps, so one gap is added before dividing: cells of 200 with
  // gaps of 10 in 620 give 630 / 210 = 3. The small addition keeps an exact fit from rounding down
  // to 2.
  return std::max(1, static_cast<int>(std::floor((innerWidth + cellSpacing.x) / stride + 1e-4f)));
}

void GridLayout::Place(glm::vec2 size) {
  const glm::vec2 inner = Inner(size, padding);
  const int cols = ColumnsFor(inner.x);
  // Counts the columns really filled, so two children in a five-column grid are aligned as a block
  // of two.
  const int used = std::min(cols, static_cast<int>(children_.size()));
  const float blockWidth = static_cast<float>(used) * cellSize.x + static_cast<float>(std::max(0, used - 1)) * cellSpacing.x;
  const float left = padding.left + AlignOffset(alignment, inner.x - blockWidth);
  for (std::size_t i = 0; i < children_.size(); ++i) {
    const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    const glm::vec2 at{left + static_cast<float>(col) * (cellSize.x + cellSpacing.x),
                       padding.top + static_cast<float>(row) * (cellSize.y + cellSpacing.y)};
    Put(*children_[i].rect, at, cellSize);
  }
}

glm::vec2 GridLayout::ContentSize() {
  const int n = static_cast<int>(children_.size());
  // Without this return, used - 1 would be -1 and an empty grid would ask for minus one gap.
  if (n == 0) return glm::vec2(0.0f);
  const int cols = ColumnsFor(innerWidth_);
  const int used = std::min(cols, n), rows = (n + cols - 1) / cols;
  return {static_cast<float>(used) * cellSize.x + static_cast<float>(used - 1) * cellSpacing.x,
          static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * cellSpacing.y};
}

std::uint64_t GridLayout::SettingsSignature() const {
  Hasher h;
  h.Add(cellSize);
  h.Add(cellSpacing);
  h.Add(static_cast<std::uint64_t>(columns));
  return h.value();
}

void ContentSizeFitter::FitSize(RectTransform& own, glm::vec2 currentSize) {
  auto* text = gameObject().GetComponent<Text>();
  if (text == nullptr) return;
  // Infinity measures without wrapping. It also compares equal from call to call, so with fitWidth
  // a changed element width forces no new measurement.
  const float width = fitWidth ? std::numeric_limits<float>::infinity() : currentSize.x;
  if (!measured_ || revision_ != text->revision() || fontSize_ != text->fontSize || width_ != width) {
    preferred_ = text->PreferredSize(width);
    revision_ = text->revision(), fontSize_ = text->fontSize, width_ = width, measured_ = true;
  }
  // Once the size matches, the difference is 0 and repeated calls leave sizeDelta alone.
  if (fitWidth) own.sizeDelta.x += preferred_.x - currentSize.x;
  if (fitHeight) own.sizeDelta.y += preferred_.y - currentSize.y;
}

}  // namespace engine::ui
