// The command line: arguments separated by NUL bytes.
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "platform/driver/LaunchOptions.h"
#include "scenes/GameHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    gffuzz::Quiet();
    static const auto gameOptions = Glintfield::Scenes::GameHost::GameOptions();
    // Starts with one empty argument so that back() is valid from the first byte. The bytes "a",
    // NUL, "b" give two arguments, and a trailing NUL leaves an empty one.
    std::vector<std::string> args(1);
    for (const char c : gffuzz::Text(data, size)) {
        if (c == '\0') args.emplace_back();
        else args.back() += c;
    }
    (void)engine::ParseCommandLine(args, gameOptions);
    return 0;
}
