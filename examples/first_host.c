/* The first step of a host in C: load the module and see what it offers. It compiles against the installed headers
 * alone, found as "Building a host" in docs/host-guide.md shows.
 *
 * first_host [MODULE]: by default, the module at VANTLE_MODULE, the path that the build was given. */
#include <inttypes.h>
#include <stdio.h>
#include <string.h>
#include <vantle/vantle.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#ifndef VANTLE_MODULE
#ifdef _WIN32
#define VANTLE_MODULE "Vantle.dll"
#else
#define VANTLE_MODULE "libvantle.so"
#endif
#endif

typedef uint32_t (*GetVersionProc)(void);

/* The module's VantleGetVersion, or null with a message. */
static GetVersionProc OpenModule(const char* path, void** module) {
  GetVersionProc get_version = NULL;
#ifdef _WIN32
  HMODULE library = LoadLibraryA(path);
  *module = library;
  if (library != NULL) {
    FARPROC address = GetProcAddress(library, "VantleGetVersion");
    memcpy(&get_version, &address, sizeof get_version); /* One procedure type to another, as C allows no cast. */
  }
  if (get_version == NULL) fprintf(stderr, "%s: cannot be loaded (error %lu)\n", path, GetLastError());
#else
  *module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (*module != NULL) {
    void* address = dlsym(*module, "VantleGetVersion");
    memcpy(&get_version, &address, sizeof get_version); /* An object pointer to a procedure, as dlsym needs. */
  }
  if (get_version == NULL) fprintf(stderr, "%s\n", dlerror());
#endif
  return get_version;
}

static void CloseModule(void* module) {
  if (module == NULL) return;
#ifdef _WIN32
  FreeLibrary((HMODULE)module);
#else
  dlclose(module);
#endif
}

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : VANTLE_MODULE;
  void* module = NULL;
  GetVersionProc get_version = OpenModule(path, &module);
  if (get_version == NULL) {
    CloseModule(module);
    return 1;
  }
  const uint32_t version = get_version();
  printf("Vantle %" PRIu32 ".%" PRIu32 " from %s\n", version >> 16, version & 0xFFFF, path);

  /* What a host looks up in its binder once VantleInitialize has registered the interfaces: one list to each. */
  static const LigoProcNameEntry names[] = VANTLE_NAMES_OF(VANTLE_FRAME_PROCS);
  const size_t count = sizeof names / sizeof *names;
  printf("VantleFrameInterface: %zu procedures, from %s to %s\n", count, names[0].proc_name,
         names[count - 1].proc_name);

  CloseModule(module);
  return version == kVantleVersion ? 0 : 1;
}
