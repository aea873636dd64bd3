#include "hostclients/nox.h"

namespace vantle {
namespace {

CNoxObject Failure(OnFailure on_failure, const char* message) {
  if (on_failure == OnFailure::Throw) throw NoxException(message);
  return {};
}

/// An interface that cannot be had counts as a failed type test.
template <class Interface, class Test>
CNoxObject Downcast(CNoxObject object, OnFailure on_failure, const char* message, Test test) {
  const Procs<Interface>* procs = IfAvailable<Interface>();
  if (object && procs && test(*procs, object.handle())) return object;
  return Failure(on_failure, message);
}

}  // namespace

std::optional<double> CNoxObject::GetNumber() const {
  const auto* numbers = IfAvailable<NoxNumberInterface>();
  return numbers ? std::optional(numbers->Get(handle())) : std::nullopt;
}

CNoxString::CNoxString(CNoxObject object, OnFailure on_failure)
    : CNoxObject(Downcast<NoxStringInterface>(std::move(object), on_failure,
                                              "downcast from CNoxObject to CNoxString failed",
                                              [](auto& procs, auto* handle) { return procs.IsNoxString(handle); })) {}

CNoxString CNoxString::New(const char* text) {
  return CNoxString(Allocated(Require<NoxStringInterface>().NewNoxString(text)));
}

const char* CNoxString::Get() const {
  const char* text = *this ? Require<NoxStringInterface>().Get(handle()) : nullptr;
  return text ? text : "";
}

CNoxArray::CNoxArray(CNoxObject object, OnFailure on_failure)
    : CNoxObject(Downcast<NoxArrayInterface>(std::move(object), on_failure,
                                             "downcast from CNoxObject to CNoxArray failed",
                                             [](auto& procs, auto* handle) { return procs.IsNoxArray(handle); })) {}

CNoxArray CNoxArray::New() { return CNoxArray(Allocated(Require<NoxArrayInterface>().NewNoxArray())); }

uint32_t CNoxArray::Count() const { return *this ? Require<NoxArrayInterface>().Count(handle()) : 0; }

CNoxObject CNoxArray::GetAt(uint32_t index) const {
  LigoContainer* element = Require<NoxArrayInterface>().GetAt(handle(), index, nullptr, nullptr, 0);
  if (!element) throw NoxException("CNoxArray::GetAt subscript failed");
  return CNoxObject(ContainerRef::Retain(element));
}

void CNoxArray::Append(const CNoxObject& object) const {
  Require<NoxArrayInterface>().Append(handle(), object.handle());
}

CNoxDict::CNoxDict(CNoxObject object, OnFailure on_failure)
    : CNoxObject(Downcast<NoxDictInterface>(std::move(object), on_failure,
                                            "downcast from CNoxObject to CNoxDict failed",
                                            [](auto& procs, auto* handle) { return procs.IsNoxDict(handle); })) {}

CNoxObject CNoxDict::Get(const CLigoStringAtom& key, OnFailure on_failure) const {
  LigoContainer* value = Require<NoxDictInterface>().Get(handle(), key.handle(), nullptr, nullptr, 0);
  return value ? CNoxObject(ContainerRef::Retain(value)) : Failure(on_failure, "CNoxDict::Get failed");
}

CNoxArray CNoxDict::GetArray(const char* key, OnFailure on_failure) const {
  return CNoxArray(Get(CLigoStringAtom(key), on_failure), on_failure);
}

}  // namespace vantle
