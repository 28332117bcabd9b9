/*
 * Turns the text art into images on demand and caches them. Each accessor builds its result in a
 * function-local static, so the first call decodes or draws and later calls return the same
 * object. That first build is thread-safe; if it throws, the next call tries again.
 */
#include "art/pictures.h"

#include "art/button_rows.h"
#include "art/icons.h"
#include "art/message_icons.h"
#include "art/pixel_art.h"

namespace promptcraft::art {
namespace {

// Icons carry no text, so the caption list stays empty; DrawButtonRows fills its own.
platform::Picture PictureOf(const PixelArt& art) { return {Decode(art), {}}; }

}  // namespace

const platform::WindowIcon& LightBulb() {
  static const platform::WindowIcon icon{Decode(LightBulbArt().large),
                                         Decode(LightBulbArt().small)};
  return icon;
}

const platform::Picture& HandMarker() {
  static const platform::Picture picture = PictureOf(HandMarkerArt().large);
  return picture;
}

const platform::Picture& Critical() {
  static const platform::Picture picture = PictureOf(CriticalArt());
  return picture;
}

const platform::Picture& Exclamation() {
  static const platform::Picture picture = PictureOf(ExclamationArt());
  return picture;
}

const platform::Picture& Question() {
  static const platform::Picture picture = PictureOf(QuestionArt());
  return picture;
}

const platform::Picture& Information() {
  static const platform::Picture picture = PictureOf(InformationArt());
  return picture;
}

const platform::Picture& ButtonRows() {
  static const platform::Picture picture = DrawButtonRows();
  return picture;
}

}  // namespace promptcraft::art
