// CGOLPicture (kind 5): a still picture from the picture cache, scaled into its area
// (subtype 1 keeps the picture's aspect ratio). Window backgrounds, button faces and slider
// parts are made of it. It holds one cache reference for the path it shows.
#pragma once

#include <memory>
#include <string>

#include "gol/CGOLImage.h"
#include "gol/CGOLObject.h"

class CGOLPicture : public CGOLObject {
public:
    explicit CGOLPicture(const GOLD& d);
    ~CGOLPicture() override;
    // Takes the picture of `picture` from the cache, or "GOLEmpty.bmp" of the picture folder
    // when that cannot be had. Always TRUE.
    BOOL Create() override;
    void SetPicture(const char* path) override;
    BOOL Paint(GOLDC& dc) override;

    const CGOLImage* Image() const { return m_image.get(); }
    // The rectangle the picture is drawn into for the current area and subtype.
    RECT DrawRect() const;

private:
    void ReleaseHeld();
    BOOL Refresh();
    BOOL Take(const std::string& path);
    std::shared_ptr<CGOLImage> m_image;
    std::string m_heldPath;     // the cache path whose reference this object holds
    unsigned m_heldSerial = 0;  // and the entry it was taken from
};
