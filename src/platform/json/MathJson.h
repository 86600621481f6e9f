#pragma once
// JSON of the math value types: objects with x, y (z, w) or r, g, b, a.
#include "platform/engine/Math.h"
#include "platform/json/JsonRecord.h"

namespace engine {

GF_JSON_RECORD(Vector2, x, y)
GF_JSON_RECORD(Vector3, x, y, z)
GF_JSON_RECORD(Vector4, x, y, z, w)
GF_JSON_RECORD(Quaternion, x, y, z, w)
GF_JSON_RECORD(Color, r, g, b, a)

}  // namespace engine
