#include "movie/swf/script.h"

#include <bit>

#include "binder/checked.h"

namespace vantle {

uint32_t SwfScript::AddConstant(std::string_view text) {
  const auto length = Narrow<uint16_t>(pool_length_ + text.size() + 1, "Invalid length");
  if (constants_.empty()) records_.emplace_back(TagActionConstantPool());
  constants_.emplace_back(text);
  pool_length_ = length;
  return static_cast<uint32_t>(constants_.size() - 1);
}

BitWriter SwfScript::BeginPush(PushType type) {
  if (records_.empty() || !std::holds_alternative<TagActionPushData>(records_.back())) {
    records_.emplace_back(TagActionPushData());
  }
  BitWriter writer(&std::get<TagActionPushData>(records_.back()));
  writer.writeU8(static_cast<uint8_t>(type));
  return writer;
}

void SwfScript::PushNull() { BeginPush(PushType::Null); }

void SwfScript::PushDouble(double value) {
  const auto bits = std::bit_cast<uint64_t>(value);
  BitWriter writer = BeginPush(PushType::Double);
  // Players read the high half first, each half little-endian.
  writer.writeU32(static_cast<uint32_t>(bits >> 32));
  writer.writeU32(static_cast<uint32_t>(bits));
}

void SwfScript::PushInteger(uint32_t value) { BeginPush(PushType::Integer).writeU32(value); }

void SwfScript::PushConstant(uint32_t index) {
  if (index <= UINT8_MAX) {
    BeginPush(PushType::Constant8).writeU8(static_cast<uint8_t>(index));
  } else {
    BeginPush(PushType::Constant16).writeU16(Narrow<uint16_t>(index, "Invalid size"));
  }
}

void SwfScript::WriteConstantPool(BitWriter& writer) const {
  writer.writeU8(static_cast<uint8_t>(ActionCode::ConstantPool));
  writer.writeU16(pool_length_);
  writer.writeU16(static_cast<uint16_t>(constants_.size()));  // Each takes at least a byte of the length.
  for (const std::string& constant : constants_) writer.writeString(constant);
}

void SwfScript::Write(BitWriter& writer) const {
  for (const TagActionRecord& record : records_) {
    if (const auto* code = std::get_if<ActionCode>(&record)) {
      writer.writeU8(static_cast<uint8_t>(*code));
    } else if (const auto* items = std::get_if<TagActionPushData>(&record)) {
      writer.writeU8(static_cast<uint8_t>(ActionCode::Push));
      writer.writeU16(Narrow<uint16_t>(items->bytes().size(), "Invalid length"));
      writer.writeBlock(items->bytes());
    } else {
      WriteConstantPool(writer);
    }
  }
  writer.writeU8(static_cast<uint8_t>(ActionCode::End));
}

void AppendPlayMovie(SwfScript& script, std::string_view instance_name, std::string_view address) {
  const uint32_t nc = script.AddConstant("nc");
  const uint32_t net_connection = script.AddConstant("NetConnection");
  const uint32_t connect = script.AddConstant("connect");
  const uint32_t ns = script.AddConstant("ns");
  const uint32_t net_stream = script.AddConstant("NetStream");
  const uint32_t set_buffer_time = script.AddConstant("setBufferTime");
  const uint32_t video = script.AddConstant(instance_name);
  const uint32_t attach_video = script.AddConstant("attachVideo");
  const uint32_t url = script.AddConstant(address);
  const uint32_t play = script.AddConstant("play");

  const auto push_variable = [&](uint32_t name) {
    script.PushConstant(name);
    script.GetVariable();
  };
  const auto define_new = [&](uint32_t class_name) {
    script.PushConstant(class_name);
    script.NewObject();
    script.DefineLocal();
  };
  const auto call_with_one_argument = [&](uint32_t object, uint32_t method) {
    script.PushInteger(1);
    push_variable(object);
    script.PushConstant(method);
    script.CallMethod();
    script.Pop();
  };

  // var nc = new NetConnection(); nc.connect(null);
  script.PushConstant(nc);
  script.PushDouble(0);
  define_new(net_connection);
  script.PushNull();
  call_with_one_argument(nc, connect);

  // var ns = new NetStream(nc); ns.setBufferTime(2);
  script.PushConstant(ns);
  push_variable(nc);
  script.PushInteger(1);
  define_new(net_stream);
  script.PushInteger(2);
  call_with_one_argument(ns, set_buffer_time);

  // video.attachVideo(ns); ns.play(url);
  push_variable(ns);
  call_with_one_argument(video, attach_video);
  script.PushConstant(url);
  call_with_one_argument(ns, play);
}

}  // namespace vantle
