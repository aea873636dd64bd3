/*
 * Functions of one input give one or more floats, such as the components of a colour. Evaluate
 * does what the kinds share: it scales the input to 0 to 1 over the domain, has the subclass's
 * Compute fill in the values, and confines them to the range if there is one. A stitching function
 * calls Evaluate again on one of its pieces. The procedures for the module wrap the same objects,
 * and those that return no LigoError answer a wrong handle with an empty result.
 */
#include "host/quor/function.h"

#include <algorithm>
#include <cmath>

#include "host/quor/function_object.h"
#include "host/quor/geometry.h"
#include "host/quor/providers.h"

namespace host::quor {
namespace {

/// How far `value` lies on the way from `from` to `to`.
float Fraction(float value, float from, float to) {
  // An empty stretch gives 0 instead of a division by zero. For example, 0.5 between 0.25 and 0.75
  // gives 0.25 / 0.5 = 0.5, and inputs beyond the ends give 0 or 1.
  return from == to ? 0 : Confine((value - from) / (to - from), 0.0F, 1.0F);
}

class Exponential final : public FunctionObject {
 public:
  Exponential(std::vector<float> c0, std::vector<float> c1, float exponent, std::array<float, 2> domain = {0, 1},
              std::vector<float> range = {})
      : FunctionObject(kQuorFunctionExponential, c0.size(), domain, std::move(range)),
        c0_(std::move(c0)),
        c1_(std::move(c1)),
        exponent_(exponent) {
    // Compute indexes both ends by an output count that comes from c0 alone, so a shorter c1 would
    // be read past its end.
    if (c0_.size() != c1_.size()) throw std::invalid_argument("the ends of a function differ in size");
  }

 private:
  void Compute(float t, std::span<float> values) const override {
    // An exponent of 1 makes a straight line. With an exponent of 0 the weight is 1 even at t = 0,
    // so the result is c1 throughout.
    const float weight = std::pow(t, exponent_);
    for (size_t i = 0; i < values.size(); ++i) values[i] = std::lerp(c0_[i], c1_[i], weight);
  }

  std::vector<float> c0_;
  std::vector<float> c1_;
  float exponent_;
};

class Sampled final : public FunctionObject {
 public:
  // An empty list throws at samples.at(0). The base class is built before samples_, so the size is
  // read before the samples are moved away.
  explicit Sampled(std::vector<std::vector<float>> samples)
      : FunctionObject(kQuorFunctionSampled, samples.at(0).size()), samples_(std::move(samples)) {
    for (const auto& sample : samples_) {
      if (sample.size() != outputs()) throw std::invalid_argument("the samples of a function differ in size");
    }
  }

 private:
  void Compute(float t, std::span<float> values) const override {
    const size_t last = samples_.size() - 1;
    // With three samples, t = 0.75 gives position 1.5, halfway between samples 1 and 2. At t = 1
    // the position is 2, and both indices stay on the last sample. A single sample gives a
    // constant.
    const float position = t * static_cast<float>(last);
    const size_t before = std::min(static_cast<size_t>(position), last);
    const size_t after = std::min(before + 1, last);
    for (size_t i = 0; i < values.size(); ++i) {
      values[i] = std::lerp(samples_[before][i], samples_[after][i], position - static_cast<float>(before));
    }
  }

  std::vector<std::vector<float>> samples_;
};

class Stitching final : public FunctionObject {
 public:
  Stitching(const std::vector<Handle>& pieces, const std::vector<float>& bounds)
      : FunctionObject(kQuorFunctionStitching, Cast<FunctionObject>(pieces.at(0)).outputs()),
        list_(FunctionList(pieces)),
        has_bounds_(!bounds.empty()) {
    // Two pieces need one bound, three need two. No bounds at all is allowed too, and is
    // remembered in has_bounds_.
    if (has_bounds_ && bounds.size() + 1 != pieces.size()) throw std::invalid_argument("wrong number of bounds");
    for (size_t i = 1; i < pieces.size(); ++i) {
      // Three pieces without bounds get the edges 0, 1/3, 2/3 and 1. The leading 0 and the first
      // pair of encode_ come from the member initialisers, so the loop starts at the second piece.
      edges_.push_back(has_bounds_ ? bounds[i - 1] : static_cast<float>(i) / static_cast<float>(pieces.size()));
      encode_.insert(encode_.end(), {0, 1});
    }
    edges_.push_back(1);
  }

  LigoContainer* list() const { return list_; }
  // Skips the leading 0 of edges_, which is an end of the domain and no bound.
  const float* bounds() const { return has_bounds_ ? &edges_[1] : nullptr; }
  const float* encode() const { return encode_.data(); }

 private:
  void Compute(float t, std::span<float> values) const override {
    const std::vector<Handle>& pieces = Cast<FunctionListObject>(list_).functions;
    // An input right on a bound belongs to the piece after it: with the bound 0.5, t = 0.5 picks
    // piece 1. The search stops at the last piece, so t = 1 has one too.
    size_t i = 0;
    while (i + 1 < pieces.size() && t >= edges_[i + 1]) ++i;
    // The piece gets its share of the stretch as its input, 0 to 1, which agrees with the pairs in
    // encode_. For example, t = 0.75 between the edges 0.5 and 1 becomes 0.5.
    Cast<FunctionObject>(pieces[i]).Evaluate(Fraction(t, edges_[i], edges_[i + 1]), values);
  }

  Handle list_;
  bool has_bounds_;
  std::vector<float> edges_ = {0};  ///< The bounds, between the two ends of the domain.
  std::vector<float> encode_ = {0, 1};
};

std::vector<float> CopyOf(const float* values, size_t count) { return {&Needed(values), values + count}; }

// A range has a low and a high for each output, so two outputs read four floats. A null range
// leaves the values unconfined.
LigoError* NewInterpFunction(LigoContainer** result, uint32_t inputs, const float* domain, uint32_t outputs,
                             const float* range, const QuorInterpFunctionData* data) {
  return MakeOrFail(result, [&] {
    if (inputs != 1 || !domain || !data) throw std::invalid_argument("a function needs one input, a domain and data");
    return Make<Exponential>(CopyOf(data->c0, outputs), CopyOf(data->c1, outputs), data->exponent,
                             std::array{domain[0], domain[1]},
                             range ? CopyOf(range, size_t{2} * outputs) : std::vector<float>());
  });
}

// The member is a template argument, so that each use becomes a plain function that fits a field
// of the procedure table. A handle that is no function gives 0 or null.
template <auto kMember, class Result>
Result Read(LigoContainer* handle) {
  const auto* function = TryCast<FunctionObject>(handle);
  return function ? static_cast<Result>((function->*kMember)()) : Result{};
}

int32_t GetType(LigoContainer* handle) {
  const auto* function = TryCast<FunctionObject>(handle);
  return function ? function->type() : -1;
}

// The arrays for bounds and encode belong to the function, and are valid only while it lives.
void GetStitchFunctionData(LigoContainer* handle, LigoContainer** functions, const float** bounds,
                           const float** encode) {
  const auto* function = TryCast<Stitching>(handle);
  Answer(functions, function ? function->list() : nullptr);
  Answer(bounds, function ? function->bounds() : nullptr);
  Answer(encode, function ? function->encode() : nullptr);
}

// Only the first input counts. Without a function, an input or room for output, nothing is
// written.
void ApplyFunction(LigoContainer* handle, const float* inputs, uint32_t input_count, float* outputs,
                   uint32_t output_count) {
  const auto* function = TryCast<FunctionObject>(handle);
  if (function && inputs && input_count > 0 && outputs) function->Evaluate(inputs[0], {outputs, output_count});
}

uint32_t GetNumFunctions(LigoContainer* handle) {
  const auto* list = TryCast<FunctionListObject>(handle);
  return list ? static_cast<uint32_t>(list->functions.size()) : 0;
}

// A wrong handle counts as an empty list, so the cast is reached only for a real list with a valid
// index.
LigoContainer* GetNthFunction(LigoContainer* list, uint32_t index) {
  return index < GetNumFunctions(list) ? Cast<FunctionListObject>(list).functions[index].get() : nullptr;
}

}  // namespace

void FunctionObject::Evaluate(float input, std::span<float> values) const {
  // Cut to the outputs first, as Compute and the range both index by the size of `values`. Any
  // room beyond the outputs is left as it was.
  values = values.first(std::min(values.size(), outputs_));
  Compute(Fraction(input, domain_[0], domain_[1]), values);
  if (range_.empty()) return;
  for (size_t i = 0; i < values.size(); ++i) values[i] = Confine(values[i], range_[2 * i], range_[2 * i + 1]);
}

Handle ExponentialFunction(std::vector<float> c0, std::vector<float> c1, float exponent) {
  return Make<Exponential>(std::move(c0), std::move(c1), exponent);
}

Handle SampledFunction(std::vector<std::vector<float>> samples) { return Make<Sampled>(std::move(samples)); }

Handle StitchingFunction(const std::vector<Handle>& functions, const std::vector<float>& bounds) {
  return Make<Stitching>(functions, bounds);
}

Handle FunctionList(std::vector<Handle> functions) {
  // The cast is made only for its check, so that a list never holds anything but functions.
  for (const Handle& function : functions) Cast<FunctionObject>(function);
  return Make<FunctionListObject>(std::move(functions));
}

void ProvideFunctions() {
  Provide(QuorNewFunctionInterface{.NewInterpFunction = NewInterpFunction});
  Provide(QuorFunctionInterface{
      .GetType = GetType,
      .GetDimOut = Read<&FunctionObject::outputs>,
      .GetDomain = Read<&FunctionObject::domain>,
      .GetRange = Read<&FunctionObject::range>,
      .GetStitchFunctionData = GetStitchFunctionData,
      .ApplyFunction = ApplyFunction,
  });
  Provide(QuorNewFunctionListInterface{
      .NewFunctionList = [](LigoContainer** result,
                            void*) { return MakeOrFail(result, [] { return FunctionList({}); }); },
  });
  Provide(QuorFunctionListInterface{.GetNumFunctions = GetNumFunctions, .GetNthFunction = GetNthFunction});
}

}  // namespace host::quor
