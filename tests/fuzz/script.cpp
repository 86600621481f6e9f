// A --script file: read, parsed and checked step by step with every step the game knows.
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "FuzzInput.h"
#include "platform/driver/Driver.h"
#include "platform/engine/Engine.h"
#include "scenes/Match3Glue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    gffuzz::Quiet();
    // The script goes through the file reader, as --script does; the file is removed at exit.
    struct Scratch {
        char path[32] = "/tmp/gf-fuzz-script-XXXXXX";
        int fd = mkstemp(path);
        ~Scratch() {
            if (fd >= 0) {
                close(fd);
                unlink(path);
            }
        }
    };
    static Scratch file;
    const char* path = file.path;
    const int fd = file.fd;
    if (fd < 0) return 0;
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
    // Kept to the end of the process: torn down at exit it would outlive the handles' table.
    static engine::Engine* game = new engine::Engine(engine::EngineConfig{.headless = true});
    engine::LaunchOptions options;
    options.headless = true;
    options.script = path;
    engine::Driver driver(*game, options);
    Glintfield::Scenes::RegisterMatch3Driver(driver);
    std::string error;
    driver.LoadScript(error);
    return 0;
}
