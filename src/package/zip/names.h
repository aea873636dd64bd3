#pragma once

#include <string>
#include <string_view>

namespace vantle::pkg {

inline constexpr std::string_view kRootName = "/";

/// Drops empty and "." segments and resolves "..", never above the root. What follows a "#" is a fragment and stays as
/// it is. A path of which nothing is left is `kRootName`; an empty one throws.
std::string NormalizePath(std::string_view path, bool keep_leading_slash);

/// The name under which a package keeps an entry. Throws for one that an extractor would follow out of the package
/// although it is normalised: above its root by a ".." in its fragment or beside a backslash, or, on Windows, to the
/// root or a drive that a leading backslash or a letter and a colon name.
std::string NormalizeEntryName(std::string_view name);

/// Whether a name has letters beyond ASCII, and is well-formed UTF-8.
bool IsUtf8BeyondAscii(std::string_view name);

/// `name` itself when it begins with "/", otherwise `name` below `base`.
std::string JoinNames(std::string_view base, std::string_view name);

/// Resolves a URI reference found in the entry `entry_name`. One with a scheme or a host stays as it is.
std::string ResolveReference(std::string_view entry_name, std::string_view reference);

}  // namespace vantle::pkg
