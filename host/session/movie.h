#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/session/clients.h"

namespace host {

/// A port, with all three of its interfaces.
class Canvas : public Port {
 public:
  explicit Canvas(const Handle& port) : Port(port), state(port), timeline(port) {}

  void SetPaint(LigoContainer* paint) const { SetColorServer(paint, nullptr, 0); }

  /// Fills a host path.
  void Paint(LigoContainer* path, LigoContainer* paint) const;

  /// Sets the line's width, cap and join.
  void SetPen(float width, uint32_t cap = kQuorRoundCap, uint32_t join = kQuorRoundJoin) const;
  void FillText(LigoContainer* text) const { ShowNoList(text, kQuorTextFill, nullptr); }

  /// Clears the port's error, and answers its message; empty when there is none.
  std::string TakeError() const;

  PortState state;
  PortTimeline timeline;
};

/// An animation of a known size.
class Movie : public Animation {
 public:
  Movie(uint32_t width, uint32_t height, uint32_t version_code = 8);

  /// A port on a frame, which defines its characters in the parent frame: by default, that frame itself.
  Canvas OpenPort(LigoContainer* frame, LigoContainer* parent_frame = nullptr,
                  LigoContainer* symbol_context = nullptr) const;

  /// Empty when the export fails.
  std::vector<uint8_t> ToSwf(bool compress = false) const;
  bool ToPackage(const std::string& path, const std::string& document_name = "DOMDocument.xml") const;

 private:
  uint32_t width_;
  uint32_t height_;
  uint32_t version_code_;
};

}  // namespace host
