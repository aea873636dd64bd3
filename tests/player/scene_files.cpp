// In place of the player: the scenes leave their movies in the current folder, and every picture is one that is not
// played, which the scenes check no spot of.

#include "tests/player/player.h"

namespace test {

std::filesystem::path SceneFolder() { return std::filesystem::current_path(); }

Picture Play(const std::string& name, std::span<const uint8_t> swf, int /*frames*/) {
  SaveSceneFile(name + ".swf", swf);
  return {};
}

}  // namespace test
