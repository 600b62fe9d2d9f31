// The help topics of the demonstration: their rows in the help table and their text files.
#pragma once

#include <filesystem>

namespace demo {

// Stores every topic of kHelpTopics in the open help table; false when one was not stored.
bool FillHelpTopics();
// Writes each topic's text (code page 1251, lines ended by CR LF) below `shared`.
bool WriteHelpTexts(const std::filesystem::path& shared);

}  // namespace demo
