// Indexes of the core's screen-object table (index -> GOL id). The table has 380 entries,
// filled once by the screen builder; every feature addresses its objects by these names.
// The windows come first, then the objects that start-up, the timers and the status line use;
// the screen builder adds the name of every other entry it creates.
#pragma once

constexpr int kObjectCount = 380;

enum : int {
    // Windows.
    wndStatusBar = 14,
    wndCommodity = 21,
    wndControl = 59,
    wndDbView = 76,
    wndHotKeys = 106,
    wndSearch = 186,
    wndBasket = 201,
    wndInfoSelf = 223,
    wndCard = 237,
    wndCardEdit = 270,
    wndCardTare = 278,
    wndCardDescription = 292,
    wndCardType = 298,
    wndPassword = 301,
    wndSystem = 313,
    wndHelp = 347,
    wndBuyer = 357,
    wndSlideshow = 376,
    wndSelfServiceBar = 378,
    wndSelfService = 379,

    // Texts.
    txtStatusRight = 18,
    txtStatusLine = 53,
    txtSelfServiceLine = 54,
    txtPasswordEntry = 307,
    txtPasswordMask = 308,
    txtBuyerStatusRight = 360,
};
