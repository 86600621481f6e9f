/*
 * Converts C++ values to and from nlohmann::json, choosing the branch for a type at compile time.
 * Write and Read recurse through containers, optionals and records; for a record they call the
 * gf_json_* functions that the macros generate, and those go through WriteField and ReadField,
 * which lead back into Write and Read. The generated to_json and from_json forward here too, so
 * nlohmann's own conversions take the same path. A read error starts with an empty path and gains
 * a step at each enclosing level. MathJson.h is included last because it uses the macros defined
 * here.
 */
#pragma once
// Records declare their fields once and get JSON both ways:
//
//     struct Target { int count = 0; std::string kind; };
//     GF_JSON_RECORD(Target, count, kind)        // at namespace scope, in Target's namespace
//
// Reading leaves fields that are absent (or null) at their current values and ignores unknown
// fields; a field of the wrong type raises JsonReadError naming its path ("targets[2].count").
// Enums are written as integers unless GF_JSON_ENUM_BY_NAME(Enum, A, B, ...) asks for names.
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// A value in the text that does not fit the field it lands in.
class JsonReadError : public std::runtime_error {
public:
    // The base class is initialised first, so Compose sees both strings before they are moved into
    // the members.
    JsonReadError(std::string path, std::string problem)
        : std::runtime_error(Compose(path, problem)), path_(std::move(path)), problem_(std::move(problem)) {}

    const std::string& Path() const { return path_; }
    const std::string& Problem() const { return problem_; }

    // Used while the error travels out through the enclosing records and arrays.
    JsonReadError WithField(std::string_view name) const {
        // Paths grow from the inside out: for targets[2].count the error holds "count" first,
        // WithIndex(2) makes it "[2].count", and WithField("targets") adds no dot because the rest
        // starts with a bracket.
        std::string path(name);
        if (!path_.empty()) path += (path_.front() == '[' ? "" : ".") + path_;
        return {std::move(path), problem_};
    }
    JsonReadError WithIndex(std::size_t index) const {
        std::string path = "[" + std::to_string(index) + "]";
        if (!path_.empty()) path += (path_.front() == '[' ? "" : ".") + path_;
        return {std::move(path), problem_};
    }

private:
    static std::string Compose(const std::string& path, const std::string& problem) {
        return path.empty() ? problem : "field '" + path + "': " + problem;
    }
    std::string path_;
    std::string problem_;
};

namespace json_detail {

using Json = nlohmann::json;

// Found by argument-dependent lookup for types declared with the macros below.
void gf_json_write_fields() = delete;
// Without parameters these can never match a call that passes arguments. Ordinary lookup stops at
// them, so the calls below find just the overloads in the namespaces of their arguments.
void gf_json_read_fields() = delete;
void gf_json_enum_names() = delete;

template <class T>
concept Record = requires(const Json& cj, Json& j, T& t, const T& ct) {
    gf_json_read_fields(cj, t);
    gf_json_write_fields(j, ct);
};

// The null pointer is a tag: its type carries the enum's namespace into the lookup, and nothing
// dereferences it.
template <class T>
concept NamedEnum = std::is_enum_v<T> && requires { gf_json_enum_names(static_cast<T*>(nullptr)); };

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
// Only std::string keys qualify, since they map straight onto JSON object keys; other maps go to
// the nlohmann fallback.
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

// Throws with an empty path; ReadField and the container loops in Read add their steps as it
// passes. Text read into an int gives "expected number, got string".
[[noreturn]] inline void Mismatch(const char* expected, const Json& j) {
    throw JsonReadError("", std::string("expected ") + expected + ", got " + j.type_name());
}

// Floats go out as their shortest decimal form, so 0.1f is written 0.1 and reads back exactly.
inline double FloatForJson(float f) {
    if (!std::isfinite(f)) return static_cast<double>(f);
    // Widening 0.1f directly would give about 0.10000000149; going through the text "0.1" gives
    // the double nearest to 0.1. The shortest form of a float fits easily in 32 characters.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, f).ptr;
    double d = 0;
    std::from_chars(buffer, end, d);
    return d;
}

template <class T>
Json Write(const T& value);

template <class T>
void Read(const Json& j, T& out);

template <class T>
Json Write(const T& value) {
    // The order of the branches matters: bool and float are arithmetic too, named enums are also
    // enums, and a record must be caught before the last branch, because its to_json calls Write
    // and would recurse without end.
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return Json(FloatForJson(value));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return Json(value);
    } else if constexpr (NamedEnum<T>) {
        // The search follows the order given to the macro, so when two enumerators share a value
        // the first listed name is written.
        for (const auto& [e, name] : gf_json_enum_names(static_cast<T*>(nullptr))) {
            if (e == value) return Json(std::string(name));
        }
        return Json(static_cast<std::underlying_type_t<T>>(value));  // a value without a name stays a number
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        // The cast gives Write the plain element type even where iteration yields a proxy, as
        // std::vector<bool> can.
        for (const auto& item : value) array.push_back(Write(static_cast<const typename T::value_type&>(item)));
        return array;
    } else if constexpr (IsOptional<T>::value) {
        return value ? Write(*value) : Json(nullptr);
    } else if constexpr (IsStringMap<T>::value) {
        Json object = Json::object();
        for (const auto& [key, item] : value) object[key] = Write(item);
        return object;
    } else if constexpr (Record<T>) {
        Json object = Json::object();
        gf_json_write_fields(object, value);
        return object;
    } else {
        return Json(value);  // anything nlohmann itself knows (including nlohmann::json)
    }
}

// Takes whole numbers in any of nlohmann's three number forms. 1e3 parses as a float and reads as
// 1000, while 3.5 is refused. Unsigned and signed sources are checked apart so that no comparison
// mixes signs.
template <class T>
void ReadInteger(const Json& j, T& out) {
    if (j.is_number_integer() || j.is_number_unsigned()) {
        if (j.is_number_unsigned()) {
            const auto v = j.get<std::uint64_t>();
            // Unsigned input can only be too large: 200 read into an int8_t is above 127 and is
            // refused, not wrapped.
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) throw JsonReadError("", "number out of range");
            out = static_cast<T>(v);
        } else {
            const auto v = j.get<std::int64_t>();
            // For an unsigned T the minimum is 0, which turns away negative numbers. The upper
            // test runs only for positive v, as a negative one cast to unsigned would look huge.
            if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))) {
                throw JsonReadError("", "number out of range");
            }
            out = static_cast<T>(v);
        }
        return;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (d != std::trunc(d)) throw JsonReadError("", "expected a whole number, got " + j.dump());
        if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
            d > static_cast<double>(std::numeric_limits<T>::max())) {
            throw JsonReadError("", "number out of range");
        }
        out = static_cast<T>(d);
        return;
    }
    Mismatch("number", j);
}

template <class T>
void Read(const Json& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) Mismatch("boolean", j);
        out = j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(j, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) Mismatch("number", j);
        const double d = j.get<double>();
        if constexpr (std::is_same_v<T, float>) {
            // Converting a double beyond the float range is undefined behaviour, so 1e39 is
            // refused before the cast.
            if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
                throw JsonReadError("", "number out of range");
            }
        }
        out = static_cast<T>(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) Mismatch("string", j);
        out = j.get<std::string>();
    } else if constexpr (NamedEnum<T>) {
        if (!j.is_string()) Mismatch("string", j);
        const auto& text = j.get_ref<const std::string&>();
        for (const auto& [e, name] : gf_json_enum_names(static_cast<T*>(nullptr))) {
            if (name == text) {
                out = e;
                return;
            }
        }
        throw JsonReadError("", "unknown name \"" + text + "\"");
    } else if constexpr (std::is_enum_v<T>) {
        // The range check is that of the underlying type, so a number that matches no enumerator
        // is still accepted.
        std::underlying_type_t<T> raw{};
        ReadInteger(j, raw);
        out = static_cast<T>(raw);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) Mismatch("array", j);
        // Elements are built aside and moved over out at the end, so a bad element leaves the old
        // contents alone. Each starts from a default value: the array is replaced, not merged with
        // the old elements.
        T items;
        items.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            typename T::value_type item{};
            try {
                Read(j[i], item);
            } catch (const JsonReadError& e) {
                throw e.WithIndex(i);
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
        } else {
            // Starts from the value already held, so an object that names only some fields of a
            // record keeps the others. ReadField returns before passing a null on, so the reset
            // above serves nulls in arrays, maps or at the top level.
            typename T::value_type value = out.value_or(typename T::value_type{});
            Read(j, value);
            out = std::move(value);
        }
    } else if constexpr (IsStringMap<T>::value) {
        if (!j.is_object()) Mismatch("object", j);
        // The map is replaced as a whole, like the array. The key becomes the path step, so a bad
        // value under "a" in a field "costs" is reported as costs.a.
        T items;
        for (const auto& [key, element] : j.items()) {
            typename T::mapped_type item{};
            try {
                Read(element, item);
            } catch (const JsonReadError& e) {
                throw e.WithField(key);
            }
            items.emplace(key, std::move(item));
        }
        out = std::move(items);
    } else if constexpr (Record<T>) {
        // Without this test an array would pass silently: find on a non-object returns end, and
        // every field would count as absent.
        if (!j.is_object()) Mismatch("object", j);
        // Fields are written in place one by one, so an error midway leaves the earlier ones
        // changed. JsonUtility::FromJsonValue shields its target by reading into a copy.
        gf_json_read_fields(j, out);
    } else if constexpr (std::is_same_v<T, Json>) {
        out = j;
    } else {
        // nlohmann's exceptions are turned into JsonReadError so that the enclosing levels can add
        // their path.
        try {
            j.get_to(out);
        } catch (const nlohmann::json::exception& e) {
            throw JsonReadError("", e.what());
        }
    }
}

template <class T>
void WriteField(Json& j, const char* name, const T& value) {
    j[name] = Write(value);
}

template <class T>
void ReadField(const Json& j, const char* name, T& out) {
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;  // absent: keep the default
    try {
        Read(*it, out);
    } catch (const JsonReadError& e) {
        throw e.WithField(name);
    }
}

}  // namespace json_detail
}  // namespace engine

// Expands macro(context, item) for each item (up to 256).
#define GF_JSON_PARENS ()
// Each level rescans its argument four times, so the four levels give 4 * 4 * 4 * 4 = 256
// innermost scans, enough to unroll the list one step at a time.
#define GF_JSON_EXPAND(...) GF_JSON_EXPAND4(GF_JSON_EXPAND4(GF_JSON_EXPAND4(GF_JSON_EXPAND4(__VA_ARGS__))))
#define GF_JSON_EXPAND4(...) GF_JSON_EXPAND3(GF_JSON_EXPAND3(GF_JSON_EXPAND3(GF_JSON_EXPAND3(__VA_ARGS__))))
#define GF_JSON_EXPAND3(...) GF_JSON_EXPAND2(GF_JSON_EXPAND2(GF_JSON_EXPAND2(GF_JSON_EXPAND2(__VA_ARGS__))))
#define GF_JSON_EXPAND2(...) GF_JSON_EXPAND1(GF_JSON_EXPAND1(GF_JSON_EXPAND1(GF_JSON_EXPAND1(__VA_ARGS__))))
#define GF_JSON_EXPAND1(...) __VA_ARGS__
#define GF_JSON_FOR_EACH(macro, context, ...) \
    __VA_OPT__(GF_JSON_EXPAND(GF_JSON_FOR_EACH_STEP(macro, context, __VA_ARGS__)))
// A macro is not expanded again inside its own expansion, so the step leaves
// GF_JSON_FOR_EACH_AGAIN apart from its parentheses and a later scan joins them. For items x, y
// one scan gives macro(context, x) and a later one macro(context, y); __VA_OPT__ ends the chain
// when no items remain.
#define GF_JSON_FOR_EACH_STEP(macro, context, item, ...) \
    macro(context, item) __VA_OPT__(GF_JSON_FOR_EACH_AGAIN GF_JSON_PARENS(macro, context, __VA_ARGS__))
#define GF_JSON_FOR_EACH_AGAIN() GF_JSON_FOR_EACH_STEP

// The member's name becomes the JSON key, so renaming a member changes the format. j and value are
// the parameter names in the functions that GF_JSON_RECORD generates and must stay in step with
// them.
#define GF_JSON_WRITE_FIELD(Type, field) ::engine::json_detail::WriteField(j, #field, value.field);
#define GF_JSON_READ_FIELD(Type, field) ::engine::json_detail::ReadField(j, #field, value.field);
#define GF_JSON_ENUM_ENTRY(Enum, name) std::pair<Enum, std::string_view>{Enum::name, #name},

// Declares the JSON fields of a record; place it in the record's namespace.
#define GF_JSON_RECORD(Type, ...)                                                                      \
    [[maybe_unused]] inline void gf_json_write_fields(::nlohmann::json& j, const Type& value) {        \
        GF_JSON_FOR_EACH(GF_JSON_WRITE_FIELD, Type, __VA_ARGS__)                                       \
    }                                                                                                  \
    [[maybe_unused]] inline void gf_json_read_fields(const ::nlohmann::json& j, Type& value) {         \
        GF_JSON_FOR_EACH(GF_JSON_READ_FIELD, Type, __VA_ARGS__)                                        \
    }                                                                                                  \
    [[maybe_unused]] inline void to_json(::nlohmann::json& j, const Type& value) {                     \
        j = ::engine::json_detail::Write(value);                                                       \
    }                                                                                                  \
    [[maybe_unused]] inline void from_json(const ::nlohmann::json& j, Type& value) {                   \
        ::engine::json_detail::Read(j, value);                                                         \
    }

// Makes an enum travel as its enumerator names; place it in the enum's namespace.
#define GF_JSON_ENUM_BY_NAME(Enum, ...)                                                                \
    [[maybe_unused]] inline const auto& gf_json_enum_names(Enum*) {                                    \
        static const std::pair<Enum, std::string_view> names[] = {                                     \
            GF_JSON_FOR_EACH(GF_JSON_ENUM_ENTRY, Enum, __VA_ARGS__)};                                  \
        return names;                                                                                  \
    }                                                                                                  \
    [[maybe_unused]] inline void to_json(::nlohmann::json& j, const Enum& value) {                     \
        j = ::engine::json_detail::Write(value);                                                       \
    }                                                                                                  \
    [[maybe_unused]] inline void from_json(const ::nlohmann::json& j, Enum& value) {                   \
        ::engine::json_detail::Read(j, value);                                                         \
    }

#include "platform/json/MathJson.h"
