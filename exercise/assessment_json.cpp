/*
 * Writes an assessment as JSON text indented by two spaces and closed by a newline. Criteria keep
 * the order they have in the assessment, and the ordered JSON type keeps keys in the order they
 * are assigned here.
 */
#include <nlohmann/json.hpp>

#include "exercise/judge.h"

namespace brelvan {

std::string assessment_json(const Assessment& assessment) {
    nlohmann::ordered_json criteria = nlohmann::ordered_json::array();
    for (const CriterionResult& c : assessment.criteria) {
        nlohmann::ordered_json item;
        item["id"] = c.id;
        item["passed"] = c.passed;
        item["essential"] = c.essential;
        // A criterion without a time gets null, so "at_ms" is present in every item.
        item["at_ms"] = c.atMs ? nlohmann::ordered_json(*c.atMs) : nlohmann::ordered_json();
        item["feedback"] = c.feedback;
        criteria.push_back(std::move(item));
    }
    nlohmann::ordered_json root;
    root["exercise"] = assessment.exercise;
    root["passed"] = assessment.passed;
    root["score"] = assessment.score();
    root["criteria"] = std::move(criteria);
    // Texts from the exercise file are UTF-8; anything else in them is replaced, not refused.
    return root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace brelvan
