// Deletes a folder with all its files and subfolders. A symbolic link is removed as an entry,
// never followed.
#pragma once

#include <platform/types.h>

// Paths are limited to 259 characters.
constexpr int kMaxFolderPath = 259;

// FALSE when the folder cannot be listed (also when its path is longer than 259 characters);
// else TRUE. An entry whose path would be longer than 259 characters is left alone, never
// cut short, so it and the folders above it stay.
platform::BOOL DeleteFolderTree(const char* folder);
