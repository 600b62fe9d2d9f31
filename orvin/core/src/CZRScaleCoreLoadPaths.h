// Where the names that the back office sends may lead: a received name is taken only when it
// begins with "\temp\" and the rest is a plain relative name; it then names a place below the
// shared folder's "Upload\" folder. The file transfer, the resource and the label frames use
// this one rule.
#pragma once

#include <string>
#include <string_view>

class CZRConfig;

struct UploadPath {
    std::string rest;    // the name after "\temp\", without a folder's trailing "\"
    std::string full;    // shared folder + "Upload\" + rest
    bool folder = false; // the received name ended in "\"
};

// True and `out` filled when the received name is accepted.
bool AcceptUploadPath(const CZRConfig& config, std::string_view received, UploadPath* out);

// The last part of a name (after its last "\" or "/").
std::string_view LastNamePart(std::string_view name);
