#pragma once

#include <cstdint>
#include <optional>

#include "binder/errors.h"
#include "binder/instance_table.h"

/// Clients of the host's object model.
namespace vantle {

class NoxException : public VarnException {
 public:
  using VarnException::VarnException;
};

/// Whether a failed downcast or a missing entry is an exception, or gives an empty object.
enum class OnFailure { Throw, LeaveEmpty };

class CNoxObject : public InstanceClient<NoxObject, LazyOrder::NoxObjectCache> {
 public:
  using InstanceClient::InstanceClient;

  /// The object as a number; none when the host has no numbers.
  std::optional<double> GetNumber() const;
};

class CNoxString : public CNoxObject {
 public:
  /// Takes the container for a string without asking.
  explicit CNoxString(ContainerRef string) : CNoxObject(std::move(string)) {}
  explicit CNoxString(CNoxObject object, OnFailure on_failure = OnFailure::Throw);

  static CNoxString New(const char* text);

  /// Valid while the string lives.
  const char* Get() const;
};

class CNoxArray : public CNoxObject {
 public:
  /// Takes the container for an array without asking.
  explicit CNoxArray(ContainerRef array) : CNoxObject(std::move(array)) {}
  explicit CNoxArray(CNoxObject object, OnFailure on_failure = OnFailure::Throw);

  static CNoxArray New();

  uint32_t Count() const;
  CNoxObject GetAt(uint32_t index) const;
  void Append(const CNoxObject& object) const;
};

class CNoxDict : public CNoxObject {
 public:
  explicit CNoxDict(CNoxObject object, OnFailure on_failure = OnFailure::Throw);

  CNoxObject Get(const CLigoStringAtom& key, OnFailure on_failure = OnFailure::Throw) const;
  CNoxArray GetArray(const char* key, OnFailure on_failure = OnFailure::Throw) const;
};

}  // namespace vantle
