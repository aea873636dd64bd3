/*
 * Interns strings, so that equal texts share one atom and can be compared by address. One mutex
 * guards the table, the reference counts and the pins. An atom leaves the table when its last
 * reference is dropped, unless it is pinned.
 */
#include "host/ligo/atom.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "host/ligo/accounting.h"
#include "host/ligo/registry.h"

struct LigoStringAtom {
  std::string text;
  int64_t references = 0;
  bool pinned = false;
};

namespace host {
namespace {

std::mutex mutex;

// Made on first use, so that static objects may pin their atoms.
auto& Atoms() {
  static std::unordered_map<std::string_view, std::unique_ptr<LigoStringAtom>> atoms;
  return atoms;
}

// The caller holds the mutex. A new atom starts without references; the caller adds one or pins
// it.
LigoStringAtom& Intern(std::string_view text) {
  if (const auto found = Atoms().find(text); found != Atoms().end()) return *found->second;
  auto atom = std::make_unique<LigoStringAtom>();
  atom->text = text;
  // The key views the atom's own text, which stays put on the heap when the pointer moves. It is
  // taken before the move, and the text must not change while the atom is in the table.
  const std::string_view key = atom->text;
  return *Atoms().emplace(key, std::move(atom)).first->second;
}

}  // namespace

Atom NewAtom(std::string_view text) {
  const std::lock_guard lock(mutex);
  LigoStringAtom& atom = Intern(text);
  ++atom.references;
  Count(Resource::AtomReference, 1);
  return Atom::Adopt(&atom);
}

// Valid only as long as the atom, so for good if it is pinned.
const char* TextOf(LigoStringAtom* atom) { return atom->text.c_str(); }

LigoStringAtom* PinAtom(std::string_view text) {
  const std::lock_guard lock(mutex);
  LigoStringAtom& atom = Intern(text);
  atom.pinned = true;
  return &atom;
}

void AddReference(LigoStringAtom* atom) noexcept {
  const std::lock_guard lock(mutex);
  ++atom->references;
  Count(Resource::AtomReference, 1);
}

void DropReference(LigoStringAtom* atom) noexcept {
  const std::lock_guard lock(mutex);
  Count(Resource::AtomReference, -1);
  if (--atom->references == 0 && !atom->pinned) Atoms().erase(Atoms().find(atom->text));
}

void ProvideAtoms() {
  Provide(LigoStringInterface{
      .NewStringAtom = [](const char* text) { return AllocationFails() ? nullptr : NewAtom(text).Detach(); },
      .DeleteStringAtom = DropReference,
      .GetCString = TextOf,
      .AddRef = AddReference,
  });
}

}  // namespace host
