/*
 * Combines single calls of the module's interfaces into drawing and export steps; a movie keeps
 * the size and version code it was made with and hands them to each port it opens, and those ports
 * must be flushed or released before an export.
 */
#include "host/session/movie.h"

#include "host/ligo/atom.h"
#include "host/ligo/error.h"
#include "host/ligo/stream.h"

namespace host {

void Canvas::Paint(LigoContainer* path, LigoContainer* paint) const {
  SetPaint(paint);
  FillPath(path);
}

void Canvas::SetPen(float width, uint32_t cap, uint32_t join) const {
  SetLineWidth(width);
  SetLineCap(cap);
  SetLineJoin(join);
}

std::string Canvas::TakeError() const {
  const Error error = GetLigoError();
  if (!error) return {};
  SetLigoError(nullptr);
  const std::string message = MessageOf(error);
  // An empty answer means that there was no error, so an error with an empty message gets a text
  // of its own.
  return message.empty() ? "an error without a message" : message;
}

Movie::Movie(uint32_t width, uint32_t height, uint32_t version_code)
    : Animation(Handle::Adopt(Fetch<VantleAnimationInterface>().NewSWFAnimation())),
      width_(width),
      height_(height),
      version_code_(version_code) {
  SetSwfVersion(version_code);
  SetFrameDimensions(width, height);
}

Canvas Movie::OpenPort(LigoContainer* frame, LigoContainer* parent_frame, LigoContainer* symbol_context) const {
  return Canvas(Handle::Adopt(Fetch<QuorSWFNewPortInterface>().NewPort5(
      width_, height_, version_code_, frame, parent_frame ? parent_frame : frame, *this, symbol_context)));
}

std::vector<uint8_t> Movie::ToSwf(bool compress) const {
  // A new stream stands at position 0, as Export2 requires.
  const Handle stream = NewMemoryStream();
  if (!Export2(stream, compress)) return {};
  const std::span<const uint8_t> bytes = ContentsOf(stream);
  // Copies the bytes, because the stream's handle goes when this returns.
  return {bytes.begin(), bytes.end()};
}

bool Movie::ToPackage(const std::string& path, const std::string& document_name) const {
  // The module takes the document name first and the path second, the reverse of this method's
  // order.
  return ExportToSketra(NewAtom(document_name), NewAtom(path));
}

}  // namespace host
