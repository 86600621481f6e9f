#pragma once
// Which font files text uses. Chosen, in order: a path set here, the GF_FONT / GF_FONT_BOLD
// environment variables, then DejaVu Sans from the system font folders.
#include <string>

namespace engine {

class Fonts {
public:
    // Empty strings go back to the automatic choice.
    static void SetPaths(std::string regular, std::string bold = {});
    // The file for a style; empty when none was found.
    static std::string Path(bool bold);
};

}  // namespace engine
