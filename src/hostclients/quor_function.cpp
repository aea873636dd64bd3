#include "hostclients/quor_function.h"

namespace vantle {

CQuorFunctionList CQuorFunctionList::NewEmpty() {
  return CQuorFunctionList(CreatedBy<QuorNewFunctionListInterface>(
      [](auto& factory, auto* result) { return factory.NewFunctionList(result, nullptr); }));
}

CQuorFunction CQuorFunctionList::GetNthFunction(uint32_t index) const {
  return *this ? CQuorFunction(ContainerRef::Retain(procs().GetNthFunction(handle(), index))) : CQuorFunction();
}

CQuorFunction CQuorFunction::NewLine(const float* domain, const float* range, std::span<const float> start,
                                     std::span<const float> end) {
  const QuorInterpFunctionData line = {start.data(), end.data(), 1};
  return CQuorFunction(CreatedBy<QuorNewFunctionInterface>([&](auto& factory, auto* result) {
    return factory.NewInterpFunction(result, 1, domain, static_cast<uint32_t>(start.size()), range, &line);
  }));
}

StitchData CQuorFunction::GetStitchFunctionData() const {
  LigoContainer* functions = nullptr;
  const float* bounds = nullptr;
  const float* encode = nullptr;
  procs().GetStitchFunctionData(handle(), &functions, &bounds, &encode);
  return {functions ? CQuorFunctionList(ContainerRef::Retain(functions)) : CQuorFunctionList::NewEmpty(), bounds};
}

}  // namespace vantle
