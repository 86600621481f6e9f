#pragma once
// An immutable picture that sprites cut regions from. The backend uploads it on first use and
// keeps the upload while the texture lives; the id tells uploads apart.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Image.h"

namespace engine {

class Texture : public std::enable_shared_from_this<Texture> {
public:
    static std::shared_ptr<const Texture> FromImage(Image image, std::string name = {});

    const Image& image() const { return image_; }
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const std::string& name() const { return name_; }
    uint64_t id() const { return id_; }

    // Use FromImage; public only for make_shared.
    Texture(Image image, std::string name, uint64_t id) : image_(std::move(image)), name_(std::move(name)), id_(id) {}

private:
    Image image_;
    std::string name_;
    uint64_t id_;
};

using TextureRef = std::shared_ptr<const Texture>;

}  // namespace engine
