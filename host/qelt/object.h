#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

#include "host/qelt/qelt.h"

/// The base of the objects that the engine counts itself. A class that derives from it is final and has
/// `static constexpr const char* kName`.
struct QeltObject {
  QeltObject() = default;
  QeltObject(const QeltObject&) = delete;
  QeltObject& operator=(const QeltObject&) = delete;
  virtual ~QeltObject() = default;

  std::atomic<int64_t> references = 0;
  bool permanent = false;  ///< The engine's own: outlives its last reference.
};

namespace host::qelt {

void ProvideObjects();

template <class T, class... Arguments>
Owned<QeltObject> New(Arguments&&... arguments) {
  return Owned<QeltObject>::Retain(std::make_unique<T>(std::forward<Arguments>(arguments)...).release());
}

/// Throws when the object is something else, or null.
template <class T>
const T& As(const QeltObject* object) {
  if (!object || typeid(*object) != typeid(T)) throw std::invalid_argument(std::string("not a ") + T::kName);
  return static_cast<const T&>(*object);
}

/// A new reference to an object that has to be a T.
template <class T>
Owned<QeltObject> RetainAs(QeltObject* object) {
  As<T>(object);
  return Owned<QeltObject>::Retain(object);
}

}  // namespace host::qelt
