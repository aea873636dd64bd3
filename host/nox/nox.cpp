/*
 * Models numbers, strings, arrays and dictionaries as one container template around a C++ value,
 * and registers the C procedures that work on them. Those procedures test an object's kind through
 * ValueOf and answer null or zero for another kind, where TextOf and ElementsOf throw. Lookups
 * lend the pointer that the array or dictionary holds, without adding a reference.
 */
#include "host/nox/nox.h"

#include <array>
#include <utility>

#include "host/ligo/accounting.h"
#include "host/ligo/atom.h"
#include "host/ligo/container.h"

namespace host::nox {
namespace {

using Elements = std::vector<Handle>;
using Entries = std::map<std::string, Handle>;

// All kinds share one name and one interface, so the type T alone tells a number from a string.
template <class T>
struct Value final : Object {
  static constexpr const char* kName = "NoxObject";
  static constexpr std::array kInterfaces = {Names<NoxObject>::kInterface};

  explicit Value(T initial) : value(std::move(initial)) {}
  T value;
};

template <class T>
T* ValueOf(LigoContainer* object) {
  auto* holder = TryCast<Value<T>>(object);
  return holder ? &holder->value : nullptr;
}

template <class T>
int32_t Holds(LigoContainer* object) {
  return ValueOf<T>(object) != nullptr;
}

uint32_t CountElements(LigoContainer* array) {
  const auto* elements = ValueOf<Elements>(array);
  return elements ? static_cast<uint32_t>(elements->size()) : 0;
}

LigoContainer* GetElement(LigoContainer* array, uint32_t index, void*, void*, uint32_t) {
  // The count is 0 for anything but an array, so the comparison also keeps ElementsOf from
  // throwing out of a C procedure.
  return index < CountElements(array) ? ElementsOf(array)[index].get() : nullptr;
}

LigoContainer* GetEntry(LigoContainer* dictionary, LigoStringAtom* key, void*, void*, uint32_t) {
  const auto* entries = ValueOf<Entries>(dictionary);
  if (!entries) return nullptr;
  // Qualified because the TextOf of this namespace, which takes a container, hides the one for
  // atoms.
  const auto found = entries->find(host::TextOf(key));
  return found == entries->end() ? nullptr : found->second.get();
}

}  // namespace

Handle Number(double value) { return Make<Value<double>>(value); }
Handle String(std::string text) { return Make<Value<std::string>>(std::move(text)); }
Handle Array(Elements elements) { return Make<Value<Elements>>(std::move(elements)); }
Handle Dict(Entries entries) { return Make<Value<Entries>>(std::move(entries)); }

const std::string& TextOf(LigoContainer* string) { return Cast<Value<std::string>>(string).value; }
const Elements& ElementsOf(LigoContainer* array) { return Cast<Value<Elements>>(array).value; }

void Install() {
  Provide(NoxObject{});
  Provide(NoxNumberInterface{
      .Get = [](LigoContainer* number) { return Holds<double>(number) ? *ValueOf<double>(number) : 0; },
  });
  // A new string is detached, so the caller owns its one reference. The characters from Get belong
  // to the object and last as long as it does.
  Provide(NoxStringInterface{
      .NewNoxString = [](const char* text) { return AllocationFails() ? nullptr : String(text).Detach(); },
      .IsNoxString = Holds<std::string>,
      .Get = [](LigoContainer* string) { return Holds<std::string>(string) ? TextOf(string).c_str() : nullptr; },
  });
  Provide(NoxArrayInterface{
      .NewNoxArray = [] { return AllocationFails() ? nullptr : Array({}).Detach(); },
      .IsNoxArray = Holds<Elements>,
      .GetAt = GetElement,
      .Count = CountElements,
      .Append =
          [](LigoContainer* array, LigoContainer* object) {
            // The array takes a reference of its own and the caller keeps theirs. Null is stored
            // as an empty handle, and an object of another kind is left alone.
            if (auto* elements = ValueOf<Elements>(array)) elements->push_back(Handle::Retain(object));
          },
  });
  Provide(NoxDictInterface{.IsNoxDict = Holds<Entries>, .Get = GetEntry});
}

}  // namespace host::nox
