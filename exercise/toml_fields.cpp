/*
 * Reads the keys of one TOML table as typed values, or throws a Refusal with the line and column
 * of the node at fault. The typed getters share one pattern: node() looks the key up, an absent
 * key gives an empty optional or a null pointer, and a value of another TOML type ends in
 * refuse(). A caller can thus tell a key that was left out from one that was filled in wrongly.
 * Surplus keys are noticed by only(), which has to be called for it.
 */
#include "exercise/toml_fields.h"

#include <algorithm>

namespace brelvan::toml_fields {

// Never returns, which lets the getters below end in it without a return value.
void refuse(const toml::source_region& at, std::string message) {
    throw Refusal{static_cast<int>(at.begin.line), static_cast<int>(at.begin.column),
                  std::move(message)};
}

// Stops at the first key outside the list, so one call reports one key at most. An empty list
// refuses any key; an empty table passes.
void Fields::only(std::initializer_list<std::string_view> keys) const {
    for (auto&& [key, value] : table_) {
        if (std::find(keys.begin(), keys.end(), key.str()) != keys.end()) continue;
        std::string allowed;
        for (std::string_view k : keys) {
            if (!allowed.empty()) allowed += ", ";
            allowed += k;
        }
        refuse(key.source(), "unknown key \"" + std::string(key.str()) + "\" in " + where_ +
                                 " (known keys: " + allowed + ")");
    }
}

const toml::source_region& Fields::at(std::string_view key) const {
    const toml::node* n = node(key);
    return n != nullptr ? n->source() : table_.source();
}

void Fields::refuse_missing(std::string_view key) const {
    refuse(table_.source(), where_ + " needs \"" + std::string(key) + "\"");
}

std::optional<std::string> Fields::text(std::string_view key) const {
    const toml::node* n = node(key);
    if (n == nullptr) return std::nullopt;
    if (const auto* s = n->as_string()) return s->get();
    refuse(n->source(), "\"" + std::string(key) + "\" in " + where_ + " must be a text in quotes");
}

std::string Fields::required_text(std::string_view key) const {
    std::optional<std::string> value = text(key);
    // refuse_missing() throws, so the dereference is reached only with a value. An empty text
    // counts as given.
    if (!value) refuse_missing(key);
    return *value;
}

std::optional<std::int64_t> Fields::integer(std::string_view key) const {
    const toml::node* n = node(key);
    if (n == nullptr) return std::nullopt;
    // A TOML float such as 5.0 is not an integer node: it is refused, not rounded.
    if (const auto* i = n->as_integer()) return i->get();
    refuse(n->source(), "\"" + std::string(key) + "\" in " + where_ + " must be a whole number");
}

std::optional<bool> Fields::boolean(std::string_view key) const {
    const toml::node* n = node(key);
    if (n == nullptr) return std::nullopt;
    if (const auto* b = n->as_boolean()) return b->get();
    refuse(n->source(),
           "\"" + std::string(key) + "\" in " + where_ + " must be true or false (no quotes)");
}

// The pointer leads into the parsed document and must not outlive it.
const toml::table* Fields::table(std::string_view key) const {
    const toml::node* n = node(key);
    if (n == nullptr) return nullptr;
    if (const auto* t = n->as_table()) return t;
    refuse(n->source(), "\"" + std::string(key) + "\" in " + where_ + " must be a table { ... }");
}

const toml::array* Fields::array(std::string_view key) const {
    const toml::node* n = node(key);
    if (n == nullptr) return nullptr;
    if (const auto* a = n->as_array()) return a;
    refuse(n->source(), "\"" + std::string(key) + "\" in " + where_ + " must be a list");
}

}  // namespace brelvan::toml_fields
