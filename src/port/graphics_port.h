#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "binder/callbacks/clients.h"
#include "hostclients/corvel_dictionary.h"
#include "hostclients/qelt_text.h"
#include "movie/animation.h"
#include "movie/movie_clip.h"
#include "port/blending.h"
#include "port/gstate.h"
#include "port/pending_fills.h"

namespace vantle {

/// What a drawing or state call gets while the port's symbol context names a clip.
inline constexpr const char* kNamingRefusal = "the port is asking its symbol context for a name";

/// A transparency group and a "FilterAttributes" group have to nest: a crossing is refused, and changes nothing.
inline constexpr const char* kGroupEndsAcrossFilterGroup =
    "a transparency group was ended while a \"FilterAttributes\" group begun inside it was open";
inline constexpr const char* kFilterGroupEndsAcrossGroup =
    "a \"FilterAttributes\" group was ended while a transparency group begun inside it was open";

/// Where a port draws.
struct PortTarget {
  uint32_t width;
  uint32_t height;
  VersionCode version;
  SwfFrame& frame;
  SwfFrame* parent_frame;  ///< Defines the port's characters, in the animation's stead.
  SwfAnimation& animation;
};

/// Turns a host's drawing calls into characters that are placed on a frame, in the order of the calls.
///
/// An operation that throws leaves the stack of graphics states as it was and no half-defined character in the movie.
/// The class is spread over files by job; the headings below name them.
class SWFGraphicsPort {
 public:
  // ---- graphics_port.cpp ----

  SWFGraphicsPort(const PortTarget& target, CQuorSWFSymbolContext symbol_context);
  SWFGraphicsPort(const SWFGraphicsPort&) = delete;
  SWFGraphicsPort& operator=(const SWFGraphicsPort&) = delete;

  /// Places all that is still pending or in an open group.
  ~SWFGraphicsPort();

  /// Its container and the procedures running on it share the port, which goes when the last of them is done with it.
  struct Life {
    uint32_t procedures = 0;
    bool container_gone = false;
    bool is_ending = false;  ///< In the destructor, which may call the host and so be called back.
  };
  Life& life() { return life_; }

  /// While it holds an error the port does not paint.
  bool HasError() const { return static_cast<bool>(error_); }

  /// While its symbol context names a clip, the port is in the middle of placing it, and takes no drawing.
  bool IsNaming() const { return is_naming_; }
  const ErrorRef& GetLigoError() const { return error_; }
  void SetLigoError(ErrorRef error) noexcept { error_ = std::move(error); }

  /// Tells the port's strategist, and stores the error.
  void ReportLigoError(const CLigoError& error) noexcept;

  SWFGState& state() { return gstates_.current(); }
  size_t CurrentGStateLevel() const { return gstates_.GetLevel(); }
  void GSave() { gstates_.GSave(); }
  void GRestore();

  void SetColorConvertOptions(const CConstCorvelDictionary& options);
  const CCorvelDictionary& GetColorConvertOptions() const { return color_convert_options_; }
  const CCorvelDictionary& GetCorvelDictionary() const { return options_; }

  // ---- paths.cpp ----

  void Rect(const FloatRect& corners);
  void Clip(FillRule rule);
  void ClipPath(const CQuorPath& path);
  void FillPath(const CQuorPath& path);
  void StrokePath(const CQuorPath& path);
  void SimplifyPath();

  // ---- paint_servers.cpp ----

  void SetColorServer(CQuorPaint paint, const FloatMatrix& matrix = kIdentityMatrix, bool kind = false);
  void SetAlphaServer(CQuorPaint paint, const FloatMatrix& matrix = kIdentityMatrix, bool kind = false);
  void SetAlpha(float alpha);
  void SetBlendingMode(uint32_t mode);

  // ---- placement.cpp ----

  void FlushPendingFills();
  uint16_t GetCurrentDepth();
  void SetCurrentDepth(uint16_t depth);

  /// For the host, which may keep a handle of it.
  SwfFrame& GetCurrentFrame();

  // ---- fills.cpp, strokes.cpp, images.cpp, text.cpp ----

  void Fill(FillRule rule = FillRule::NonZero);
  void ShadingFill();
  void Stroke();
  void GStateStrokePath();
  void Image(const CQuorImage& image, const FloatMatrix& matrix, uint32_t flags);
  void Show(const CQeltTextList& texts, uint32_t flags, const FloatMatrix& matrix);
  void TextClip(const CQeltTextList& texts, uint32_t flags, const FloatMatrix& matrix);

  // ---- named_groups.cpp, transparency_groups.cpp ----

  void BeginGroup(const CLigoStringAtom& name, LigoContainer* dictionary);
  void EndGroup(const CLigoStringAtom& name);
  void StartTransparencyGroup(const FloatRect& bounds, bool layer, bool knockout);
  void EndTransparencyGroup();

 private:
  /// A drawing call, to be made again with other paints.
  struct DrawingCall {
    enum class Kind { Fill, EOFill, Stroke, Show, ShadingFill } kind;
    const CQeltTextList* texts = nullptr;
    uint32_t flags = 0;
    FloatMatrix matrix = kIdentityMatrix;
  };

  /// One call of Show, across all of its texts.
  struct TextCall {
    uint32_t flags;
    bool has_clip_outlines = false;  ///< Collected in the current path.
  };

  /// A child of a knockout group, which is placed when that ends.
  struct TransparencyGroupRecord {
    SwfMovieClip* clip;
    bool layer;
    float alpha;
    SwfBlendMode blend;
    uint16_t depth;
    CQuorPath bounds;
  };

  struct TransparencyGroup {
    Draft<SwfMovieClip> clip;
    SwfFrame& frame;
    CQuorPath bounds;  ///< In user space.
    bool layer;
    bool knockout;
    bool is_swallowed;    ///< Started inside a "FilterAttributes" group.
    size_t outer_level;   ///< Of the graphics state that it was started in.
    size_t open_filters;  ///< The "FilterAttributes" groups open around it, which it has to end inside of.
    std::vector<TransparencyGroupRecord> records;
  };

  /// Clips whatever the port places on its frame while it lives, and nothing else: not what another port placed
  /// meanwhile, as a symbol context may have it do, nor what holds a depth that the port failed to place at.
  class [[nodiscard]] ClippingLayer {
   public:
    /// The path is on the stage. Its shape is drawn around `origin`, and moved there.
    ClippingLayer(SWFGraphicsPort& port, const CQuorPath& path, FloatPoint origin = {});
    ClippingLayer(const ClippingLayer&) = delete;
    ClippingLayer& operator=(const ClippingLayer&) = delete;
    ~ClippingLayer();

    /// Before the port places anything on the frame, and after.
    void MakeRoom(const SwfFrame& frame);
    void Heard(const SwfFrame& frame, const PlaceObjectTag& placement) noexcept;

   private:
    friend class SWFGraphicsPort;
    uint16_t End();

    SWFGraphicsPort& port_;
    SwfFrame& frame_;
    PlaceObjectTag* tag_ = nullptr;
    ClippingLayer* outer_;
    std::vector<const PlaceObjectTag*> clipped_;  // The port's placements on the frame since, by depth.
  };

  // graphics_port.cpp

  /// Tells the strategist what went wrong, and stores the port's general error. The caller goes on.
  void ReportPortError(const char* condition);
  void TellStrategist(const char* condition) noexcept;

  // paths.cpp

  /// Replaces the current path, and answers the host path's rule.
  FillRule ReplayHostPath(const CQuorPath& path);
  CQuorPath GetUserPath();

  // paint_servers.cpp

  /// When the colour server is a composite one, makes the call with what stands for it, and answers true.
  bool ApplyCompositePaint(const DrawingCall& call);
  void ReplayDrawingCall(const DrawingCall& call, const PaintServer& composite, CQuorPaint substitute);

  // placement.cpp

  SwfShapeFactory& characters() const;
  SwfFrame& current_frame() const { return groups_.empty() ? target_.frame : groups_.back().frame; }
  void RequireDepths(uint32_t count) const;
  /// While the depth is locked, the same one each time.
  uint16_t NextDepth();
  void UnlockDepth() noexcept;

  /// The given mode or, when that is none, the graphics state's.
  Blending BlendingOr(SwfBlendMode mode);

  /// A new instance at the next depth.
  SwfObject& NextObject(SwfCharacter& character);
  /// Every placement of the port on the current frame: the open clipping layers hear of it.
  void ShowOnCurrentFrame(SwfObject& object, const PlacementOptions& options);
  void PlaceWithBlendMode(SwfObject& object, const Blending& blending);
  std::string NameForBlending(SwfMovieClip& clip, const Blending& blending);
  void AppendPendingFill(PendingFill entry);

  // fills.cpp

  void FillDevicePath(const CQuorPath& path, FillRule rule);
  void FillWithImage(const CQuorPath& path, FillRule rule);
  void FillWithOneColor(std::span<const uint8_t> color, FillRule rule);
  void FillThroughMask(const CQuorPath& path, const ImageParameters& mask);
  bool FillWithGradient(const CQuorPath& path);
  /// The bitmap's own alpha is multiplied by `opacity`.
  void FillWithBitmap(const CQuorPath& path, const SwfCharacter& bitmap, const ImageParameters& source,
                      const FloatMatrix& server_matrix, float opacity);
  void PlaceFilledShape(SwfShape& shape, SwfFillStyle fill, const CQuorPath& path, SwfBlendMode mode, float opacity);

  // strokes.cpp

  bool CanStrokeNatively();
  void StrokeNatively(const CQuorPath& path, const FloatRect& bounds);
  void PlaceStrokeShape(const CQuorPath& path, const FloatRect& bounds, const SwfStrokeStyle& style,
                        const FloatRect& stroke_bounds);
  void StrokeAsOutline(const CQuorPath& path);

  // images.cpp

  void RasterizePaint(const FloatRect& bounds, const CQuorPath& path);
  /// The mask's alpha is multiplied by `opacity`.
  void RasterizeSoftMask(const TransparencyGroup& group, float opacity);

  // text.cpp

  void ShowTexts(const CQeltTextList& texts, TextCall& call);
  void EmitGlyphRuns(const CQeltFontDict& font, const CQeltText& text, TextCall& call);
  /// Makes the paints lie as they were set, while the path stays where it is.
  void AdoptPaintTransformation();
  void ShowAsSwfText(const CQeltFontDict& font, const CQeltText& text, const TextGlyphs& glyphs,
                     const FloatMatrix& glyph_matrix);

  // named_groups.cpp

  void SetGroupBlendMode(SwfBlendMode mode);
  void DrawFilterGraphic(LigoContainer* graphic);
  void OpenFilterGroup();
  /// Called after restores that the host or a transparency group's end made.
  void ForgetRestoredFilterSaves() noexcept;

  // transparency_groups.cpp

  void CloseGroup();
  void PlaceRecords(const TransparencyGroup& group);
  SwfMovieClip& KnockOut(SwfMovieClip& clip, std::span<SwfMovieClip* const> erasers);
  SwfMovieClip& WrapMaskedGroup(TransparencyGroup& group, float opacity);
  void PlaceGroup(const TransparencyGroup& group, SwfMovieClip& clip, SwfBlendMode mode, std::string name, float alpha);

  Life life_;
  PortTarget target_;
  bool preserve_gradients_;
  ErrorRef error_;
  CCorvelDictionary color_convert_options_;
  CCorvelDictionary options_;
  CQuorVantleErrorStrategist strategist_;
  CQuorVantleErrorObserver observer_;
  CQuorSWFSymbolContext symbol_context_;
  SWFGStateStack gstates_;

  PendingFills pending_;
  Blending pending_blending_;
  bool is_flushing_ = false;  // A flush asks the symbol context, which may ask for the depth, which flushes.
  bool is_naming_ = false;
  uint32_t next_depth_ = 1;  // One past the last depth once that has been handed out.
  std::vector<TransparencyGroup> groups_;
  ClippingLayer* clipping_layer_ = nullptr;  // The innermost that is open.

  // What the named groups have switched on.
  SwfBlendMode group_blend_mode_ = SwfBlendMode::None;
  bool consolidation_disabled_ = false;
  bool depth_locked_ = false;  // Drawing is swallowed meanwhile.
  bool locked_depth_taken_ = false;
  // The level of the graphics state that each open "FilterAttributes" group saved, innermost last; 0 once a restore
  // has taken it, or when the save failed.
  std::vector<size_t> filter_saves_;
};

}  // namespace vantle
