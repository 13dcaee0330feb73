// Reading the values of a TOML table field by field, refusing whatever is not as expected
// with the place of the node at fault. Used by the exercise file's reader only.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <toml++/toml.h>

namespace brelvan::toml_fields {

// What was wrong, and where.
struct Refusal {
    int line = 0;
    int column = 0;
    std::string message;
};

[[noreturn]] void refuse(const toml::source_region& at, std::string message);

// `where` names the table in messages ("[station]", "[[event]]").
class Fields {
  public:
    Fields(const toml::table& table, std::string where) : table_(table), where_(std::move(where)) {}

    // Refuses a key that is not among `keys`.
    void only(std::initializer_list<std::string_view> keys) const;

    const toml::node* node(std::string_view key) const { return table_.get(key); }
    bool has(std::string_view key) const { return node(key) != nullptr; }
    const toml::source_region& source() const { return table_.source(); }
    const std::string& where() const { return where_; }

    std::optional<std::string> text(std::string_view key) const;
    std::string required_text(std::string_view key) const;
    std::optional<std::int64_t> integer(std::string_view key) const;
    std::optional<bool> boolean(std::string_view key) const;
    const toml::table* table(std::string_view key) const;
    const toml::array* array(std::string_view key) const;

    // The source of the value of `key` (of the table itself when it has none).
    const toml::source_region& at(std::string_view key) const;
    [[noreturn]] void refuse_missing(std::string_view key) const;

  private:
    const toml::table& table_;
    std::string where_;
};

}  // namespace brelvan::toml_fields
