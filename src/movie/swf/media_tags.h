#pragma once

#include <cstdint>
#include <vector>

#include "movie/swf/tag.h"

/// Sound and video.
namespace vantle {

/// The codes of the file format. Only the bits that their fields have are written.
struct SoundFormat {
  uint32_t format = 0;
  uint32_t rate = 0;
  uint32_t size = 0;
  uint32_t type = 0;

  void Write(BitWriter& writer) const {
    writer.writeBits(format, 4);
    writer.writeBits(rate, 2);
    writer.writeBits(size, 1);
    writer.writeBits(type, 1);
  }
};

struct DefineSoundTag : SwfDefinitionTag {
  using SwfDefinitionTag::SwfDefinitionTag;

  void Write(BitWriter& writer) const override {
    writer.writeU16(character_id);
    format.Write(writer);
    writer.writeU32(sample_count);
    writer.writeBlock(data);
  }

  SoundFormat format;
  uint32_t sample_count = 0;
  std::vector<uint8_t> data;
};

enum class SoundSync : uint8_t { Start = 0, StartUnlessPlaying = 1, Stop = 2 };

struct StartSoundTag : SwfControlTag {
  using SwfControlTag::SwfControlTag;

  void Write(BitWriter& writer) const override {
    writer.writeU16(sound_id);
    writer.writeBits(static_cast<uint32_t>(sync), 4);
    writer.writeBits(0, 4);  // A sound object has no envelope, loops, out point or in point.
  }

  uint16_t sound_id = 0;
  SoundSync sync = SoundSync::Start;
};

struct DefineVideoStreamTag : SwfDefinitionTag {
  using SwfDefinitionTag::SwfDefinitionTag;

  void Write(BitWriter& writer) const override {
    writer.writeU16(character_id);
    writer.writeU16(0);  // The pictures come from a net stream, so there are no frames,
    writer.writeU16(width);
    writer.writeU16(height);
    writer.writeU8(0);  // no deblocking or smoothing,
    writer.writeU8(0);  // and no codec.
  }

  uint16_t width = 0;
  uint16_t height = 0;
};

}  // namespace vantle
