// What the harnesses share: a temporary working folder for the whole run (the current folder
// and the root of system paths), the application for those that draw, and files written
// into that folder.
#pragma once

#include <string>

namespace fuzzworld {

// Makes the working folder once (cwd and SCALE_ROOT point into it) and returns its path.
const std::string& WorkingFolder();

// Creates the (headless) application once; implies WorkingFolder.
void Application();

// Writes bytes to a file below the current folder (the working folder, or the core's own), or
// at an absolute path; folders are made as needed.
void Put(const std::string& relativeName, const std::string& bytes);

// Removes a file or folder (below the current folder unless absolute) with all it holds.
void Remove(const std::string& relativeName);

// Folders to remove when the run ends (the working folder is one of them).
void RemoveAtEnd(const std::string& folder);

// Ends the process with `code` after removing those folders, without tearing down the objects
// the harnesses keep for the run (their windows and threads outlive what a normal exit would
// destroy first). The normal end of a fuzzing run and of a replay come here.
[[noreturn]] void EndRun(int code);

}  // namespace fuzzworld
