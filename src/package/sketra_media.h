#pragma once

namespace vantle {

class SwfCharacter;
class XMLStream;

/// Stores a bitmap whose definition has ended as a media entry, and describes it in the main document.
void WriteBitmapItem(XMLStream& xml, const SwfCharacter& bitmap);

}  // namespace vantle
