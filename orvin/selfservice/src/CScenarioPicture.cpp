// CScenarioPicture: a GOL picture that shows a file (its own, a product's or one of nine
// state pictures of the GOL picture folder), keeping its proportions unless stretched.
#include <cstdio>
#include <cstring>

#include <gol/CGOL.h>
#include <gol/CGOLObject.h>
#include <storage/dbmodule.h>

#include "ScenarioLine.h"

#include "selfservice/CScenarioElements.h"

using platform::FALSE;
using platform::TRUE;

namespace {

constexpr int kStyleState = 3;
constexpr int kStyleProduct = 4;

const char* const kStatePictures[] = {"c_lgray.bmp", "c_dgray.bmp",     "SRD.bmp", "SRU.bmp", "SLD.bmp",
                                      "SLU.bmp",     "EmptyHotKey.bmp", "SBD.bmp", "SBU.bmp"};

}  // namespace

bool CScenarioPicture::Parse(const std::string& line) {
    if (line.size() <= 2) return false;
    ScenarioLine fields(line);
    if (!ParseCommon(fields)) return false;
    stretch = fields.Number();
    if (!fields.NextField()) return false;
    reserved1 = fields.Number();
    if (!fields.NextField()) return false;
    reserved2 = fields.UnsignedNumber();
    return true;
}

bool CScenarioPicture::Format(std::string& line) const {
    char tail[64];
    std::snprintf(tail, sizeof tail, "; %d; %d; %u", stretch, reserved1, reserved2);
    return FormatWithTail(line, style == kStyleProduct, tail);
}

std::uint16_t CScenarioPicture::Create(CGOL* gol) {
    CScenarioItem::Create(gol);
    if (gol != nullptr) golId = gol->NewPicture(parentGolId, x, y, width, height, "");
    return golId;
}

// A GOL picture does not load again a path it already shows, so a file replaced on disk
// (new data from the back office) would stay as first read. The picture then gives its
// path up for a moment: the cache frees the entry when this was its only holder, and the
// file is read afresh; other objects that show the same path keep their picture.
void CScenarioPicture::SetPicture(const std::string& newPath) {
    text = newPath;
    CGOL* gol = LiveGol();
    if (gol == nullptr) return;
    gol->SetSubtype(golId, stretch == 0 ? 1 : 0);
    const platform::BOOL useFolder = style == kStyleState ? TRUE : FALSE;
    std::string trimmed = newPath;
    TrimSpaces(trimmed);
    std::string wanted = useFolder ? std::string(gol->PicturePath(trimmed.c_str())) : trimmed;
    CGOLObject* object = gol->pObject(golId);
    if (object != nullptr && !wanted.empty() && wanted == object->Descriptor().picture)
        gol->SetPicture(golId, "", FALSE);
    gol->SetPicture(golId, newPath.c_str(), useFolder);
}

void CScenarioPicture::SetState(int state) {
    constexpr int count = static_cast<int>(sizeof kStatePictures / sizeof kStatePictures[0]);
    if (state < 0 || state >= count) return;
    SetPicture(kStatePictures[state]);
}
