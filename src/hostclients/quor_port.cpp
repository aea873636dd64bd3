#include "hostclients/quor_port.h"

namespace vantle {
namespace {

ContainerRef NewImagePort(const CQuorImage& image) {
  LigoError* error = nullptr;
  ContainerRef port = ContainerRef::Adopt(Require<QuorNewRasterPortInterface>().NewImagePort(image.handle(), &error));
  Check(error);
  return port;
}

}  // namespace

CQuorRasterPort::CQuorRasterPort(const CQuorImage& image) : CQuorPort(NewImagePort(image)) {
  if (!*this) ThrowInvalidContainer();
}

CQuorDisplayListPort::CQuorDisplayListPort(const CLigoPositionableStream& stream)
    : CQuorPort(Allocated(Require<QuorDisplayListPortInterface>().NewPort(stream.handle(), nullptr))) {}

CQuorGraphixPort::CQuorGraphixPort(const CQuorGStatePort& target)
    : InstanceClient(CreatedBy<QuorNewGraphixToGStatePortInterface>(
          [&](auto& factory, auto* result) { return factory.NewPort(result, target.handle(), nullptr); })) {
  Ensure<QuorGraphixToGStatePortInterface>();
}

}  // namespace vantle
