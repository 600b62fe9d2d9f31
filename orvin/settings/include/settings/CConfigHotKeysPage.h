// The quick access page: the hot-key switches, the number of hot-key screens and, one screen
// at a time, the product codes of its 18 tiles and its product group name.
#pragma once

#include "settings/CConfigPage.h"

class CConfigHotKeysPage : public CConfigPage {
public:
    static constexpr int kTemplateId = 152;
    static constexpr int kScreenList = 1050;
    static constexpr int kScreenCount = 1032;
    static constexpr int kGroupName = 1029;
    static constexpr int kScreens = 20;
    static constexpr int kTiles = 18;
    // The code edits of the tiles, 3 rows of 6, left to right and top to bottom.
    static constexpr int kCodeIds[kTiles] = {1014, 1019, 1020, 1021, 1022, 1023, 1024, 1025, 1027,
                                             1028, 1036, 1037, 1038, 1026, 1045, 1042, 1043, 1044};

    explicit CConfigHotKeysPage(CZRConfig* config);
    void Apply() override;

    // The key of tile's code on screen (0 based both).
    static int CodeKey(int screen, int tile) { return 2001 + kTiles * screen + tile; }
    static int GroupNameKey(int screen) { return 450 + screen; }

protected:
    platform::BOOL OnInitDialog() override;
    platform::BOOL OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                             platform::LRESULT* result) override;

private:
    void ReadScreen(int screen);
    void WriteScreen(int screen);
    void WriteScreenCount();

    int m_screen = 0;  // the screen whose codes the edits show
};
