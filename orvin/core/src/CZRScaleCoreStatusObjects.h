// One screen object of the core's table on the main CGOL, for the features that read and set
// objects by table index. Every operation does nothing, and every read gives "" or 0, while
// the index, its table entry or the main CGOL is missing, so a feature may run before the
// screens are built without the toolkit reporting an unknown id.
#pragma once

#include <cstdint>
#include <string>

#include <platform/types.h>

class CGOL;
class CZRScaleCore;

class CoreObject {
public:
    CoreObject(const CZRScaleCore& core, int index);

    explicit operator bool() const { return m_wId != 0; }
    std::string Text() const;
    double Value() const;
    void SetText(const char* text) const;
    void SetText(const std::string& text) const { SetText(text.c_str()); }
    void SetValue(double value) const;
    void Show(platform::BOOL show) const;
    void SetColours(platform::COLORREF colour1, platform::COLORREF colour2) const;
    void SetEnable(platform::BOOL enable) const;
    // A picture file named in full (not below the picture folder).
    void SetPictureFile(const std::string& path) const;

private:
    CGOL* m_pGol = nullptr;
    std::uint16_t m_wId = 0;
};
