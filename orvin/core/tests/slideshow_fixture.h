// Fixture of the customer window's and the slideshow's tests: the screens built and the core
// started, media files written into the shared folder "Shared\", and readers of the slideshow
// window and its video.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "screens_fixture.h"

class SlideshowWorld : public ScreensWorld {
public:
    explicit SlideshowWorld(bool secondMonitor = false) : ScreensWorld(secondMonitor) {
        CZRScaleCore::s_nMediaIndex = ~0u;
        core->m_Config.SetString(6, "Shared\\");
        core->m_Config.SetInt(703, 5);
        std::filesystem::create_directories(Dir() / "Shared");
        built = Build() != FALSE;
        core->m_bStarted = TRUE;
    }

    // A media file below the shared folder named by the key; `onDisk` false names a file
    // that is not there.
    void AddMedia(int key, const std::string& name, bool onDisk = true) {
        core->m_Config.SetString(key, name);
        if (!onDisk) return;
        std::string native = name;
        for (char& c : native)
            if (c == '\\') c = '/';
        std::filesystem::path file = Dir() / "Shared" / native;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << "media";
    }
    void RemoveMedia(const std::string& name) { std::filesystem::remove(Dir() / "Shared" / name); }
    static std::string SharedPath(const std::string& name) { return "Shared\\" + name; }

    const GOLD& Window() { return Object(wndSlideshow)->Descriptor(); }
    const GOLD& Video() { return Object(vidSlideshow)->Descriptor(); }
    int State() const { return core->m_nSlideshowState; }

    bool built = false;
};
