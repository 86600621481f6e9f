#pragma once
// Typed values over the key-value store: flags as 1/0, math values and records as JSON text.
// A stored text that does not read back as the expected type is reported (naming the key and
// field) and the default is returned, so a damaged save never stops the game.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ListWrapper.h"
#include "platform/engine/Math.h"
#include "platform/json/JsonUtility.h"
#include "platform/store/PlayerPrefs.h"

namespace Glintfield::Scripts::Core {

class PlayerPrefExtension {
public:
    static void SetBool(std::string_view key, bool value);
    // Only a stored 1 is true.
    static bool GetBool(std::string_view key);
    static bool GetBool(std::string_view key, bool defaultValue);

    static void SetVector2(std::string_view key, engine::Vector2 value) { Set(key, value); }
    static void SetVector3(std::string_view key, engine::Vector3 value) { Set(key, value); }
    static void SetVector4(std::string_view key, engine::Vector4 value) { Set(key, value); }
    static void SetQuaternion(std::string_view key, engine::Quaternion value) { Set(key, value); }
    static void SetColor(std::string_view key, engine::Color value) { Set(key, value); }

    static engine::Vector2 GetVector2(std::string_view key, engine::Vector2 defaultValue = {}) { return Get(key, defaultValue); }
    static engine::Vector3 GetVector3(std::string_view key, engine::Vector3 defaultValue = {}) { return Get(key, defaultValue); }
    static engine::Vector4 GetVector4(std::string_view key, engine::Vector4 defaultValue = {}) { return Get(key, defaultValue); }
    static engine::Quaternion GetQuaternion(std::string_view key,
                                            engine::Quaternion defaultValue = engine::Quaternion::identity()) {
        return Get(key, defaultValue);
    }
    static engine::Color GetColor(std::string_view key, engine::Color defaultValue = engine::Color(0, 0, 0, 0)) {
        return Get(key, defaultValue);
    }

    template <class T>
    static void Set(std::string_view key, const T& value) {
        engine::PlayerPrefs::SetString(key, engine::JsonUtility::ToJson(value));
    }

    // The key's text (or, when absent, the default's own JSON) read into a new T, so an absent key
    // yields a fresh copy of the default and never the default object itself.
    template <class T>
    static T Get(std::string_view key, const T& defaultValue) {
        const std::string fallback = engine::JsonUtility::ToJson(defaultValue);
        const std::string text = engine::PlayerPrefs::GetString(key, fallback);
        std::string error;
        if (auto value = engine::JsonUtility::FromJson<T>(text, &error)) return std::move(*value);
        ReportUnreadable(key, error);
        return T(defaultValue);
    }

    template <class T>
    static void SetObject(std::string_view key, const T& value) {
        Set(key, value);
    }
    template <class T>
    static T GetObject(std::string_view key, const T& defaultValue) {
        return Get(key, defaultValue);
    }
    // Nothing when the key is absent or unreadable.
    template <class T>
    static std::optional<T> GetObject(std::string_view key) {
        if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
        std::string error;
        auto value = engine::JsonUtility::FromJson<T>(engine::PlayerPrefs::GetString(key), &error);
        if (!value) ReportUnreadable(key, error);
        return value;
    }

    template <class T>
    static void SetList(std::string_view key, const std::vector<T>& list) {
        Set(key, ListWrapper<T>{list});
    }
    template <class T>
    static std::vector<T> GetList(std::string_view key, const std::vector<T>& defaultValue = {}) {
        return Get(key, ListWrapper<T>{defaultValue}).list;
    }

private:
    static void ReportUnreadable(std::string_view key, const std::string& error);
};

}  // namespace Glintfield::Scripts::Core
