// A prefs.db as found on the device: opened, salvaged when damaged, read whole.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzInput.h"
#include "platform/store/PlayerPrefs.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    gffuzz::Quiet();
    // In memory when the machine has a tmpfs: every save syncs the file.
    struct Folder {
        fs::path path;
        Folder() {
            std::error_code ec;
            std::string pattern = fs::is_directory("/dev/shm", ec) ? "/dev/shm/gf-fuzz-store-XXXXXX" : "/tmp/gf-fuzz-store-XXXXXX";
            if (mkdtemp(pattern.data())) path = pattern;
        }
        ~Folder() {
            std::error_code ec;
            if (!path.empty()) fs::remove_all(path, ec);
        }
    };
    static const Folder folder;
    if (folder.path.empty()) return 0;
    const fs::path& dir = folder.path;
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
