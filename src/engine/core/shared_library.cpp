/*
 * Keeps one table for the whole process from library name to its loaded handle. One mutex covers
 * the lookup, the load and the insert, so two threads asking for the same name cannot both load
 * it.
 */
#include "engine/core/shared_library.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>

namespace engine {

SharedLibrary* SharedLibrary::Open(const char* soname, std::string& error) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<SharedLibrary>, std::less<>> opened;
  const std::lock_guard lock(mutex);
  if (auto it = opened.find(soname); it != opened.end()) return it->second.get();
  // Local: the library's symbols bind only through Bind, never in place of anything already loaded.
  void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    error = why != nullptr ? why : std::string(soname) + " could not be loaded";
    return nullptr;
  }
  // The entry is made only after the load succeeded, so a name that failed is tried afresh at the
  // next call.
  auto& slot = opened[soname];
  slot.reset(new SharedLibrary(handle));
  return slot.get();
}

void* SharedLibrary::Find(const char* symbol, std::string& error) const {
  dlerror();
  void* address = dlsym(handle_, symbol);
  if (address == nullptr) error = std::string("no symbol ") + symbol + " in the library";
  return address;
}

}  // namespace engine
