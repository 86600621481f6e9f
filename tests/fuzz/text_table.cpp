// A language table ("number:text" lines).
#include "FuzzInput.h"
#include "core/LocalizationManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    gffuzz::Quiet();
    // Fresh for each input, so entries from one table cannot affect how the next is read.
    std::map<int, std::string> table;
    std::string error;
    Glintfield::Scripts::Localization::LocalizationManager::ParseTable(gffuzz::Text(data, size), "English", table, &error);
    return 0;
}
