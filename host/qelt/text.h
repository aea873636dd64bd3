#pragma once

namespace host::qelt {

/// Texts and text lists.
void ProvideTexts();

}  // namespace host::qelt
