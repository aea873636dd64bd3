#include "hostclients/quor_port.h"

namespace vantle {
namespace {

/// Null when the factory is unavailable. An image that could not be made is not handed to the host.
ContainerRef NewImagePort(const CQuorImage& image) {
  if (!image) ThrowInvalidContainer();
  const auto* factory = IfAvailable<QuorNewRasterPortInterface>();
  if (!factory) return {};
  LigoError* error = nullptr;
  ContainerRef port = ContainerRef::Adopt(factory->NewImagePort(image.handle(), &error));
  Check(error);
  return port;
}

}  // namespace

CQuorRasterPort::CQuorRasterPort(const CQuorImage& image) : CQuorPort(NewImagePort(image)) {}

CQuorDisplayListPort::CQuorDisplayListPort(const CLigoPositionableStream& stream)
    : CQuorPort(ContainerRef::Adopt(Require<QuorDisplayListPortInterface>().NewPort(stream.handle(), nullptr))) {}

CQuorGraphixPort::CQuorGraphixPort(const CQuorGStatePort& target)
    : InstanceClient(CreatedBy<QuorNewGraphixToGStatePortInterface>(
          [&](auto& factory, auto* result) { return factory.NewPort(result, target.handle(), nullptr); })) {
  Ensure<QuorGraphixToGStatePortInterface>();
}

}  // namespace vantle
