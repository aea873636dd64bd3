/* What the module expects of the host's font engine, Qelt. Only a host that draws text needs it.
 *
 * Glyph space has one unit to the em, and its y grows downwards. A text's character matrix maps it into text space,
 * so upright text in a space whose y grows upwards has the matrix (size, 0, 0, -size, 0, 0). The glyphs of one text
 * follow each other along the x axis of glyph space, or along its y axis when the text is vertical.
 */
#ifndef VANTLE_QELT_H
#define VANTLE_QELT_H

#include "vantle/geometry.h"
#include "vantle/ligo.h"

#ifdef __cplusplus
extern "C" {
#endif

/* clang-format off */

/* A font, encoding, CMap, font instance or translator. The engine counts these itself, through QeltBaseInterface;
 * texts and text lists are containers. An object that a procedure answers is owned unless it says otherwise. */
typedef struct QeltObject QeltObject;

typedef struct QeltGlyphRecord {
  uint16_t glyph;
  int16_t component; /* which font of a composite one; else 0 */
  float x, y;        /* the glyph's origin in text space */
} QeltGlyphRecord;

enum { kQeltCompositeFont = 4 };                  /* a font technology */
enum { kQeltItalic = 1, kQeltBold = 2 };          /* bits of a style */
enum { kQeltCombiningMark = 3 };                  /* a glyph class */
enum { kQeltVertical = 1 };                       /* a writing direction */
enum { kQeltBigEndian = 1 };                      /* a byte order; any other is the machine's */
enum { kQeltCharacterEncoding = 13 };             /* the predefined encoding that gives glyphs their character codes */
enum { kQeltTextMode = 2, kQeltDefaultOptions = 15, kQeltOutlineMode = 4 }; /* passed as they are */

#define QELT_BASE_PROCS(PROC, SPARE) \
  /* Answers 0 when it refuses. */ \
  PROC(int32_t, AddRef, QeltBaseAddRefProc, (QeltObject* object)) \
  PROC(void, Release, QeltBaseReleaseProc, (QeltObject* object))
VANTLE_DECLARE_INTERFACE(QeltBaseInterface, QELT_BASE_PROCS);

#define QELT_NEW_TEXT_PROCS(PROC, SPARE) \
  /* A text of the QeltGlyphRecords in the buffer. The encoding and the design vector may be null. */ \
  PROC(LigoError*, NewText, QeltNewTextProcV3, \
       (QeltObject* font, const VantleMatrix* char_matrix, LigoSharedBuff* glyphs, QeltObject* encoding, \
        uint32_t vertical_glyphs, const float* design_vector, void* design_value, uint32_t direction, void*, void*, \
        uint32_t mode, void*, uint32_t options, void*, LigoContainer** result)) \
  SPARE(NewCPText, QeltNewTextCPProcV2) \
  SPARE(NewFontInstText, QeltNewTextFontInstanceProcV3) \
  SPARE(NewFontInstCPText, QeltNewTextFontInstanceCPProcV2)
VANTLE_DECLARE_INTERFACE(QeltNewTextInterface, QELT_NEW_TEXT_PROCS);

/* Found on a text through GetMethod. Everything that these answer is borrowed from the text. */
#define QELT_TEXT_PROCS(PROC, SPARE) \
  PROC(LigoError*, GetFont, QeltTextGetFont, (LigoContainer* text, QeltObject** font, void*, void*, uint32_t)) \
  /* Its translation plays no part: the records place the glyphs. */ \
  PROC(LigoError*, GetCharMatrix, QeltTextGetCharMatrix, (LigoContainer* text, VantleMatrix* matrix)) \
  /* The glyph records; the characters as UTF-16 in the answered byte order; and a table of 32-bit numbers that \
     has, for each glyph, a count and then that many byte offsets into the characters. The last two may be null. */ \
  PROC(LigoError*, GetGlyphs, QeltTextGetGlyphsV2, \
       (LigoContainer* text, LigoSharedBuff** records, LigoSharedBuff** characters, LigoSharedBuff** table, \
        uint32_t* byte_order)) \
  /* May answer null. */ \
  PROC(LigoError*, GetEncoding, QeltTextGetEncoding, \
       (LigoContainer* text, QeltObject** encoding, void*, void*, uint32_t)) \
  PROC(LigoError*, GetDesignVector, QeltTextGetDesignVector, \
       (LigoContainer* text, const float** vector, void** value)) \
  PROC(LigoError*, GetWritingDirection, QeltTextGetWritingDirection, (LigoContainer* text, int32_t* direction)) \
  PROC(LigoError*, HasVertGlyphs, QeltTextHasVertGlyphs, (LigoContainer* text, int32_t* vertical)) \
  SPARE(GetFlags, QeltTextGetFlags) \
  /* Bounds that hold all outlines after the matrix has been applied to text space. */ \
  PROC(LigoError*, GetBoundingBox, QeltTextGetBoundingBox, \
       (LigoContainer* text, const VantleMatrix* matrix, VantleIntRect* bounds)) \
  SPARE(GetQuickBoundingBox, QeltTextGetQuickBoundingBox) \
  SPARE(GetOrientedBBox, QeltTextGetOrientedBBox) \
  SPARE(HasSyntheticBold, QeltTextHasSyntheticBold) \
  /* Appends the outlines, in text space, to a shared Bezier path. */ \
  PROC(LigoError*, GetOutlines, QeltTextGetOutlines, \
       (LigoContainer* text, void*, const VantleIntRect* clip, uint32_t mode, LigoContainer* shared_path, \
        int32_t* result)) \
  SPARE(DoPlatformShow, QeltTextDoPlatformShow) \
  SPARE(GetRasterWarningInfo, QeltTextGetRasterWarningInfo) \
  SPARE(GetNumGlyphs, QeltTextGetNumGlyphs) \
  SPARE(GetTextGlyphs, QeltTextGetTextGlyphs) \
  SPARE(ReleaseGlyphPointers, QeltTextReleaseGlyphPointers) \
  SPARE(GetQuorSetupInfo, QeltTextGetQuorSetupInfo) \
  SPARE(GetNumType3GlyphDescs, QeltTextGetNumType3GlyphDescs) \
  SPARE(GetNthType3GlyphDesc, QeltTextGetNthType3GlyphDesc) \
  SPARE(GetNthType3GlyphDescV2, QeltTextGetNthType3GlyphDescV2)
VANTLE_DECLARE_INTERFACE(QeltText, QELT_TEXT_PROCS);

#define QELT_NEW_TEXT_LIST_PROCS(PROC, SPARE) \
  /* A list of that one text. */ \
  PROC(LigoError*, NewTextList, QeltNewTextListProc, (LigoContainer* text, LigoContainer** result)) \
  PROC(LigoError*, NewEmptyTextList, QeltNewTextListEmptyProc, (LigoContainer** result))
VANTLE_DECLARE_INTERFACE(QeltNewTextListInterface, QELT_NEW_TEXT_LIST_PROCS);

/* Found on a text list through GetMethod. */
#define QELT_TEXT_LIST_PROCS(PROC, SPARE) \
  SPARE(AddText, QeltTextListAddTextProc) \
  PROC(LigoError*, GetNumText, QeltTextListGetNumTextProc, (LigoContainer* list, uint32_t* count)) \
  /* Borrowed from the list. */ \
  PROC(LigoError*, GetNthText, QeltTextListGetNthTextProc, \
       (LigoContainer* list, uint32_t index, LigoContainer** text)) \
  SPARE(HasSyntheticBold, QeltTextListHasSyntheticBold) \
  SPARE(GetTextImage, QeltTextListGetTextImageV2)
VANTLE_DECLARE_INTERFACE(QeltTextList, QELT_TEXT_LIST_PROCS);

#define QELT_FONT_DICT_PROCS(PROC, SPARE) \
  SPARE(Type3FontInfoNewBBoxMatrix, QeltType3FontInfoNewBBoxMatrixProcV2) \
  SPARE(Type3FontInfoNew, QeltType3FontInfoNewProc) \
  SPARE(Type3FontInfoSetFontMatrix, QeltType3FontInfoSetFontMatrixProc) \
  SPARE(Type3FontInfoSetFontBBox, QeltType3FontInfoSetFontBBoxProc) \
  SPARE(Type3FontInfoSetFlags, QeltType3FontInfoSetFlagsProc) \
  SPARE(Type3FontInfoAddGlyph, QeltType3FontInfoAddGlyphProc) \
  SPARE(Type3FontInfoGetFontMatrix, QeltType3FontInfoGetFontMatrixProc) \
  SPARE(Type3FontInfoGetNthGlyphInfo, QeltType3FontInfoGetNthGlyphInfo) \
  SPARE(SVGFontInfoNew, QeltSVGFontInfoNewProc) \
  SPARE(SVGFontInfoSetUnitsPerEm, QeltSVGFontInfoSetUnitsPerEmProc) \
  SPARE(SVGFontInfoAddGlyph, QeltSVGFontInfoAddGlyphProc) \
  SPARE(SVGFontInfoAddKern, QeltSVGFontInfoAddKernProc) \
  SPARE(CSSPreferencesNew, QeltCSSPreferencesNewProc) \
  SPARE(CSSPreferencesAddGenericFontFamily, QeltCSSPreferencesAddGenericFontFamilyProc) \
  SPARE(CSSPreferencesAddLastDitchFont, QeltCSSPreferencesAddLastDitchFontProc) \
  SPARE(CSSFontPropertiesNew, QeltCSSFontPropertiesNewProc) \
  SPARE(CSSFontPropertiesAddFontFamilyName, QeltCSSFontPropertiesAddFontFamilyNameProc) \
  SPARE(CSSFontPropertiesAddFontFamily, QeltCSSFontPropertiesAddFontFamilyProc) \
  SPARE(CSSFontPropertiesAddFontStyle, QeltCSSFontPropertiesAddFontStyleProc) \
  SPARE(CSSFontPropertiesAddFontVariant, QeltCSSFontPropertiesAddFontVariantProc) \
  SPARE(CSSFontPropertiesAddFontWeight, QeltCSSFontPropertiesAddFontWeightProc) \
  SPARE(CSSFontPropertiesAddFontWeightNumber, QeltCSSFontPropertiesAddFontWeightNumberProc) \
  SPARE(CSSFontPropertiesAddFontStretch, QeltCSSFontPropertiesAddFontStretchProc) \
  SPARE(CSSFontPropertiesAddFontSize, QeltCSSFontPropertiesAddFontSizeProc) \
  SPARE(CSSFontPropertiesAddFontSizeInPoints, QeltCSSFontPropertiesAddFontSizeInPointsProc) \
  SPARE(CSSFontPropertiesGetNumFontFamilyValues, QeltCSSFontPropertiesGetNumFontFamilyValuesProc) \
  SPARE(CSSFontPropertiesGetNthFontFamilyValue, QeltCSSFontPropertiesGetNthFontFamilyValueProc) \
  SPARE(CSSFontPropertiesGetNumFontStyles, QeltCSSFontPropertiesGetNumFontStylesProc) \
  SPARE(CSSFontPropertiesGetNthFontStyle, QeltCSSFontPropertiesGetNthFontStyleProc) \
  SPARE(CSSFontPropertiesGetNumFontVariants, QeltCSSFontPropertiesGetNumFontVariantsProc) \
  SPARE(CSSFontPropertiesGetNthFontVariant, QeltCSSFontPropertiesGetNthFontVariantProc) \
  SPARE(CSSFontPropertiesGetNumFontWeightNumbers, QeltCSSFontPropertiesGetNumFontWeightNumbersProc) \
  SPARE(CSSFontPropertiesGetNthFontWeightNumber, QeltCSSFontPropertiesGetNthFontWeightNumberProc) \
  SPARE(CSSFontPropertiesGetNumFontStretchValues, QeltCSSFontPropertiesGetNumFontStretchValuesProc) \
  SPARE(CSSFontPropertiesGetNthFontStretchValue, QeltCSSFontPropertiesGetNthFontStretchValueProc) \
  SPARE(CSSFontDescriptionNew, QeltCSSFontDescriptionNewProc) \
  SPARE(CSSFontDescriptionAdd, QeltCSSFontDescriptionAddProc) \
  SPARE(CSSFontDescriptionSetHasSourceURL, QeltCSSFontDescriptionSetHasSourceURLProc) \
  SPARE(CSSFontDescriptionAddSourceLocal, QeltCSSFontDescriptionAddSourceLocalProc) \
  SPARE(CSSFontDescriptionAddFont, QeltCSSFontDescriptionAddFontProc) \
  SPARE(CSSFontDescriptionsNew, QeltCSSFontDescriptionsNewProc) \
  SPARE(CSSFontDescriptionsAdd, QeltCSSFontDescriptionsAddProc) \
  SPARE(CSSFontDescriptionsGetNumFontDescriptions, QeltCSSFontDescriptionsGetNumFontDescriptionsProc) \
  SPARE(CSSFontDescriptionsGetNthFontDescription, CSSFontDescriptionsGetNthFontDescriptionProc) \
  SPARE(FallbackFontSetNewCSS_, QeltFallbackFontSetNewCSS_Proc) \
  SPARE(FallbackFontSetGetNextFontPartition_, QeltFallbackFontSetGetNextFontPartition_Proc) \
  SPARE(FallbackFontSetNewCSS, QeltFallbackFontSetNewCSSProc) \
  SPARE(FallbackFontSetGetNextFontPartition, QeltFallbackFontSetGetNextFontPartitionProc) \
  SPARE(FallbackFontSetFindFont, QeltFallbackFontSetFindFontProc) \
  SPARE(ComponentFontsNew, QeltComponentFontsNewProc) \
  SPARE(ComponentFontsAdd, QeltComponentFontsAddProc) \
  SPARE(FontValuesNew, QeltFontValuesNewProc) \
  SPARE(FontValuesSetFontName, QeltFontValuesSetFontNameProc) \
  SPARE(FontValuesSetWritingScript, QeltFontValuesSetWritingScriptProc) \
  SPARE(FontValuesSetFontDesc, QeltFontValuesSetFontDescProc) \
  SPARE(FontValuesSetWasEmbedded, QeltFontValuesSetWasEmbeddedProc) \
  SPARE(FontValuesSetSubstituteData, QeltFontValuesSetSubstituteDataProc) \
  SPARE(FontValuesSetWinLOGFONT, QeltFontValuesSetWinLOGFONTProc) \
  SPARE(FontValuesSetCSSFontProperties, QeltFontValuesSetCSSFontPropertiesProc) \
  SPARE(NewFont, QeltFontDictNewFontProcV2) \
  SPARE(NewSizedStreamFont, QeltFontDictNewSizedStreamFontProc) \
  SPARE(NewFauxFont, QeltFontDictNewFauxFontProc) \
  SPARE(NewSyntheticFont, QeltFontDictNewSyntheticFontProc) \
  SPARE(NewCompositeFont, QeltFontDictNewCompositeFontProc) \
  SPARE(NewType3Font, QeltFontDictNewType3FontProc) \
  SPARE(NewSVGFont, QeltFontDictNewSVGFontProc) \
  SPARE(NewCopiedFont, QeltFontDictNewCopiedFontProc) \
  SPARE(NewSubstituteFont, QeltFontDictNewSubstituteFontProcV2) \
  SPARE(GetNumValidGlyphIDRanges, QeltFontDictGetNumValidGlyphIDRangesProc) \
  SPARE(GetNthValidGlyphIDRange, QeltFontDictGetNthValidGlyphIDRangeProc) \
  SPARE(StreamFont, QeltFontDictStreamFontProc) \
  SPARE(GetShadowFont, QeltFontDictGetShadowFontProc) \
  SPARE(GetFontStatus, QeltFontDictGetFontStatusProc) \
  SPARE(SetValue, QeltFontDictSetValueProc) \
  /* Borrowed. The module asks for "winlogfont" and does not use the answer. */ \
  PROC(LigoError*, GetValue, QeltFontDictGetValueProc, (QeltObject* font, void** value, LigoStringAtom* key)) \
  SPARE(IsKeyDefined, QeltFontDictIsKeyDefinedProc) \
  SPARE(UndefineKey, QeltFontDictUndefineKeyProc) \
  PROC(LigoError*, GetFontName, QeltFontDictGetFontNameProc, \
       (QeltObject* font, LigoStringAtom** name, void*, void*, uint32_t)) \
  /* The length is the buffer's capacity on entry and the name's length on return, in UTF-16 units. */ \
  PROC(LigoError*, GetFamilyName, QeltFontDictGetFamilyNameProc, \
       (QeltObject* font, int32_t* found, uint16_t* buffer, uint64_t* length, uint32_t preferred)) \
  SPARE(GetStyleName, QeltFontDictGetStyleNameProc) \
  SPARE(GetFullName, QeltFontDictGetFullNameProc) \
  SPARE(GetWinMenuName, QeltFontDictGetWinMenuNameProc) \
  SPARE(GetPlatformMenuName, QeltFontDictGetPlatformMenuNameProc) \
  SPARE(GetSWFFontDesc, QeltFontDictGetSWFFontDescProc) \
  SPARE(GetBoldTogglePSName, QeltFontDictGetBoldTogglePSNameProc) \
  SPARE(GetItalicTogglePSName, QeltFontDictGetItalicTogglePSNameProc) \
  PROC(LigoError*, GetFontTechnology, QeltFontDictGetFontTechnologyProc, (QeltObject* font, int32_t* technology)) \
  SPARE(GetFontType, QeltFontDictGetFontTypeProc) \
  SPARE(IsCFF, QeltFontDictIsCFFProc) \
  SPARE(IsSING, QeltFontDictIsSINGProc) \
  SPARE(IsOpenTypeOrTrueType, QeltFontDictIsOpenTypeOrTrueTypeProc) \
  SPARE(HasOutlines, QeltFontDictHasOutlinesProc) \
  SPARE(WasEmbedded, QeltFontDictWasEmbeddedProc) \
  SPARE(IsFontcrateDesktopFont, QeltFontDictIsFontcrateDesktopFontProc) \
  SPARE(GetFontcrateDesktopIdentifierString, QeltFontDictGetFontcrateDesktopIdentifierStringProc) \
  SPARE(GetSubstituteData, QeltFontDictGetSubstituteDataProc) \
  SPARE(GetPermissions, QeltFontDictGetPermissionsProc) \
  SPARE(GetEmbeddingBitfield, QeltFontDictGetEmbeddingBitfieldProc) \
  SPARE(GetCopyrightString, QeltFontDictGetCopyrightStringProc) \
  SPARE(GetTrademarkString, QeltFontDictGetTrademarkStringProc) \
  SPARE(GetLicenseDescription, QeltFontDictGetLicenseDescriptionProc) \
  SPARE(GetLicenseInfoURL, QeltFontDictGetLicenseInfoURLProc) \
  SPARE(GetVersion, QeltFontDictGetVersionProc) \
  SPARE(GetVersionString, QeltFontDictGetVersionStringProc) \
  SPARE(GetFontID, QeltFontDictGetFontIDProc) \
  SPARE(GetVendorID, QeltFontDictGetVendorIDProc) \
  SPARE(GetWritingScript, QeltFontDictGetWritingScriptProc) \
  SPARE(GetNumCodePages, QeltFontDictGetNumCodePagesProc) \
  SPARE(GetNthCodePage, QeltFontDictGetNthCodePageProc) \
  SPARE(GetROS, QeltFontDictGetROSProc) \
  SPARE(GetNumGlyphs, QeltFontDictGetNumGlyphsProc) \
  SPARE(GetNotdefGlyphID, QeltFontDictGetNotdefGlyphIDProc) \
  SPARE(GetNumGlyphNames, QeltFontDictGetNumGlyphNamesProc) \
  SPARE(GetNthGlyphName, QeltFontDictGetNthGlyphNameProc) \
  SPARE(UsesStandardEncoding, QeltFontDictUsesStandardEncodingProc) \
  SPARE(GetNthDefaultT1EncGlyphName, QeltFontDictGetNthDefaultT1EncGlyphNameProc) \
  SPARE(GetNthPlatformT1EncGlyphName, QeltFontDictGetNthPlatformT1EncGlyphNameProc) \
  SPARE(GetNumAvailablecmaps, QeltFontDictGetNumAvailablecmapsProc) \
  SPARE(GetNthAvailablecmap, QeltFontDictGetNthAvailablecmapProc) \
  SPARE(GetCMapFromFONDName, QeltFontDictGetCMapFromFONDNameProc) \
  SPARE(GetCharSetVariant, QeltFontDictGetCharSetVariantProc) \
  PROC(LigoError*, GetUnitsPerEm, QeltFontDictGetUnitsPerEmProc, (QeltObject* font, int32_t* found, uint16_t* units)) \
  /* In ems. The sign of the ascent is ignored. */ \
  PROC(LigoError*, GetHorizontalMetrics, QeltFontDictGetHorizontalMetricsProc, \
       (QeltObject* font, float* ascent, float* descent, float* leading)) \
  SPARE(GetFTEHorizontalMetrics, QeltFontDictGetFTEHorizontalMetricsProc) \
  SPARE(GetPlatformHorizontalMetrics, QeltFontDictGetPlatformHorizontalMetricsProc) \
  SPARE(GetUnderlineInfo, QeltFontDictGetUnderlineInfoProc) \
  SPARE(GetIdeoUnderlineInfo, QeltFontDictGetIdeoUnderlineInfoProc) \
  /* In glyph space. */ \
  PROC(LigoError*, GetIdeoEmBBox, QeltFontDictGetIdeoEmBBoxProc, (QeltObject* font, VantleRect* box)) \
  SPARE(GetICFBox, QeltFontDictGetICFBoxProc) \
  SPARE(GetFontBBox, QeltFontDictGetFontBBoxProc) \
  SPARE(GetUmbelBaselineShift, QeltFontDictGetUmbelBaselineShiftProc) \
  SPARE(HasWidthsOnly, QeltFontDictHasWidthsOnlyProc) \
  SPARE(HasPropRoman, QeltFontDictHasPropRomanProc) \
  SPARE(CJKHasPropHorizMetrics, QeltFontDictCJKHasPropHorizMetricsProc) \
  SPARE(CJKHasPropVertMetrics, QeltFontDictCJKHasPropVertMetricsProc) \
  SPARE(GetWeightClass, QeltFontDictGetWeightClassProc) \
  SPARE(GetWidthClass, QeltFontDictGetWidthClassProc) \
  SPARE(GetAngleClass, QeltFontDictGetAngleClassProc) \
  SPARE(GetItalicAngle, QeltFontDictGetItalicAngleProc) \
  PROC(LigoError*, GetStyle, QeltFontDictGetStyleProc, (QeltObject* font, uint32_t* style)) \
  SPARE(GetCSSFontProperties, QeltFontDictGetCSSFontPropertiesProc) \
  SPARE(GetType3FontInfo, QeltFontDictGetType3FontInfoProc) \
  SPARE(GetFontDesc, QeltFontDictGetFontDescProc) \
  SPARE(GetSyntheticStyle, QeltFontDictGetSyntheticStyleProc) \
  SPARE(GetNumUmbelComponents, QeltFontDictGetNumUmbelComponentsProc) \
  /* A composite font's components: each has a font, a matrix in glyph space, and an encoding or null. The matrix's \
     translation moves a glyph by (-tx, -ty), or by (ty, tx) in vertical text. */ \
  PROC(LigoError*, GetNthUmbelComponent, QeltFontDictGetNthUmbelComponentProc, \
       (QeltObject* font, int32_t index, QeltObject** component, void*, uint32_t)) \
  PROC(LigoError*, GetNthUmbelMatrix, QeltFontDictGetNthUmbelMatrixProc, \
       (QeltObject* font, int32_t index, VantleMatrix* matrix)) \
  PROC(LigoError*, GetNthUmbelEncoding, QeltFontDictGetNthUmbelEncodingProc, \
       (QeltObject* font, int32_t index, QeltObject** encoding, void*, uint32_t)) \
  SPARE(GetUmbelRLBL, QeltFontDictGetUmbelRLBLProc) \
  /* With a null buffer it answers only the size. Component c is centred on the composite's em box when the big- \
     endian 16-bit number at byte 12 + 8c (16 + 8c for vertical text) is 1. */ \
  PROC(LigoError*, GetUmbelCFMA, QeltFontDictGetUmbelCFMAProc, \
       (QeltObject* font, int32_t* found, void* buffer, uint64_t* size)) \
  SPARE(BuildUmbelV, QeltFontDictBuildUmbelVProc) \
  SPARE(GetUmbelVMajor, QeltFontDictGetUmbelVMajorProc) \
  SPARE(GetUmbelVMinor, QeltFontDictGetUmbelVMinorProc) \
  SPARE(GetNumUmbelVComponents, QeltFontDictGetNumUmbelVComponentsProc) \
  SPARE(GetNthUmbelVType, QeltFontDictGetNthUmbelVTypeProc) \
  SPARE(GetNthUmbelVName, QeltFontDictGetNthUmbelVNameProc) \
  SPARE(GetNthUmbelVVersionString, QeltFontDictGetNthUmbelVVersionStringProc) \
  SPARE(GetUnicodeCMapNameAsUmbelComponent, QeltFontDictGetUnicodeCMapNameAsUmbelComponentProc) \
  SPARE(GetNumDesignAxes, QeltFontDictGetNumDesignAxesProc) \
  SPARE(GetNthDesignAxesName, QeltFontDictGetNthDesignAxesNameProc) \
  SPARE(GetNumInstalledMMInstances, QeltFontDictGetNumInstalledMMInstancesProc) \
  SPARE(GetInstalledMMInstanceDVs, QeltFontDictGetInstalledMMInstanceDVsProc) \
  SPARE(GetNthInstalledMMInstanceName, QeltFontDictGetNthInstalledMMInstanceNameProc) \
  SPARE(GetDesignAxesLimits, QeltFontDictGetDesignAxesLimitsProc) \
  SPARE(GetDefaultDesignVector, QeltFontDictGetDefaultDesignVectorProc) \
  SPARE(IsOSFont, QeltFontDictIsOSFontProc) \
  SPARE(GetWinLOGFONT, QeltFontDictGetWinLOGFONTProc) \
  SPARE(GetNumPaths, QeltFontDictGetNumPathsProc) \
  SPARE(GetNthPath, QeltFontDictGetNthPathProc) \
  SPARE(GetNumAvailableBitmapSizes, QeltFontDictGetNumAvailableBitmapSizesProc) \
  SPARE(GetAvailableBitmapSizes, QeltFontDictGetAvailableBitmapSizesProc) \
  SPARE(QeltGlyphIDIsCFFGlyphID, QeltFontDictQeltGlyphIDIsCFFGlyphIDProc) \
  SPARE(QeltGlyphIDToCFFGlyphID, QeltFontDictQeltGlyphIDToCFFGlyphIDProc) \
  SPARE(CFFGlyphIDToQeltGlyphID, QeltFontDictCFFGlyphIDToQeltGlyphIDProc) \
  SPARE(GetComponentIndexAndGlyphID, QeltFontDictGetComponentIndexAndGlyphIDProc) \
  SPARE(GetUmbelGlyphID, QeltFontDictGetUmbelGlyphIDProc) \
  SPARE(IsProcessFeaturesCompatible, QeltFontDictIsProcessFeaturesCompatibleProc) \
  SPARE(GetNumLanguageSystems, QeltFontDictGetNumLanguageSystemsProc) \
  SPARE(GetNthLanguageSystem, QeltFontDictGetNthLanguageSystemProc) \
  SPARE(HasFeature, QeltFontDictHasFeatureProc) \
  SPARE(GetNumFeatures, QeltFontDictGetNumFeaturesProc) \
  SPARE(GetNthFeature, QeltFontDictGetNthFeatureProc) \
  SPARE(GetNumAlternates, QeltFontDictGetNumAlternatesProc) \
  /* Answers how many classes it wrote. */ \
  PROC(LigoError*, GetGlyphClassValues, QeltFontDictGetGlyphClassValuesProc, \
       (QeltObject* font, uint32_t* written, const QeltGlyphRecord* glyphs, uint32_t count, uint32_t* classes)) \
  SPARE(GetNumFeatureResults, QeltFontDictGetNumFeatureResultsProc) \
  SPARE(GetNthFeatureResult, QeltFontDictGetNthFeatureResultProc) \
  SPARE(IsScriptPresent, QeltFontDictIsScriptPresentProc) \
  SPARE(IsFeaturePresent, QeltFontDictIsFeaturePresentProc) \
  SPARE(EnumerateUVS, QeltFontDictEnumerateUVSProc) \
  SPARE(StreamForPDF, QeltFontDictStreamForPDFProc) \
  SPARE(StreamOTForPDF, QeltFontDictStreamOTForPDFProc) \
  SPARE(StreamOptimizedTTForPDF, QeltFontDictStreamOptimizedTTForPDFProc) \
  SPARE(StreamForSWF, QeltFontDictStreamForSWFProc) \
  SPARE(StreamForLayout, QeltFontDictStreamForLayoutProc) \
  SPARE(WrapPlainCFFinOT, QeltFontDictWrapPlainCFFinOTProc) \
  SPARE(FontValuesSetFamilyName, QeltFontValuesSetFamilyNameProc) \
  SPARE(FontValuesSetStyleName, QeltFontValuesSetStyleNameProc) \
  SPARE(FontValuesSetFullName, QeltFontValuesSetFullNameProc)
VANTLE_DECLARE_INTERFACE(QeltFontDictInterface, QELT_FONT_DICT_PROCS);

#define QELT_CMAP_PROCS(PROC, SPARE) \
  SPARE(NewCMap, QeltCMapNewCMapProc) \
  SPARE(NewCMapWithParent, QeltCMapNewCMapWithParentProc) \
  SPARE(StreamCMap, QeltCMapStreamCMapProc) \
  SPARE(GetWritingDirection, QeltCMapGetWritingDirectionProc) \
  /* Borrowed from the CMap. */ \
  PROC(LigoError*, GetName, QeltCMapGetNameProc, (QeltObject* cmap, LigoStringAtom** name, void*, void*, uint32_t)) \
  SPARE(GetROS, QeltCMapGetROSProc)
VANTLE_DECLARE_INTERFACE(QeltCMapInterface, QELT_CMAP_PROCS);

#define QELT_ENCODING_PROCS(PROC, SPARE) \
  /* Borrowed: predefined encodings belong to the engine. */ \
  PROC(LigoError*, NewFromPreDefEncoding, QeltEncodingNewFromPreDefEncodingProc, \
       (QeltObject** result, uint32_t number)) \
  SPARE(NewFromQeltCMap, QeltEncodingNewFromQeltCMapProc) \
  SPARE(NewFromGlyphNames, QeltEncodingNewFromGlyphNamesProc) \
  SPARE(NewFromCodePage, QeltEncodingNewFromCodePageProc) \
  SPARE(NewFromcmap, QeltEncodingNewFromcmapProc) \
  SPARE(NewEncodingInstance, QeltEncodingNewEncodingInstanceProc) \
  SPARE(GetWhichPreDefined, QeltEncodingGetWhichPreDefinedProc) \
  SPARE(GetNthName, QeltEncodingGetNthNameProc) \
  SPARE(UseGlyphNamesWithTrueType, QeltEncodingUseGlyphNamesWithTrueTypeProc) \
  SPARE(GetSFNTEncoding, QeltEncodingGetSFNTEncodingProc) \
  PROC(LigoError*, GetCMap, QeltEncodingGetCMapProc, \
       (QeltObject* encoding, QeltObject** cmap, void*, void*, uint32_t)) \
  SPARE(UseCMapWithTrueType, QeltEncodingUseCMapWithTrueTypeProc) \
  SPARE(GetCodePage, QeltEncodingGetCodePageProc) \
  SPARE(GetCharacterBoundaries, QeltEncodingGetCharacterBoundariesProc) \
  SPARE(ResolveGlyphNamesWithPostTable, QeltEncodingResolveGlyphNamesWithPostTableProc)
VANTLE_DECLARE_INTERFACE(QeltEncodingInterface, QELT_ENCODING_PROCS);

#define QELT_FONT_INSTANCE_PROCS(PROC, SPARE) \
  /* The encoding may be null. */ \
  PROC(LigoError*, NewFontInstance, QeltFontInstanceNewFontInstanceProcV3, \
       (QeltObject** result, QeltObject* font, const VantleMatrix* matrix, uint32_t, QeltObject* encoding, void*, \
        void*, void*, uint32_t options, void*, void*)) \
  SPARE(GetFont, QeltFontInstanceGetFontProc) \
  SPARE(GetMatrix, QeltFontInstanceGetMatrixProc) \
  SPARE(GetWritingDirection, QeltFontInstanceGetWritingDirectionProc) \
  SPARE(GetEncoding, QeltFontInstanceGetEncodingProc) \
  SPARE(GetDesignVector, QeltFontInstanceGetDesignVectorProc) \
  SPARE(GetGlyphID, QeltFontInstanceGetGlyphIDProcV2) \
  SPARE(GetNumGlyphIDs, QeltFontInstanceGetNumGlyphIDsProcV2) \
  SPARE(GetGlyphIDs, QeltFontInstanceGetGlyphIDsProcV2) \
  /* The advance in ems. The mode is 1 for the component of a composite font, else 0. */ \
  PROC(LigoError*, GetWidth, QeltFontInstanceGetWidthProc, \
       (QeltObject* instance, float* width, uint32_t glyph, uint32_t, uint32_t mode)) \
  SPARE(GetWidths, QeltFontInstanceGetWidthsProc) \
  SPARE(GetXPSVerticalGlyphMetrics, QeltFontInstanceGetXPSVerticalGlyphMetricsProc) \
  SPARE(GetBBox, QeltFontInstanceGetBBoxProc) \
  SPARE(GetBaselineDeltas, QeltFontInstanceGetBaselineDeltasProc) \
  SPARE(ApplyFeatures, QeltFontInstanceApplyFeaturesProcV2) \
  SPARE(ProcessFeatures, QeltFontInstanceProcessFeaturesProc) \
  SPARE(GetRasterWarningInfo, QeltFontInstanceGetRasterWarningInfoProc)
VANTLE_DECLARE_INTERFACE(QeltFontInstanceInterface, QELT_FONT_INSTANCE_PROCS);

#define QELT_TRANSLATOR_PROCS(PROC, SPARE) \
  PROC(LigoError*, NewTranslator, QeltTranslatorNewTranslatorProc, \
       (QeltObject** result, QeltObject* encoding, QeltObject* font)) \
  SPARE(GetEncoding, QeltTranslatorGetEncodingProc) \
  SPARE(GetFont, QeltTranslatorGetFontProc) \
  SPARE(TranslateEncoding, QeltTranslatorTranslateEncodingProc) \
  /* Answers how many codes it found, 0 for a glyph that has none. The module takes the buffer's first byte. */ \
  PROC(LigoError*, TranslateGlyphID, QeltTranslatorTranslateGlyphIDProc, \
       (QeltObject* translator, uint32_t* count, uint32_t glyph, uint8_t* buffer, uint64_t capacity, uint64_t* length, \
        uint32_t max_codes))
VANTLE_DECLARE_INTERFACE(QeltTranslatorInterface, QELT_TRANSLATOR_PROCS);

/* Every interface above, as INTERFACE(name, list). */
#define QELT_INTERFACES(INTERFACE) \
  INTERFACE(QeltBaseInterface, QELT_BASE_PROCS) \
  INTERFACE(QeltNewTextInterface, QELT_NEW_TEXT_PROCS) \
  INTERFACE(QeltText, QELT_TEXT_PROCS) \
  INTERFACE(QeltNewTextListInterface, QELT_NEW_TEXT_LIST_PROCS) \
  INTERFACE(QeltTextList, QELT_TEXT_LIST_PROCS) \
  INTERFACE(QeltFontDictInterface, QELT_FONT_DICT_PROCS) \
  INTERFACE(QeltCMapInterface, QELT_CMAP_PROCS) \
  INTERFACE(QeltEncodingInterface, QELT_ENCODING_PROCS) \
  INTERFACE(QeltFontInstanceInterface, QELT_FONT_INSTANCE_PROCS) \
  INTERFACE(QeltTranslatorInterface, QELT_TRANSLATOR_PROCS)

/* clang-format on */

#ifdef __cplusplus
}
#endif

#endif
