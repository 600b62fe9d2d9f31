// CGOLImage: the whole file is read into memory and decoded from there.
#include "gol/CGOLImage.h"

#include <platform/files.h>

#include "gol/GOLFileAccess.h"

// Holds one decoded picture together with its dimensions and file size, which Load fills and
// Render draws from.
BOOL CGOLImage::Load(const char* path) {
    // Everything is reset first, so a failed load reports zero sizes and does not keep those of
    // the previous file.
    m_picture = platform::CPicture();
    m_width = m_height = 0;
    m_fileSize = 0;
    std::string native = GOLConfinedFile(path);
    if (native.empty()) return FALSE;
    std::string bytes;
    if (!platform::ReadWholeFile(native, bytes)) return FALSE;
    if (!m_picture.LoadFromMemory(bytes.data(), bytes.size())) return FALSE;
    m_fileSize = static_cast<long long>(bytes.size());
    m_width = m_picture.Width();
    m_height = m_picture.Height();
    return TRUE;
}

BOOL CGOLImage::Render(GOLDC& dc, const RECT& r) const {
    if (m_picture.IsNull()) return FALSE;
    m_picture.Draw(dc, r);
    return TRUE;
}
