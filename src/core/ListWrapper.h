#pragma once
// The store keeps a list as an object with one field, "list", since the serializer writes records.
#include <vector>

#include "platform/json/JsonRecord.h"

namespace Glintfield::Scripts::Core {

template <class T>
struct ListWrapper {
    std::vector<T> list;
};

template <class T>
void gf_json_write_fields(nlohmann::json& j, const ListWrapper<T>& value) {
    engine::json_detail::WriteField(j, "list", value.list);
}
template <class T>
void gf_json_read_fields(const nlohmann::json& j, ListWrapper<T>& value) {
    engine::json_detail::ReadField(j, "list", value.list);
}

}  // namespace Glintfield::Scripts::Core
