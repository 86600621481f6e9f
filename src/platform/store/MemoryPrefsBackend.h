#pragma once
// Keeps the "saved" state in memory: for tests, and as the fallback when no file can be written.
#include "platform/store/PrefsBackend.h"

namespace engine {

class MemoryPrefsBackend final : public PrefsBackend {
public:
    MemoryPrefsBackend() = default;
    explicit MemoryPrefsBackend(std::map<std::string, PrefsValue> initial) : saved_(std::move(initial)) {}

    std::map<std::string, PrefsValue> LoadAll() override { return saved_; }
    bool Commit(const PrefsChanges& changes, std::string& error) override;
    std::string Describe() const override { return "memory"; }

    // Lets tests see a failing save (disk full, file gone) without a real disk.
    void SetFailCommits(bool fail) { failCommits_ = fail; }
    const std::map<std::string, PrefsValue>& Saved() const { return saved_; }

private:
    std::map<std::string, PrefsValue> saved_;
    bool failCommits_ = false;
};

}  // namespace engine
