// Records and arrays the game keeps as JSON text in the store, read back as it reads them.
#include "FuzzInput.h"
#include "core/JsonHelper.h"
#include "core/PlayerPrefExtension.h"
#include "platform/store/PlayerPrefs.h"

using Glintfield::Scripts::Core::PlayerPrefExtension;

namespace {
// One number, one text and one switch, so that wrong types can be tried against each kind of
// field.
struct Entry {
    int level = 0;
    std::string name;
    bool done = false;
};
GF_JSON_RECORD(Entry, level, name, done)
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    gffuzz::Quiet();
    // Runs once, before the first write, so that no input reaches a store file.
    static const bool memory = [] {
        engine::PlayerPrefs::UseMemory();
        return true;
    }();
    (void)memory;
    const std::string_view text = gffuzz::Text(data, size);
    // The same key is overwritten for each input, so the store does not grow over a long run, and
    // each reader below meets text that may be meant for another type.
    engine::PlayerPrefs::SetString("record", text);
    (void)PlayerPrefExtension::GetVector3("record");
    (void)PlayerPrefExtension::GetQuaternion("record");
    (void)PlayerPrefExtension::GetColor("record");
    (void)PlayerPrefExtension::GetList<int>("record");
    (void)PlayerPrefExtension::GetObject<Entry>("record");
    std::string error;
    (void)Glintfield::Scripts::Core::JsonHelper::FromJson<Entry>(text, &error);
    (void)Glintfield::Scripts::Core::JsonHelper::FromJsonWrapped<Entry>(text, &error);
    return 0;
}
