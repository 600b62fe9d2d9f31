// Where the generator writes: one folder, every picture saved as a Windows BMP under its
// name; a picture that cannot be written is reported and fails the run.
#pragma once

#include <string>

#include "PictureCanvas.h"

namespace pictures {

class PictureFolder {
public:
    explicit PictureFolder(std::string folder) : m_folder(std::move(folder)) {}
    void Save(const PictureCanvas& canvas, const std::string& name);
    bool Ok() const { return m_ok; }

private:
    std::string m_folder;
    bool m_ok = true;
};

// The groups of pictures, one drawing file each.
void DrawToolkitPictures(PictureFolder& folder);
void DrawButtonPictures(PictureFolder& folder);
void DrawIndicatorPictures(PictureFolder& folder);
void DrawWindowPictures(PictureFolder& folder);
void DrawSelfServicePictures(PictureFolder& folder);

}  // namespace pictures
