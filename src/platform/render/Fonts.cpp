/*
 * Finds a usable font file by trying candidates in order and returning the first that exists.
 * Nothing is cached, so a change of paths, environment or files counts at the next call.
 */
#include "platform/render/Fonts.h"

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {
std::string& overrideRegular() {
    static std::string s;
    return s;
}
std::string& overrideBold() {
    static std::string s;
    return s;
}
bool Exists(const std::string& p) {
    std::error_code ec;
    // The error_code overload turns a failed lookup into false instead of an exception.
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}
}  // namespace

void Fonts::SetPaths(std::string regular, std::string bold) {
    overrideRegular() = std::move(regular);
    overrideBold() = std::move(bold);
}

std::string Fonts::Path(bool bold) {
    if (bold && Exists(overrideBold())) return overrideBold();
    // Also serves bold requests, so a regular path set by the caller beats GF_FONT_BOLD.
    if (Exists(overrideRegular())) return overrideRegular();
    if (bold) {
        if (const char* e = std::getenv("GF_FONT_BOLD"); e && Exists(e)) return e;
    }
    if (const char* e = std::getenv("GF_FONT"); e && Exists(e)) return e;
    static const char* const kRegular[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                           "/usr/share/fonts/TTF/DejaVuSans.ttf",
                                           "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
    static const char* const kBold[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                        "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
                                        "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"};
    if (bold) {
        for (const char* p : kBold) {
            if (Exists(p)) return p;
        }
    }
    // Bold text falls back to the regular face when no bold file is found.
    for (const char* p : kRegular) {
        if (Exists(p)) return p;
    }
    return {};
}

}  // namespace engine
