/*
 * Turns a tag code into an empty tag object or into a printable name. Both switches are expanded
 * from VANTLE_TAGS, so a new row there extends them together, and a code listed twice fails to
 * compile as a repeated case.
 */
#include "movie/swf/bitmap_tags.h"
#include "movie/swf/button_tags.h"
#include "movie/swf/font_tags.h"
#include "movie/swf/media_tags.h"
#include "movie/swf/movie_tags.h"
#include "movie/swf/script_tags.h"
#include "movie/swf/shape_tags.h"
#include "movie/swf/tag.h"
#include "movie/swf/text_tags.h"
#include "movie/swf/timeline_tags.h"
#include "movie/swf/unfilled_tags.h"

namespace vantle {

std::unique_ptr<SwfTag> CreateTag(TagCode code) {
  switch (code) {  // NOLINTBEGIN(bugprone-branch-clone, bugprone-macro-parentheses): several codes share a class.
#define VANTLE_MAKE_TAG(name, number, type) \
  case TagCode::name: return std::make_unique<type>(code);
    VANTLE_TAGS(VANTLE_MAKE_TAG)
#undef VANTLE_MAKE_TAG
  }  // NOLINTEND(bugprone-branch-clone, bugprone-macro-parentheses)
  // Reached when the value matches no row, as a number cast to TagCode may; the tag still keeps
  // that code.
  return std::make_unique<UndefinedTag>(code);
}

const char* SwfTag::name() const {
  switch (code_) {
#define VANTLE_TAG_NAME(name, number, type) \
  case TagCode::name: return #name;
    VANTLE_TAGS(VANTLE_TAG_NAME)
#undef VANTLE_TAG_NAME
  }
  return "Undefined Tag ID";
}

}  // namespace vantle
