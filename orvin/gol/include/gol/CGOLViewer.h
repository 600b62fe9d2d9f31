// CGOLViewer (kind 12): a text file shown page by page through an inner text. Pages become
// known as they are painted; subtype 1 starts again at the first page past the end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gol/CGOLText.h"
#include "gol/GOLString.h"

class CGOLViewer : public CGOLObject {
public:
    explicit CGOLViewer(const GOLD& d);
    ~CGOLViewer() override;
    BOOL CreateViewer(HFONT font, int alignH);

    void SetText(const char* fileName) override;  // loads the file (trimmed name)
    void SetStatus(int direction) override;       // 1 next, -1 previous, else first page
    int GetStatus() override { return m_page; }
    void SetArea(const RECT& r) override;
    void SetColor(COLORREF c) override;
    void SetBackColor(COLORREF c) override;
    void SetSize(int size) override;
    void SetValue(double) override {}
    BOOL Paint(GOLDC& dc) override;

    const char* FileName() const { return m_fileName; }
    const std::vector<int>& PageStarts() const { return m_pageStarts; }
    const CGOLText* InnerText() const { return m_pText.get(); }

private:
    void ShowFrom(int offset);
    void ShowFirstPage();

    std::unique_ptr<CGOLText> m_pText;
    std::string m_contents;
    GOLString m_fileName;
    HFONT m_font = nullptr;
    platform::CFont m_fontCopy;
    int m_fontHeight = 0;
    int m_length = 0;
    std::vector<int> m_pageStarts;
    int m_page = 0;
    int m_alignH = 1;
};
