// Text becomes SWF text where that can show it, and outlines elsewhere.

#include "movie/text.h"

#include <algorithm>

#include "binder/scope_exit.h"
#include "port/composite_text.h"
#include "port/fonts.h"
#include "port/graphics_port.h"
#include "port/shape_drawing.h"

namespace vantle {
namespace {

/// How the runs of a text lie on the stage. A run has a space of its own, in which it goes along the x axis.
struct RunLayout {
  float size;
  FloatMatrix placement;  ///< From that space onto the stage, without a translation.
  float advance_scale;    ///< From a distance in text space to one in that space.
};

RunLayout LayOut(const FloatMatrix& glyph_matrix, const FloatMatrix& to_stage, TextOrientation orientation) {
  const float sx = XScale(glyph_matrix);
  const float sy = YScale(glyph_matrix);
  const auto divided_by = [&](float size) {
    return FloatMatrix{
        glyph_matrix.a / size, glyph_matrix.b / size, glyph_matrix.c / size, glyph_matrix.d / size, 0, 0};
  };
  if (orientation == TextOrientation::Horizontal) return {sy, divided_by(sy), XScale(to_stage) * sy / sx};
  return {sx, RotateMatrix(divided_by(sx), 90), YScale(to_stage) * sx / sy};
}

bool HasSwfTextSize(const FloatMatrix& glyph_matrix) {
  const auto fits = [](float size) { return size > 0 && size <= SwfText::kMaxSize; };
  return fits(XScale(glyph_matrix)) && fits(YScale(glyph_matrix));
}

FloatPoint OriginOf(const QeltGlyphRecord& glyph) { return {glyph.x, glyph.y}; }

/// To the next glyph, in text space.
float AdvanceAfter(std::span<const QeltGlyphRecord> glyphs, size_t index) {
  if (index + 1 == glyphs.size()) return 0;
  return Length(glyphs[index + 1].x - glyphs[index].x, glyphs[index + 1].y - glyphs[index].y);
}

/// An advance cannot lead to a combining mark, nor away from it, so a mark is a run of its own.
bool IsNextToMark(const CQeltFontDict& font, std::span<const QeltGlyphRecord> glyphs, size_t index) {
  return font.IsCombiningMark(glyphs[index]) || (index + 1 < glyphs.size() && font.IsCombiningMark(glyphs[index + 1]));
}

FloatRect BoundsUnder(const FloatRect& r, const FloatMatrix& matrix) {
  const auto corner = [&](float x, float y) {
    const FloatPoint mapped = MapPoint({x, y}, matrix);
    return FloatRect{mapped.x, mapped.y, mapped.x, mapped.y};
  };
  return UnionOf(UnionOf(corner(r.x0, r.y0), corner(r.x1, r.y0)), UnionOf(corner(r.x0, r.y1), corner(r.x1, r.y1)));
}

FloatPoint CentreOf(const FloatRect& r) { return {(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2}; }

}  // namespace

void SWFGraphicsPort::TextClip(const CQeltTextList& texts, uint32_t flags, const FloatMatrix& matrix) {
  Show(texts, (flags & ~(kQuorTextFill | kQuorTextStroke)) | kQuorTextClip, matrix);
}

void SWFGraphicsPort::Show(const CQeltTextList& texts, uint32_t flags, const FloatMatrix& matrix) {
  if (depth_locked_) return state().NewPath();
  const bool clips = flags & kQuorTextClip;
  if (!clips && ApplyCompositePaint({DrawingCall::Kind::Show, &texts, flags, matrix})) return;
  FlushPendingFills();

  // The matrix is undone by hand, since a restore would undo the clip too.
  const ScopeExit undo_matrix([this, transformation = state().transformation(), width = state().line_width] {
    state().SetMatrices(transformation);
    state().line_width = width;
  });
  std::optional<SavedGState> saved;
  if (!IsIdentityMatrix(matrix)) {
    if (!clips) saved.emplace(gstates_);
    state().Concat(matrix);
  }

  TextCall call = {flags};
  ScopeExit drop_outlines([&] {
    if (call.has_clip_outlines) state().NewPath();
  });
  ShowTexts(texts, call);
  if (call.has_clip_outlines) Clip(FillRule::NonZero);
  drop_outlines.Dismiss();
}

void SWFGraphicsPort::ShowTexts(const CQeltTextList& texts, TextCall& call) {
  for (uint32_t i = 0, count = texts.GetNumText(); i < count; ++i) {
    const CQeltText text = texts.GetNthText(i);
    if (!text) continue;
    const CQeltFontDict font = text.GetFont();
    const CQeltEncoding encoding = text.GetEncoding();
    font.GetValue(CLigoStringAtom("winlogfont"));
    if (font.IsComposite() && !(call.flags & kQuorTextStroke)) {
      const CompositeText composite(font, text, encoding);
      for (const QeltGlyphRecord& glyph : composite.glyphs()) {
        ShowTexts(CQeltTextList::New(composite.ComponentText(glyph)), call);
      }
    } else {
      EmitGlyphRuns(font, text, call);
    }
  }
}

void SWFGraphicsPort::EmitGlyphRuns(const CQeltFontDict& font, const CQeltText& text, TextCall& call) {
  const FloatMatrix char_matrix = LinearPart(text.GetCharMatrix());
  const TextGlyphs glyphs = text.GetGlyphs();
  if (glyphs.records().empty() || HasError()) return;

  const FloatMatrix glyph_matrix = ConcatMatrix(char_matrix, LinearPart(state().GetMatrix()));
  if (call.flags & kQuorTextFill && state().color_server.paint.GetType() == PaintType::Constant &&
      !state().alpha_server.paint && char_matrix.b == 0 && char_matrix.c == 0 && HasSwfTextSize(glyph_matrix)) {
    return ShowAsSwfText(font, text, glyphs, glyph_matrix);
  }

  const bool clips = call.flags & kQuorTextClip;
  const bool strokes = call.flags & kQuorTextStroke;
  if (clips && !strokes) {
    if (!std::exchange(call.has_clip_outlines, true)) state().NewPath();
    return GlyphOutlinePath(state(), font, char_matrix, glyphs.records());
  }
  if (clips) state().NewPath();  // Like any clipping call, this one uses up the current path.
  const SavedGState saved(gstates_);
  state().NewPath();
  GlyphOutlinePath(state(), font, char_matrix, glyphs.records());
  if (!clips) AdoptPaintTransformation();
  strokes ? Stroke() : Fill();
}

void SWFGraphicsPort::AdoptPaintTransformation() {
  const Transformation& as_set = state().color_server.transformation;
  if (!IsMatrixInvertible(as_set.effective())) return;
  state().SetMatrices(as_set);
  if (PaintServer& mask = state().alpha_server; mask.paint) {
    mask.matrix =
        ConcatMatrix(mask.matrix, ConcatMatrix(mask.transformation.effective(), InvertMatrix(as_set.effective())));
  }
}

void SWFGraphicsPort::ShowAsSwfText(const CQeltFontDict& font, const CQeltText& text, const TextGlyphs& glyphs,
                                    const FloatMatrix& glyph_matrix) {
  const FloatMatrix to_stage = state().GetMatrix();
  const FloatRect on_stage = Normalized(ToFloatRect(text.GetBoundingBox(to_stage)));
  std::optional<ClippingLayer> layer;
  if (const CQuorPath& clip = state().clip; clip && !IsAllZero(on_stage)) {
    const Containment containment = clip.InPath(RoundOut(on_stage));
    if (containment == Containment::Outside) return;
    if (containment == Containment::Crossing) layer.emplace(*this, clip, CentreOf(clip.GetBoundingBox()));
  }
  FlushPendingFills();

  const std::span<const QeltGlyphRecord> records = glyphs.records();
  const TextOrientation orientation = text.IsVertical() ? TextOrientation::Vertical : TextOrientation::Horizontal;
  const FloatPoint origin = OriginOf(records.front());
  const FloatRect extent = ToFloatRect(text.GetBoundingBox(TranslationMatrix(-origin.x, -origin.y)));
  GlyphEmbedder embedder(target_.animation, target_.version, font, orientation, glyphs);
  const RunLayout layout = LayOut(glyph_matrix, to_stage, orientation);
  const FloatMatrix text_to_run = ConcatMatrix(LinearPart(to_stage), InvertMatrix(layout.placement));

  for (size_t next = 0; next < records.size();) {
    const FloatPoint anchor = OriginOf(records[next]);
    Draft swf_text(characters().NewText());
    SwfGlyphRun& run = swf_text->NewGlyphRun(embedder.font(), layout.size);
    run.entries.reserve(std::min(records.size() - next, TagTextRecord::kMaxGlyphs));
    swf_text->SetBounds(
        BoundsUnder(extent, ConcatMatrix(TranslationMatrix(origin.x - anchor.x, origin.y - anchor.y), text_to_run)));
    for (bool ends = false; !ends && next < records.size(); ++next) {
      run.AddGlyph(embedder.Embed(next), AdvanceAfter(records, next) * layout.advance_scale);
      ends = run.entries.size() == TagTextRecord::kMaxGlyphs ||
             (orientation == TextOrientation::Horizontal && IsNextToMark(font, records, next));
    }
    run.color = ConstantColorOf(state().color_server.paint, state().alpha);

    SwfObject& object = NextObject(swf_text.Finish());
    const FloatPoint position = MapPoint(anchor, to_stage);
    object.SetMatrix(ConcatMatrix(layout.placement, TranslationMatrix(position.x, position.y)));
    PlaceWithBlendMode(object, BlendingOr(group_blend_mode_));
  }
}

}  // namespace vantle
