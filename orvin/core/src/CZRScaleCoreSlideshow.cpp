// The idle slideshow: pictures and videos named by settings keys 101 to 200 (below the shared
// folder) shown in turn in the slideshow window. A picture stays for key 703 seconds; a video
// is started, one second later its length is read and the timer set to it, then the next
// file follows. Keys whose files are missing are skipped within the same step.
#include <climits>
#include <string>
#include <string_view>

#include <gol/CGOL.h>
#include <gol/GOLFileAccess.h>
#include <platform/text.h>
#include <platform/window.h>

#include "core/CZRScaleCore.h"

namespace {

constexpr int kFirstMediaKey = 101;
constexpr unsigned kMediaKeys = 100;
constexpr int kPictureSecondsKey = 703;
constexpr int kSecondsToMs = 1000;
constexpr int kVideoStartCheckMs = 1000;
constexpr int kVideoStop = 2;
// The primary screen height at which the timer acts even without self-service or a second
// monitor, provided the slideshow is enabled.
constexpr int kSlideshowScreenHeight = 2048;

// Seconds as a timer interval; lengths too long for an int of milliseconds are cut to the
// longest one, negative ones stop the timer.
int SecondsToMs(long long seconds) {
    long long ms = seconds * kSecondsToMs;
    if (ms < 0) return 0;
    if (ms > INT_MAX) return INT_MAX;
    return static_cast<int>(ms);
}

// The extension of the file name: from its last point on, empty when the name has none.
std::string_view Extension(std::string_view path) {
    std::size_t nameStart = path.find_last_of("\\/");
    nameStart = nameStart == std::string_view::npos ? 0 : nameStart + 1;
    std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || dot < nameStart) return {};
    return path.substr(dot);
}

bool IsPicture(std::string_view path) {
    std::string_view extension = Extension(path);
    for (const char* picture : {".jpg", ".jpeg", ".bmp", ".png"})
        if (platform::Cp1251EqualNoCase(extension, picture)) return true;
    return false;
}

}  // namespace

void CZRScaleCore::SetSlideshow(platform::BOOL on) {
    if (!m_bStarted) return;
    CGOL* gol = CGOL::Main();
    if (!gol) return;
    if (on) {
        if (m_nSlideshowState != kSlideshowOff) return;
        gol->SetShow(ObjectId(wndSlideshow), TRUE);
        NextSlide();
        return;
    }
    StopSlideshow();
}

void CZRScaleCore::StopSlideshow() {
    CGOL* gol = CGOL::Main();
    if (!gol) return;
    gol->SetTimer(ObjectId(wndSlideshow), 0);
    gol->SetStatus(ObjectId(vidSlideshow), kVideoStop);
    gol->SetPicture(ObjectId(wndSlideshow), "", FALSE);
    gol->SetShow(ObjectId(wndSlideshow), FALSE);
    gol->SetShow(ObjectId(vidSlideshow), FALSE);
    m_nSlideshowState = kSlideshowOff;
}

void CZRScaleCore::SlideshowTick() {
    CGOL* gol = CGOL::Main();
    if (!gol) return;
    bool tallScreen = m_bSlideshowEnabled && platform::GetSystemMetrics(platform::SM_CYSCREEN) == kSlideshowScreenHeight;
    if (!m_bSelfService && !m_bSecondMonitor && !tallScreen) return;
    if (m_nSlideshowState != kSlideshowVideoStarted) {
        NextSlide();
        return;
    }
    gol->SetTimer(ObjectId(wndSlideshow), 0);
    int seconds = gol->GetSize(ObjectId(vidSlideshow));
    if (seconds == 0) seconds = 1;
    m_nSlideshowState = kSlideshowVideoPlaying;
    gol->SetTimer(ObjectId(wndSlideshow), SecondsToMs(seconds));
}

// The path of the next media key that names an existing file; empty after a full round
// without one.
std::string CZRScaleCore::NextMediaPath() {
    for (unsigned tries = 0; tries < kMediaKeys; ++tries) {
        s_nMediaIndex = (s_nMediaIndex + 1) % kMediaKeys;
        std::string path;
        m_Config.GetString(kFirstMediaKey + static_cast<int>(s_nMediaIndex), path);
        if (m_Config.MakeSharedPath(path) == 1) return path;
    }
    return {};
}

void CZRScaleCore::NextSlide() {
    CGOL* gol = CGOL::Main();
    if (!gol) return;
    gol->SetTimer(ObjectId(wndSlideshow), 0);
    std::string path = NextMediaPath();
    if (path.empty()) {
        // Nothing to show: stop completely (a video left running in the hidden window would
        // keep playing its sound) and stay off until the settings are applied again.
        StopSlideshow();
        m_bSlideshowEnabled = FALSE;
        return;
    }
    // The toolkit opens only files below the folders allowed to it; the media lie anywhere
    // below the shared folder (files named out of it stay refused).
    GOLAllowFolder(m_Config.GetSharedFolder().c_str());
    if (IsPicture(path)) {
        gol->SetStatus(ObjectId(vidSlideshow), kVideoStop);
        gol->SetShow(ObjectId(vidSlideshow), FALSE);
        gol->SetPicture(ObjectId(wndSlideshow), path.c_str(), FALSE);
        gol->SetTimer(ObjectId(wndSlideshow), SecondsToMs(m_Config.GetIntValue(kPictureSecondsKey)));
        m_nSlideshowState = kSlideshowPicture;
        return;
    }
    gol->SetPicture(ObjectId(wndSlideshow), "", FALSE);
    gol->SetShow(ObjectId(vidSlideshow), TRUE);
    gol->SetPicture(ObjectId(vidSlideshow), path.c_str(), FALSE);
    gol->SetTimer(ObjectId(wndSlideshow), kVideoStartCheckMs);
    m_nSlideshowState = kSlideshowVideoStarted;
}
