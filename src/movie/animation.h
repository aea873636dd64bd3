#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "hostclients/qelt_font.h"
#include "movie/frame.h"
#include "movie/shape_factory.h"
#include "movie/swf/byte_stream.h"
#include "movie/swf/movie_tags.h"
#include "movie/swf/version_code.h"

namespace vantle {

class DefinitionOrder;
class SwfEventSound;
class SwfFont;
class SwfVideoStream;

enum class TextOrientation { Horizontal, Vertical };

/// The movie: its settings, its dictionary and its main timeline.
class SwfAnimation final : public SwfShapeFactory, public SwfFrameSequence {
 public:
  /// The settings that can take any value.
  struct Settings {
    uint32_t export_flags = 0;
    uint32_t raster_compression = kVantleRasterAutomatic;
    bool network_access = false;
    bool actionscript3 = false;
    bool preserve_gradients = true;
  };

  SwfAnimation() : SwfShapeFactory(*this), SwfFrameSequence(*this, true) {}

  Settings settings;

  void SetSwfVersion(VersionCode code);
  void SetFrameDimensions(uint32_t width, uint32_t height);
  void SetFrameRate(float rate);
  void SetBackgroundColor(const FloatColor& color) { background_ = SwfColor::From(color); }
  void SetCubicCurveTolerance(double tolerance);
  void SetJPEGQuality(uint8_t quality);
  void AddExportAsset(uint16_t character_id, std::string name) { export_assets_.Add(character_id, std::move(name)); }

  uint32_t swf_version() const { return swf_version_; }
  double cubic_tolerance() const { return cubic_tolerance_; }
  uint32_t jpeg_quality() const { return jpeg_quality_; }

  uint32_t next_character_id() const { return next_character_id_; }
  uint16_t TakeCharacterId();
  void ReturnCharacterIdsFrom(uint32_t id) noexcept { next_character_id_ = id; }

  SwfFont& NewFont();
  SwfEventSound& NewEventSound();
  SwfVideoStream& NewVideoStream();

  /// The fonts that are still collecting glyphs, by the host font that each stands for and holds a reference to.
  SwfFont* FindOpenFont(const CQeltFontDict& host_font, TextOrientation orientation) const;
  void AddOpenFont(const CQeltFontDict& host_font, TextOrientation orientation, SwfFont& font);

  /// Ends their definitions, as every export must first. Text that is drawn later gets new fonts.
  void FinishFonts();

  /// Writes the whole movie, uncompressed, and changes nothing. The order is for this one export.
  void WriteMovie(OSwfByteStream& stream, DefinitionOrder& order) const;
  void WriteMovie(OSwfByteStream& stream) const;
  void WriteSketraDocument(XMLStream& xml) const;

 private:
  /// The animation's own definitions, before every frame's.
  void FlushDictionary(TagList& tags, DefinitionOrder& order) const;

  uint32_t swf_version_ = 8;
  IntRect stage_ = {};  // In twips.
  float frame_rate_ = 1;
  SwfColor background_ = {255, 255, 255, 255};
  double cubic_tolerance_ = 1;
  uint32_t jpeg_quality_ = 80;
  uint32_t next_character_id_ = 1;
  SymbolTable export_assets_;
  std::map<std::pair<TextOrientation, QeltObject*>, SwfFont*> open_fonts_;
};

/// Writes the package at a UTF-8 path, and throws unless it is complete and closed. Defined with the package.
void ExportToSketra(const SwfAnimation& animation, const std::string& document_name, const std::string& package_path);

}  // namespace vantle
