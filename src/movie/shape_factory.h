/*
 * Makes characters of any type through one template, AddCharacter, which builds the object, files
 * it in characters_ and tells it where it is filed. An id transaction on the animation spans these
 * steps and is committed only when they have all succeeded.
 */
#pragma once

#include <memory>
#include <utility>

#include "movie/character.h"

namespace vantle {

class SwfJPEGBitmap;
class SwfMovieClip;
class SwfPushButton;
class SwfShape;
class SwfShape2;
class SwfText;
class SwfZLibBitmap;

/// Makes characters and owns them: the animation for its dictionary, a frame for those that are defined just before it.
class SwfShapeFactory {
 public:
  SwfShapeFactory(const SwfShapeFactory&) = delete;
  SwfShapeFactory& operator=(const SwfShapeFactory&) = delete;

  SwfAnimation& animation() const { return animation_; }
  const CharacterList& characters() const { return characters_; }

  SwfShape& NewShape();
  SwfShape2& NewShape2();
  SwfShape& NewClippingShape();
  SwfText& NewText();
  SwfJPEGBitmap& NewJPEGBitmap();
  SwfZLibBitmap& NewColorMappedZLibBitmap();
  SwfZLibBitmap& NewZLibBitmap();
  SwfMovieClip& NewMovieClip();
  SwfPushButton& NewButton();

 protected:
  explicit SwfShapeFactory(SwfAnimation& animation) : animation_(animation) {}
  // Protected and not virtual, so nobody outside can destroy an owner through this base.
  ~SwfShapeFactory() = default;

  template <class Character, class... Arguments>
  Character& AddCharacter(Arguments... arguments) {
    IdTransaction ids(animation_);
    auto made = std::make_unique<Character>(*this, arguments...);
    Character& character = *made;
    // The character keeps the place that the insertion returns, next to its owning pointer in the
    // list.
    character.position_ = characters_.insert(characters_.end(), std::move(made));
    // An exception from the constructor or the insertion leaves before this point, with the
    // transaction uncommitted.
    ids.Commit();
    return character;
  }

 private:
  friend class SwfCharacter;

  SwfAnimation& animation_;
  CharacterList characters_;
  CharacterList retired_;
};

}  // namespace vantle
