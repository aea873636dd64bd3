#include <cstdlib>
#include <string>

#include "host/qelt/qelt.h"

#ifdef _WIN32
#include <windows.h>

#include <filesystem>
#include <vector>
#endif

namespace host::qelt {
namespace {

#ifdef _WIN32
/// A program that is copied elsewhere takes its fonts along, and no folder of the machine that built it is needed.
std::string DefaultFolder() {
  std::vector<wchar_t> path(MAX_PATH);
  DWORD length = 0;
  while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) == path.size()) {
    path.resize(2 * path.size());
  }
  const auto folder = std::filesystem::path(std::wstring(path.data(), length)).parent_path() / "fonts";
  const std::u8string name = folder.u8string();
  return {name.begin(), name.end()};
}
#else
std::string DefaultFolder() { return VANTLE_FONT_DIR; }
#endif

}  // namespace

std::string FontFolder() {
  const char* chosen = std::getenv("VANTLE_FONT_DIR");
  return chosen && *chosen ? chosen : DefaultFolder();
}

}  // namespace host::qelt
