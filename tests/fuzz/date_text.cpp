// Date texts: stored ones ("DateOfExit", "DateReward", ...) and the time service's answer.
#include "FuzzInput.h"
#include "core/CultureDate.h"

using Glintfield::Scripts::Core::CultureDate;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    gffuzz::Quiet();
    const std::string_view text = gffuzz::Text(data, size);
    if (const auto parsed = CultureDate::Parse(text)) {
        // What is read back must print and read again.
        (void)CultureDate::Parse(CultureDate::Format(*parsed));
    }
    (void)CultureDate::ParseAny(text);
    (void)CultureDate::IsUnset(text);
    return 0;
}
