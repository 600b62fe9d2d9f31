// Where the exchange files with the back office lie: the name a settings key holds, blanks
// trimmed, appended to its folder (the shared folder, or the scenario folder for the reload
// flag). The names come from the settings file and from settings lines of the import file;
// a name may lead anywhere inside the working folder's or the shared folder's tree (through
// "..\" parts too), and is refused when it leaves both.
#pragma once

#include <string>

class CZRConfig;

struct ExchangeFile {
    std::string name;      // the key's name, trimmed
    std::string path;      // folder + name; empty when the key holds none or it is refused
    bool refused = false;  // the name leaves the scale's folders (or holds control characters)
};

ExchangeFile ExchangeFileOf(const CZRConfig& config, int key);
ExchangeFile ExchangeFileIn(const CZRConfig& config, int key, const std::string& folder);
