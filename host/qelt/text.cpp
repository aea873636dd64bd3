/*
 * Holds texts as byte buffers of glyph records beside a font and a matrix, and answers for their
 * parts, bounds and outlines. RawText and NewText both fill a TextParts and make a TextObject,
 * whose constructor walks the glyphs once to store their box in text space. Bounds works from that
 * stored box, while AppendOutlines walks the glyphs again; both walks go through ForEachGlyph, so
 * they skip the same records. The interface functions are thin: they cast the handle and read or
 * pass on what the object holds. A text list only keeps handles, in order.
 */
#include "host/qelt/text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

#include "host/ligo/container.h"
#include "host/ligo/error.h"
#include "host/ligo/memory.h"
#include "host/qelt/encoding.h"
#include "host/qelt/font.h"
#include "host/quor/shared_bezier_path.h"

namespace host::qelt {
namespace {

struct TextParts {
  Font font;
  Owned<QeltObject> encoding;
  VantleMatrix matrix = {};
  Buffer records;
  Buffer characters;
  Buffer table;
  bool vertical = false;
  bool vertical_glyphs = false;
  bool big_endian = false;
};

float ToCoordinate(double value) {
  // The negated comparison also catches NaN, for which the comparison itself is false. A value of
  // 1e39 throws too, as the largest float is about 3.4e38.
  if (!(std::abs(value) <= std::numeric_limits<float>::max())) throw std::range_error("a glyph lies out of range");
  return static_cast<float>(value);
}

int32_t Saturate(double value) {
  using Limits = std::numeric_limits<int32_t>;
  // Casting a double outside the range of int32_t is undefined, so 3e9 is first brought down to
  // 2147483647. The clamp lets NaN through; Bounds has to refuse it before.
  return static_cast<int32_t>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

class TextObject final : public Object {
 public:
  static constexpr const char* kName = "QeltText";
  static constexpr std::array kInterfaces = {Names<QeltText>::kInterface};

  explicit TextObject(TextParts parts) : parts_(std::move(parts)) {
    Box box;
    ForEachGlyph([&](const Glyph& glyph, const Transform& to_text) {
      // A transform that is not finite does not fail here: the text can still be made, and Bounds
      // throws when asked.
      is_finite_ &= to_text.IsFinite();
      box.Add(to_text.MapBox(glyph.box));
    });
    box_ = box;
  }

  const TextParts& parts() const { return parts_; }

  /// All zero for a text that draws nothing.
  VantleIntRect Bounds(const Transform& transform) const {
    if (!is_finite_ || !transform.IsFinite()) throw std::range_error("the text has no finite bounds");
    // An empty box still has infinite edges, and 0 times infinity would make NaN in MapBox.
    if (box_.empty()) return {};
    // The box is mapped, not the outlines, so under a rotation the result can be larger than the
    // glyphs need. Rounding goes outwards: 0.2 to 5.5 becomes 0 to 6.
    const Box box = transform.MapBox(box_);
    return {Saturate(std::floor(box.x0)), Saturate(std::floor(box.y0)), Saturate(std::ceil(box.x1)),
            Saturate(std::ceil(box.y1))};
  }

  /// Answers whether there were any.
  bool AppendOutlines(LigoContainer* shared_path) const {
    std::vector<VantlePoint> points;
    std::vector<uint32_t> operations;
    ForEachGlyph([&](const Glyph& glyph, const Transform& to_text) {
      operations.insert(operations.end(), glyph.operations.begin(), glyph.operations.end());
      for (const Point& point : glyph.points) {
        const Point mapped = to_text.Map(point);
        points.push_back({ToCoordinate(mapped.x), ToCoordinate(mapped.y)});
      }
    });
    // Comes after the whole walk, so a point out of range throws before the shared path is
    // touched.
    quor::AppendToSharedPath(shared_path, points, operations);
    return !points.empty();
  }

 private:
  /// Visits the glyphs that have an outline, each with its way from glyph space to text space.
  template <class Visit>
  void ForEachGlyph(Visit visit) const {
    const auto& font = As<FontDict>(parts_.font);
    const Transform matrix = Transform::Of(parts_.matrix);
    QeltGlyphRecord record;
    // Bytes left over at the end that make no whole record are ignored.
    for (auto bytes = BytesOf(parts_.records); bytes.size() >= sizeof record; bytes = bytes.subspan(sizeof record)) {
      // The buffer is plain bytes and need not be aligned for a record, hence the copy.
      std::memcpy(&record, bytes.data(), sizeof record);
      const Glyph* glyph = font.Find(record);
      if (!glyph || glyph->box.empty()) continue;
      // The record's position takes the place of the matrix's own translation, which has no effect
      // on the glyphs.
      Transform to_text = matrix.WithOrigin({record.x, record.y});
      if (font.is_composite()) {
        // A component's glyph is first placed in the composite's glyph space and only then taken
        // to text space, so Placement is the inner transform.
        to_text =
            to_text.After(font.Placement(record.component, glyph->advance, parts_.vertical, parts_.vertical_glyphs));
      }
      visit(*glyph, to_text);
    }
  }

  TextParts parts_;
  Box box_;  ///< In text space. Means nothing unless the text is finite.
  bool is_finite_ = true;
};

struct TextListObject final : Object {
  static constexpr const char* kName = "QeltTextList";
  static constexpr std::array kInterfaces = {Names<QeltTextList>::kInterface};

  explicit TextListObject(std::vector<Handle> initial) : texts(std::move(initial)) {}
  std::vector<Handle> texts;
};

template <class T>
Buffer BufferOf(const std::vector<T>& values) {
  return NewBuffer({reinterpret_cast<const uint8_t*>(values.data()), values.size() * sizeof(T)});
}

const TextParts& PartsOf(LigoContainer* text) { return Cast<TextObject>(text).parts(); }

LigoError* NewText(QeltObject* font, const VantleMatrix* matrix, LigoSharedBuff* glyphs, QeltObject* encoding,
                   uint32_t vertical_glyphs, const float*, void*, uint32_t direction, void*, void*, uint32_t, void*,
                   uint32_t, void*, LigoContainer** result) {
  return Guard([&] {
    if (!matrix || !glyphs) throw std::invalid_argument("a text needs a matrix and glyphs");
    // Takes references to the font, the encoding and the glyph buffer. The characters and the
    // table stay null, since this call brings none.
    TextParts parts = {
        .font = RetainAs<FontDict>(font),
        .encoding = encoding ? RetainAs<Encoding>(encoding) : Owned<QeltObject>(),
        .matrix = *matrix,
        .records = Buffer::Retain(glyphs),
        .vertical = direction == kQeltVertical,
        .vertical_glyphs = vertical_glyphs != 0,
    };
    *result = Make<TextObject>(std::move(parts)).Detach();
  });
}

LigoError* GetFont(LigoContainer* text, QeltObject** font, void*, void*, uint32_t) {
  // There is no Detach here: the pointer is the text's own, without a reference for the caller.
  return Guard([&] { *font = PartsOf(text).font; });
}

LigoError* GetCharMatrix(LigoContainer* text, VantleMatrix* matrix) {
  return Guard([&] { *matrix = PartsOf(text).matrix; });
}

LigoError* GetGlyphs(LigoContainer* text, LigoSharedBuff** records, LigoSharedBuff** characters, LigoSharedBuff** table,
                     uint32_t* byte_order) {
  return Guard([&] {
    const TextParts& parts = PartsOf(text);
    *records = parts.records;
    *characters = parts.characters;
    *table = parts.table;
    *byte_order = parts.big_endian ? kQeltBigEndian : 0;
  });
}

LigoError* GetEncoding(LigoContainer* text, QeltObject** encoding, void*, void*, uint32_t) {
  return Guard([&] { *encoding = PartsOf(text).encoding; });
}

/// The engine's fonts have no design axes.
LigoError* GetDesignVector(LigoContainer* text, const float** vector, void** value) {
  return Guard([&] {
    Cast<TextObject>(text);
    *vector = nullptr;
    *value = nullptr;
  });
}

LigoError* GetWritingDirection(LigoContainer* text, int32_t* direction) {
  return Guard([&] { *direction = PartsOf(text).vertical ? kQeltVertical : 0; });
}

LigoError* HasVertGlyphs(LigoContainer* text, int32_t* vertical) {
  return Guard([&] { *vertical = PartsOf(text).vertical_glyphs; });
}

LigoError* GetBoundingBox(LigoContainer* text, const VantleMatrix* matrix, VantleIntRect* bounds) {
  // Without a matrix the identity applies, and the bounds are in text space.
  return Guard([&] { *bounds = Cast<TextObject>(text).Bounds(matrix ? Transform::Of(*matrix) : Transform()); });
}

/// The clip would only allow glyphs to be left out.
LigoError* GetOutlines(LigoContainer* text, void*, const VantleIntRect*, uint32_t, LigoContainer* shared_path,
                       int32_t* result) {
  return Guard([&] { *result = Cast<TextObject>(text).AppendOutlines(shared_path); });
}

LigoError* NewTextList(LigoContainer* text, LigoContainer** result) {
  return Guard([&] {
    // TextList does not look at its texts, so the kind of this one is checked here.
    Cast<TextObject>(text);
    *result = TextList({Handle::Retain(text)}).Detach();
  });
}

LigoError* NewEmptyTextList(LigoContainer** result) {
  return Guard([&] { *result = TextList({}).Detach(); });
}

LigoError* CountTexts(LigoContainer* list, uint32_t* count) {
  return Guard([&] { *count = static_cast<uint32_t>(Cast<TextListObject>(list).texts.size()); });
}

LigoError* GetNthText(LigoContainer* list, uint32_t index, LigoContainer** text) {
  // An index past the end throws from at. The text may be null where the list was made with a null
  // one.
  return Guard([&] { *text = Cast<TextListObject>(list).texts.at(index); });
}

}  // namespace

Handle RawText(const Font& font, const TextData& data) {
  // The font is checked by the constructor, when it walks the records. An absent vector gives a
  // null buffer, while an empty one still goes through BufferOf.
  return Make<TextObject>(TextParts{
      .font = font,
      .matrix = data.matrix,
      .records = BufferOf(data.records),
      .characters = data.characters ? BufferOf(*data.characters) : Buffer(),
      .table = data.table ? BufferOf(*data.table) : Buffer(),
      .vertical = data.vertical,
      .vertical_glyphs = data.vertical_glyphs,
      .big_endian = data.big_endian,
  });
}

Handle TextList(std::vector<Handle> texts) { return Make<TextListObject>(std::move(texts)); }

void ProvideTexts() {
  Provide(QeltNewTextInterface{.NewText = NewText});
  Provide(QeltText{
      .GetFont = GetFont,
      .GetCharMatrix = GetCharMatrix,
      .GetGlyphs = GetGlyphs,
      .GetEncoding = GetEncoding,
      .GetDesignVector = GetDesignVector,
      .GetWritingDirection = GetWritingDirection,
      .HasVertGlyphs = HasVertGlyphs,
      .GetBoundingBox = GetBoundingBox,
      .GetOutlines = GetOutlines,
  });
  Provide(QeltNewTextListInterface{.NewTextList = NewTextList, .NewEmptyTextList = NewEmptyTextList});
  Provide(QeltTextList{.GetNumText = CountTexts, .GetNthText = GetNthText});
}

}  // namespace host::qelt
