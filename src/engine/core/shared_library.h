#pragma once
// A Debian runtime library opened when it is first needed (dlopen) instead of at start-up.
//
// For the parts only some runs use (the audio device's mixer, HTTP to an online back end): a run
// that uses neither never makes the dynamic loader map and bind them and the dozens of libraries they
// pull in. A library, once open, stays loaded until the process ends (its threads and callbacks may
// outlive whoever asked for it), and opening the same name again returns the same one.

#include <string>

namespace engine {

class SharedLibrary {
 public:
  // Null, with `error` saying why (the loader's own message), when the library cannot be loaded.
  [[nodiscard]] static SharedLibrary* Open(const char* soname, std::string& error);

  // Sets `function` to the library's symbol of that name; false, with `error` naming it, when the
  // library has no such symbol (`function` is then null).
  template <class Function>
  bool Bind(const char* symbol, Function*& function, std::string& error) const {
    void* address = Find(symbol, error);
    function = reinterpret_cast<Function*>(address);
    return address != nullptr;
  }

 private:
  explicit SharedLibrary(void* handle) : handle_(handle) {}
  void* Find(const char* symbol, std::string& error) const;

  void* handle_;
};

// A library's table of functions, bound once: `functions` is null, and `failure` says why, when the
// library or one of the functions is missing (or `bind` refused it).
template <class Functions>
struct BoundFunctions {
  const Functions* functions = nullptr;
  std::string failure;
};

// Opens `soname` and fills `table` with `bind(library, table, failure)`, true when it found them all.
template <class Functions, class Bind>
BoundFunctions<Functions> BindFunctions(const char* soname, Functions& table, Bind bind) {
  BoundFunctions<Functions> bound;
  const SharedLibrary* library = SharedLibrary::Open(soname, bound.failure);
  if (library != nullptr && bind(*library, table, bound.failure)) bound.functions = &table;
  return bound;
}

}  // namespace engine
