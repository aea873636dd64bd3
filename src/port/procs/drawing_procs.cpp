// The procedures of QuorVantleInterface.

#include <type_traits>

#include "binder/checked.h"
#include "binder/registration.h"
#include "port/procs/boundary.h"

namespace vantle {
namespace {

using Port = SWFGraphicsPort;

// A movie has no use for these.
constexpr auto QuorPortOptionsProcV3 = Ignore<uint32_t, uint32_t, uint32_t>;
// The first argument of Ignore is the type of the answer, the others are the parameters after the
// handle. Each constant is thus a function of its procedure's own type.
constexpr auto QuorPortSetLinearizationFunctionProc = Ignore<void, void*>;
// The answer 0 says no to the host, here and for colour spaces below.
constexpr auto QuorPortIsSpotColorPlateProc = Ignore<uint32_t, void*>;
constexpr auto QuorPortIsSpotColorCsProc = Ignore<uint32_t, void*>;
constexpr auto QuorPortSetTextGridSizeProc = Ignore<void, uint32_t>;
constexpr auto QuorPortSetTransferProc = Ignore<void, void*, void*, void*, void*>;
constexpr auto QuorPortSetFlatProc = Ignore<void, float>;
constexpr auto QuorPortSetSmoothnessProc = Ignore<void, float>;
constexpr auto QuorPortSetHalftoneProc = Ignore<void, void*>;
constexpr auto QuorPortRMoveToProc = Ignore<void, float, float>;
constexpr auto QuorPortSetOverPrintProc = Ignore<void, uint32_t>;
constexpr auto QuorPortSetStrokeAdjustProc = Ignore<void, uint32_t>;

// ---- The port and its error ----

uint32_t QuorPortGetPortTypeProc(LigoContainer* handle) {
  // The body runs only if the handle is a port. Otherwise ReadingPort answers with a
  // value-initialised bool, which is false, and the type is unknown.
  return ReadingPort(handle, [](Port&) { return true; }) ? kQuorPortTypeSWF : kQuorPortTypeUnknown;
}

// The caller gets a reference of its own and has to release it, or null if there is no error or
// the handle is no port.
LigoError* QuorPortGetLigoErrorProc(LigoContainer* handle) { return ReadingPort(handle, StoredError); }

void QuorPortSetLigoErrorProc(LigoContainer* handle, LigoError* error) {
  // Taken over before the handle is looked at, so that the reference is released also when the
  // handle turns out to be no port.
  const ErrorRef given = ErrorRef::Adopt(error);
  ReadingPort(handle, [&](Port& port) { port.SetLigoError(given); });
}

// The value is ignored, but the host expects an error as the answer, so it gets the one that is
// stored.
LigoError* QuorPortSetRenderIntentProc(LigoContainer* handle, uint32_t) { return QuorPortGetLigoErrorProc(handle); }
LigoError* QuorPortSetOverPrintModeProc(LigoContainer* handle, uint32_t) { return QuorPortGetLigoErrorProc(handle); }

// One template serves each function member of the state. The function is kept without being looked
// at, hence RetainUnlessPort. As the error is read afterwards, a failure of this very call is in
// the answer.
template <CQuorFunction SWFGState::*kFunction>
LigoError* SetFunction(LigoContainer* handle, LigoContainer* function) {
  WithPort(handle, [&](Port& port) { port.state().*kFunction = CQuorFunction(RetainUnlessPort(function)); });
  return QuorPortGetLigoErrorProc(handle);
}

constexpr auto QuorPortSetUnderColorRemovalProc = SetFunction<&SWFGState::under_color_removal>;
constexpr auto QuorPortSetBlackGenerationProc = SetFunction<&SWFGState::black_generation>;

// ---- Dictionaries ----

// Whoever takes a port for a dictionary, the module itself included, calls these through the dictionary's interfaces:
// a procedure of another type would be called through a wrong one.
// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are types and parameter lists.
#define VANTLE_CHECK_DICTIONARY_PROC(result, method, proc_name, parameters)                  \
  static_assert(std::is_same_v<decltype(QuorVantleInterface::method), result(*) parameters>, \
                #proc_name " has another type on a port than on a dictionary");
// The lists call for a second macro too; nothing of that needs checking, so it expands to nothing.
#define VANTLE_NO_SPARE(method, proc_name)
// Each procedure in the lists becomes a static_assert that compares its type with the member of
// the port's interface. This makes no code: a difference stops the build.
CORVEL_CONST_DICTIONARY_PROCS(VANTLE_CHECK_DICTIONARY_PROC, VANTLE_NO_SPARE)
CORVEL_MUTABLE_DICTIONARY_PROCS(VANTLE_CHECK_DICTIONARY_PROC, VANTLE_NO_SPARE)
#undef VANTLE_NO_SPARE
#undef VANTLE_CHECK_DICTIONARY_PROC
// NOLINTEND(bugprone-macro-parentheses)

// A port cannot be copied, nor take another's entries.
LigoError* CorvelDictionaryCloneProc(LigoContainer** /*result*/, LigoContainer* /*port*/, void*, void*, void*) {
  return nullptr;
}

LigoError* CorvelDictionaryCopyEntriesProc(LigoContainer* /*source*/, LigoContainer* /*destination*/) {
  return nullptr;
}

// The answer is null even if the call fails. The failure is stored on the port, where
// QuorPortGetLigoErrorProc finds it.
LigoError* QuorPortSetColorConvertOptionsProc(LigoContainer* handle, LigoContainer* options) {
  return WithPortNoError(
      handle, [&](Port& port) { port.SetColorConvertOptions(CConstCorvelDictionary(ContainerRef::Retain(options))); });
}

LigoError* QuorPortGetColorConvertOptionsProc(LigoContainer* handle, LigoContainer** options) {
  // The caller gets the bare handle and no reference of its own. A null options pointer is an
  // error on the port.
  return ReadingPortNoError(handle, [&](Port& port) { Required(options) = port.GetColorConvertOptions().handle(); });
}

LigoError* CorvelDictionaryGetProc(void** value, LigoContainer* handle, LigoStringAtom* key) {
  // Only reads the port, so a symbol context may call it while it names a clip, unlike the setter
  // below.
  return ReadingPortNoError(
      handle, [&](Port& port) { Required(value) = port.GetCorvelDictionary().Get(CLigoStringAtom::Retain(key)); });
}

LigoError* CorvelDictionarySetProc(LigoContainer* handle, LigoStringAtom* key, void* value, void* first, void* second) {
  return WithPortNoError(
      handle, [&](Port& port) { port.GetCorvelDictionary().Set(CLigoStringAtom::Retain(key), value, first, second); });
}

// ---- Paths and clips ----

void QuorPortNewPathProc(LigoContainer* handle) {
  // The path procedures work on the current path of the state, which the clip and paint procedures
  // further down then use.
  WithPort(handle, [](Port& port) { port.state().NewPath(); });
}

void QuorPortMoveToProc(LigoContainer* handle, float x, float y) {
  WithPort(handle, [&](Port& port) { port.state().MoveTo({x, y}); });
}

void QuorPortLineToProc(LigoContainer* handle, float x, float y) {
  WithPort(handle, [&](Port& port) { port.state().LineTo({x, y}); });
}

void QuorPortCurveToProc(LigoContainer* handle, float x1, float y1, float x2, float y2, float x3, float y3) {
  WithPort(handle, [&](Port& port) { port.state().CurveTo({x1, y1}, {x2, y2}, {x3, y3}); });
}

void QuorPortCurveToVProc(LigoContainer* handle, float x2, float y2, float x3, float y3) {
  WithPort(handle, [&](Port& port) { port.state().CurveToV({x2, y2}, {x3, y3}); });
}

void QuorPortClosePathProc(LigoContainer* handle) {
  WithPort(handle, [](Port& port) { port.state().ClosePath(); });
}

// Takes two opposite corners and not a size: 10, 20, 30, 50 is 20 wide and 30 high. The rectangle
// is added to the current path and does not replace it.
void QuorPortRectProc(LigoContainer* handle, float x0, float y0, float x1, float y1) {
  WithPort(handle, [&](Port& port) { port.Rect({x0, y0, x1, y1}); });
}

// The operation and its rule are template arguments, so each instance is a plain function that
// takes nothing but the handle, as the interface requires.
template <void (Port::*kOperation)(FillRule), FillRule kRule>
LigoError* WithRule(LigoContainer* handle) {
  return WithPortNoError(handle, [](Port& port) { (port.*kOperation)(kRule); });
}

template <void (Port::*kOperation)(const CQuorPath&)>
LigoError* WithPath(LigoContainer* handle, LigoContainer* path) {
  // The reference is taken inside the body, so that a refused path becomes an error of the port.
  // It also holds the path until the operation is done, whatever a callback lets go of.
  return WithPortNoError(handle, [&](Port& port) { (port.*kOperation)(CQuorPath(RetainRequired(path))); });
}

constexpr auto QuorPortClipProcV2 = WithRule<&Port::Clip, FillRule::NonZero>;
constexpr auto QuorPortEOClipProcV2 = WithRule<&Port::Clip, FillRule::EvenOdd>;
constexpr auto QuorPortClipPathProc = WithPath<&Port::ClipPath>;

// ---- Graphics state ----

void QuorPortGSaveProc(LigoContainer* handle) {
  WithPort(handle, [](Port& port) { port.GSave(); });
}

void QuorPortGRestoreProc(LigoContainer* handle) {
  WithPort(handle, [](Port& port) { port.GRestore(); });
}

// The transformation procedures affect what comes after them. A paint set earlier keeps the
// transformation that was stored with it.
void QuorPortTranslateProc(LigoContainer* handle, float tx, float ty) {
  WithPort(handle, [&](Port& port) { port.state().Translate(tx, ty); });
}

void QuorPortScaleProc(LigoContainer* handle, float sx, float sy) {
  WithPort(handle, [&](Port& port) { port.state().Scale(sx, sy); });
}

void QuorPortConcatProc(LigoContainer* handle, const VantleMatrix* matrix) {
  // The matrix is required here, while the paint, image and text procedures take null for the
  // identity.
  WithPort(handle, [&](Port& port) { port.state().Concat(Required(matrix)); });
}

void QuorPortRotateProc(LigoContainer* handle, float degrees) {
  WithPort(handle, [&](Port& port) { port.state().Rotate(degrees); });
}

// Stores the value as it comes, without a flush: a stroke that waits has its own style in its
// pending entry and does not look at the state again.
template <class Value, Value SWFGState::*kField>
void SetField(LigoContainer* handle, Value value) {
  WithPort(handle, [&](Port& port) { port.state().*kField = value; });
}

constexpr auto QuorPortSetLineWidthProc = SetField<float, &SWFGState::line_width>;
constexpr auto QuorPortSetLineCapProc = SetField<uint32_t, &SWFGState::line_cap>;
constexpr auto QuorPortSetLineJoinProc = SetField<uint32_t, &SWFGState::line_join>;
constexpr auto QuorPortSetMiterLimitProc = SetField<float, &SWFGState::miter_limit>;

void QuorPortSetLineDashProc(LigoContainer* handle, float phase, uint32_t count, const float* lengths) {
  WithPort(handle, [&](Port& port) {
    // With a count of 0 the pointer is not looked at and may be null, which leaves an empty
    // pattern. With any other count a null pointer is an error.
    port.state().SetLineDash(phase, {count > 0 ? &Required(lengths) : nullptr, count});
  });
}

void QuorPortSetColorServerProcV4(LigoContainer* handle, LigoContainer* paint, const VantleMatrix* matrix,
                                  uint32_t flags) {
  WithPort(handle, [&](Port& port) {
    // Only the lowest bit of the flags counts, so 3 has the same effect as 1. A null matrix means
    // the identity.
    port.SetColorServer(CQuorPaint(ContainerRef::Retain(paint)), MatrixOrIdentity(matrix), flags & 1);
  });
}

void QuorPortSetAlphaServerProcV4(LigoContainer* handle, LigoContainer* paint, const VantleMatrix* matrix,
                                  uint32_t flags) {
  WithPort(handle, [&](Port& port) {
    // SetAlphaServer stores the paint without asking for its type, as RoleOf does for a colour, so
    // a port posing as a paint has to be refused here.
    port.SetAlphaServer(CQuorPaint(RetainUnlessPort(paint)), MatrixOrIdentity(matrix), flags & 1);
  });
}

// A null paint passes RetainUnlessPort and replaces the alpha server with an empty one.
void QuorPortRemoveAlphaServerProc(LigoContainer* handle) { QuorPortSetAlphaServerProcV4(handle, nullptr, nullptr, 0); }

// The last argument is ignored. Values outside 0 to 1 are clamped by the port.
void QuorPortSetAlphaProc(LigoContainer* handle, float alpha, uint32_t) {
  WithPort(handle, [&](Port& port) { port.SetAlpha(alpha); });
}

// The mode is kept as the host's number. BlendingOr translates it when something is drawn.
void QuorPortSetBlendingModeProc(LigoContainer* handle, uint32_t mode) {
  WithPort(handle, [&](Port& port) { port.SetBlendingMode(mode); });
}

// ---- Painting ----

constexpr auto QuorPortFillProcV2 = WithRule<&Port::Fill, FillRule::NonZero>;
constexpr auto QuorPortEOFillProcV2 = WithRule<&Port::Fill, FillRule::EvenOdd>;
// The rule comes from the path itself, so there is no even-odd twin of this one.
constexpr auto QuorPortFillPathProc = WithPath<&Port::FillPath>;
constexpr auto QuorPortStrokePathProc = WithPath<&Port::StrokePath>;

// Stroking has no fill rule, so WithRule does not fit.
LigoError* QuorPortStrokeProcV2(LigoContainer* handle) {
  return WithPortNoError(handle, [](Port& port) { port.Stroke(); });
}

// The shading argument is not used: ShadingFill takes no paint, and ApplyCompositePaint can replay
// it with the colour server replaced.
LigoError* QuorPortShadingFillProcV2(LigoContainer* handle, LigoContainer* /*shading*/) {
  return WithPortNoError(handle, [](Port& port) { port.ShadingFill(); });
}

LigoError* QuorPortImageProcV2(LigoContainer* handle, LigoContainer* image, const VantleMatrix* matrix,
                               uint32_t flags) {
  // The image is required, the matrix is not. The flags go to the port unchanged.
  return WithPortNoError(
      handle, [&](Port& port) { port.Image(CQuorImage(RetainRequired(image)), MatrixOrIdentity(matrix), flags); });
}

CQeltTextList AsList(LigoContainer* list) { return CQeltTextList(RetainRequired(list)); }
// Wraps a single text in a new list, so that the port needs only one form of Show and of TextClip.
// A null text is refused, as a null list is above.
CQeltTextList ListOf(LigoContainer* text) { return CQeltTextList::New(CQeltText(RetainRequired(text))); }

// The operation and the way to make a list are both template arguments, which gives four
// procedures from one body. kToList runs inside the body, so its failure is stored on the port.
template <void (Port::*kOperation)(const CQeltTextList&, uint32_t, const FloatMatrix&), auto kToList>
LigoError* WithText(LigoContainer* handle, LigoContainer* text, uint32_t flags, const VantleMatrix* matrix) {
  return WithPortNoError(handle,
                         [&](Port& port) { (port.*kOperation)(kToList(text), flags, MatrixOrIdentity(matrix)); });
}

constexpr auto QuorPortShowProcV5 = WithText<&Port::Show, AsList>;
constexpr auto QuorPortShowNoListProcV5 = WithText<&Port::Show, ListOf>;
constexpr auto QuorPortTextListClipProc = WithText<&Port::TextClip, AsList>;
constexpr auto QuorPortTextNoListClipProc = WithText<&Port::TextClip, ListOf>;

// ---- Groups ----

LigoError* QuorPortStartTransparencyGroupProcV2(LigoContainer* handle, const VantleRect* bounds, void*, uint32_t layer,
                                                uint32_t knockout) {
  // The bounds are required, and the untyped argument before the layer flag is ignored.
  return WithPortNoError(handle, [&](Port& port) { port.StartTransparencyGroup(Required(bounds), layer, knockout); });
}

LigoError* QuorPortEndTransparencyGroupProcV2(LigoContainer* handle) {
  return WithPortNoError(handle, [](Port& port) { port.EndTransparencyGroup(); });
}

LigoError* QuorPortBeginGroupProc(LigoContainer* handle, LigoStringAtom* name, LigoContainer* dictionary) {
  // The name is retained for the call, while the dictionary goes on as a bare handle, so
  // BeginGroup has to take its own reference to whatever it keeps.
  return WithPortNoError(handle, [&](Port& port) { port.BeginGroup(CLigoStringAtom::Retain(name), dictionary); });
}

LigoError* QuorPortEndGroupProc(LigoContainer* handle, LigoStringAtom* name) {
  return WithPortNoError(handle, [&](Port& port) { port.EndGroup(CLigoStringAtom::Retain(name)); });
}

}  // namespace

// The list refers to the procedures by name, so the names above must match it exactly, those of
// the ignored procedures included.
VANTLE_DEFINE_REGISTRATION(QuorVantleInterface, QUOR_PORT_PROCS)

}  // namespace vantle
