/*
 * Holds a growing path as two parallel arrays, points and operations, which C callers read through
 * pointers. NewPath makes an empty path, AppendToSharedPath extends it, and GetState hands out the
 * addresses of the object's three pointer fields, not of the arrays themselves.
 */
#include "host/quor/shared_bezier_path.h"

#include <vector>

#include "host/ligo/container.h"
#include "host/ligo/error.h"
#include "host/quor/providers.h"

namespace host::quor {
namespace {

class SharedPath final : public Object {
 public:
  static constexpr const char* kName = "QuorSharedBezierPath";

  void Append(std::span<const VantlePoint> points, std::span<const uint32_t> operations) {
    if (points.size() != operations.size()) throw std::invalid_argument("a path has one operation for each point");
    points_.insert(points_.end(), points.begin(), points.end());
    operations_.insert(operations_.end(), operations.begin(), operations.end());
    // Inserting may move the arrays, so the fields are set again after both inserts. Whoever holds
    // the addresses of the fields then finds the new arrays.
    first_point = points_.data();
    first_operation = operations_.data();
    operations_end = first_operation + operations_.size();
  }

  VantlePoint* first_point = nullptr;
  uint32_t* first_operation = nullptr;
  uint32_t* operations_end = nullptr;

 private:
  std::vector<VantlePoint> points_;
  std::vector<uint32_t> operations_;
};

LigoError* GetState(LigoContainer* handle, VantlePoint*** points, uint32_t*** operations, uint32_t*** operations_end,
                    void*, void*, void*, void*, void*, void*) {
  return Guard([&] {
    auto& path = Cast<SharedPath>(handle);
    // These addresses hold as long as the path lives. What is read through them must be read again
    // after an append.
    Answer(points, &path.first_point);
    Answer(operations, &path.first_operation);
    Answer(operations_end, &path.operations_end);
  });
}

}  // namespace

void AppendToSharedPath(LigoContainer* shared_path, std::span<const VantlePoint> points,
                        std::span<const uint32_t> operations) {
  Cast<SharedPath>(shared_path).Append(points, operations);
}

void ProvideSharedPaths() {
  Provide(QuorSharedBezierPathInterface{
      .NewPath = [](uint64_t /*capacity*/, void*) { return MakeOrNull([] { return Make<SharedPath>(); }); },
      .GetState = GetState,
  });
}

}  // namespace host::quor
