// The floor of any QBJ reader on simdjson's on-demand parser: every object (each key), array,
// string and number of a JSON text visited once, nothing kept.
#pragma once

#include <simdjson.h>

#include <cstddef>
#include <string_view>

namespace velk::bench {

// Keys are not counted among the strings, and arrays, booleans and nulls have no count:
// {"a":[1,"x",null]} gives 1 object, 1 string and 1 number.
struct Walked {
    size_t objects = 0, strings = 0, numbers = 0;
};

// Recurses once per nested value and returns the first error, which ends the whole walk; w then
// still holds the counts up to that point, the failing value included.
inline simdjson::error_code walkValue(simdjson::ondemand::value v, Walked& w) {
    using simdjson::ondemand::json_type;
    json_type type;
    if (auto e = v.type().get(type)) return e;
    switch (type) {
    case json_type::object: {
        ++w.objects;
        simdjson::ondemand::object o;
        if (auto e = v.get_object().get(o)) return e;
        for (auto field : o) {
            std::string_view key;
            // The parser only moves forward, so the key is read before its value.
            if (auto e = field.unescaped_key().get(key)) return e;
            if (auto e = walkValue(field.value(), w)) return e;
        }
        return simdjson::SUCCESS;
    }
    case json_type::array: {
        simdjson::ondemand::array a;
        if (auto e = v.get_array().get(a)) return e;
        for (auto element : a) {
            simdjson::ondemand::value value;
            // Each element arrives as a result that may itself hold an error.
            if (auto e = std::move(element).get(value)) return e;
            if (auto e = walkValue(value, w)) return e;
        }
        return simdjson::SUCCESS;
    }
    case json_type::string: {
        ++w.strings;
        std::string_view s;
        return v.get_string().get(s);
    }
    case json_type::number: {
        ++w.numbers;
        double d = 0;
        // Integers are converted to double too.
        return v.get_double().get(d);
    }
    case json_type::boolean: {
        bool b = false;
        return v.get_bool().get(b);
    }
    case json_type::null: return simdjson::SUCCESS;
    }
    return simdjson::SUCCESS;
}

} // namespace velk::bench
