// Cost of one save of 200 changed keys to a store file (one transaction, synchronous=FULL).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/store/PlayerPrefs.h"

namespace {

void BM_PrefsSave200ChangedKeys(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "gf-prefs-bench-XXXXXX").string();
    // mkdtemp writes the unique name over the XXXXXX in place, so pattern must be a mutable string
    // and holds the real path only after this call.
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const std::filesystem::path dir = pattern;
    engine::PlayerPrefs::OpenFile(dir / "prefs.db");

    std::vector<std::string> keys;
    for (int k = 0; k < 200; ++k) keys.push_back("Level." + std::to_string(k) + ".StarsCount");
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        // round grows before each save, so all 200 keys get a value different from the stored one;
        // repeating a value would leave nothing changed to save.
        for (const auto& key : keys) engine::PlayerPrefs::SetInt(key, round);
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine::PlayerPrefs::Save());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));

    // The store is closed before its directory is removed. The error_code overload keeps a failed
    // removal from throwing.
    engine::PlayerPrefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_PrefsSave200ChangedKeys)->Unit(benchmark::kMillisecond);

}  // namespace
