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
    static char path[] = "/tmp/gf-fuzz-script-XXXXXX";
    static const int fd = mkstemp(path);
    if (fd < 0) return 0;
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
    static engine::Engine engine(engine::EngineConfig{.headless = true});
    engine::LaunchOptions options;
    options.headless = true;
    options.script = path;
    engine::Driver driver(engine, options);
    Glintfield::Scenes::RegisterMatch3Driver(driver);
    std::string error;
    driver.LoadScript(error);
    return 0;
}
