// Which files the toolkit opens: picture, viewer and video paths come from back-office
// records, so only files below the allowed folders (the picture folder of every CGOL and
// the folders the application adds, such as the shared folder) are opened.
#pragma once

#include <string>

// Adds a folder (system path) below which files may be opened.
void GOLAllowFolder(const char* systemFolder);
// Forgets every allowed folder (tests).
void GOLClearAllowedFolders();
// The native path of a system path when it names a file below an allowed folder, else "".
std::string GOLConfinedFile(const char* systemPath);
