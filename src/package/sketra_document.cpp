// The main document of a Sketra package, and the timeline of each symbol document.

#include <string>
#include <utility>
#include <vector>

#include "movie/animation.h"
#include "movie/definition_order.h"
#include "movie/movie_clip.h"
#include "movie/shape.h"
#include "movie/swf/numbers.h"
#include "movie/text.h"
#include "package/sketra_library.h"
#include "package/sketra_media.h"
#include "package/sketra_values.h"
#include "package/write_xml.h"

namespace vantle {
namespace {

using sketra::Element;

constexpr const char* kLayerName = "Layer 1";

/// A timeline of one layer, which has the name and the attributes given.
template <class Frames>
void Timeline(XMLStream& xml, const std::string& name, std::vector<XMLAttribute> layer, Frames frames) {
  // The name goes in front of what the caller gave, so a clip of three frames gets name="Layer 1"
  // current="true" frameCount="3", in that order. The vector is taken by value, which leaves the
  // caller's own untouched.
  layer.insert(layer.begin(), {"name", kLayerName});
  Element(xml, "DOMTimeline", {{"name", name}}, [&] {
    Element(xml, "layers", {}, [&] {
      // Started and ended by hand, because Element takes an initializer list and these attributes
      // are in a vector built at run time.
      xml.StartElement("DOMLayer", layer);
      Element(xml, "frames", {}, frames);
      xml.EndElement("DOMLayer");
    });
  });
}

// Writes one frame, whose index counts from 0. The callback fills its elements and may write
// nothing, which leaves an empty frame.
template <class Elements>
void Frame(XMLStream& xml, size_t index, Elements elements) {
  Element(xml, "DOMFrame", {{"index", std::to_string(index)}}, [&] { Element(xml, "elements", {}, elements); });
}

// A shape or a text is placed as a graphic. Only clips, which have frames of their own, are placed
// as movie clips.
const char* SymbolType(const SwfCharacter& symbol) {
  return dynamic_cast<const SwfMovieClip*>(&symbol) ? "movie clip" : "graphic";
}

/// The frames of any timeline, the main one or a clip's. What the package does not hold is left out.
void WriteDOMFrames(XMLStream& xml, const TimelinePlacements& timeline, const SketraLibrary& library) {
  // A frame that places nothing is still written, so that the number of frames agrees with the
  // frameCount that callers take from the same timeline. Within a frame, instances keep the order
  // of their placements.
  for (size_t index = 0; index < timeline.size(); ++index) {
    Frame(xml, index, [&] {
      for (const PlaceObjectTag* placement : timeline[index]) {
        // The library's constructor went through these same placements with this same test, so a
        // symbol found here is among those written, and its name leads to an entry.
        if (const SwfCharacter* symbol = library.SymbolPlacedBy(*placement)) {
          placement->WriteDOMSymbolInstance(xml, SymbolType(*symbol));
        }
      }
    });
  }
}

/// Includes a symbol in the main document, and stores its own: a timeline of one layer.
template <class Frames>
void WriteSymbol(XMLStream& main, const SwfCharacter& character, std::vector<XMLAttribute> root,
                 std::vector<XMLAttribute> layer, Frames frames) {
  const std::string name = sketra::SymbolName(character.id());
  const std::string entry_name = "library/" + name + ".xml";
  // The href must be the very name that the entry is stored under, hence one string for both.
  Element(main, "Include", {{"href", entry_name}});

  // The symbol has a stream of its own, since the main document is still open inside its symbols
  // element at this point. Both come from one factory and so end up in one package.
  const std::unique_ptr<XMLStream> stream = main.GetFactory().CreateXMLStream(entry_name);
  XMLStream& xml = *stream;
  // Namespace and name come first, then whatever the caller gave, such as a clip's symbolType.
  root.insert(root.begin(), {{"xmlns", sketra::kNamespace}, {"name", name}});
  xml.StartElement("DOMSymbolItem", root);
  Element(xml, "timeline", {}, [&] {
    layer.insert(layer.begin(), {"current", "true"});
    Timeline(xml, name, std::move(layer), [&] { frames(xml); });
  });
  xml.EndElement("DOMSymbolItem");
  // Until this call the symbol exists only as text in memory. Without it the main document would
  // include an entry that the package does not have.
  xml.Store();
}

/// A clip's document holds its timeline, frame for frame, as the main document holds the movie's.
void WriteSymbolItem(XMLStream& main, const SwfCharacter& character, const SketraLibrary& library) {
  // A character that is none of the three kinds writes nothing, not even an Include. The library
  // lists just these kinds as symbols, so a new kind has to be added both there and here.
  if (const auto* clip = dynamic_cast<const SwfMovieClip*>(&character)) {
    const TimelinePlacements timeline = PlacementsOf(*clip);
    WriteSymbol(main, character, {{"symbolType", "movie clip"}}, {{"frameCount", std::to_string(timeline.size())}},
                [&](XMLStream& xml) { WriteDOMFrames(xml, timeline, library); });
  } else if (const auto* shape = dynamic_cast<const SwfShape*>(&character)) {
    // A shape has no timeline, so it becomes the single element of a single frame, and its layer
    // has no frameCount.
    WriteSymbol(main, character, {}, {},
                [&](XMLStream& xml) { Frame(xml, 0, [&] { shape->WriteDOMShape(xml, library); }); });
  } else if (const auto* text = dynamic_cast<const SwfText*>(&character)) {
    WriteSymbol(main, character, {}, {}, [&](XMLStream& xml) { Frame(xml, 0, [&] { text->WriteDOMText(xml); }); });
  }
}

}  // namespace

// Checks the movie, writes every entry into a new package, and puts that at the path only in the
// last step. An exception on the way destroys the factory, which removes the unfinished file.
void ExportToSketra(const SwfAnimation& animation, const std::string& document_name, const std::string& package_path) {
  // A package has no order of definitions to keep, but fails as the movie would, before anything is made at the path.
  const DefinitionOrder checked(animation);
  // Declared before the document, and so destroyed after it, because the stream keeps a reference
  // to its factory.
  WriteXMLFactory factory(document_name, package_path);
  const std::unique_ptr<XMLStream> document = factory.CreateXMLStream(factory.GetDocumentName());
  animation.WriteSketraDocument(*document);
  // The main document is stored after all the library entries, so if its name is one of theirs,
  // such as "library/Symbol 3.xml", the clash is found here.
  document->Store();
  factory.Finish();
}

void SwfAnimation::WriteSketraDocument(XMLStream& xml) const {
  // The cast makes this a division of integers, which drops any part of a unit.
  const auto units = [](int32_t twips) { return std::to_string(twips / static_cast<int32_t>(kTwipsPerUnit)); };
  // Built before anything is written, since the media come first in the document but depend on the
  // fills of the shapes that come after them.
  const SketraLibrary library(*this);
  const TimelinePlacements timeline = PlacementsOf(GetFrames());
  const auto content = [&] {
    Element(xml, "media", {}, [&] {
      for (const SwfCharacter* bitmap : library.bitmaps()) WriteBitmapItem(xml, *bitmap);
    });
    Element(xml, "symbols", {}, [&] {
      for (const SwfCharacter* symbol : library.symbols()) WriteSymbolItem(xml, *symbol, library);
    });
    Element(xml, "timelines", {}, [&] {
      Timeline(xml, "Scene 1", {{"frameCount", std::to_string(timeline.size())}},
               [&] { WriteDOMFrames(xml, timeline, library); });
    });
  };
  xml.StartDocument();
  // The frame rate is written as a whole number: 29.97 becomes 29. The content runs between the
  // start and the end tag, and stores the media and symbol entries as it goes.
  Element(xml, "DOMDocument",
          {{"xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance"},
           {"xmlns", sketra::kNamespace},
           {"xsi:schemaLocation", "sketra.* ../Javascript/Scripts/Sketra_schema.xsd"},
           {"width", units(stage_.x1)},
           {"height", units(stage_.y1)},
           {"frameRate", std::to_string(static_cast<uint32_t>(Truncate(frame_rate_)))},
           {"backgroundColor", sketra::Color(background_)}},
          content);
  xml.EndDocument();
}

// The caller is expected to have looked the placement up in the library first, as WriteDOMFrames
// does, so that there is an id to name. A placement without a matrix gets no matrix element, and
// neither does one whose matrix changes nothing.
void PlaceObjectTag::WriteDOMSymbolInstance(XMLStream& xml, std::string_view symbol_type) const {
  Element(xml, "DOMSymbolInstance",
          {{"libraryItemName", sketra::SymbolName(character_id.value_or(0))}, {"symbolType", std::string(symbol_type)}},
          [&] {
            if (matrix) matrix->WriteMatrixElement(xml, false);
          });
}

}  // namespace vantle
