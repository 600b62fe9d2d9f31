// The barcode page: the label's barcode from the database or the weight barcode with its
// type, prefixes, formats and number of code digits.
#pragma once

#include "settings/CConfigPage.h"

class CConfigBarcodePage : public CConfigPage {
public:
    static constexpr int kTemplateId = 154;
    static constexpr int kFromDatabase = 1009;
    static constexpr int kWeightBarcode = 1010;
    static constexpr int kType = 1013;
    static constexpr int kWeighedFormat = 1014;
    static constexpr int kPieceFormat = 1015;
    static constexpr int kDigits = 1024;

    explicit CConfigBarcodePage(CZRConfig* config);
    void Apply() override;

protected:
    platform::BOOL OnInitDialog() override;
    platform::BOOL OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                             platform::LRESULT* result) override;

private:
    void AdjustFormatLists();
    void ShowBarcodeSettings();
    void WriteDigits();
};
