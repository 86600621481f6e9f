#pragma once
// Shared by the fuzz targets: quiet logging, and the fuzzer's bytes as text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/Debug.h"

namespace gffuzz {

inline std::string_view Text(const uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Every input logs what is wrong with it; millions of lines would only slow the run.
inline void Quiet() {
    static const bool once = [] {
        engine::Debug::SetEcho(false);
        return true;
    }();
    (void)once;
}

}  // namespace gffuzz
