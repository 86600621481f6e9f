// A prefs.db as found on the device: opened, salvaged when damaged, read whole.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzInput.h"
#include "platform/store/PlayerPrefs.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    gffuzz::Quiet();
    static const fs::path dir = [] {
        char pattern[] = "/tmp/gf-fuzz-store-XXXXXX";
        return fs::path(mkdtemp(pattern) ? pattern : "/tmp");
    }();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
    const fs::path file = dir / "prefs.db";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::PlayerPrefs::OpenFile(file);
    for (const auto& [key, value] : engine::PlayerPrefs::AllEntries()) (void)key;
    engine::PlayerPrefs::Close();
    return 0;
}
