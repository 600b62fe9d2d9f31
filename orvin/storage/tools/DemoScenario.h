// The demonstration's self-service scenario, made with the scenario generator.
#pragma once

#include <filesystem>

namespace demo {

// A menu of the product groups, one screen of product buttons per group, written to `file`;
// false when it could not be written.
bool WriteScenario(const std::filesystem::path& file);

}  // namespace demo
