/* What the module expects of the host's graphics library, Quor. Only a host that opens ports needs it.
 *
 * Its objects are containers. What a procedure named Get... answers is borrowed from the object that was asked, and so
 * are pointers to data. What a procedure makes is owned. A result that the caller does not want may be null wherever a
 * procedure has several. The procedures of ports, the host's as well as the module's, are listed in vantle/port.h.
 */
#ifndef VANTLE_QUOR_H
#define VANTLE_QUOR_H

#include "vantle/geometry.h"
#include "vantle/ligo.h"

#ifdef __cplusplus
extern "C" {
#endif

/* clang-format off */

/* ---- Colour spaces ---- */

enum { kQuorBaseRGB = 1, kQuorBaseCMYK = 2 };                  /* kinds of NewBaseColorSpace */
enum { kQuorColorSpaceOpaque = 2, kQuorColorSpaceWithAlpha = 3 }; /* its flags */
enum { kQuorFamilySeparation = 4, kQuorFamilyIndexed = 6 };    /* the families that the module tells apart */

#define QUOR_NEW_COLOR_SPACE_PROCS(PROC, SPARE) \
  PROC(LigoError*, NewBaseColorSpace, QuorNewColorSpaceBaseProcV5, \
       (LigoContainer** result, uint32_t kind, uint32_t flags)) \
  SPARE(NewUcrBgColorSpace, QuorNewColorSpaceUcrBgProcV3) \
  SPARE(NewCalColorSpace, QuorNewColorSpaceCalProcV5) \
  SPARE(NewSeparationColorSpace, QuorNewColorSpaceSeparationProcV5) \
  SPARE(NewSeparation2ColorSpace, QuorNewColorSpaceSeparation2ProcV5) \
  SPARE(NewSeparation3ColorSpace, QuorNewColorSpaceSeparation3ProcV4) \
  SPARE(NewDeviceNColorSpace, QuorNewColorSpaceDeviceNProcV5) \
  SPARE(NewNChannelColorSpace, QuorNewColorSpaceNChannelProcV2) \
  SPARE(NewIndexedColorSpace, QuorNewColorSpaceIndexedProcV5)
VANTLE_DECLARE_INTERFACE(QuorNewColorSpaceInterface, QUOR_NEW_COLOR_SPACE_PROCS);

#define QUOR_COLOR_SPACE_PROCS(PROC, SPARE) \
  PROC(int32_t, GetFamily, QuorColorSpaceGetFamilyProc, (LigoContainer* space)) \
  SPARE(NumComponents, QuorColorSpaceNumComponentsProc) \
  SPARE(NumColorComponents, QuorColorSpaceNumColorComponentsProc) \
  PROC(int32_t, HasAlpha, QuorColorSpaceHasAlphaProc, (LigoContainer* space)) \
  SPARE(CloneAlpha, QuorColorSpaceCloneAlphaProc) \
  SPARE(GetBaseFamily, QuorColorSpaceGetBaseFamilyProc) \
  SPARE(GetProfile, QuorColorSpaceGetProfileProcV2) \
  SPARE(GetRange, QuorColorSpaceGetRangeProc) \
  SPARE(GetBaseCs, QuorColorSpaceGetBaseCsProcV2) \
  SPARE(GetUCR, QuorColorSpaceGetUCRProcV2) \
  SPARE(GetBG, QuorColorSpaceGetBGProcV2) \
  SPARE(GetOPM, QuorColorSpaceGetOPMProcV2) \
  SPARE(ConvertOneColor, QuorColorSpaceConvertOneColorV3) \
  SPARE(ConvertColors, QuorColorSpaceConvertColorsV4) \
  SPARE(ConvertLocColors, QuorColorSpaceConvertLocColors) \
  SPARE(GetDontSwapProfile, QuorColorSpaceGetDontSwapProfileProc) \
  SPARE(GetNoSameFamilyConversion, QuorColorSpaceGetNoSameFamilyConversionProc) \
  /* The 256 entries of an indexed space: R, G, B, with an alpha byte where the image's encoding puts it. */ \
  PROC(const uint8_t*, GetIndexedTable, QuorColorSpaceGetIndexedTableProc, (LigoContainer* space)) \
  SPARE(GetIndexedNumEntries, QuorColorSpaceGetIndexedNumEntriesProcV2) \
  /* Bytes in one entry of that table. */ \
  PROC(int32_t, GetIndexedNumComps, QuorColorSpaceGetIndexedNumCompsProcV2, (LigoContainer* space)) \
  SPARE(GetIndexedEncoding, QuorColorSpaceGetIndexedEncodingProc) \
  SPARE(GetAltColors, QuorColorSpaceGetAltColorsProc) \
  SPARE(GetInkSolidity, QuorColorSpaceGetInkSolidityProc) \
  SPARE(GetSeparationIsSpotColor, QuorColorSpaceGetSeparationIsSpotColorProc) \
  SPARE(GetTintTransform, QuorColorSpaceGetTintTransformProcV2) \
  SPARE(GetDeviceNColorant, QuorColorSpaceGetDeviceNColorantProc) \
  SPARE(GetCsList, QuorColorSpaceGetCsListProc) \
  SPARE(GetNChannelCsList, QuorColorSpaceGetNChannelCsListProc) \
  SPARE(GetNChannelDef, QuorColorSpaceGetNChannelDefProc) \
  SPARE(NumProcessComponents, QuorColorSpaceNumProcessComponentsProc) \
  SPARE(NumSpotComponents, QuorColorSpaceNumSpotComponentsProc) \
  SPARE(HasFullSetOfProcessComponents, QuorColorSpaceHasFullSetOfProcessComponentsProc) \
  SPARE(WillBehaveAsNChannel, QuorColorSpaceWillBehaveAsNChannelProc) \
  SPARE(GetUniqueID, QuorColorSpaceGetUniqueID) \
  SPARE(ColorSpaceEqual, QuorColorSpaceColorSpaceEqualProc) \
  SPARE(FillColorTab, QuorColorSpaceFillColorTabProc) \
  SPARE(GetSubSpaceChannels, QuorColorSpaceGetSubSpaceChannelsProc)
VANTLE_DECLARE_INTERFACE(QuorColorSpaceInterface, QUOR_COLOR_SPACE_PROCS);

/* ---- Functions of one input ---- */

enum { kQuorFunctionSampled = 0, kQuorFunctionExponential = 1, kQuorFunctionStitching = 2 };

/* f(t) = c0 + t^exponent (c1 - c0), with t running from 0 to 1 over the domain. */
typedef struct QuorInterpFunctionData {
  const float* c0;
  const float* c1;
  float exponent;
} QuorInterpFunctionData;

#define QUOR_NEW_FUNCTION_PROCS(PROC, SPARE) \
  SPARE(NewSampledFunction, QuorNewSampledFunctionProcV3) \
  /* Copies what it is given. The range may be null. */ \
  PROC(LigoError*, NewInterpFunction, QuorNewInterpFunctionProcV3, \
       (LigoContainer** result, uint32_t inputs, const float* domain, uint32_t outputs, const float* range, \
        const QuorInterpFunctionData* data)) \
  SPARE(NewStitchFunction, QuorNewStitchFunctionProcV3) \
  SPARE(NewPCFunction, QuorNewPCFunctionProcV3) \
  SPARE(NewPolynomialFunction, QuorNewPolynomialFunctionProcV1)
VANTLE_DECLARE_INTERFACE(QuorNewFunctionInterface, QUOR_NEW_FUNCTION_PROCS);

#define QUOR_FUNCTION_PROCS(PROC, SPARE) \
  PROC(int32_t, GetType, QuorFunctionGetTypeProc, (LigoContainer* function)) \
  SPARE(GetDimIn, QuorFunctionGetDimInProc) \
  PROC(uint32_t, GetDimOut, QuorFunctionGetDimOutProc, (LigoContainer* function)) \
  /* Two floats. */ \
  PROC(const float*, GetDomain, QuorFunctionGetDomainProc, (LigoContainer* function)) \
  /* Two floats for each output, or null. */ \
  PROC(const float*, GetRange, QuorFunctionGetRangeProc, (LigoContainer* function)) \
  SPARE(GetSampledFunctionData, QuorFunctionGetSampledFunctionDataProc) \
  SPARE(GetInterpFunctionData, QuorFunctionGetInterpFunctionDataProc) \
  /* The list of sub-functions, the bounds between them (one fewer), and two encode values for each. */ \
  PROC(void, GetStitchFunctionData, QuorFunctionGetStitchFunctionDataProc, \
       (LigoContainer* function, LigoContainer** functions, const float** bounds, const float** encode)) \
  SPARE(GetPCFunctionData, QuorFunctionGetPCFunctionDataProc) \
  SPARE(GetPolynomialFunctionData, QuorFunctionGetPolynomialFunctionDataProc) \
  SPARE(FunctionEqual, QuorFunctionFunctionEqualProc) \
  /* Writes at most output_count values. */ \
  PROC(void, ApplyFunction, QuorFunctionApplyFunctionProcV2, \
       (LigoContainer* function, const float* inputs, uint32_t input_count, float* outputs, uint32_t output_count))
VANTLE_DECLARE_INTERFACE(QuorFunctionInterface, QUOR_FUNCTION_PROCS);

#define QUOR_NEW_FUNCTION_LIST_PROCS(PROC, SPARE) \
  /* An empty list. */ \
  PROC(LigoError*, NewFunctionList, QuorNewFunctionListProcV3, (LigoContainer** result, void*))
VANTLE_DECLARE_INTERFACE(QuorNewFunctionListInterface, QUOR_NEW_FUNCTION_LIST_PROCS);

#define QUOR_FUNCTION_LIST_PROCS(PROC, SPARE) \
  SPARE(AddFunction, QuorFunctionListAddFunctionProcV2) \
  PROC(uint32_t, GetNumFunctions, QuorFunctionListGetNumFunctionsProc, (LigoContainer* list)) \
  /* Null past the end. */ \
  PROC(LigoContainer*, GetNthFunction, QuorFunctionListGetNthFunctionProcV2, (LigoContainer* list, uint32_t index))
VANTLE_DECLARE_INTERFACE(QuorFunctionListInterface, QUOR_FUNCTION_LIST_PROCS);

/* ---- Images ----
 *
 * An image covers its bounds in its own space, one unit to a pixel, and its first row lies at y0. Components have 8
 * bits; alpha is straight, and comes first unless the encoding has kQuorEncodingAlphaLast. One-bit images start each
 * byte with its most significant bit. */

enum { kQuorEncodingAlphaLast = 1 << 9 };
enum { kQuorInstantiateTiles = 2 };

#define QUOR_NEW_IMAGE_PROCS(PROC, SPARE) \
  /* An image of 24 or 32 bits that owns its pixels. */ \
  PROC(LigoError*, NewAlloc, QuorNewImageAllocProcV5, \
       (LigoContainer** result, LigoContainer* space, const VantleIntRect* bounds, uint32_t bits_per_pixel, uint32_t, \
        uint32_t, void*, void*, void*, void*)) \
  /* An image over the given pixels. Decode pair, chroma key, OPI and matte colour may each be null, and are \
     copied. */ \
  PROC(LigoError*, NewImage, QuorNewImageProcV6, \
       (LigoContainer** result, LigoContainer* space, const VantleIntRect* bounds, uint32_t bits_per_pixel, \
        LigoSharedBuff* pixels, uint32_t byte_width, uint32_t encoding, const float* decode, const void* chroma_key, \
        LigoContainer* opi, const void* matte_color)) \
  /* The same over the producer of a virtual image. */ \
  PROC(LigoError*, NewImageProducer, QuorNewImageProducerProcV2, \
       (LigoContainer** result, LigoContainer* producer, LigoContainer* space, const VantleIntRect* bounds, \
        uint32_t bits_per_pixel, uint32_t encoding, const float* decode, const void* chroma_key, LigoContainer* opi, \
        const void* matte_color)) \
  SPARE(NewDDB, QuorNewImageDDBProc)
VANTLE_DECLARE_INTERFACE(QuorNewImageInterface, QUOR_NEW_IMAGE_PROCS);

#define QUOR_IMAGE_PROCS(PROC, SPARE) \
  PROC(LigoContainer*, GetColorSpace, QuorImageGetColorSpaceV3, (LigoContainer* image)) \
  /* The pixels; null for a virtual image. */ \
  PROC(LigoSharedBuff*, GetSharedBuffer, QuorImageGetSharedBuffer, (LigoContainer* image)) \
  SPARE(PeekBaseAddr, QuorImagePeekBaseAddr) \
  SPARE(IsGPUImage, QuorImageIsGPUImage) \
  SPARE(IsLost, QuorImageIsLost) \
  SPARE(GetCPUPixels, QuorImageGetCPUPixels) \
  PROC(const VantleIntRect*, GetBounds, QuorImageGetBounds, (LigoContainer* image)) \
  SPARE(GetBufferSize, QuorImageGetBufferSize) \
  SPARE(InitBuffer, QuorImageInitBuffer) \
  /* Null when there is none. The module only passes it on, as it does the matte colour. */ \
  PROC(const void*, GetChromaKey, QuorImageGetChromaKey, (LigoContainer* image)) \
  PROC(const void*, GetMatteColor, QuorImageGetMatteColor, (LigoContainer* image)) \
  PROC(int32_t, GetBitsPerPixel, QuorImageGetBitsPerPixelV2, (LigoContainer* image)) \
  /* Bytes from one row to the next. */ \
  PROC(int32_t, GetByteWidth, QuorImageGetByteWidth, (LigoContainer* image)) \
  SPARE(GetBaseColorSpace, QuorImageGetBaseColorSpaceV3) \
  /* What the lowest and the highest sample stand for, or null. */ \
  PROC(const float*, GetDecode, QuorImageGetDecode, (LigoContainer* image)) \
  /* May be null. */ \
  PROC(LigoContainer*, GetOPI, QuorImageGetOPI, (LigoContainer* image)) \
  PROC(uint32_t, GetEncoding, QuorImageGetEncoding, (LigoContainer* image)) \
  /* Non-zero for an image whose pixels come in tiles. */ \
  PROC(int32_t, IsVirtual, QuorImageIsVirtual, (LigoContainer* image)) \
  SPARE(AnalyzeImage, QuorImageAnalyzeImage) \
  /* Non-zero for a picture of smooth tones, which JPEG suits. */ \
  PROC(LigoError*, IsSmoothSmelter, QuorImageIsSmoothSmelter, (LigoContainer* image, int32_t* smooth, void*)) \
  /* If so, also an owned palette of exactly those colours: A, R, G, B where the image's space has alpha, else R, \
     G, B. */ \
  PROC(LigoError*, UsesLessThan256Colors, QuorImageUsesLessThan256Colors, \
       (LigoContainer* image, int32_t* few, LigoSharedBuff** palette, void*)) \
  SPARE(ColorizeAlphaGrayImage, QuorImageColorizeAlphaGrayImage) \
  /* The producer of a virtual image, else null. */ \
  PROC(LigoContainer*, GetVirtualImage, QuorImageGetVirtualImage, (LigoContainer* image)) \
  /* For an image that came compressed, a Nox dictionary with the arrays "Filter" and "DecodeParms"; else null. */ \
  PROC(LigoError*, GetExistingCompressionParams, QuorImageGetExistingCompressionParams, \
       (LigoContainer* image, LigoContainer** dictionary, void*, void*, uint32_t)) \
  SPARE(IsJPEGProgressive, QuorImageIsJPEGProgressive) \
  /* A simple stream that stands at the start of the compressed bytes. */ \
  PROC(LigoError*, GetExistingCompressionStream, QuorImageGetExistingCompressionStream, \
       (LigoContainer* image, LigoContainer** stream, void*, void*, uint32_t)) \
  /* Answers an image and, unless that is a plain one, an iterator over its tiles. Both are owned. */ \
  PROC(LigoError*, InstantiateImage, QuorImageInstantiateImageV3, \
       (LigoContainer* image, LigoContainer** instance, LigoContainer** iterator, uint32_t mode, void*, void*, void*, \
        void*, void*)) \
  SPARE(Resample, QuorImageResampleV3)
VANTLE_DECLARE_INTERFACE(QuorImageInterface, QUOR_IMAGE_PROCS);

/* Found on a tile iterator through GetMethod. Tiles may have any size and order, and may reach outside the image. */
#define QUOR_VIRTUAL_IMAGE_ITERATOR_PROCS(PROC, SPARE) \
  /* The next tile, borrowed until the next call; null after the last. */ \
  PROC(LigoError*, GetTile, QuorVirtualImageIteratorContainerGetTile, (LigoContainer* iterator, LigoContainer** tile)) \
  /* The same, as a plain image whose bounds give its place. */ \
  PROC(LigoError*, GetTileImage, QuorVirtualImageIteratorContainerGetTileImage, \
       (LigoContainer* iterator, LigoContainer** image))
VANTLE_DECLARE_INTERFACE(QuorVirtualImageIterator, QUOR_VIRTUAL_IMAGE_ITERATOR_PROCS);

/* Found on a producer or a tile through GetMethod. */
#define QUOR_VIRTUAL_IMAGE_PROCS(PROC, SPARE) \
  SPARE(GetProducer, QuorVirtualImageGetProducerProc) \
  SPARE(GetBuffer, QuorVirtualImageTileGetBuffer) \
  SPARE(GetBounds, QuorVirtualImageTileGetBounds) \
  SPARE(GetByteWidth, QuorVirtualImageTileGetByteWidth)
VANTLE_DECLARE_INTERFACE(QuorVirtualImage, QUOR_VIRTUAL_IMAGE_PROCS);

#define QUOR_OPI_PROCS(PROC, SPARE) \
  SPARE(GetFileName, QuorOPIGetFileName) \
  SPARE(GetImageID, QuorOPIGetImageID) \
  SPARE(GetBeginDataCmt, QuorOPIGetBeginDataCmt) \
  SPARE(GetEndDataCmt, QuorOPIGetEndDataCmt) \
  SPARE(GetCropRect, QuorOPIGetCropRect) \
  SPARE(GetImageBounds, QuorOPIGetImageBounds) \
  SPARE(GetTiffASCIIField, QuorOPIGetTiffASCIIField) \
  SPARE(GetImageWidth, QuorOPIGetImageWidth) \
  SPARE(GetImageHeight, QuorOPIGetImageHeight) \
  SPARE(GetProxy, QuorOPIGetProxy) \
  SPARE(GetOmitImage, QuorOPIGetOmitImage) \
  SPARE(GetPageNumber, QuorOPIGetPageNumber) \
  SPARE(GetImageTint, QuorOPIGetImageTint) \
  SPARE(GetDataType, QuorOPIGetDataType) \
  SPARE(AppendTiffASCIIField, QuorOPIAppendTiffASCIIField) \
  SPARE(SetBeginDataCmt, QuorOPISetBeginDataCmt) \
  SPARE(SetEndDataCmt, QuorOPISetEndDataCmt)
VANTLE_DECLARE_INTERFACE(QuorOPIInterface, QUOR_OPI_PROCS);

/* ---- Paints ----
 *
 * A paint lies in the user space of the drawing call, under its own matrix followed by the one that it was set with.
 * The module takes the first three colour components of constants and shadings as red, green and blue. */

enum {
  kQuorPaintConstant = 0,
  kQuorPaintImage = 1,
  kQuorPaintSoftMask = 2,
  kQuorPaintPattern = 3,
  kQuorPaintAxialShading = 5,
  kQuorPaintRadialShading = 6,
  kQuorPaintComposite = 10
};

typedef struct QuorAxialShading {
  float x0, y0, x1, y1;
  float domain[2];
  int32_t extend[2];
} QuorAxialShading;

typedef struct QuorRadialShading {
  float x0, y0, r0, x1, y1, r1;
  float domain[2];
  int32_t extend[2];
} QuorRadialShading;

#define QUOR_NEW_PAINT_PROCS(PROC, SPARE) \
  /* One value for each component of the space, alpha first. */ \
  PROC(LigoError*, NewConstantServer, QuorNewConstantServerProcV3, \
       (LigoContainer** result, LigoContainer* space, const float* values)) \
  SPARE(NewAxialShadingServer, QuorNewAxialShadingServerProcV3) \
  SPARE(NewRadialShadingServer, QuorNewRadialShadingServerProcV3) \
  SPARE(NewFunctionShadingServer, QuorNewFunctionShadingServerProcV3) \
  SPARE(NewMeshShadingServer, QuorNewMeshShadingServerProcV4) \
  SPARE(NewLatticeShadingServer, QuorNewLatticeShadingServerProcV4) \
  SPARE(NewPatternServer, QuorNewPatternServerProcV8) \
  SPARE(NewPatternGroupServer, QuorNewPatternGroupServerProcV2) \
  SPARE(NewSoftMaskServer, QuorNewSoftMaskServerProcV3) \
  SPARE(NewSoftMaskGroupServer, QuorNewSoftMaskGroupServerProc) \
  /* The matrix maps the image's space into the paint's. */ \
  PROC(LigoError*, NewImageServer, QuorNewImageServerProcV4, \
       (LigoContainer** result, LigoContainer* image, const VantleMatrix* matrix, uint32_t flags, uint32_t)) \
  SPARE(NewGradientServer, QuorNewGradientServerProcV6) \
  SPARE(NewCompositeServer, QuorNewCompositeServerProcV4) \
  SPARE(NewCompositeServer2, QuorNewCompositeServer2Proc) \
  SPARE(NewEPSServer, QuorNewEPSServerProcV4) \
  SPARE(NewEPSServer2, QuorNewEPSServer2ProcV3) \
  SPARE(NewEPSServer3, QuorNewEPSServer3Proc)
VANTLE_DECLARE_INTERFACE(QuorNewPaintInterface, QUOR_NEW_PAINT_PROCS);

#define QUOR_PAINT_PROCS(PROC, SPARE) \
  PROC(int32_t, GetType, QuorPaintGetTypeProc, (LigoContainer* paint)) \
  SPARE(GetFlags, QuorPaintGetFlagsProc) \
  /* For an image paint, the space of the colours that the image shows: never an indexed one. */ \
  PROC(LigoContainer*, GetColorSpace, QuorPaintGetColorSpaceProcV2, (LigoContainer* paint)) \
  SPARE(GetBoundingBox, QuorPaintGetBoundingBoxProc) \
  SPARE(Equal, QuorPaintEqualProc) \
  SPARE(GetUniqueID, QuorPaintGetUniqueIDProc) \
  /* Alpha first where the space has it, then at least three values. */ \
  PROC(const float*, GetConstantValues, QuorPaintGetConstantValuesProc, (LigoContainer* paint)) \
  SPARE(GetConstantColorValues, QuorPaintGetConstantColorValuesProc) \
  SPARE(GetConstantAlpha, QuorPaintGetConstantAlphaProc) \
  PROC(void, GetImageParameters, QuorPaintGetImageParametersV4Proc, \
       (LigoContainer* paint, LigoContainer** image, VantleMatrix* matrix, uint32_t* flags, void*)) \
  SPARE(PatternHasGraphics, QuorPaintPatternHasGraphicsProc) \
  /* A pattern with a step of 0 does not repeat: it is a soft mask, whose luminance over the backdrop, through the \
     transfer function, gives alpha. Paint, backdrop and transfer function may be answered as null; a null display \
     list fails the call that asked with "invalid container". */ \
  PROC(void, GetPatternParameters, QuorPaintGetPatternParametersV4Proc, \
       (LigoContainer* paint, LigoContainer** display_list, VantleMatrix* matrix, VantleRect* cell, VantlePoint* step, \
        LigoContainer** cell_paint, void*, void*, LigoContainer** backdrop_space, const float** backdrop, \
        LigoContainer** transfer, void*)) \
  SPARE(GetPatternParameters2, QuorPaintGetPatternParameters2V2Proc) \
  /* The functions give the colour components, then alpha where the space has it. */ \
  PROC(LigoError*, GetAxialShadingParameters, QuorPaintGetAxialShadingParametersV2Proc, \
       (LigoContainer* paint, LigoContainer** space, QuorAxialShading* shading, LigoContainer** functions, \
        VantleMatrix* matrix, void*, void*, int32_t* flag)) \
  PROC(LigoError*, GetRadialShadingParameters, QuorPaintGetRadialShadingParametersV2Proc, \
       (LigoContainer* paint, LigoContainer** space, QuorRadialShading* shading, LigoContainer** functions, \
        VantleMatrix* matrix, void*, void*, int32_t* flag)) \
  SPARE(GetFunctionShadingParameters, QuorPaintGetFunctionShadingParametersV2Proc) \
  SPARE(GetTriangleShadingParameters, QuorPaintGetTriangleShadingParametersV3Proc) \
  SPARE(GetLatticeShadingParameters, QuorPaintGetLatticeShadingParametersV3Proc) \
  SPARE(GetEPSParameters2, QuorPaintGetEPSParameters2Proc) \
  SPARE(GetEPSParameters, QuorPaintGetEPSParametersProcV3) \
  SPARE(GetEPSClient, QuorPaintGetEPSClientProc) \
  PROC(int32_t, NumCompositePaintServers, QuorPaintNumCompositePaintServersProc, (LigoContainer* paint)) \
  PROC(LigoContainer*, GetPaintServerFromComposite, QuorPaintGetPaintServerFromCompositeProc, \
       (LigoContainer* paint, int32_t index)) \
  /* One paint in the given space that stands for the composite; null when there is none. */ \
  PROC(LigoError*, ConvertCompositeToProcess, QuorPaintConvertCompositeToProcessProcV7, \
       (LigoContainer* paint, LigoContainer* space, LigoContainer*, LigoContainer* options, void*, \
        LigoContainer** result)) \
  SPARE(IsGrayRGB, QuorPaintIsGrayRGBProc) \
  SPARE(EmitsNonBinaryColor, QuorPaintEmitsNonBinaryColorProc) \
  SPARE(EmitsNonBinaryAlpha, QuorPaintEmitsNonBinaryAlphaProc) \
  SPARE(Clone, QuorPaintCloneProcV2) \
  /* The same for a constant of a separation. */ \
  PROC(LigoError*, CloneToNewCs, QuorPaintCloneToNewCsProcV4, \
       (LigoContainer* paint, LigoContainer* space, LigoContainer* options, LigoContainer*, void*, void*, \
        LigoContainer** result, void*))
VANTLE_DECLARE_INTERFACE(QuorPaintInterface, QUOR_PAINT_PROCS);

/* ---- Paths ----
 *
 * A path has one operation for each point. A cubic curve is three points; the point of a close is its subpath's
 * start. */

enum { kQuorMoveTo = 0, kQuorLineTo = 1, kQuorCurveTo = 2, kQuorClosePath = 3 };
enum { kQuorPathEvenOdd = 1, kQuorPathHasStroke = 4 };                 /* a path's flags */
enum { kQuorPathOfPoints = 0 };                                        /* read with GetPathPoints, other types not */
enum { kQuorOutside = 0, kQuorInside = 1, kQuorCrossing = 2 };         /* answers of InPath */
enum { kQuorButtCap = 0, kQuorRoundCap = 1, kQuorSquareCap = 2 };
enum { kQuorMiterJoin = 0, kQuorRoundJoin = 1, kQuorBevelJoin = 2 };
enum { kQuorDefaultPathOptions = 0x40000000 };

typedef struct QuorStrokeParams {
  float width;
  uint32_t cap;
  uint32_t join;
  float miter_limit;
  uint32_t dash_count;
  const float* dashes;
  float dash_phase;
} QuorStrokeParams;

#define QUOR_NEW_PATH_PROCS(PROC, SPARE) \
  /* Copies what it is given. The module passes no stroke parameters. */ \
  PROC(LigoError*, NewPath, QuorNewPathNewPathV4, \
       (LigoContainer** result, uint64_t count, const VantlePoint* points, const uint32_t* operations, \
        const QuorStrokeParams* stroke, uint32_t even_odd, uint32_t options, LigoContainer*)) \
  SPARE(NewTextPath, QuorNewPathNewTextPathV4)
VANTLE_DECLARE_INTERFACE(QuorNewPathInterface, QUOR_NEW_PATH_PROCS);

#define QUOR_PATH_PROCS(PROC, SPARE) \
  PROC(LigoError*, GetPathType, QuorPathGetPathTypeProc, (LigoContainer* path, uint32_t* type)) \
  /* As GetPathData. Also fills the stroke parameters, if asked, when the flags have kQuorPathHasStroke. */ \
  PROC(LigoError*, GetPathPoints, QuorPathGetPathPointsProc, \
       (LigoContainer* path, uint64_t* count, const VantlePoint** points, const uint32_t** operations, \
        QuorStrokeParams* stroke, uint32_t* flags)) \
  SPARE(GetPathText, QuorPathGetPathTextProc) \
  SPARE(GetPathBoolOp, QuorPathGetPathBoolOpProc) \
  /* The arrays are valid while the path lives. */ \
  PROC(LigoError*, GetPathData, QuorPathGetPathDataProc, \
       (LigoContainer* path, uint64_t* count, const VantlePoint** points, const uint32_t** operations, \
        uint32_t* flags)) \
  /* May leave the rectangle as it is for a path without bounds. The module passes no matrix. */ \
  PROC(LigoError*, GetBoundingBox, QuorPathGetBoundingBoxProc, \
       (LigoContainer* path, VantleRect* bounds, const VantleMatrix* matrix)) \
  SPARE(GetStrokeWidthFunction, QuorPathGetStrokeWidthFunctionProc) \
  PROC(LigoError*, Transform, QuorPathTransformProc, \
       (LigoContainer** result, LigoContainer* path, const VantleMatrix* matrix)) \
  SPARE(Compound, QuorPathCompoundProc) \
  /* What either path covers. Of two optimised paths it must make an optimised one. */ \
  PROC(LigoError*, Union, QuorPathUnionProc, (LigoContainer** result, LigoContainer* path, LigoContainer* other)) \
  /* What both cover, each by its own rule. */ \
  PROC(LigoError*, Intersect, QuorPathIntersectProc, \
       (LigoContainer** result, LigoContainer* path, LigoContainer* other)) \
  SPARE(Invert, QuorPathInvertProc) \
  SPARE(Subtract, QuorPathSubtractProc) \
  SPARE(Xor, QuorPathXorProc) \
  /* The outline of the stroke. */ \
  PROC(LigoError*, Stroke, QuorPathStrokeProcV3, \
       (LigoContainer** result, LigoContainer* path, const QuorStrokeParams* stroke, uint32_t options, \
        LigoContainer*)) \
  /* Closed subpaths that cover the same area by the even-odd rule, which is how players fill. */ \
  PROC(LigoError*, Optimize, QuorPathOptimizeProc, (LigoContainer** result, LigoContainer* path)) \
  /* Where the rectangle lies. kQuorCrossing is always a safe answer. */ \
  PROC(int32_t, InPath, QuorPathInPathProcV2, (LigoContainer* path, const VantleIntRect* rectangle, uint32_t))
VANTLE_DECLARE_INTERFACE(QuorPathInterface, QUOR_PATH_PROCS);

/* A growing path that the font engine fills. */
#define QUOR_SHARED_BEZIER_PATH_PROCS(PROC, SPARE) \
  /* Null when there is no memory. */ \
  PROC(LigoContainer*, NewPath, QuorNewSharedBezierPathProc, (uint64_t capacity, void*)) \
  SPARE(Realloc, QuorSharedBezierPathReallocProc) \
  SPARE(ReallocGlyphs, QuorSharedBezierPathReallocGlyphsProc) \
  SPARE(Reset, QuorSharedBezierPathResetProc) \
  /* Answers where the path keeps its three pointers, which are read after it has been filled. Each further result */ \
  /* has room for a pointer, and is not read. */ \
  PROC(LigoError*, GetState, QuorSharedBezierPathGetStateProc, \
       (LigoContainer* path, VantlePoint*** points, uint32_t*** operations, uint32_t*** operations_end, void*, void*, \
        void*, void*, void*, void*))
VANTLE_DECLARE_INTERFACE(QuorSharedBezierPathInterface, QUOR_SHARED_BEZIER_PATH_PROCS);

/* ---- Dictionaries ---- */

/* The value of "Filter" in the dictionary of a "FilterAttributes" group. */
typedef struct QuorFilterRecord {
  void* host_data;
  LigoContainer* graphic;
} QuorFilterRecord;

#define QUOR_NEW_DICTIONARY_PROCS(PROC, SPARE) \
  PROC(LigoError*, NewDictionary, QuorNewDictionaryProc, (LigoContainer** result))
VANTLE_DECLARE_INTERFACE(QuorNewDictionaryInterface, QUOR_NEW_DICTIONARY_PROCS);

/* Found on a dictionary through GetMethod. */
#define CORVEL_CONST_DICTIONARY_PROCS(PROC, SPARE) \
  PROC(LigoError*, Clone, CorvelDictionaryCloneProc, \
       (LigoContainer** result, LigoContainer* dictionary, void*, void*, void*)) \
  PROC(LigoError*, CopyEntries, CorvelDictionaryCopyEntriesProc, (LigoContainer* source, LigoContainer* destination)) \
  /* Null for a key that is not there. */ \
  PROC(LigoError*, Get, CorvelDictionaryGetProc, (void** value, LigoContainer* dictionary, LigoStringAtom* key))
VANTLE_DECLARE_INTERFACE(CorvelConstDictionary, CORVEL_CONST_DICTIONARY_PROCS);

/* Found on a dictionary through GetMethod. */
#define CORVEL_MUTABLE_DICTIONARY_PROCS(PROC, SPARE) \
  /* The value and the two arguments after it mean what the host likes: the module only passes them on. */ \
  PROC(LigoError*, Set, CorvelDictionarySetProc, \
       (LigoContainer* dictionary, LigoStringAtom* key, void* value, void* first, void* second))
VANTLE_DECLARE_INTERFACE(CorvelMutableDictionary, CORVEL_MUTABLE_DICTIONARY_PROCS);

/* ---- The host's own ports ---- */

#define QUOR_NEW_RASTER_PORT_PROCS(PROC, SPARE) \
  /* A port whose device space is the image's, and whose drawing is in the image's pixels when each call returns. \
     The module calls its SetColorServer, SetAlphaServer, FillPath, Image and SetMatrix. */ \
  PROC(LigoContainer*, NewImagePort, QuorRasterPortNewImagePortV3Proc, (LigoContainer* image, LigoError** error)) \
  SPARE(NewWindowPort, QuorRasterPortNewWindowPortV3Proc) \
  SPARE(NewBitmapPort, QuorRasterPortNewBitmapPortV3Proc) \
  SPARE(NewCompositePort, QuorRasterPortNewCompositePortV4Proc)
VANTLE_DECLARE_INTERFACE(QuorNewRasterPortInterface, QUOR_NEW_RASTER_PORT_PROCS);

#define QUOR_RASTER_PORT_PROCS(PROC, SPARE) \
  SPARE(IsRasterPort, QuorRasterPortIsRasterPortProc) \
  /* Clears the image, to transparent where it has alpha. */ \
  PROC(LigoError*, Erase, QuorRasterPortEraseProc, (LigoContainer* port)) \
  SPARE(SourceCopy, QuorRasterPortSourceCopyProc) \
  SPARE(SourceCopyPath, QuorRasterPortSourceCopyPathProc) \
  SPARE(InitClip, QuorRasterPortInitClipProc) \
  SPARE(SetDstProfile, QuorRasterPortSetDstProfileProcV3) \
  SPARE(GetImage, QuorRasterPortGetImageProcV4) \
  SPARE(GetImageData, QuorRasterPortGetImageDataProcV2) \
  SPARE(InFill, QuorRasterPortInFillProc) \
  SPARE(InEOFill, QuorRasterPortInEOFillProc) \
  SPARE(InStroke, QuorRasterPortInStrokeProc) \
  SPARE(InShow, QuorRasterPortInShowProcV4) \
  SPARE(MapPoint, QuorRasterPortMapPointProc) \
  SPARE(InverseMapPoint, QuorRasterPortInverseMapPointProc) \
  SPARE(CurrentClipShapeBounds, QuorRasterPortCurrentClipShapeBoundsProc) \
  SPARE(FillDevicePath, QuorRasterPortFillDevicePathProc) \
  SPARE(ClipDevicePath, QuorRasterPortClipDevicePathProc) \
  SPARE(SourceCopyDevicePath, QuorRasterPortSourceCopyDevicePathProc) \
  SPARE(CurrentClipDevicePath, QuorRasterPortCurrentClipDevicePathProc) \
  SPARE(SetCursorProc, QuorRasterPortSetCursorProc) \
  SPARE(SetHalftoneOrigin, QuorRasterPortSetHalftoneOriginProc) \
  SPARE(SetWinDCProc, QuorRasterPortSetWinDCProcV2) \
  SPARE(AttachCallbackData, QuorRasterPortAttachCallbackDataProc) \
  SPARE(GetCallbackData, QuorRasterPortGetCallbackDataProc) \
  SPARE(SetPatternCache, QuorRasterPortSetPatternCacheProc) \
  SPARE(ClipClass, QuorRasterPortClipClassProc) \
  SPARE(ClipClassDev, QuorRasterPortClipClassDevProc) \
  SPARE(SetXORMode, QuorRasterPortSetXORModeProc) \
  SPARE(PlatformDevice, QuorRasterPortPlatformDeviceProcV2) \
  SPARE(PlatformBlit, QuorRasterPortPlatformBlitProcV2) \
  SPARE(PlatformBitmap, QuorRasterPortPlatformBitmapProcV2) \
  SPARE(DefineSpotColorPlate, QuorRasterPortDefineSpotColorPlateProc) \
  SPARE(StartPainting, QuorRasterPortStartPaintingProc) \
  SPARE(EndPainting, QuorRasterPortEndPaintingProc) \
  SPARE(GetMarkedBounds, QuorRasterPortGetMarkedBoundsProc)
VANTLE_DECLARE_INTERFACE(QuorRasterPortInterface, QUOR_RASTER_PORT_PROCS);

#define QUOR_DISPLAY_LIST_PORT_PROCS(PROC, SPARE) \
  /* A port that records; null, when there is no memory, fails the call with "invalid container". The module calls \
     none of its procedures. */ \
  PROC(LigoContainer*, NewPort, QuorDisplayListPortNewPortProcV7, (LigoContainer* stream, void*)) \
  SPARE(IsDisplayListPort, QuorDisplayListPortIsDisplayListPortProc) \
  SPARE(GetDisplayList, QuorDisplayListPortGetDisplayListProc) \
  SPARE(PlayDisplayList, QuorDisplayListPortPlayDisplayListProcV3) \
  SPARE(AddComment, QuorDisplayListPortAddCommentProc) \
  SPARE(GetOptions, QuorDisplayListPortGetOptionsProc)
VANTLE_DECLARE_INTERFACE(QuorDisplayListPortInterface, QUOR_DISPLAY_LIST_PORT_PROCS);

#define QUOR_NEW_GRAPHIX_TO_GSTATE_PORT_PROCS(PROC, SPARE) \
  /* A graphix port that draws into the given port, and holds a reference to it. */ \
  PROC(LigoError*, NewPort, QuorNewGraphixToGStatePortProcV2, (LigoContainer** result, LigoContainer* port, void*))
VANTLE_DECLARE_INTERFACE(QuorNewGraphixToGStatePortInterface, QUOR_NEW_GRAPHIX_TO_GSTATE_PORT_PROCS);

#define QUOR_GRAPHIX_TO_GSTATE_PORT_PROCS(PROC, SPARE) \
  SPARE(IsGraphixToGStatePort, QuorGraphixToGStatePortIsGraphixToGStatePortProc)
VANTLE_DECLARE_INTERFACE(QuorGraphixToGStatePortInterface, QUOR_GRAPHIX_TO_GSTATE_PORT_PROCS);

/* Found on a graphix port through GetMethod. */
#define QUOR_GRAPHIX_PORT_PROCS(PROC, SPARE) \
  SPARE(GetPortType, QuorGraphixPortGetPortTypeProc) \
  SPARE(StartGroup, QuorGraphixPortStartGroupProc) \
  SPARE(EndGroup, QuorGraphixPortEndGroupProc) \
  SPARE(EndGroupGetImage, QuorGraphixPortEndGroupGetImageProc) \
  PROC(LigoError*, DrawGraphic, QuorGraphixPortDrawGraphicProc, (LigoContainer* port, LigoContainer* graphic)) \
  SPARE(DrawArtworkIterator, QuorGraphixPortDrawArtworkIteratorProc) \
  SPARE(SetColorConvertOptions, QuorGraphixPortSetColorConvertOptionsProc) \
  SPARE(GetColorConvertOptions, QuorGraphixPortGetColorConvertOptionsProc) \
  SPARE(SetVisibility, QuorGraphixPortSetVisibilityProc) \
  SPARE(GetVisibility, QuorGraphixPortGetVisibilityProc) \
  SPARE(IsMarkingPort, QuorGraphixPortIsMarkingPortProc) \
  SPARE(StartDrawing, QuorGraphixPortStartDrawingProcV3) \
  SPARE(StartDrawingArea, QuorGraphixPortStartDrawingAreaProcV4) \
  SPARE(EndDrawing, QuorGraphixPortEndDrawingProc) \
  SPARE(SetDrawingMatrix, QuorGraphixPortSetDrawingMatrixProc) \
  SPARE(PortOptions, QuorGraphixPortPortOptionsProc) \
  SPARE(GetDeviceBounds, QuorGraphixPortGetDeviceBoundsProc) \
  SPARE(GetGroupDeviceBounds, QuorGraphixPortGetGroupDeviceBoundsProc) \
  SPARE(Erase, QuorGraphixPortEraseProc) \
  SPARE(GetChangedArea, QuorGraphixPortGetChangedAreaProc) \
  SPARE(CullWithDirtyRects, QuorGraphixPortCullWithDirtyRectsProc) \
  SPARE(SetGreekInfo, QuorGraphixPortSetGreekInfoProc) \
  SPARE(GetGreekSize, QuorGraphixPortGetGreekSizeProc) \
  SPARE(SetWireFrameInfo, QuorGraphixPortSetWireFrameInfoProc) \
  SPARE(GetWireFrameMode, QuorGraphixPortGetWireFrameModeProc) \
  SPARE(SetLinearizationGamma, QuorGraphixPortSetLinearizationGammaProc) \
  SPARE(GetLinearizationGamma, QuorGraphixPortGetLinearizationGammaProc) \
  SPARE(GetLayer, QuorGraphixPortGetLayerProcV2) \
  SPARE(GetPortColorSpace, QuorGraphixPortGetPortColorSpace) \
  SPARE(GetLigoError, QuorGraphixPortGetLigoErrorProc) \
  SPARE(SetLigoError, QuorGraphixPortSetLigoErrorProc) \
  SPARE(XORBlendMode, QuorGraphixPortXORBlendModeProc)
VANTLE_DECLARE_INTERFACE(QuorGraphixPort, QUOR_GRAPHIX_PORT_PROCS);

/* Every interface above, as INTERFACE(name, list). */
#define QUOR_INTERFACES(INTERFACE) \
  INTERFACE(QuorNewColorSpaceInterface, QUOR_NEW_COLOR_SPACE_PROCS) \
  INTERFACE(QuorColorSpaceInterface, QUOR_COLOR_SPACE_PROCS) \
  INTERFACE(QuorNewFunctionInterface, QUOR_NEW_FUNCTION_PROCS) \
  INTERFACE(QuorFunctionInterface, QUOR_FUNCTION_PROCS) \
  INTERFACE(QuorNewFunctionListInterface, QUOR_NEW_FUNCTION_LIST_PROCS) \
  INTERFACE(QuorFunctionListInterface, QUOR_FUNCTION_LIST_PROCS) \
  INTERFACE(QuorNewImageInterface, QUOR_NEW_IMAGE_PROCS) \
  INTERFACE(QuorImageInterface, QUOR_IMAGE_PROCS) \
  INTERFACE(QuorVirtualImageIterator, QUOR_VIRTUAL_IMAGE_ITERATOR_PROCS) \
  INTERFACE(QuorVirtualImage, QUOR_VIRTUAL_IMAGE_PROCS) \
  INTERFACE(QuorOPIInterface, QUOR_OPI_PROCS) \
  INTERFACE(QuorNewPaintInterface, QUOR_NEW_PAINT_PROCS) \
  INTERFACE(QuorPaintInterface, QUOR_PAINT_PROCS) \
  INTERFACE(QuorNewPathInterface, QUOR_NEW_PATH_PROCS) \
  INTERFACE(QuorPathInterface, QUOR_PATH_PROCS) \
  INTERFACE(QuorSharedBezierPathInterface, QUOR_SHARED_BEZIER_PATH_PROCS) \
  INTERFACE(QuorNewDictionaryInterface, QUOR_NEW_DICTIONARY_PROCS) \
  INTERFACE(CorvelConstDictionary, CORVEL_CONST_DICTIONARY_PROCS) \
  INTERFACE(CorvelMutableDictionary, CORVEL_MUTABLE_DICTIONARY_PROCS) \
  INTERFACE(QuorNewRasterPortInterface, QUOR_NEW_RASTER_PORT_PROCS) \
  INTERFACE(QuorRasterPortInterface, QUOR_RASTER_PORT_PROCS) \
  INTERFACE(QuorDisplayListPortInterface, QUOR_DISPLAY_LIST_PORT_PROCS) \
  INTERFACE(QuorNewGraphixToGStatePortInterface, QUOR_NEW_GRAPHIX_TO_GSTATE_PORT_PROCS) \
  INTERFACE(QuorGraphixToGStatePortInterface, QUOR_GRAPHIX_TO_GSTATE_PORT_PROCS) \
  INTERFACE(QuorGraphixPort, QUOR_GRAPHIX_PORT_PROCS)

/* clang-format on */

#ifdef __cplusplus
}
#endif

#endif
