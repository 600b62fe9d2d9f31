// The window backgrounds. Each is drawn at its window's size: a light face for the black
// captions, with dark panels exactly under the texts the screens draw in white or light grey
// straight on the picture (weight, price, cost, tare, code, the heads of the lists...).
#include <vector>

#include "Icons.h"
#include "PictureFolder.h"

namespace pictures {

namespace {

struct Rect {
    int left, top, right, bottom;
};

void Panels(PictureCanvas& c, const std::vector<Rect>& panels, COLORREF colour = kPanel) {
    for (const Rect& r : panels) {
        c.RoundRect(r.left, r.top, r.right, r.bottom, 8, kPanelEdge);
        c.RoundRect(r.left + 2, r.top + 2, r.right - 2, r.bottom - 2, 6, colour);
    }
}

PictureCanvas Light(int w, int h) {
    PictureCanvas c(w, h, kWindowEdge);
    c.RoundRectGradient(2, 2, w - 2, h - 2, 6, RGB(236, 240, 246), kWindowFace);
    return c;
}

PictureCanvas Dark(int w, int h) {
    PictureCanvas c(w, h, kPanel);
    c.RoundRectGradient(0, 0, w, h, 0, RGB(22, 48, 96), RGB(8, 20, 44));
    return c;
}

void Commodity(PictureFolder& folder) {
    PictureCanvas c = Light(1024, 240);
    c.RoundRect(0, 0, 1024, 4, 0, kPanelEdge);
    // Weight, price, cost; tare with the lamps under it; the code and the barcode.
    Panels(c, {{4, 6, 268, 116}, {276, 6, 532, 116}, {540, 6, 884, 116}, {892, 6, 1020, 164},
               {188, 122, 292, 160}, {348, 122, 596, 160}});
    folder.Save(c, "WindowCommodity.bmp");
}

// In self-service the window is 168 high (down to the self-service windows at y = 184): weight,
// price, cost and tare with its three lamps over the line that guides the customer; code,
// barcode and the fault lamps are hidden. Drawn at that height, so that the window does not
// squeeze it and the lamps (72 to 112) stay inside the tare panel.
void SelfServiceCommodity(PictureFolder& folder) {
    PictureCanvas c = Light(1024, 168);
    c.RoundRect(0, 0, 1024, 4, 0, kGo);
    Panels(c, {{4, 6, 268, 116}, {276, 6, 532, 116}, {540, 6, 884, 116}, {892, 6, 1020, 116}});
    folder.Save(c, "WindowCommoditySelfLM.bmp");
}

void Buyer(PictureFolder& folder) {
    PictureCanvas c = Dark(1024, 768);
    c.RoundRect(0, 0, 1024, 16, 0, RGB(6, 14, 32));
    // The panels have the ground of the zero and tare lamps laid over the tare panel.
    Panels(c, {{4, 20, 268, 140}, {276, 20, 532, 140}, {540, 20, 884, 140}, {892, 20, 1020, 140}});
    folder.Save(c, "WindowBuyer.bmp");
}

void Title(PictureFolder& folder) {
    PictureCanvas c = Dark(1024, 768);
    icons::Scale(c, {352, 150, 672, 470}, RGB(235, 240, 250));
    c.Text("Orvin", 0, 480, 1024, 600, 96, RGB(255, 255, 255));
    c.Text("весы с печатью этикеток", 0, 600, 1024, 660, 36, kAmber);
    folder.Save(c, "Title.bmp");
}

}  // namespace

void DrawWindowPictures(PictureFolder& folder) {
    Commodity(folder);
    SelfServiceCommodity(folder);

    PictureCanvas status(1024, 16, RGB(8, 20, 44));
    folder.Save(status, "WindowAbout.bmp");

    PictureCanvas control(1024, 80, kBar);
    control.RoundRect(0, 0, 1024, 2, 0, kPanelEdge);
    folder.Save(control, "WindowControl.bmp");

    PictureCanvas hotKeys = Light(1024, 432);
    folder.Save(hotKeys, "WindowHotKeys.bmp");

    PictureCanvas dbView = Light(1024, 432);
    Panels(dbView, {{6, 86, 898, 130}});
    folder.Save(dbView, "WindowDBView.bmp");

    PictureCanvas search = Light(1024, 432);
    Panels(search, {{14, 22, 610, 50}});
    folder.Save(search, "WindowManual.bmp");

    PictureCanvas basket = Light(1024, 432);
    Panels(basket, {{6, 22, 898, 50}});
    folder.Save(basket, "WindowChart.bmp");

    folder.Save(Light(1024, 432), "WindowSystem.bmp");

    PictureCanvas password = Dark(1024, 768);
    folder.Save(password, "WindowPassword.bmp");

    PictureCanvas infoSelf = Light(648, 432);
    Panels(infoSelf, {{468, 124, 640, 284}, {308, 286, 640, 420}});
    folder.Save(infoSelf, "WindowInfoSelf.bmp");

    folder.Save(Light(648, 432), "WindowInfo.bmp");

    PictureCanvas view = Light(376, 432);
    Panels(view, {{10, 28, 372, 180}});
    folder.Save(view, "WindowInfoView.bmp");

    folder.Save(Light(376, 432), "WindowInfoEdit.bmp");
    folder.Save(Light(1024, 768), "WindowHelp.bmp");
    Buyer(folder);
    Title(folder);
}

}  // namespace pictures
