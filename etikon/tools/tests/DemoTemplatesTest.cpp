// The demonstration templates load, draw a sale without a missing barcode, and their
// symbols decode to what the sale put in.
#include "Decode.h"
#include "DemoTemplates.h"
#include "TCreateLabel.h"
#include "TempFolder.h"
#include "barcode.h"

#include "platform/com.h"
#include "platform/text.h"

#include <gtest/gtest.h>

using namespace etikon;
using namespace platform::literals;

namespace {

// Takes each template through the whole path: written to a temporary folder, loaded, filled with a
// sale, drawn, and its barcode read back from the dots. FillSale belongs between LoadLabel and
// CreateImage, and Decode needs the finished image. Only the barcode text differs between the two
// sales.
void FillSale(TCreateLabel& label, const std::string& barcode) {
    label.SetText(fkName, std::string("Сыр Российский 45%, весовой"_cp1251));
    label.SetText(fkShopName, std::string("Магазин у дома"_cp1251));
    label.SetText(fkStringMessage, std::string("Ваша покупка"_cp1251));
    label.SetText(fkValidityDate, "27.07.24");
    label.SetDate(platform::OleDateFromParts({2024, 7, 20, 9, 5}));
    label.SetTime(platform::OleDateFromParts({2024, 7, 20, 9, 5}));
    label.SetWeight(0.512);
    label.SetPrice(450);
    label.SetCost(230.4);
    label.SetText(fkBarcode, barcode);
}

// Hands the decoder one dot at a time from the label's own image and names the symbology expected,
// so the caller decides which kind of symbol counts.
std::string Decode(const TCreateLabel& label, ZXing::BarcodeFormat format) {
    const TMonoImage& m = label.MonoImage();
    return test::DecodeDots(m.width, m.height, [&](int x, int y) { return m.Dot(x, y); }, format);
}

TEST(DemoTemplates, PriceLabelCarriesTheSaleBarcode) {
    test::TTempFolder tmp;
    const auto templates = DemoTemplates();
    ASSERT_TRUE(WriteTemplate(tmp / templates[0].fileName, templates[0].description));
    TCreateLabel label([] { return std::vector<std::string>{}; });
    ASSERT_EQ(label.LoadLabel(tmp / "Price58x60.lpr"), resOk);
    // The loaded size is smaller than the described 58 x 60, by 4 across and 3 down.
    EXPECT_EQ(label.LabelWidth(), 54);
    EXPECT_EQ(label.LabelHeight(), 57);
    EXPECT_EQ(label.BarcodeType(), btEAN13);
    // The last digit is a valid EAN-13 check digit: the odd places add up to 7 and the even ones
    // to 11, and 7 + 3 * 11 = 40 leaves 0.
    FillSale(label, "2200123005120");
    ASSERT_EQ(label.CreateImage(), resOk);
    EXPECT_EQ(Decode(label, ZXing::BarcodeFormat::EAN13), "2200123005120");
}

TEST(DemoTemplates, ListLabelCarriesTheSaleList) {
    test::TTempFolder tmp;
    const auto templates = DemoTemplates();
    ASSERT_TRUE(WriteTemplate(tmp / templates[1].fileName, templates[1].description));
    TCreateLabel label([] { return std::vector<std::string>{}; });
    ASSERT_EQ(label.LoadLabel(tmp / "List58x60.lpr"), resOk);
    EXPECT_EQ(label.BarcodeType(), btPDF417);
    // Two sale lines joined by a line break, which must survive encoding too, as the decoded text
    // is compared whole.
    const std::string list = "1;2200123005120;0.512;450.00;230.40\n2;4607001234562;1;89.90;89.90";
    FillSale(label, list);
    EXPECT_TRUE(label.CheckBarcodeSize());
    ASSERT_EQ(label.CreateImage(), resOk);
    EXPECT_EQ(Decode(label, ZXing::BarcodeFormat::PDF417), list);
}

}  // namespace
