#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "bench/drawings.h"
#include "bench/measure.h"
#include "host/qelt/qelt.h"

/// Work for the module, in a running session. Each is timed from its first drawing call to the end of the export, and
/// throws if a port has stored an error, the module has reported one, or the export has failed.
namespace bench {

/// The size of the font that DrawDistinctGlyphs takes.
inline constexpr uint32_t kGlyphsInFont = 60'000;

/// These export a compressed movie.
Run DrawMovie(const Drawing& drawing, Clock clock);
Run DrawGroupOfEach(std::span<const Circle> circles, Clock clock);
Run DrawFrameOfEach(std::span<const Circle> circles, Clock clock);
Run DrawDistinctGlyphs(const host::qelt::Font& font, size_t count, Clock clock);

/// Shows as many objects of one clip on one frame, at depths from 1 up or down to 1, and exports a plain movie.
Run ShowAtDepths(size_t count, bool falling, Clock clock);

/// Makes as many frames, and then on each, from the first on or from the last back, removes the object that the frame
/// before shows and shows one of its own, all of one clip at one depth. Exports a plain movie.
Run ShowOnFrames(size_t count, bool falling, Clock clock);

/// Exports a package to a temporary file.
Run DrawSymbolOfEach(std::span<const Circle> circles, Clock clock);

/// Exports a plain movie.
Run DrawPhotograph(const Photograph& photograph, uint32_t raster_compression, Clock clock);

}  // namespace bench
