#pragma once

#include "binder/errors.h"
#include "binder/instance_table.h"

namespace vantle {

/// A host dictionary that is only read. The module does not look into its values unless a group gives them a meaning.
class CConstCorvelDictionary : public InstanceClient<CorvelConstDictionary, LazyOrder::ConstDictionaryCache> {
 public:
  explicit CConstCorvelDictionary(ContainerRef dictionary) : InstanceClient(std::move(dictionary)) {
    SignatureOf(handle());  // There is no empty client: null fails here.
  }

  CConstCorvelDictionary Clone() const {
    return CConstCorvelDictionary(
        Created([&](auto* result) { return procs().Clone(result, handle(), nullptr, nullptr, nullptr); }));
  }

  void CopyEntries(const CConstCorvelDictionary& destination) const {
    Check(procs().CopyEntries(handle(), destination.handle()));
  }

  void* Get(const CLigoStringAtom& key) const {
    return Result<void*>([&](void** value) { return procs().Get(value, handle(), key.handle()); });
  }
};

/// A new, empty host dictionary of the module's own.
class CCorvelDictionary : public CConstCorvelDictionary {
 public:
  CCorvelDictionary()
      : CConstCorvelDictionary(CreatedBy<QuorNewDictionaryInterface>(
            [](auto& factory, auto* result) { return factory.NewDictionary(result); })),
        writer_(&BindProcs<CorvelMutableDictionary, LazyOrder::MutableDictionaryCache>(handle())) {}

  void Set(const CLigoStringAtom& key, void* value, void* first, void* second) const {
    Check(writer_->Set(handle(), key.handle(), value, first, second));
  }

 private:
  const Procs<CorvelMutableDictionary>* writer_;
};

}  // namespace vantle
