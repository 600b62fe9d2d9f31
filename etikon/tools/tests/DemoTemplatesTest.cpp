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

#include <string>
#include <vector>

using namespace etikon;
using namespace platform::literals;

namespace {

// Called after LoadLabel and before CreateImage. The sale is consistent in itself: 0.512 x 450 =
// 230.4. The barcode is left to the caller because its content must suit the symbology of the
// loaded template.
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

// Needs a successful CreateImage first, as it reads the dots of the drawn monochrome image. What
// comes back has therefore passed through the whole drawing, not just through the text field.
std::string Decode(const TCreateLabel& label, ZXing::BarcodeFormat format) {
    const TMonoImage& m = label.MonoImage();
    return test::DecodeDots(m.width, m.height, [&](int x, int y) { return m.Dot(x, y); }, format);
}

// The captions of a template's text blocks, in drawing order.
std::vector<std::string> Captions(const TTemplateDescription& d) {
    std::vector<std::string> captions;
    // A block holding a single space is the one that draws the cost's frame; it has no caption to
    // compare.
    for (const TTemplateObject& o : d.objects)
        if (o.cls == ocTextBlock && !o.lines.empty() && o.lines[0] != " ") captions.push_back(o.lines[0]);
    return captions;
}

// Weighed and piece goods each have a label of their own, laid out to be read at arm's
// length: every caption at least 2.5 mm (20 dots) high, the figures larger, every object
// inside the printable 54 x 57 mm, and the sale's barcode reading back.
TEST(DemoTemplates, PriceLabelsOfWeighedAndPieceGoods) {
    // The index is the position in DemoTemplates(), where the list label sits at 1 between the two
    // price labels; reordering that vector means changing these numbers.
    struct Case {
        std::size_t index;
        const char* file;
        bool pieces;
        std::vector<std::string> captions;
    };
    // The captions stand in the order of the template's objects, so moving a text block within
    // PriceLabel changes what is expected here.
    const Case cases[] = {
        {0, "Price58x60.lpr", false,
         {"Упаковано:"_cp1251.data(), "Годен до:"_cp1251.data(), "Вес:"_cp1251.data(),
          "Цена за кг:"_cp1251.data(), "Стоимость:"_cp1251.data()}},
        {2, "Piece58x60.lpr", true,
         {"Упаковано:"_cp1251.data(), "Годен до:"_cp1251.data(), "Количество:"_cp1251.data(),
          "Цена за шт:"_cp1251.data(), "Стоимость:"_cp1251.data()}},
    };
    const auto templates = DemoTemplates();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Stops the test before an index past the end is used.
        ASSERT_LT(c.index, templates.size());
        const TDemoTemplate& t = templates[c.index];
        EXPECT_EQ(t.fileName, c.file);
        EXPECT_EQ(t.pieces, c.pieces);
        EXPECT_EQ(Captions(t.description), c.captions);
        for (const TTemplateObject& o : t.description.objects) {
            // The limits are the printable area in millimetres, smaller than the 58 x 60 of the
            // description. The shop's name comes closest to the lower edge, at 52 + 4 = 56.
            EXPECT_LE(o.left + o.width, 54);
            EXPECT_LE(o.top + o.height, 57);
            const bool figure = o.kind == fkWeight || o.kind == fkPrice || o.kind == fkCost;
            // Points become dots at 96 dots an inch, multiplying first because the division is
            // whole: 15 points give 1440 / 72 = 20 and just pass, 14 give 18 and fail.
            if (o.cls == ocTextBlock || o.kind == fkName) {
                EXPECT_GE(o.points * 96 / 72, 20) << int(o.kind);
            }
            // Strictly more than the caption minimum: 20 points give 26 dots, the cost's 28 points
            // give 37.
            if (figure) {
                EXPECT_GT(o.points * 96 / 72, 20) << int(o.kind);
            }
        }
        // Each case gets a fresh folder, declared ahead of the label so that it is removed only
        // after the label is destroyed.
        test::TTempFolder tmp;
        ASSERT_TRUE(WriteTemplate(tmp / t.fileName, t.description));
        TCreateLabel label([] { return std::vector<std::string>{}; });
        ASSERT_EQ(label.LoadLabel(tmp / c.file), resOk);
        // The loaded label reports the printable size, not the 58 x 60 mm written into the
        // template.
        EXPECT_EQ(label.LabelWidth(), 54);
        EXPECT_EQ(label.LabelHeight(), 57);
        EXPECT_EQ(label.BarcodeType(), btEAN13);
        FillSale(label, "2200123005120");
        ASSERT_EQ(label.CreateImage(), resOk);
        EXPECT_EQ(Decode(label, ZXing::BarcodeFormat::EAN13), "2200123005120");
    }
}

TEST(DemoTemplates, ListLabelCarriesTheSaleList) {
    test::TTempFolder tmp;
    const auto templates = DemoTemplates();
    ASSERT_TRUE(WriteTemplate(tmp / templates[1].fileName, templates[1].description));
    for (const TTemplateObject& o : templates[1].description.objects) {
        // The heading's 15 points come to exactly 20 dots. The date and time, at 12 points or 16
        // dots, are deliberately not covered by this check.
        if (o.cls == ocTextBlock || o.kind == fkStringMessage) {
            EXPECT_GE(o.points * 96 / 72, 20) << int(o.kind);
        }
        if (o.kind == fkCost) {
            EXPECT_GT(o.points * 96 / 72, 20);
        }
    }
    TCreateLabel label([] { return std::vector<std::string>{}; });
    ASSERT_EQ(label.LoadLabel(tmp / "List58x60.lpr"), resOk);
    EXPECT_EQ(label.BarcodeType(), btPDF417);
    // Two goods, one per line, so the line break inside the symbol is tested along with the
    // fields.
    const std::string list = "1;2200123005120;0.512;450.00;230.40\n2;4607001234562;1;89.90;89.90";
    FillSale(label, list);
    // Asked only once the list is filled in, because a PDF417 symbol grows with its data.
    EXPECT_TRUE(label.CheckBarcodeSize());
    ASSERT_EQ(label.CreateImage(), resOk);
    EXPECT_EQ(Decode(label, ZXing::BarcodeFormat::PDF417), list);
}

}  // namespace
