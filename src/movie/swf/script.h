#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "movie/swf/bit_writer.h"

namespace vantle {

enum class ActionCode : uint8_t {
  End = 0x00,
  Pop = 0x17,
  GetVariable = 0x1C,
  DefineLocal = 0x3C,
  NewObject = 0x40,
  CallMethod = 0x52,
  ConstantPool = 0x88,
  Push = 0x96,
};

/// An AVM1 program. Everything is appended at its end; consecutive pushes share one record.
class SwfScript {
 public:
  /// Answers the constant's index. The pool stands where the first constant was added.
  uint32_t AddConstant(std::string_view text);

  void PushNull();
  void PushDouble(double value);
  void PushInteger(uint32_t value);
  void PushConstant(uint32_t index);

  void Pop() { records_.emplace_back(ActionCode::Pop); }
  void NewObject() { records_.emplace_back(ActionCode::NewObject); }
  void DefineLocal() { records_.emplace_back(ActionCode::DefineLocal); }
  void GetVariable() { records_.emplace_back(ActionCode::GetVariable); }
  void CallMethod() { records_.emplace_back(ActionCode::CallMethod); }

  /// The records, then the end byte.
  void Write(BitWriter& writer) const;

 private:
  struct TagActionConstantPool {};
  using TagActionPushData = OStreamBuffer;
  using TagActionRecord = std::variant<ActionCode, TagActionConstantPool, TagActionPushData>;
  enum class PushType : uint8_t { Null = 2, Double = 6, Integer = 7, Constant8 = 8, Constant16 = 9 };

  /// Answers the writer for the item's value.
  BitWriter BeginPush(PushType type);
  void WriteConstantPool(BitWriter& writer) const;

  std::vector<TagActionRecord> records_;
  std::vector<std::string> constants_;
  uint16_t pool_length_ = 2;  // Its count, then the strings.
};

/// Appends the program that plays a stream in a video instance.
void AppendPlayMovie(SwfScript& script, std::string_view instance_name, std::string_view address);

}  // namespace vantle
