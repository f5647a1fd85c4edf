#pragma once
// A fresh engine per test, stepped headless at a fixed frame time, with the log captured quietly.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    engine::Log::SetEcho(false);
    engine::Log::ClearCaptured();
  }
  // Frames of 0.02 s: exactly one physics step per frame at time scale 1.
  void Step(int frames = 1, float seconds = 0.02f) {
    for (int i = 0; i < frames; ++i) engine.Frame(seconds);
  }
  std::vector<std::string> journal;  // outlives the engine: recorders write to it until the end
  engine::Engine engine;
};

// Writes what the engine calls, in order, to a shared journal.
class Recorder : public engine::Behaviour {
 public:
  explicit Recorder(std::vector<std::string>* journal, std::string label = "")
      : journal_(journal), label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const std::string& what) { journal_->push_back(label_.empty() ? what : label_ + "." + what); }
  std::vector<std::string>* journal_;
  std::string label_;
};
