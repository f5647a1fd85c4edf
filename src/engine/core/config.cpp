/*
 * Holds one process-wide JSON tree and answers dotted paths into it. Load and Set replace the
 * whole tree, while Override changes one value in place. The typed getters go through Require,
 * which walks the path with Lookup and throws ConfigError when the value is absent or of another
 * type. Until something is set the tree is an empty object, so those getters throw.
 */
#include "engine/core/config.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

struct State {
  nlohmann::json values = nlohmann::json::object();
  bool loaded = false;
};

State& TheState() {
  static State state;
  return state;
}

nlohmann::json ReadJsonFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ConfigError("cannot read the configuration file " + path);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, a syntax error yields a discarded value, so it ends in the same
  // ConfigError as a root such as [1].
  nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object())
    throw ConfigError("the configuration file " + path + " is not a JSON object");
  return parsed;
}

const nlohmann::json* Lookup(const std::string& path) {
  const nlohmann::json* node = &TheState().values;
  size_t start = 0;
  // For "a.b" the first pass takes "a" and moves start to 2, the second takes "b" and finds no
  // dot. Arrays are not indexed: a step below anything but an object gives null.
  while (start <= path.size()) {
    const size_t dot = path.find('.', start);
    const std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (!node->is_object()) return nullptr;
    auto it = node->find(key);
    if (it == node->end()) return nullptr;
    node = &*it;
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return node;
}

const nlohmann::json& Require(const std::string& path, bool (nlohmann::json::*is)() const noexcept,
                              const char* kind) {
  const nlohmann::json* v = Lookup(path);
  if (!v) throw ConfigError("the configuration has no value '" + path + "'");
  if (!((*v).*is)()) throw ConfigError("the configuration value '" + path + "' must be " + kind);
  return *v;
}

}  // namespace

void Config::Load(const std::string& defaultsPath, const std::string& overridePath) {
  // Built in a local, so a throw from either file leaves the current tree as it was.
  nlohmann::json values = ReadJsonFile(defaultsPath);
  // Objects merge key by key, arrays are replaced whole, and a null in the override removes the
  // key.
  if (!overridePath.empty() && std::filesystem::exists(overridePath)) values.merge_patch(ReadJsonFile(overridePath));
  TheState().values = std::move(values);
  TheState().loaded = true;
}

void Config::Set(nlohmann::json values) {
  TheState().values = std::move(values);
  TheState().loaded = true;
}

void Config::Override(const std::string& path, nlohmann::json value) {
  nlohmann::json* node = &TheState().values;
  size_t start = 0;
  while (true) {
    const size_t dot = path.find('.', start);
    const std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    // A scalar in the way is replaced: setting "a.b" on {"a": 5} drops the 5. Keys just created
    // start as null and become objects here too.
    if (!node->is_object()) *node = nlohmann::json::object();
    if (dot == std::string::npos) {
      (*node)[key] = std::move(value);
      return;
    }
    node = &(*node)[key];
    start = dot + 1;
  }
}

bool Config::Loaded() { return TheState().loaded; }

std::string Config::String(const std::string& path) {
  return Require(path, &nlohmann::json::is_string, "text").get<std::string>();
}
int Config::Int(const std::string& path) {
  // Accepts 3 but not 3.0, which Number takes.
  return Require(path, &nlohmann::json::is_number_integer, "a whole number").get<int>();
}
double Config::Number(const std::string& path) {
  return Require(path, &nlohmann::json::is_number, "a number").get<double>();
}
bool Config::Bool(const std::string& path) {
  return Require(path, &nlohmann::json::is_boolean, "true or false").get<bool>();
}
// The reference points into the shared tree, so copy the value if it must outlive a later Load,
// Set or Override.
const nlohmann::json& Config::Value(const std::string& path) {
  const nlohmann::json* v = Lookup(path);
  if (!v) throw ConfigError("the configuration has no value '" + path + "'");
  return *v;
}
bool Config::Has(const std::string& path) { return Lookup(path) != nullptr; }

}  // namespace engine
