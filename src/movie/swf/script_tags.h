#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "binder/shared_buffer.h"
#include "movie/swf/script.h"
#include "movie/swf/tag.h"

namespace vantle {

struct DoActionTag : SwfScriptTag {
  using SwfScriptTag::SwfScriptTag;

  void Write(BitWriter& writer) const override {
    if (bytes.handle()) {
      writer.writeBlock(bytes.bytes());
    } else {
      script.Write(writer);
    }
  }

  CLigoSharedBuff bytes;  ///< The host's own actions, end byte included. They take the place of the script.
  SwfScript script;
};

struct DoInitActionTag : DoActionTag {
  static constexpr uint16_t kSpriteId = 1;

  using DoActionTag::DoActionTag;

  void Write(BitWriter& writer) const override {
    writer.writeU16(kSpriteId);
    DoActionTag::Write(writer);
  }
};

struct DoABC2Tag : SwfScriptTag {
  using SwfScriptTag::SwfScriptTag;

  void Write(BitWriter& writer) const override {
    writer.writeU32(lazy_initialize);
    writer.writeString("");
    writer.writeBlock(bytecode.bytes());
  }

  bool lazy_initialize = false;
  CLigoSharedBuff bytecode;
};

struct DefineBinaryDataTag : SwfScriptTag {
  using SwfScriptTag::SwfScriptTag;

  void Write(BitWriter& writer) const override {
    writer.writeU16(character_id);
    writer.writeU32(0);
    writer.writeBlock(data);
  }

  uint16_t character_id = 0;
  std::vector<uint8_t> data;
};

}  // namespace vantle
