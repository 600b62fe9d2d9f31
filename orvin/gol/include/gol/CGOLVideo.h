// CGOLVideo (kind 10): a video or sound file played in its area of a GOL window by the media
// host. picture = the file, status 0 paused / 1 playing / 2 stopped, value = the volume
// (0..100), size = the playing position in seconds. It does not paint itself.
#pragma once

#include <memory>

#include "gol/CGOLMediaWnd.h"
#include "gol/CGOLObject.h"

class CGOLVideo : public CGOLObject {
public:
    explicit CGOLVideo(const GOLD& d);
    ~CGOLVideo() override;
    BOOL Create() override;
    void SetPicture(const char* path) override;
    void SetStatus(int n) override;
    void SetShow(BOOL show) override;
    void SetArea(const RECT& r) override;
    void SetValue(double value) override;
    void SetSize(int seconds) override;
    int GetSize() override;
    double GetValue() override;
    void Draw(BOOL) override {}
    BOOL Paint(GOLDC&) override { return TRUE; }

    CGOLMediaWnd* Host() { return m_pHost.get(); }
    // The volume a value sets: the number truncated and kept within 0..100.
    static int VolumeOf(double value);

private:
    std::unique_ptr<CGOLMediaWnd> m_pHost;
};
