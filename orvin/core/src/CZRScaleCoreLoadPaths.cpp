// The accepted-path rule of the loading protocol (see CZRScaleCoreLoadPaths.h).
#include "CZRScaleCoreLoadPaths.h"

#include <platform/paths.h>
#include <storage/config.h>

namespace {

constexpr std::string_view kTempPrefix = "\\temp\\";  // compared case-sensitively
constexpr std::string_view kUploadFolder = "Upload\\";

}  // namespace

bool AcceptUploadPath(const CZRConfig& config, std::string_view received, UploadPath* out) {
    if (!received.starts_with(kTempPrefix)) return false;
    std::string_view rest = received.substr(kTempPrefix.size());
    const bool folder = !rest.empty() && rest.back() == '\\';
    // One trailing "\" is cut first, as it would leave an empty last part: "\temp\Labels\" becomes
    // "Labels" with folder true.
    if (folder) rest.remove_suffix(1);
    // Empty, "." and ".." parts, ":" and control characters are refused here.
    platform::ConfinedName confined = platform::ConfineName(config.GetSharedFolder() + std::string(kUploadFolder), rest);
    if (!confined || confined.path.size() > CZRConfig::kMaxPath) return false;
    // `out` is written only after the checks above, so a refused name leaves the caller's struct
    // unchanged.
    out->rest = std::string(rest);
    out->full = confined.path;
    out->folder = folder;
    return true;
}

std::string_view LastNamePart(std::string_view name) {
    std::size_t at = name.find_last_of("\\/");
    // A name ending in a separator gives an empty view; the view points into the caller's text and
    // must not outlive it.
    return at == std::string_view::npos ? name : name.substr(at + 1);
}
