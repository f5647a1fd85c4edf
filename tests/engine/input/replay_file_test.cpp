// Replay files: what a recording hears comes back, event for event and frame for frame; a file that is
// cut short, damaged or not a replay at all is refused with one clear line, never read half way.

#include "engine/input/replay_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/input/replay_input_source.h"
#include "engine/input/scripted_input_source.h"

namespace engine {
namespace {

// Leaves the device at its default, so a touch has to set it afterwards, as Sample does.
InputEvent Make(InputEvent::Kind kind, int code = 0, glm::vec2 at = glm::vec2(0.0F), std::string text = {}) {
  InputEvent e;
  e.kind = kind;
  e.code = code;
  e.at = at;
  e.text = std::move(text);
  return e;
}

// One of every kind, over a few frames.
Replay Sample() {
  using K = InputEvent::Kind;
  Replay r;
  r.header.version = "0.1.0+test";
  r.header.seed = 181;
  r.header.headless = false;
  r.header.dt = 1.0F / 60.0F;
  r.header.scene = "Boot";
  r.header.autoplay = true;
  r.header.clockMs = 1798149600000;
  InputEvent touch = Make(K::PointerDown, 0, {270.0F, 400.0625F});
  touch.device = PointerDevice::Touch;
  // The order matters outside this function: Damages spoils entries by index (3 the text, 4 the
  // key press, 7 the pad press, 9 the pointer move), so an insertion before them shifts those
  // cases. Frames must not go down, because the writer test walks the list once.
  r.events = {{0, Make(K::Resize, 0, {540.0F, 960.0F})},
              {0, touch},
              {0, Make(K::PointerUp, 0, {270.0F, 400.0625F})},
              {3, Make(K::Text, 0, {}, "Autoplay ✓")},
              {3, Make(K::KeyDown, static_cast<int>(Key::W))},
              {4, Make(K::KeyUp, static_cast<int>(Key::W))},
              {200, Make(K::PadAxis, static_cast<int>(PadAxis::RightTrigger), {1.0F, 0.0F})},
              {200, Make(K::PadDown, static_cast<int>(PadButton::Start))},
              {201, Make(K::PadUp, static_cast<int>(PadButton::Start))},
              {300, Make(K::PointerMove, 0, {-1.5F, 1e6F})},
              {300, Make(K::Wheel, 0, {0.0F, -1.0F})},
              {70000, Make(K::FocusLost)},
              {70000, Make(K::EnteringBackground)},
              {70001, Make(K::FocusGained)},
              {70002, Make(K::Quit)}};
  r.frameLengths = {{0, 16667}, {5, 33001}, {70000, 100000}};
  r.screens = {{0, 540, 960}, {300, 1080, 1920}};
  // One past the last event's frame, 70002, so a walk over the frames below this count still
  // reaches Quit.
  r.frames = 70003;
  return r;
}

// Sizes are asserted before each loop, so that an index valid in a is valid in b. A failed ASSERT
// leaves only this function, and the calling test goes on.
void ExpectSame(const Replay& a, const Replay& b) {
  EXPECT_EQ(a.header.version, b.header.version);
  EXPECT_EQ(a.header.seed, b.header.seed);
  EXPECT_EQ(a.header.headless, b.header.headless);
  EXPECT_EQ(a.header.dt, b.header.dt);  // the float itself, not a rounding of it
  EXPECT_EQ(a.header.scene, b.header.scene);
  EXPECT_EQ(a.header.autoplay, b.header.autoplay);
  EXPECT_EQ(a.header.clockMs, b.header.clockMs);
  ASSERT_EQ(a.events.size(), b.events.size());
  for (std::size_t i = 0; i < a.events.size(); ++i) {
    EXPECT_EQ(a.events[i].frame, b.events[i].frame) << "event " << i;
    EXPECT_TRUE(a.events[i].event == b.events[i].event) << "event " << i;
  }
  ASSERT_EQ(a.frameLengths.size(), b.frameLengths.size());
  for (std::size_t i = 0; i < a.frameLengths.size(); ++i) {
    EXPECT_EQ(a.frameLengths[i].frame, b.frameLengths[i].frame);
    EXPECT_EQ(a.frameLengths[i].microseconds, b.frameLengths[i].microseconds);
  }
  ASSERT_EQ(a.screens.size(), b.screens.size());
  for (std::size_t i = 0; i < a.screens.size(); ++i) {
    EXPECT_EQ(a.screens[i].frame, b.screens[i].frame);
    EXPECT_EQ(a.screens[i].width, b.screens[i].width);
  }
  EXPECT_EQ(a.frames, b.frames);
}

TEST(ReplayFile, EverythingWrittenReadsBackTheSame) {
  const Replay sample = Sample();
  const ReplayRead read = ParseReplay(ReplayBytes(sample));
  ASSERT_TRUE(read.replay) << read.error;
  ExpectSame(sample, *read.replay);
}

// Hands the sample to the writer one frame at a time: the frame's length, then its screen, then
// its events. Each list has a cursor that moves on only when its entry's frame comes up, so an
// unsorted list would stall its cursor and lose the rest.
TEST(ReplayFile, TheWriterWritesWhatTheWholeFileSays) {
  const Replay sample = Sample();
  const std::string path = ::testing::TempDir() + "/writer.rrr";
  ReplayWriter writer;
  std::string error;
  ASSERT_TRUE(writer.Open(path, sample.header, error)) << error;
  std::size_t lengths = 0, screens = 0, events = 0;
  for (std::int64_t frame = 0; frame < sample.frames; ++frame) {
    if (lengths < sample.frameLengths.size() && sample.frameLengths[lengths].frame == frame)
      writer.Length(frame, sample.frameLengths[lengths++].microseconds);
    if (screens < sample.screens.size() && sample.screens[screens].frame == frame) {
      writer.Screen(frame, sample.screens[screens].width, sample.screens[screens].height);
      ++screens;
    }
    // A loop, where lengths and screens use a plain if: a frame can hold several events, as frame
    // 0 holds three, but at most one entry of the others.
    for (; events < sample.events.size() && sample.events[events].frame == frame; ++events)
      writer.Event(frame, sample.events[events].event);
  }
  ASSERT_TRUE(writer.Finish(sample.frames, error)) << error;
  const ReplayRead read = ReadReplayFile(path);
  ASSERT_TRUE(read.replay) << read.error;
  ExpectSame(sample, *read.replay);
  EXPECT_EQ(std::filesystem::file_size(path), ReplayBytes(sample).size());
  std::filesystem::remove(path);
}

TEST(ReplayFile, TheHeaderIsPlainTextThatSaysWhatTheFileIs) {
  const std::string bytes = ReplayBytes(Sample());
  // rfind from position 0 can match only at the start, so this is a starts-with check. The digits
  // of dt are enough to read back the very float 1.0F / 60.0F, which ExpectSame demands.
  EXPECT_EQ(bytes.rfind("regolith-rush replay 1\nversion: 0.1.0+test\nseed: 181\nmode: windowed\n"
                        "dt: 0.016666668\nscene: Boot\nautoplay: yes\nclock: 1798149600000\n\n",
                        0),
            0U);
}

// A key's press and release cost three bytes each: a minute of a bot's play is a few hundred bytes.
TEST(ReplayFile, AnEventCostsAFewBytes) {
  Replay r = Sample();
  r.events.clear();
  r.frameLengths.clear();
  r.screens.clear();
  const std::size_t empty = ReplayBytes(r).size();
  r.events.push_back({40, Make(InputEvent::Kind::KeyDown, static_cast<int>(Key::A))});
  r.events.push_back({41, Make(InputEvent::Kind::KeyUp, static_cast<int>(Key::A))});
  EXPECT_EQ(ReplayBytes(r).size() - empty, 6U);
}

struct Damage {
  const char* what;
  std::string bytes;
  const char* says;  // a part of the error line
};

// Spoils a file in two ways. Edits of finished bytes leave the checksum as it was; values changed
// in a Replay before ReplayBytes get a checksum that fits, so the reader has to judge the values
// themselves.
std::vector<Damage> Damages() {
  const std::string good = ReplayBytes(Sample());
  // The header ends at the first empty line: find gives the first of its two newlines, and + 2
  // steps past both to the body's first byte.
  const std::size_t body = good.find("\n\n") + 2;
  std::vector<Damage> d;
  d.push_back({"empty", "", "not a replay file"});
  // The length is needed because the literal holds zero bytes; without it the string would end
  // after 8 bytes, at the first zero.
  d.push_back({"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not a replay file"});
  d.push_back({"another format", "regolith-rush replay 2\n\n", "format 2"});
  d.push_back({"a first line of words", "regolith-rush replay one\n\n", "not a replay file"});
  d.push_back({"header cut short", good.substr(0, 40), "cut short"});
  d.push_back({"body cut at its start", good.substr(0, body), "cut short"});
  d.push_back({"body cut in the middle", good.substr(0, body + 9), "cut short"});
  d.push_back({"no checksum", good.substr(0, good.size() - 4), "cut short"});
  d.push_back({"bytes after the end", good + "x", "after its end"});
  std::string flipped = good;
  flipped[body + 12] = static_cast<char>(flipped[body + 12] ^ 0x01);
  d.push_back({"a bit flipped in the body", flipped, "damaged"});
  std::string seed = good;
  // The checksum is not renewed after this edit, yet the expected error names the bad line: header
  // faults have to be reported in their own words, not as general damage.
  seed.replace(seed.find("seed: 181"), 9, "seed: 18x");
  d.push_back({"a seed that is not a number", seed, "seed is not valid"});
  std::string mode = good;
  mode.replace(mode.find("windowed"), 8, "sideways");
  d.push_back({"an unknown mode", mode, "mode is not valid"});
  std::string noScene = good;
  // 12 covers the line and its newline. Leaving the newline would make an empty line, which ends
  // the header early.
  noScene.erase(noScene.find("scene: Boot\n"), 12);
  d.push_back({"a missing line", noScene, "no scene"});
  std::string unknown = good;
  unknown.insert(unknown.find("seed:"), "colour: blue\n");
  d.push_back({"an unknown line", unknown, "unknown line"});
  std::string dt = good;
  dt.replace(dt.find("dt: 0.016666668"), 15, "dt: -1.00000000");
  d.push_back({"a frame length below zero", dt, "dt is not valid"});
  // Values out of range behind a checksum that matches: a file made to look sound.
  Replay badKey = Sample();
  badKey.events[4].event.code = 200;
  d.push_back({"a key past the last", ReplayBytes(badKey), "cannot read"});
  Replay badPad = Sample();
  // Count is the first value past the valid buttons, so this tests the very edge of the range.
  badPad.events[7].event.code = static_cast<int>(PadButton::Count);
  d.push_back({"a pad button past the last", ReplayBytes(badPad), "cannot read"});
  Replay badText = Sample();
  badText.events[3].event.text = "\xff\xfe";
  d.push_back({"text that is not UTF-8", ReplayBytes(badText), "cannot read"});
  Replay nan = Sample();
  nan.events[9].event.at.x = std::numeric_limits<float>::quiet_NaN();
  d.push_back({"a pointer position that is not a number", ReplayBytes(nan), "cannot read"});
  Replay longFrame = Sample();
  // That is 5 s. The sample's own 100000, or 0.1 s, is accepted, so the limit lies somewhere
  // between the two.
  longFrame.frameLengths[1].microseconds = 5000000;
  d.push_back({"a frame of five seconds", ReplayBytes(longFrame), "cannot read"});
  return d;
}

TEST(ReplayFile, ADamagedFileIsRefusedWithOneClearLine) {
  for (const Damage& damage : Damages()) {
    const ReplayRead read = ParseReplay(damage.bytes);
    EXPECT_FALSE(read.replay) << damage.what;
    EXPECT_NE(read.error.find(damage.says), std::string::npos) << damage.what << ": " << read.error;
    EXPECT_EQ(read.error.find('\n'), std::string::npos) << damage.what;
  }
}

// Every cut of a sound file is refused: nothing is read half way, whatever the place.
TEST(ReplayFile, EveryCutOfAFileIsRefused) {
  const std::string good = ReplayBytes(Sample());
  // Runs from 0 bytes to one short of the whole, so even a file lacking just its last byte must
  // fail.
  for (std::size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(ParseReplay(good.substr(0, n)).replay) << n << " bytes";
}

TEST(ReplayFile, AMissingFileSaysSo) {
  // An unreadable file comes back like a damaged one, with no replay and an error text, so a
  // caller needs one check for both.
  const ReplayRead read = ReadReplayFile(::testing::TempDir() + "/no-such.rrr");
  EXPECT_FALSE(read.replay);
  EXPECT_NE(read.error.find("cannot read the replay file"), std::string::npos) << read.error;
}

// What an Input hears, delivered again in the same frames, rebuilds the same Input: the releases a
// focus loss makes inside itself are not heard twice.
TEST(ReplayFile, HeardEventsPlayedBackRebuildTheSameInput) {
  Input recorded;
  std::vector<FramedEvent> heard;
  std::int64_t frame = 0;
  // Holds frame by reference and stamps each event with the frame being recorded at that moment.
  // The recording loop must therefore count with this outer variable; a counter of its own would
  // leave the events all at frame 0.
  recorded.SetEventListener([&](const InputEvent& e) { heard.push_back({frame, e}); });
  ScriptedInputSource device;
  std::vector<std::string> states;
  // Packs what a game could read into one text, so a frame compares in one step. The first three
  // digits are W held, W released and button 0 pressed: 100 in frame 1, 010 in frame 3.
  auto state = [](const Input& in) {
    return std::to_string(in.GetKey(Key::W)) + std::to_string(in.GetKeyUp(Key::W)) +
           std::to_string(in.GetMouseButtonDown(0)) + std::to_string(in.hasFocus()) +
           std::to_string(in.GetPadButton(PadButton::StickRight)) + std::to_string(in.GetPadAxis(PadAxis::LeftX)) +
           in.inputString() + std::to_string(in.mousePosition().x);
  };
  for (frame = 0; frame < 6; ++frame) {
    if (frame == 1) {
      device.PressKey(Key::W);
      device.MovePadAxis(PadAxis::LeftX, 0.9F);
      device.TypeText("é");
    }
    // W and the stick are still down and no release is scripted: Input lets go of both on its own,
    // and the count of 6 below proves the listener did not hear it.
    if (frame == 3) device.EnterBackground();
    if (frame == 4) device.PressPointer({5.0F, 6.0F});
    recorded.Update(device, 1.0F / 60.0F);
    states.push_back(state(recorded));
  }
  EXPECT_EQ(heard.size(), 6U);  // key, axis, text, background, move, press: no releases of their own

  Replay replay;
  replay.events = heard;
  ReplayInputSource source(replay);
  Input played;
  for (frame = 0; frame < 6; ++frame) {
    // Must come before Update, as it tells the source which frame's events to deliver.
    source.SetFrame(frame);
    played.Update(source, 1.0F / 60.0F);
    EXPECT_EQ(state(played), states[static_cast<std::size_t>(frame)]) << "frame " << frame;
  }
  // The last event belongs to frame 4, so nothing is left to deliver by now.
  EXPECT_TRUE(source.finished());
}

}  // namespace
}  // namespace engine
