#include "binder/string_atom.h"

#include "binder/errors.h"

namespace vantle {

CLigoStringAtom::CLigoStringAtom(const char* text)
    : CLigoStringAtom(Allocated(Bound<LigoStringInterface>().NewStringAtom(text))) {}

CLigoStringAtom::CLigoStringAtom(HostRef<LigoStringAtom> atom) noexcept : atom_(std::move(atom)) {
  if (atom_) text_ = Bound<LigoStringInterface>().GetCString(atom_.get());
}

}  // namespace vantle
