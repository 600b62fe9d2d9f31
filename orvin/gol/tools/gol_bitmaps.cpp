// Draws every picture the screens name (the toolkit's own, window backgrounds, button faces,
// indicators and the self-service pictures) into one folder. Usage: gol_bitmaps <folder>
#include <cstdio>

#include <platform/app.h>

#include "PictureFolder.h"

namespace pictures {

void PictureFolder::Save(const PictureCanvas& canvas, const std::string& name) {
    std::string path = m_folder + "/" + name;
    if (canvas.SaveBmp(path)) return;
    std::fprintf(stderr, "gol_bitmaps: cannot write %s\n", path.c_str());
    m_ok = false;
}

}  // namespace pictures

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gol_bitmaps <folder>\n");
        return 2;
    }
    platform::InitApplication(argc, argv);  // the fonts of the texts drawn into pictures
    pictures::PictureFolder folder(argv[1]);
    pictures::DrawToolkitPictures(folder);
    pictures::DrawButtonPictures(folder);
    pictures::DrawIndicatorPictures(folder);
    pictures::DrawWindowPictures(folder);
    pictures::DrawSelfServicePictures(folder);
    platform::ExitApplication();
    return folder.Ok() ? 0 : 1;
}
