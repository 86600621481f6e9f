#pragma once
// PNG files to and from Image. Failures are logged with the file name and give nullopt / false.
#include <optional>
#include <string>

#include "platform/render/Image.h"

namespace engine {

namespace ImageFile {
std::optional<Image> LoadPng(const std::string& path);
bool SavePng(const Image& image, const std::string& path);
}  // namespace ImageFile

}  // namespace engine
