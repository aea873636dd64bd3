#include "port/graphics_port.h"

#include <array>
#include <memory>

#include "binder/boundary.h"

namespace vantle {
namespace {

constexpr const char* kComponent = "Vantle";

/// Turns a fatal condition into the port's error.
class MyVantleErrorObserver final : public ClientQuorVantleErrorObserver {
 public:
  explicit MyVantleErrorObserver(SWFGraphicsPort& port) : port_(port) {}

  void FatalError(const CNoxString& condition, const CNoxObject& /*context*/) override {
    port_.ReportLigoError({condition.Get(), kComponent, 0});
  }

 private:
  SWFGraphicsPort& port_;
};

/// None when the host makes no colour spaces or no paints.
CQuorPaint NewBlack() {
  constexpr std::array<float, 4> kBlackInk = {0, 0, 0, 1};
  return CQuorPaint::NewConstant(CQuorColorSpace::NewBase(kQuorBaseCMYK, false), kBlackInk.data());
}

}  // namespace

SWFGraphicsPort::SWFGraphicsPort(const PortTarget& target, CQuorSWFSymbolContext symbol_context)
    : target_(target),
      preserve_gradients_(target.animation.settings.preserve_gradients),
      observer_(std::make_unique<MyVantleErrorObserver>(*this)),
      symbol_context_(std::move(symbol_context)) {
  if (target.parent_frame && !target.parent_frame->may_define_characters()) {
    throw VarnException("the parent frame may not define characters");
  }
  if (CQuorPaint black = NewBlack()) SetColorServer(std::move(black));  // Else the port starts without a paint.
  state().Translate(0, static_cast<float>(target.height));
  state().Scale(1, -1);
}

SWFGraphicsPort::~SWFGraphicsPort() {
  Reporting([&] { FlushPendingFills(); });
  UnlockDepth();
  while (!groups_.empty()) Reporting([&] { CloseGroup(); });
  Reporting([&] { strategist_.RemoveObserver(observer_); });
}

void SWFGraphicsPort::TellStrategist(const char* condition) noexcept {
  try {
    strategist_.Error(CNoxString::New(condition), false);
  } catch (const std::exception&) {
    // Without a string for it the strategist cannot be told. The error is stored all the same.
  }
}

void SWFGraphicsPort::ReportLigoError(const CLigoError& error) noexcept {
  TellStrategist(error.what());
  error_ = error.ref();
}

void SWFGraphicsPort::ReportPortError(const char* condition) {
  TellStrategist(condition);
  ReportLigoError({"Vantle error", kComponent, 1});
}

void SWFGraphicsPort::GRestore() {
  gstates_.GRestore();
  ForgetRestoredFilterSaves();
  if (BlendingOr(group_blend_mode_) != pending_blending_) FlushPendingFills();
}

void SWFGraphicsPort::SetColorConvertOptions(const CConstCorvelDictionary& options) {
  CCorvelDictionary copy;
  options.CopyEntries(copy);
  color_convert_options_ = std::move(copy);
}

}  // namespace vantle
