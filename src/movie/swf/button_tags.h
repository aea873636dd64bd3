/*
 * Describes a button as characters tied to states and scripts tied to events. DefineButtonTag
 * writes all records before all actions, both in the order of their vectors.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "movie/swf/script.h"
#include "movie/swf/tag.h"

namespace vantle {

// Every state has a bit of its own, and the value is written as the record's first byte.
enum class ButtonState : uint8_t { Up = 0x01, Over = 0x02, Down = 0x04, HitTest = 0x08 };

// Single bits again, in a field of 16.
enum class ButtonEvent : uint16_t {
  IdleToOverUp = 1,
  OverUpToIdle = 2,
  OverUpToOverDown = 4,
  OverDownToOverUp = 8,
  OverDownToOutDown = 16,
  OutDownToOverDown = 32,
  OutDownToIdle = 64,
};

/// A character as it is, at depth 1.
struct TagButtonRecord {
  ButtonState state;
  uint16_t character_id;

  void Write(BitWriter& writer) const;
};

struct TagButtonAction {
  ButtonEvent condition;
  SwfScript actions;

  void Write(BitWriter& writer) const;
};

struct DefineButtonTag : SwfDefinitionTag {
  using SwfDefinitionTag::SwfDefinitionTag;
  void Write(BitWriter& writer) const override;

  std::vector<TagButtonRecord> records;
  std::vector<TagButtonAction> actions;
};

}  // namespace vantle
