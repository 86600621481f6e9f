/*
 * Resolves a sound name to a shared clip by trying the cache, then a file on disk, then the
 * synthesiser. Get runs that chain under one mutex and stores the result, so later calls return
 * the same object until the cache is emptied. GetList expands a list name and calls Get for each
 * member.
 */
#include "platform/audio/AudioLibrary.h"

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundSynth.h"
#include "platform/engine/Debug.h"

namespace engine {

namespace {

struct LibraryState {
    std::mutex mutex;
    std::filesystem::path directory = std::filesystem::path(GF_ASSETS_DIR) / "Resources" / "Sounds";
    std::map<std::string, AudioClipPtr, std::less<>> clips;
    // Clip names and list names share this set; lists carry a "list:" prefix so that a clip and a
    // list of the same name each get a warning.
    std::set<std::string, std::less<>> warned;
};

LibraryState& State() {
    static LibraryState state;
    return state;
}

// Names become file names, so only plain names are looked up on disk.
bool IsPlainName(std::string_view name) {
    // Slashes fail the character test below and ".." is refused here, so a name cannot climb out
    // of the sounds directory. A refused name can still be synthesised.
    if (name.empty() || name.size() > 128 || name.find("..") != std::string_view::npos) return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                        c == '.' || c == ' ';
        if (!ok) return false;
    }
    return true;
}

// The first file that exists decides: if it cannot be read, later extensions are not tried and
// null sends Get on to the synthesiser. The error_code overload makes a failed file check count as
// "not there" instead of throwing.
AudioClipPtr LoadFile(const std::filesystem::path& directory, const std::string& name) {
    std::error_code ec;
    const std::filesystem::path wav = directory / (name + ".wav");
    if (std::filesystem::is_regular_file(wav, ec)) {
        if (auto clip = AudioClip::LoadWav(wav, name)) return clip;
        Debug::LogWarning("Audio: using the built-in '" + name + "' instead of the unreadable '" + wav.string() + "'");
        return nullptr;
    }
    for (const char* ext : {".ogg", ".mp3", ".flac"}) {
        const std::filesystem::path file = directory / (name + ext);
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        AudioSystem* audio = AudioSystem::Instance();
        if (auto clip = audio != nullptr ? audio->Decode(file, name) : nullptr) return clip;
        Debug::LogWarning("Audio: '" + file.string() + "' cannot be decoded " +
                          (audio != nullptr && !audio->IsHeadless() ? std::string("") : std::string("without a sound device ")) +
                          "; using the built-in '" + name + "'");
        return nullptr;
    }
    return nullptr;
}

}  // namespace

AudioClipPtr AudioLibrary::Get(std::string_view name) {
    LibraryState& s = State();
    // Held through loading and synthesis, so two threads asking for one name make it once. The
    // mutex is not recursive, so nothing called below may come back into this class.
    const std::lock_guard lock(s.mutex);
    if (const auto it = s.clips.find(name); it != s.clips.end()) return it->second;
    const std::string key(name);
    AudioClipPtr clip;
    if (IsPlainName(name)) clip = LoadFile(s.directory, key);
    if (!clip) clip = SoundSynth::Make(name);
    if (!clip) {
        // insert reports true just the first time, which limits the warning to one. The miss
        // itself is not cached, so the next call searches again.
        if (s.warned.insert(key).second) Debug::LogWarning("Audio: no sound named '" + key + "'");
        return nullptr;
    }
    s.clips.emplace(key, clip);
    return clip;
}

std::vector<AudioClipPtr> AudioLibrary::GetList(std::string_view list) {
    std::vector<AudioClipPtr> clips;
    const std::vector<std::string> members = SoundSynth::ListMembers(list);
    if (members.empty()) {
        LibraryState& s = State();
        const std::lock_guard lock(s.mutex);
        if (s.warned.insert("list:" + std::string(list)).second) Debug::LogWarning("Audio: no sound list named '" + std::string(list) + "'");
        return clips;
    }
    // Get takes the mutex itself, so this loop must run without it; the lock above ends with its
    // block.
    for (const std::string& m : members)
        if (auto clip = Get(m)) clips.push_back(std::move(clip));
    return clips;
}

void AudioLibrary::SetSoundsDirectory(std::filesystem::path directory) {
    LibraryState& s = State();
    const std::lock_guard lock(s.mutex);
    s.directory = std::move(directory);
    // Cached clips may come from the old directory. Holders of a clip keep it alive through their
    // own pointer.
    s.clips.clear();
}

std::filesystem::path AudioLibrary::SoundsDirectory() {
    LibraryState& s = State();
    const std::lock_guard lock(s.mutex);
    return s.directory;
}

void AudioLibrary::Clear() {
    LibraryState& s = State();
    const std::lock_guard lock(s.mutex);
    s.clips.clear();
    s.warned.clear();
}

}  // namespace engine
