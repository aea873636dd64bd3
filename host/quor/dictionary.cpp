/*
 * Dictionaries map text keys to untyped pointers, and the module reaches them through tables of C
 * procedures. Clone, CopyEntries, Get and Set all go through EntriesOf to one map in the
 * DictionaryObject. The two factories for blend modes and filters fill that map with values made
 * here, and store beside each value the handle that keeps it alive.
 */
#include "host/quor/dictionary.h"

#include <array>
#include <map>
#include <string>
#include <utility>

#include "host/ligo/atom.h"
#include "host/ligo/container.h"
#include "host/nox/nox.h"
#include "host/quor/providers.h"

namespace host::quor {
namespace {

struct Entry {
  void* value = nullptr;
  Handle owner;  ///< What keeps a value of this library's own making alive.
};

using Entries = std::map<std::string, Entry>;

struct DictionaryObject final : Object {
  static constexpr const char* kName = "CorvelDictionary";
  static constexpr std::array kInterfaces = {Names<CorvelConstDictionary>::kInterface,
                                             Names<CorvelMutableDictionary>::kInterface};

  explicit DictionaryObject(Entries initial = {}) : entries(std::move(initial)) {}
  Entries entries;
};

// The record borrows the pointer that `graphic` holds. Members are initialised in the order of
// their declaration, so `graphic` has to stay ahead of `record`.
struct Filter final : Object {
  static constexpr const char* kName = "QuorFilter";

  explicit Filter(Handle content) : graphic(std::move(content)), record{nullptr, graphic} {}
  Handle graphic;
  QuorFilterRecord record;
};

Entries& EntriesOf(LigoContainer* dictionary) { return Cast<DictionaryObject>(dictionary).entries; }

std::string KeyOf(LigoStringAtom* key) {
  if (!key) throw std::invalid_argument("a key is missing");
  return TextOf(key);
}

LigoError* Clone(LigoContainer** result, LigoContainer* dictionary, void*, void*, void*) {
  return MakeOrFail(result, [&] { return Make<DictionaryObject>(EntriesOf(dictionary)); });
}

// Keys found in both take the source's entry, and the destination's other keys stay. The owner is
// copied with the value, so a copied value outlives its source dictionary.
LigoError* CopyEntries(LigoContainer* source, LigoContainer* destination) {
  return Guard([&] {
    Entries& copies = EntriesOf(destination);
    for (const auto& [key, entry] : EntriesOf(source)) copies[key] = entry;
  });
}

// A key that is not there answers null, just as a stored null does.
LigoError* Get(void** value, LigoContainer* dictionary, LigoStringAtom* key) {
  return Guard([&] {
    const Entries& entries = EntriesOf(dictionary);
    const auto found = entries.find(KeyOf(key));
    Answer(value, found == entries.end() ? nullptr : found->second.value);
  });
}

// Makes the entry if there is none. Nothing is retained here: the caller has to keep `value` alive
// for as long as it may be read.
LigoError* Set(LigoContainer* dictionary, LigoStringAtom* key, void* value, void*, void*) {
  return Guard([&] { EntriesOf(dictionary)[KeyOf(key)].value = value; });
}

}  // namespace

Handle Dictionary() { return Make<DictionaryObject>(); }

Handle BlendModeDictionary(double mode) {
  const Handle number = nox::Number(mode);
  return Make<DictionaryObject>(Entries{{"mode", {number.get(), number}}});
}

// The value points into the Filter object, so the entry owns that whole object and not just the
// graphic.
Handle FilterDictionary(Handle graphic) {
  const Handle filter = Make<Filter>(std::move(graphic));
  return Make<DictionaryObject>(Entries{{"Filter", {&Cast<Filter>(filter).record, filter}}});
}

void ProvideDictionaries() {
  Provide(QuorNewDictionaryInterface{
      .NewDictionary = [](LigoContainer** result) { return MakeOrFail(result, Dictionary); },
  });
  Provide(CorvelConstDictionary{.Clone = Clone, .CopyEntries = CopyEntries, .Get = Get});
  Provide(CorvelMutableDictionary{.Set = Set});
}

}  // namespace host::quor
