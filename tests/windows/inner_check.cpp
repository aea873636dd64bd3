// What works differently on Windows and is out of a host's reach there: the image encoders, which need a port and whose
// longjmp unwinds the stack as an exception does, and the system calls that no export makes.

#include <png.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "binder/spin_lock.h"
#include "host/ligo/accounting.h"
#include "host/session/session.h"
#include "movie/swf/jpeg_encoder.h"
#include "movie/swf/png_encoder.h"
#include "platform/platform.h"
#include "tests/windows/check.h"

namespace {

using namespace vantle;
using Bytes = std::vector<uint8_t>;

// Runs four checks inside one host session that main opens first and closes last. The two encoder
// checks first provoke failures, then encode the same generated pixels properly, so they also show
// that a failed encode does not spoil the next. The file and lock checks call the platform layer
// and the lock directly.
constexpr uint32_t kSide = 64;

Bytes Pixels() {
  Bytes pixels(kSide * kSide * 3);
  // The pattern is the same on each call and wraps at a byte: i = 50 gives 2500 / 7 = 357, stored
  // as 101.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * i / 7);
  return pixels;
}

/// The message of what `body` throws; empty when it returns.
std::string FailureOf(const std::function<void()>& body) {
  try {
    body();
    return {};
  } catch (const std::exception& failure) {
    return failure.what();
  }
}

void CheckJpeg() {
  const auto encode = [](uint32_t width) { return EncodeJPEG(Pixels(), width, kSide, VersionCode(10), 80); };
  REQUIRE(FailureOf([&] { encode(0); }).starts_with("Empty JPEG image"));

  const Bytes jpeg = encode(kSide);
  // Built from iterators, so zero bytes in the image do not cut the string short before its end
  // marker.
  const std::string text(jpeg.begin(), jpeg.end());
  REQUIRE(text.starts_with("\xFF\xD8") && text.ends_with("\xFF\xD9"));
}

void CheckPng() {
  const Bytes pixels = Pixels();
  REQUIRE(FailureOf([&] { EncodePNG(pixels, 0, kSide, 3); }) == "Invalid IHDR data");

  // Most of the host's calls are writes, made from inside the library.
  for (int64_t n = 1;; ++n) {
    // Call n fails on pass n, until an encode finishes with the fault still armed. Were there 25
    // calls, passes 1 to 25 would throw and pass 26 would succeed. Requiring n > 10 proves that at
    // least ten calls really failed.
    host::FailCall(n);
    const std::string failure = FailureOf([&] { EncodePNG(pixels, kSide, kSide, 3); });
    if (host::DisarmFaults()) {
      REQUIRE(failure.empty() && n > 10);
      break;
    }
    REQUIRE(failure == "injected failure");
  }

  const CLigoSharedBuff png = EncodePNG(pixels, kSide, kSide, 3);
  png_image image = {.version = PNG_IMAGE_VERSION};
  REQUIRE(png_image_begin_read_from_memory(&image, png.bytes().data(), png.bytes().size()));
  // The size is known only after the header is read: 64 * 64 * 3 = 12288 bytes here.
  Bytes decoded(PNG_IMAGE_SIZE(image));
  REQUIRE(png_image_finish_read(&image, nullptr, decoded.data(), 0, nullptr));
  REQUIRE(decoded == pixels);
}

void CheckTemporaryFile() {
  const auto count_files = [] {
    return std::distance(std::filesystem::directory_iterator(std::filesystem::temp_directory_path()), {});
  };
  const auto before = count_files();
  platform::FileHandle handle = platform::OpenTemporaryFile();
  std::FILE* file = handle.get();
  REQUIRE(file && count_files() == before + 1);

  // Five bytes prove binary mode, as text mode would write each newline as two and give 7.
  REQUIRE(std::fputs("a\nb\nc", file) >= 0 && std::fflush(file) == 0 && platform::TellFile(file) == 5);
  REQUIRE(platform::TruncateFile(file, 3));
  REQUIRE(platform::SeekFile(file, 0, SEEK_END) && platform::TellFile(file) == 3);
  // 5368709120, beyond 32 bits; the shift needs a 64-bit operand too.
  constexpr int64_t kFar = int64_t{5} << 30;
  REQUIRE(platform::SeekFile(file, kFar, SEEK_SET) && platform::TellFile(file) == kFar);

  handle.reset();
  REQUIRE(count_files() == before);
}

void CheckSpinLock() {
  SpinLock lock;
  std::atomic<bool> entered = false;
  // Taken before the thread starts, or the waiter could get in first.
  std::unique_lock held(lock);
  std::thread waiter([&] {
    const std::lock_guard guard(lock);
    entered = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // Long enough to go from spinning to yielding.
  const bool entered_early = entered;
  // Must come before the join, which would otherwise wait forever.
  held.unlock();
  waiter.join();
  REQUIRE(!entered_early && entered);
}

}  // namespace

int main() {
  const host::Session session({VantleGetVersion, VantleInitialize, VantleTerminate});
  return test::RunChecks({
      {"libjpeg's errors become exceptions", CheckJpeg},
      {"libpng's errors, and those of its callbacks, become exceptions", CheckPng},
      {"a temporary file is binary, has 64-bit positions and vanishes", CheckTemporaryFile},
      {"a spin lock waits for its holder", CheckSpinLock},
  });
}
