/*
 * Registers the engine's interfaces in turn: base objects, fonts, encodings and texts.
 */
#include "host/qelt/qelt.h"

#include "host/qelt/encoding.h"
#include "host/qelt/font_procs.h"
#include "host/qelt/object.h"
#include "host/qelt/text.h"

namespace host::qelt {

void Install() {
  ProvideObjects();
  ProvideFonts();
  ProvideEncodings();
  ProvideTexts();
}

}  // namespace host::qelt
