// The help screen: the topics of the help table in a list, the chosen topic's text file in the
// viewer and its video, or else its picture, beside it.
#include <string>

#include <platform/files.h>
#include <storage/dbmodule.h>

#include "CZRScaleCoreHotKeys.h"
#include "CZRScaleCoreStatusObjects.h"

using namespace hotkeys;

namespace {

constexpr int kHelpTitle = 1, kHelpText = 21, kHelpPicture = 22, kHelpVideo = 23;
constexpr std::size_t kTitleMax = 256;
constexpr int kModeSystemMenu = 5;

// Shared folder + name, and whether a file of that name can be opened for reading.
std::string SharedPath(const CZRScaleCore& core, const std::string& name) {
    return core.m_Config.GetSharedFolder() + name;
}

bool Readable(const std::string& path) {
    platform::File file;
    if (path.empty() || !platform::FileExists(path) || !file.Open(path, platform::OpenMode::Read)) return false;
    file.Close();
    return true;
}

}  // namespace

void CZRScaleCore::FillHelpTopics() {
    SetSize(*this, lstHelpTopics, 0);
    const long rows = DbCountHelp();
    CZRRecord row(8);
    for (long i = 0; i < rows; ++i) {
        if (!DbStepHelp(&row, i == 0 ? 1 : 0) || IntField(row, 0) == 0) break;
        CoreObject(*this, lstHelpTopics).SetText(row.Field(kHelpTitle));
    }
    SetStatus(*this, lstHelpTopics, 0);
    ShowHelpTopic();
}

void CZRScaleCore::ShowHelpTopic() {
    std::string title = CoreObject(*this, lstHelpTopics).Text().substr(0, kTitleMax);
    CoreObject(*this, txtHelpTopic).SetText(title);
    CZRRecord help(8);
    std::string name = title;
    if (!DbFindHelpByName(&help, name.data())) help.Clear();
    CoreObject(*this, vwrHelp).SetText(SharedPath(*this, help.Field(kHelpText)));

    const std::string video = Trimmed(SharedPath(*this, help.Field(kHelpVideo)));
    const bool hasVideo = !Trimmed(help.Field(kHelpVideo)).empty() && Readable(video);
    if (hasVideo)
        CoreObject(*this, vidHelp).SetPictureFile(video);
    else
        CoreObject(*this, picHelp).SetPictureFile(SharedPath(*this, help.Field(kHelpPicture)));
    Show(*this, vidHelp, hasVideo);
    Show(*this, picHelp, !hasVideo);
}

void CZRScaleCore::CloseHelp() {
    SetSize(*this, lstHelpTopics, 0);
    CoreObject(*this, vwrHelp).SetText("");
    Show(*this, vidHelp, false);
    Show(*this, picHelp, false);
    SetMode(kModeSystemMenu);
}
