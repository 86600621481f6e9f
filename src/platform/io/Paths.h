#pragma once
// Where the game keeps its files: the data folder ($XDG_DATA_HOME/glintfield, else
// ~/.local/share/glintfield, or the folder given by --data-dir).
#include <filesystem>

namespace engine {

class Paths {
public:
    static std::filesystem::path DataDir();
    // An empty path goes back to the default.
    static void SetDataDir(std::filesystem::path dir);
    static std::filesystem::path DefaultDataDir();
    // mkdir -p; logs an error naming the folder and returns false when it cannot be made.
    static bool EnsureDir(const std::filesystem::path& dir);
    // The folder of the running executable (empty if unknown).
    static std::filesystem::path ExecutableDir();
};

}  // namespace engine
