#pragma once

namespace vantle {

/// The places on the lazy-terminate list, oldest first. Teardown runs from the newest to the oldest, so the caches go
/// before the interfaces, and the error interfaces go last.
enum class LazyOrder {
  ErrorRegistration,
  PortAtoms,
  MainRegistration,
  ErrorObserverCache,
  ErrorResolverCache,
  GStatePortCache,
  GraphixPortCache,
  ImageProducerCache,
  ImageIteratorCache,
  ImageTileCache,
  PortCache,
  ConstDictionaryCache,
  MutableDictionaryCache,
  SimpleStreamCache,
  RewindableStreamCache,
  PositionableStreamCache,
  SymbolContextCache,
  TextCache,
  TextListCache,
  NoxObjectCache,
};

/// The base of every static object that holds something of the host's between start-up and teardown. It takes its
/// place on the list whatever order the static constructors run in.
class LazyTerminate {
 public:
  LazyTerminate(const LazyTerminate&) = delete;
  LazyTerminate& operator=(const LazyTerminate&) = delete;

  virtual bool Init() { return true; }
  virtual void Terminate() noexcept = 0;

 protected:
  explicit LazyTerminate(LazyOrder order) noexcept;
  ~LazyTerminate();

 private:
  friend bool InitLazyTerminateList() noexcept;
  friend void TerminateLazyTerminateList() noexcept;

  LazyOrder order_;
  LazyTerminate* older_ = nullptr;
};

/// When an Init fails or throws, terminates the objects before it and answers false.
bool InitLazyTerminateList() noexcept;
void TerminateLazyTerminateList() noexcept;

}  // namespace vantle
