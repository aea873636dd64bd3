// Reads the DLL's tables of exports and imports.

#include <windows.h>

#include <map>
#include <set>
#include <string>

#include "tests/windows/check.h"

namespace {

// The base address of the mapped DLL, set once by main before the checks run. The tables in the
// image hold offsets from this base, so both checks reach headers, names and arrays by adding to
// it. Nothing in the DLL is called.
HMODULE dll;

template <class T>
const T* At(size_t offset) {
  return reinterpret_cast<const T*>(reinterpret_cast<const char*>(dll) + offset);
}

template <class T>
const T* Directory(int index) {
  // The DOS header at offset 0 tells where the NT headers start; the 64-bit layout is assumed.
  const auto* headers = At<IMAGE_NT_HEADERS64>(At<IMAGE_DOS_HEADER>(0)->e_lfanew);
  return At<T>(headers->OptionalHeader.DataDirectory[index].VirtualAddress);
}

void CheckExports() {
  const auto* exports = Directory<IMAGE_EXPORT_DIRECTORY>(IMAGE_DIRECTORY_ENTRY_EXPORT);
  std::map<std::string, DWORD> ordinals;
  for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
    const char* name = At<char>(At<DWORD>(exports->AddressOfNames)[i]);
    // The table holds indexes from zero, so the base is added: with base 2, index 1 is ordinal 3.
    ordinals[name] = exports->Base + At<WORD>(exports->AddressOfNameOrdinals)[i];
  }
  REQUIRE(ordinals == decltype(ordinals){{"VantleGetVersion", 2}, {"VantleInitialize", 3}, {"VantleTerminate", 4}});
  // Also counts exports without a name, which the loop above cannot see.
  REQUIRE(exports->NumberOfFunctions == 3);
}

void CheckImports() {
  std::set<std::string> libraries;
  // The table carries no count; a descriptor with a zero name ends it.
  for (const auto* import = Directory<IMAGE_IMPORT_DESCRIPTOR>(IMAGE_DIRECTORY_ENTRY_IMPORT); import->Name; ++import) {
    libraries.insert(At<char>(import->Name));
  }
  REQUIRE(libraries == decltype(libraries){"KERNEL32.dll", "msvcrt.dll"});
}

}  // namespace

// linkage_check DLL
int main(int argc, char** argv) {
  if (argc != 2) return 2;
  // Mapped without its imports, so that one that cannot be found is still seen for what it is.
  dll = LoadLibraryExA(argv[1], nullptr, DONT_RESOLVE_DLL_REFERENCES);
  if (!dll) {
    std::printf("cannot load %s: error %lu\n", argv[1], GetLastError());
    return 1;
  }
  return test::RunChecks({
      {"exports the three entry points at their ordinals, and nothing else", CheckExports},
      {"imports only from Windows' own libraries", CheckImports},
  });
}
