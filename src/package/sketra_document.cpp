// The main document of a Sketra package, and the frame of each symbol document.

#include <algorithm>
#include <string>

#include "movie/animation.h"
#include "movie/shape.h"
#include "movie/swf/numbers.h"
#include "movie/text.h"
#include "package/sketra_values.h"
#include "package/write_xml.h"

namespace vantle {
namespace {

using sketra::Element;

/// A timeline of one layer.
template <class Frames>
void Timeline(XMLStream& xml, const std::string& name, const XMLAttribute& layer_attribute, Frames frames) {
  Element(xml, "DOMTimeline", {{"name", name}}, [&] {
    Element(xml, "layers", {}, [&] {
      Element(xml, "DOMLayer", {{"name", "Layer 1"}, layer_attribute}, [&] { Element(xml, "frames", {}, frames); });
    });
  });
}

template <class Elements>
void Frame(XMLStream& xml, size_t index, Elements elements) {
  Element(xml, "DOMFrame", {{"index", std::to_string(index)}}, [&] { Element(xml, "elements", {}, elements); });
}

/// Includes a symbol in the main document, and stores its own.
template <class Character>
void WriteSymbol(XMLStream& main, const Character& character, void (Character::*write)(XMLStream&) const) {
  const std::string name = sketra::SymbolName(character.id());
  const std::string entry_name = "library/" + name + ".xml";
  Element(main, "Include", {{"href", entry_name}});

  const std::unique_ptr<XMLStream> stream = main.GetFactory().CreateXMLStream(entry_name);
  XMLStream& xml = *stream;
  Element(xml, "DOMSymbolItem", {{"xmlns", sketra::kNamespace}, {"name", name}}, [&] {
    Element(xml, "timeline", {}, [&] {
      Timeline(xml, name, {"current", "true"}, [&] { Frame(xml, 0, [&] { (character.*write)(xml); }); });
    });
  });
  xml.Store();
}

}  // namespace

void ExportToSketra(const SwfAnimation& animation, const std::string& document_name, const std::string& package_path) {
  WriteXMLFactory factory(document_name, package_path);
  const std::unique_ptr<XMLStream> document = factory.CreateXMLStream(factory.GetDocumentName());
  animation.WriteSketraDocument(*document);
  document->Store();
  factory.Finish();
}

void SwfAnimation::WriteSketraDocument(XMLStream& xml) const {
  const auto units = [](int32_t twips) { return std::to_string(twips / static_cast<int32_t>(kTwipsPerUnit)); };
  const auto frames = GetFrames();
  const auto content = [&] {
    Element(xml, "media", {}, [&] {
      for (const auto& frame : frames) frame->WriteBitmapItems(xml);
    });
    Element(xml, "symbols", {}, [&] {
      for (const auto& frame : frames) frame->WriteSymbolItems(xml);
    });
    Element(xml, "timelines", {}, [&] {
      Timeline(xml, "Scene 1", {"frameCount", std::to_string(frames.size())}, [&] {
        for (size_t index = 0; index < frames.size(); ++index) frames[index]->WriteDOMFrame(xml, index);
      });
    });
  };
  xml.StartDocument();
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

void SwfFrame::WriteSymbolItems(XMLStream& xml) const {
  for (const auto& character : characters()) {
    if (const auto* shape = dynamic_cast<const SwfShape*>(character.get())) {
      WriteSymbol(xml, *shape, &SwfShape::WriteDOMShape);
    } else if (const auto* text = dynamic_cast<const SwfText*>(character.get())) {
      WriteSymbol(xml, *text, &SwfText::WriteDOMText);
    }
  }
}

void SwfFrame::WriteDOMFrame(XMLStream& xml, size_t index) const {
  Frame(xml, index, [&] {
    for (const auto& tag : control_tags_) {
      // A clipping shape only masks the depths above it, and a package has no masks: placed, it would be drawn as the
      // red shape that it is.
      const auto* placement = dynamic_cast<const PlaceObjectTag*>(tag.get());
      if (placement && !placement->clip_depth) placement->WriteDOMSymbolInstance(xml);
    }
  });
}

void PlaceObjectTag::WriteDOMSymbolInstance(XMLStream& xml) const {
  Element(xml, "DOMSymbolInstance",
          {{"libraryItemName", sketra::SymbolName(character_id.value_or(0))}, {"symbolType", "graphic"}}, [&] {
            if (matrix) matrix->WriteMatrixElement(xml, false);
          });
}

}  // namespace vantle
