/* The graphics port: drawing calls in, characters on a frame out.
 *
 * A new port's user space has its origin in the lower left corner, and y grows upwards. The animation must outlive
 * the port, and one thread at a time may work on an animation and its ports.
 *
 * Errors. A call of QuorVantleInterface or QuorSWFGStatePortInterface that fails stores its error on the port, and
 * answers 0 like any other unless it says otherwise: ask GetLigoError. While an error is stored the port does not
 * paint or clip, take paints, alpha or blend modes, or start or end transparency groups. Once SetLigoError has cleared
 * it, drawing goes on, and nothing drawn before is lost. A handle that is no port makes these calls do nothing.
 */
#ifndef VANTLE_PORT_H
#define VANTLE_PORT_H

#include "vantle/geometry.h"
#include "vantle/ligo.h"

#ifdef __cplusplus
extern "C" {
#endif

/* clang-format off */

/* Blend modes. SWF has no number for those that are marked: what is drawn in one is put into a layer that is named
 * after the mode, for the movie's own code to apply the kernel of that name (see GetLumbra). */
enum {
  kQuorBlendNormal,
  kQuorBlendMultiply,
  kQuorBlendScreen,
  kQuorBlendDifference,
  kQuorBlendDarken,
  kQuorBlendLighten,
  kQuorBlendColorDodge, /* named */
  kQuorBlendColorBurn,  /* named */
  kQuorBlendExclusion,  /* named */
  kQuorBlendHardLight,
  kQuorBlendOverlay,
  kQuorBlendSoftLight,  /* named */
  kQuorBlendHue,        /* named */
  kQuorBlendSaturation, /* named */
  kQuorBlendColor,      /* named */
  kQuorBlendLuminosity  /* named */
};

enum {
  kQuorImageStencil = 1,    /* paint the current colour where the one-bit image is 0 */
  kQuorImageServerFlag = 8, /* becomes the flag that the image's paint is set with */
  kQuorImageAlphaMask = 16  /* the image is the alpha of the current colour */
};

enum { kQuorTextFill = 1, kQuorTextStroke = 2, kQuorTextClip = 4 };

enum { kQuorPortTypeSWF = 4, kQuorPortTypeUnknown = 0x40000000 };

/* The groups that BeginGroup knows. None of them counts its nesting. */

/* Places fills, strokes and text with the SWF blend mode that the dictionary has, as a Nox number, under "mode".
 * The number is taken towards zero; one that is no SWF mode is the normal mode. */
#define VANTLE_GROUP_BLEND_MODE "BlendMode"
/* Draws the graphic of the QuorFilterRecord under "Filter" in place of all that is drawn inside the group. The graphic
 * lies under this port's matrix and then under that of a new port, which flips y once more. Inside the group every
 * depth handed out is the same one, so a third group nested in two fails. Its end restores one graphics state, as
 * GRestore, unless a restore or the end of a transparency group has already taken the one that its start saved. It
 * fails, and changes nothing, while a transparency group begun inside it is open. */
#define VANTLE_GROUP_FILTER_ATTRIBUTES "FilterAttributes"
/* Gives every fill a shape of its own. */
#define VANTLE_GROUP_NO_CONSOLIDATION "NIMBREL_DISABLE_PATH_CONSOLIDATION"

typedef void (*QuorPointFn)(const VantlePoint* point, void* client);
typedef void (*QuorCurveFn)(const VantlePoint* first, const VantlePoint* second, const VantlePoint* end, void* client);
typedef void (*QuorCloseFn)(void* client);

/* These pass a failure's message to LigoReportError and answer 0. The factories answer an owned port that places its
 * drawing on `frame`, from depth 1 up; releasing it places what is pending. Give them the animation's own version
 * code: it chooses how bitmaps, strokes and glyphs are written. Their frames must be the animation's. */
#define QUOR_SWF_NEW_PORT_PROCS(PROC, SPARE) \
  /* As NewPort2. The second frame must be a frame, and is not used. */ \
  PROC(LigoContainer*, NewPort, QuorVantleNewPortProc, \
       (uint32_t width, uint32_t height, uint32_t version_code, LigoContainer* frame, LigoContainer* second_frame, \
        LigoContainer* animation)) \
  /* Defines its characters in the animation's dictionary. */ \
  PROC(LigoContainer*, NewPort2, QuorVantleNewPortProc2, \
       (uint32_t width, uint32_t height, uint32_t version_code, LigoContainer* frame, LigoContainer* animation)) \
  /* Defines them in the parent frame, which must be on the main timeline. What either kind of port draws reaches a \
     Sketra package, clipping shapes included, which its library holds and its frames do not place. */ \
  PROC(LigoContainer*, NewPort3, QuorVantleNewPortProc3, \
       (uint32_t width, uint32_t height, uint32_t version_code, LigoContainer* frame, LigoContainer* parent_frame, \
        LigoContainer* animation)) \
  /* The last two again, with a symbol context or null. */ \
  PROC(LigoContainer*, NewPort4, QuorVantleNewPortProc4, \
       (uint32_t width, uint32_t height, uint32_t version_code, LigoContainer* frame, LigoContainer* animation, \
        LigoContainer* symbol_context)) \
  PROC(LigoContainer*, NewPort5, QuorVantleNewPortProc5, \
       (uint32_t width, uint32_t height, uint32_t version_code, LigoContainer* frame, LigoContainer* parent_frame, \
        LigoContainer* animation, LigoContainer* symbol_context)) \
  /* These three first place the pending fills. Once depth 65535 has been used, the depth reads 0 and drawing \
     fails with "Invalid Depth" until a depth is set. Drawing that would land on a depth which the timeline holds \
     there (this frame, or an earlier one whose object no frame has removed since) or which a later frame places \
     anew fails, here too, with an error that names the depth, and the error is also stored on the port. A symbol \
     context that is naming a clip for the port may not set its depth. */ \
  PROC(uint16_t, GetCurrentDepth, QuorVantleGetCurrentDepth, (LigoContainer* port)) \
  PROC(void, SetCurrentDepth, QuorVantleSetCurrentDepth, (LigoContainer* port, uint16_t depth)) \
  PROC(void, FlushGraphics, QuorVantleFlushGraphics, (LigoContainer* port)) \
  /* An owned handle of the frame that drawing goes to: the innermost transparency group's, or the port's own. A \
     group's frame takes nothing more once the group has ended. */ \
  PROC(LigoContainer*, GetCurrentFrame, QuorVantleGetCurrentFrame, (LigoContainer* port))
VANTLE_DECLARE_INTERFACE(QuorSWFNewPortInterface, QUOR_SWF_NEW_PORT_PROCS);

/* Also found on the host's own ports through GetMethod. Procedures without named arguments do nothing here. */
#define QUOR_PORT_PROCS(PROC, SPARE) \
  /* kQuorPortTypeSWF; kQuorPortTypeUnknown for a handle that is no port. */ \
  PROC(uint32_t, GetPortType, QuorPortGetPortTypeProc, (LigoContainer* port)) \
  /* The stored error, owned, or null. */ \
  PROC(LigoError*, GetLigoError, QuorPortGetLigoErrorProc, (LigoContainer* port)) \
  /* Stores an error, or clears it with null. Takes over the caller's reference. */ \
  PROC(void, SetLigoError, QuorPortSetLigoErrorProc, (LigoContainer* port, LigoError* error)) \
  PROC(uint32_t, PortOptions, QuorPortOptionsProcV3, (LigoContainer* port, uint32_t, uint32_t)) \
  PROC(void, SetLinearizationFunction, QuorPortSetLinearizationFunctionProc, (LigoContainer* port, void*)) \
  PROC(uint32_t, IsSpotColorPlate, QuorPortIsSpotColorPlateProc, (LigoContainer* port, void*)) \
  PROC(uint32_t, IsSpotColorCs, QuorPortIsSpotColorCsProc, (LigoContainer* port, void*)) \
  PROC(void, SetTextGridSize, QuorPortSetTextGridSizeProc, (LigoContainer* port, uint32_t)) \
  PROC(void, SetTransfer, QuorPortSetTransferProc, (LigoContainer* port, void*, void*, void*, void*)) \
  PROC(void, SetFlat, QuorPortSetFlatProc, (LigoContainer* port, float)) \
  PROC(void, SetSmoothness, QuorPortSetSmoothnessProc, (LigoContainer* port, float)) \
  PROC(void, SetHalftone, QuorPortSetHalftoneProc, (LigoContainer* port, void*)) \
  /* Copies the entries. */ \
  PROC(LigoError*, SetColorConvertOptions, QuorPortSetColorConvertOptionsProc, \
       (LigoContainer* port, LigoContainer* dictionary)) \
  /* The port's own dictionary, borrowed. */ \
  PROC(LigoError*, GetColorConvertOptions, QuorPortGetColorConvertOptionsProc, \
       (LigoContainer* port, LigoContainer** dictionary)) \
  /* These four answer the stored error. The functions, which may be null, are only kept for reading back. */ \
  PROC(LigoError*, SetRenderIntent, QuorPortSetRenderIntentProc, (LigoContainer* port, uint32_t)) \
  PROC(LigoError*, SetOverPrintMode, QuorPortSetOverPrintModeProc, (LigoContainer* port, uint32_t)) \
  PROC(LigoError*, SetUnderColorRemoval, QuorPortSetUnderColorRemovalProc, \
       (LigoContainer* port, LigoContainer* function)) \
  PROC(LigoError*, SetBlackGeneration, QuorPortSetBlackGenerationProc, (LigoContainer* port, LigoContainer* function)) \
  PROC(void, NewPath, QuorPortNewPathProc, (LigoContainer* port)) \
  PROC(void, MoveTo, QuorPortMoveToProc, (LigoContainer* port, float x, float y)) \
  /* Does nothing. */ \
  PROC(void, RMoveTo, QuorPortRMoveToProc, (LigoContainer* port, float, float)) \
  /* Lines and curves fail with "no current point" on an empty path. */ \
  PROC(void, LineTo, QuorPortLineToProc, (LigoContainer* port, float x, float y)) \
  PROC(void, CurveTo, QuorPortCurveToProc, \
       (LigoContainer* port, float x1, float y1, float x2, float y2, float x3, float y3)) \
  /* The first control point is the current point. */ \
  PROC(void, CurveToV, QuorPortCurveToVProc, (LigoContainer* port, float x2, float y2, float x3, float y3)) \
  PROC(void, ClosePath, QuorPortClosePathProc, (LigoContainer* port)) \
  /* A closed subpath between two opposite corners. */ \
  PROC(void, Rect, QuorPortRectProc, (LigoContainer* port, float x0, float y0, float x1, float y1)) \
  /* Both narrow the clip to the current path, and keep the path. */ \
  PROC(LigoError*, Clip, QuorPortClipProcV2, (LigoContainer* port)) \
  PROC(LigoError*, EOClip, QuorPortEOClipProcV2, (LigoContainer* port)) \
  /* Narrows the clip to a host path, by its own rule, and empties the current path. */ \
  PROC(LigoError*, ClipPath, QuorPortClipPathProc, (LigoContainer* port, LigoContainer* path)) \
  /* Multiplies the alpha of what is drawn after it, whatever it is drawn with: colours, images, gradients, text and \
     groups. It and a colour's own alpha are each taken within 0 to 1. One that is not finite fails, and the alpha \
     before it stays. A colour's other components are not clamped: each keeps the low byte of 255 times itself. */ \
  PROC(void, SetAlpha, QuorPortSetAlphaProc, (LigoContainer* port, float alpha, uint32_t)) \
  /* A soft mask for what follows, or null. A null matrix is the identity; bit 0 of the flags is kept. */ \
  PROC(void, SetAlphaServer, QuorPortSetAlphaServerProcV4, \
       (LigoContainer* port, LigoContainer* paint, const VantleMatrix* matrix, uint32_t flags)) \
  PROC(void, RemoveAlphaServer, QuorPortRemoveAlphaServerProc, (LigoContainer* port)) \
  /* What is drawn up to the matching end becomes one clip, cut to the bounds and placed with the present alpha, \
     blend mode and soft mask. A layer is composited by itself. In a knockout group, later child groups erase \
     earlier ones. */ \
  PROC(LigoError*, StartTransparencyGroup, QuorPortStartTransparencyGroupProcV2, \
       (LigoContainer* port, const VantleRect* bounds, void*, uint32_t layer, uint32_t knockout)) \
  /* Fails without a start, and while a "FilterAttributes" group begun inside it is open: then nothing changes. If \
     it fails otherwise the group is closed all the same, and its content is lost. Groups that are open when the \
     port is released are ended then. */ \
  PROC(LigoError*, EndTransparencyGroup, QuorPortEndTransparencyGroupProcV2, (LigoContainer* port)) \
  PROC(void, SetOverPrint, QuorPortSetOverPrintProc, (LigoContainer* port, uint32_t)) \
  /* A number that is no kQuorBlend mode is the normal mode. */ \
  PROC(void, SetBlendingMode, QuorPortSetBlendingModeProc, (LigoContainer* port, uint32_t mode)) \
  /* The current path is part of the state. A restore without a save is ignored. */ \
  PROC(void, GSave, QuorPortGSaveProc, (LigoContainer* port)) \
  PROC(void, GRestore, QuorPortGRestoreProc, (LigoContainer* port)) \
  PROC(void, Translate, QuorPortTranslateProc, (LigoContainer* port, float tx, float ty)) \
  /* Scale, Concat and SetMatrix also scale a line width that was set before them: set the width last. */ \
  PROC(void, Scale, QuorPortScaleProc, (LigoContainer* port, float sx, float sy)) \
  PROC(void, Concat, QuorPortConcatProc, (LigoContainer* port, const VantleMatrix* matrix)) \
  PROC(void, Rotate, QuorPortRotateProc, (LigoContainer* port, float degrees)) \
  PROC(void, SetLineWidth, QuorPortSetLineWidthProc, (LigoContainer* port, float width)) \
  /* Copies the lengths. */ \
  PROC(void, SetLineDash, QuorPortSetLineDashProc, \
       (LigoContainer* port, float phase, uint32_t count, const float* lengths)) \
  PROC(void, SetLineCap, QuorPortSetLineCapProc, (LigoContainer* port, uint32_t cap)) \
  PROC(void, SetLineJoin, QuorPortSetLineJoinProc, (LigoContainer* port, uint32_t join)) \
  PROC(void, SetMiterLimit, QuorPortSetMiterLimitProc, (LigoContainer* port, float limit)) \
  PROC(void, SetStrokeAdjust, QuorPortSetStrokeAdjustProc, (LigoContainer* port, uint32_t)) \
  /* The paint of what follows; a soft mask becomes the alpha server. Matrix and flags as for SetAlphaServer. */ \
  PROC(void, SetColorServer, QuorPortSetColorServerProcV4, \
       (LigoContainer* port, LigoContainer* paint, const VantleMatrix* matrix, uint32_t flags)) \
  /* Both fill the current path and empty it. Solid fills wait in a batch. There, consecutive fills of one colour \
     merge, so translucent ones do not darken where they overlap; and a stroke joins a fill of the same path, \
     above it whichever came first. Native gradients are interpolated in linear RGB. Whatever SWF cannot express \
     is rasterised at one pixel to the unit. */ \
  PROC(LigoError*, Fill, QuorPortFillProcV2, (LigoContainer* port)) \
  PROC(LigoError*, EOFill, QuorPortEOFillProcV2, (LigoContainer* port)) \
  /* Replaces the current path with a host path, and fills that by its own rule. */ \
  PROC(LigoError*, FillPath, QuorPortFillPathProc, (LigoContainer* port, LigoContainer* path)) \
  /* Strokes the current path and empties it: with an SWF line style where one will do, else as a filled outline. */ \
  PROC(LigoError*, Stroke, QuorPortStrokeProcV2, (LigoContainer* port)) \
  /* Strokes a host path, with its own stroke parameters if it has any. */ \
  PROC(LigoError*, StrokePath, QuorPortStrokePathProc, (LigoContainer* port, LigoContainer* path)) \
  /* The matrix, or the identity for null, maps the image's space into user space. Sides are at most 65535 pixels. */ \
  PROC(LigoError*, Image, QuorPortImageProcV2, \
       (LigoContainer* port, LigoContainer* image, const VantleMatrix* matrix, uint32_t flags)) \
  /* The matrix, or the identity for null, maps text space into user space. Filled text of a constant colour whose \
     character matrix neither turns nor skews becomes SWF text in an embedded font, and is only filled even if it \
     is to be stroked too; all other text becomes outlines. A font's name keeps 31 bytes, and its DefineFontName \
     tag is empty. Under version code 100 glyphs have no outlines. */ \
  PROC(LigoError*, Show, QuorPortShowProcV5, \
       (LigoContainer* port, LigoContainer* text_list, uint32_t flags, const VantleMatrix* matrix)) \
  PROC(LigoError*, ShowNoList, QuorPortShowNoListProcV5, \
       (LigoContainer* port, LigoContainer* text, uint32_t flags, const VantleMatrix* matrix)) \
  /* Both narrow the clip to all the outlines together, and leave those as the current path. */ \
  PROC(LigoError*, TextClip, QuorPortTextListClipProc, \
       (LigoContainer* port, LigoContainer* text_list, uint32_t flags, const VantleMatrix* matrix)) \
  PROC(LigoError*, TextClipNoList, QuorPortTextNoListClipProc, \
       (LigoContainer* port, LigoContainer* text, uint32_t flags, const VantleMatrix* matrix)) \
  /* Draws nothing. Set the shading as the paint and fill a path. */ \
  PROC(LigoError*, ShadingFill, QuorPortShadingFillProcV2, (LigoContainer* port, LigoContainer* shading)) \
  /* A port is also a dictionary: these four have the types of CorvelConstDictionary and CorvelMutableDictionary, \
     so that whoever takes the port for a dictionary calls them rightly. Clone and CopyEntries do nothing, write \
     nothing and answer null, whatever they are given. */ \
  PROC(LigoError*, Clone, CorvelDictionaryCloneProc, \
       (LigoContainer** result, LigoContainer* port, void*, void*, void*)) \
  PROC(LigoError*, CopyEntries, CorvelDictionaryCopyEntriesProc, (LigoContainer* source, LigoContainer* destination)) \
  /* A host dictionary that lives as long as the port, for the host's own use. */ \
  PROC(LigoError*, Get, CorvelDictionaryGetProc, (void** value, LigoContainer* port, LigoStringAtom* key)) \
  PROC(LigoError*, Set, CorvelDictionarySetProc, \
       (LigoContainer* port, LigoStringAtom* key, void* value, void* first, void* second)) \
  /* Names other than the three above are ignored. */ \
  PROC(LigoError*, BeginGroup, QuorPortBeginGroupProc, \
       (LigoContainer* port, LigoStringAtom* name, LigoContainer* dictionary)) \
  PROC(LigoError*, EndGroup, QuorPortEndGroupProc, (LigoContainer* port, LigoStringAtom* name))
VANTLE_DECLARE_INTERFACE(QuorVantleInterface, QUOR_PORT_PROCS);

/* Reading the graphics state, in three stretches that are put together below. A result may be null unless a procedure
 * says that it is needed. */
#define QUOR_GSTATE_GEOMETRY_PROCS(PROC, SPARE) \
  /* 1 for a port of this module. Passes a failure to LigoReportError. */ \
  PROC(int32_t, IsGStatePort, QuorGStatePortIsGStatePortProc, (LigoContainer* handle)) \
  /* The matrix from user space to the stage. The result is needed. */ \
  PROC(void, GetMatrix, QuorGStatePortGetMatrixProc, (LigoContainer* port, VantleMatrix* matrix)) \
  /* The same, in one matrix for the whole process that the next call on any port overwrites. Null after a \
     failure. */ \
  PROC(const VantleMatrix*, GetVarnMatrix, QuorGStatePortGetVarnMatrixProc, (LigoContainer* port)) \
  /* The three dash results are written only together; the lengths are borrowed from the state. The flag is 0. */ \
  PROC(void, GetStrokeParams, QuorGStatePortGetStrokeParamsProc, \
       (LigoContainer* port, float* width, float* dash_phase, uint32_t* dash_count, const float** dashes, \
        uint32_t* cap, uint32_t* join, float* miter_limit, uint8_t* flag))

#define QUOR_GSTATE_PAINTING_PROCS(PROC, SPARE) \
  /* 1 for a new port. */ \
  PROC(uint32_t, CurrentGStateLevel, QuorGStatePortCurrentGStateLevelProc, (LigoContainer* port)) \
  /* Both results are 0. */ \
  PROC(void, GetTransparencyGroupInfo, QuorGStatePortGetTransparencyGroupInfoProc, \
       (LigoContainer* port, void*, uint32_t* first, uint32_t* second)) \
  /* These three answer the stored error and write nothing, if there is one. Whatever was set, alpha reads 1.0, \
     and the blend mode and overprint 0. The flag is that of the colour server. */ \
  PROC(LigoError*, GetAlpha, QuorGStatePortGetAlphaProc, (LigoContainer* port, float* alpha, uint32_t* flag)) \
  PROC(LigoError*, GetBlendingMode, QuorGStatePortGetBlendingModeProc, (LigoContainer* port, uint32_t* mode)) \
  PROC(LigoError*, GetOverPrint, QuorGStatePortGetOverPrintProc, (LigoContainer* port, uint32_t* overprint)) \
  /* Replaces the current path with the outline of its stroke. */ \
  PROC(LigoError*, StrokePath, QuorGStatePortStrokePathProc, (LigoContainer* port)) \
  /* Replaces the current path with the host's optimised copy of it. */ \
  PROC(LigoError*, SimplifyPath, QuorGStatePortSimplifyPathProc, (LigoContainer* port)) \
  /* Walks the current path in stage coordinates. Any callback may be null. */ \
  PROC(void, IteratePathSegs, QuorGStatePortIteratePathSegsProc, \
       (LigoContainer* port, QuorPointFn move_to, QuorPointFn line_to, QuorCurveFn curve_to, QuorCloseFn close_path, \
        void* client)) \
  /* Replaces the matrix from user space to the stage, the flip of y included. Null is the identity. */ \
  PROC(void, SetMatrix, QuorGStatePortSetMatrixProc, (LigoContainer* port, const VantleMatrix* matrix)) \
  /* Both answer a borrowed paint or null, with the matrix and flag that it was set with. The paint is needed. */ \
  PROC(LigoError*, GetColorServer, QuorGStatePortGetColorServerProcV3, \
       (LigoContainer* port, LigoContainer** paint, VantleMatrix* matrix, uint32_t* flag)) \
  PROC(LigoError*, GetAlphaServer, QuorGStatePortGetAlphaServerProcV3, \
       (LigoContainer* port, LigoContainer** paint, VantleMatrix* matrix, uint32_t* flag)) \
  /* Does nothing and answers null. */ \
  PROC(LigoError*, PSPassThrough, QuorGStatePortPSPassThroughProcV2, (void)) \
  PROC(void, AddComment, QuorGStatePortAddCommentProc, (LigoContainer* port, uint32_t, void*, uint32_t))

#define QUOR_GSTATE_COLOR_PROCS(PROC, SPARE) \
  /* The results of both are 0. */ \
  PROC(LigoError*, GetRenderIntent, QuorPortGetRenderIntentProc, \
       (LigoContainer* port, uint32_t* is_set, uint32_t* intent)) \
  PROC(LigoError*, GetOverPrintMode, QuorPortGetOverPrintModeProc, \
       (LigoContainer* port, uint32_t* is_set, uint32_t* mode)) \
  /* Both answer a borrowed function or null. */ \
  PROC(LigoError*, GetUnderColorRemoval, QuorPortGetUnderColorRemovalProc, \
       (LigoContainer* port, uint32_t* is_set, LigoContainer** function)) \
  PROC(LigoError*, GetBlackGeneration, QuorPortGetBlackGenerationProc, \
       (LigoContainer* port, uint32_t* is_set, LigoContainer** function)) \
  /* Null. */ \
  PROC(LigoError*, GetGStateColorOptions, QuorPortGetGStateColorOptionsProc, (LigoContainer* port, void** options))

/* In the order in which the module registers them. */
#define QUOR_SWF_GSTATE_PORT_PROCS(PROC, SPARE) \
  QUOR_GSTATE_GEOMETRY_PROCS(PROC, SPARE) \
  QUOR_GSTATE_PAINTING_PROCS(PROC, SPARE) \
  QUOR_GSTATE_COLOR_PROCS(PROC, SPARE)
VANTLE_DECLARE_INTERFACE(QuorSWFGStatePortInterface, QUOR_SWF_GSTATE_PORT_PROCS);

/* In the order in which the module finds them on a port through GetMethod. */
#define QUOR_GSTATE_PORT_PROCS(PROC, SPARE) \
  QUOR_GSTATE_GEOMETRY_PROCS(PROC, SPARE) \
  QUOR_GSTATE_COLOR_PROCS(PROC, SPARE) \
  QUOR_GSTATE_PAINTING_PROCS(PROC, SPARE)
VANTLE_DECLARE_INTERFACE(QuorGStatePort, QUOR_GSTATE_PORT_PROCS);

/* clang-format on */

#ifdef __cplusplus
}
#endif

#endif
