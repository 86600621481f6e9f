// settings.json, and what is read from it (numbers, switches, addresses shown in the log).
#include "FuzzInput.h"
#include "platform/io/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    gffuzz::Quiet();
    engine::Settings::Reset();
    engine::Settings::LoadText(gffuzz::Text(data, size), "settings.json");
    for (const std::string& name : engine::Settings::Names()) {
        (void)engine::Settings::GetInt(name);
        (void)engine::Settings::GetFloat(name);
        (void)engine::Settings::GetBool(name);
        (void)engine::Settings::RedactUrl(engine::Settings::Get(name));
    }
    (void)engine::Settings::Describe();
    return 0;
}
