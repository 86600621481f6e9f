#pragma once
// Creates the part objects of a skeleton under a character (or finds them when they are already
// there, e.g. built once before), with a SpriteRenderer on every bone that has a slot, in the
// setup pose.
#include <string>

#include "platform/anim/SkeletonData.h"

namespace engine {

class GameObject;

class SkeletonBuilder {
public:
    struct Options {
        std::string skin;  // empty = the data's default skin
        std::string sortingLayerName = "Default";
        int sortingOrder = 0;  // base; each bone adds its own order
    };
    // Returns the number of bones placed (created or found).
    static int Build(GameObject& character, const SkeletonData& data, const Options& options);
};

}  // namespace engine
