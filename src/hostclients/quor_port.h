/*
 * Clients for the ports that drawing goes to. CQuorPort holds the shared calls: a caller sets a
 * matrix and a paint, then fills paths or places images. The raster and display list ports differ
 * from it mainly in how they are made, whereas CQuorGStatePort is a second view of an existing
 * port through another procedure table.
 */
#pragma once

#include "binder/instance_table.h"
#include "binder/stream.h"
#include "hostclients/matrix.h"
#include "hostclients/quor_image.h"
#include "hostclients/quor_paint.h"
#include "hostclients/quor_path.h"

/// Ports that the module draws into.
namespace vantle {

class CQuorPort : public InstanceClient<QuorVantleInterface, LazyOrder::PortCache> {
 public:
  /// There is no empty port: null is an "invalid container".
  explicit CQuorPort(ContainerRef port) : InstanceClient(Required(std::move(port))) {}

  void Concat(const FloatMatrix& matrix) const { procs().Concat(handle(), &matrix); }
  // A null matrix is handed on to the host as null.
  void SetColorServer(const CQuorPaint& paint, const FloatMatrix* matrix = nullptr) const {
    procs().SetColorServer(handle(), paint.handle(), matrix, 0);
  }
  void SetAlphaServer(const CQuorPaint& paint, const FloatMatrix* matrix) const {
    procs().SetAlphaServer(handle(), paint.handle(), matrix, 0);
  }
  void FillPath(const CQuorPath& path) const { Check(procs().FillPath(handle(), path.handle())); }
  // The image goes in with the identity, so its place and size must come from the port's matrix,
  // set beforehand.
  void Image(const CQuorImage& image) const { Check(procs().Image(handle(), image.handle(), &kIdentityMatrix, 0)); }
};

class CQuorGStatePort : public InstanceClient<QuorGStatePort, LazyOrder::GStatePortCache> {
 public:
  // Retains the same container, so this client may outlast the one it was made from.
  explicit CQuorGStatePort(const CQuorPort& port) : InstanceClient(RetainRequired(port.handle())) {}

  void SetMatrix(const FloatMatrix& matrix) const { procs().SetMatrix(handle(), &matrix); }
};

/// Renders into an image.
class CQuorRasterPort : public CQuorPort {
 public:
  // Throws for an empty image, and also when the host has no factory, since a port cannot be null.
  explicit CQuorRasterPort(const CQuorImage& image);

  // The interface is asked for here, not in the constructor, so a host without it fails at the
  // first erase.
  void Erase() const { Check(Require<QuorRasterPortInterface>().Erase(handle())); }
  void SetMatrix(const FloatMatrix& matrix) const { CQuorGStatePort(*this).SetMatrix(matrix); }
};

class CQuorDisplayListPort : public CQuorPort {
 public:
  using CQuorPort::CQuorPort;

  /// A new port that records into the stream.
  explicit CQuorDisplayListPort(const CLigoPositionableStream& stream);
};

/// Draws the host's graphics into another port.
class CQuorGraphixPort : public InstanceClient<QuorGraphixPort, LazyOrder::GraphixPortCache> {
 public:
  explicit CQuorGraphixPort(const CQuorGStatePort& target);

  void DrawGraphic(LigoContainer* graphic) const { Check(procs().DrawGraphic(handle(), graphic)); }
};

}  // namespace vantle
