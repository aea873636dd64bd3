/* The public headers are plain C. */
#include "vantle/vantle.h"

const LigoProcNameEntry kFrameNames[] = VANTLE_NAMES_OF(VANTLE_FRAME_PROCS);

/* A mismatch gives the array type a size of -1, which C forbids, so the build stops here. */
typedef char names_match_struct
    [sizeof kFrameNames / sizeof *kFrameNames == sizeof(VantleFrameInterface) / sizeof(LigoProc) ? 1 : -1];
typedef char glyph_record_has_twelve_bytes[sizeof(QeltGlyphRecord) == 12 ? 1 : -1];
