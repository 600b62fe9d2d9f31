// The demonstration label templates (see DemoTemplates.h). Texts are code page 1251.
//
// A shop's price label is read at arm's length: captions are 15 points (20 dots, 2.5 mm, at
// the renderer's 96 dots an inch), the name 18 points bold on up to two lines, the weight or quantity and the price 20 points bold, the
// cost 28 points bold in its frame, and the EAN-13 has 3-dot modules (0.375 mm) with bars of
// 22 mm, about the symbol's nominal height.
#include "DemoTemplates.h"

#include "FieldTexts.h"
#include "TLabelObject.h"

#include "platform/text.h"

namespace etikon {
namespace {

using namespace platform::literals;

constexpr int kNamePoints = 18;
constexpr int kCaptionPoints = 15;
constexpr int kFigurePoints = 20;
constexpr int kCostPoints = 28;
constexpr int kTotalPoints = 24;
constexpr int kDatePoints = 12;
constexpr int kAlignRight = 1, kAlignCentre = 2, kAlignMiddleLeft = 3, kAlignMiddleRight = 4;

// Builds two label descriptions in code, each a list of objects placed in whole millimetres. Field
// fills in what all objects share, Caption adds fixed text on top of it, and the template
// functions adjust single objects before listing them. The list takes copies, so an object has to
// be finished before d.objects is assigned.
TTemplateObject Field(int kind, int left, int top, int width, int height, int points, bool bold = false) {
    TTemplateObject o;
    o.kind = static_cast<std::uint8_t>(kind);
    o.left = static_cast<std::int16_t>(left);
    o.top = static_cast<std::int16_t>(top);
    o.width = static_cast<std::int16_t>(width);
    o.height = static_cast<std::int16_t>(height);
    o.points = points;
    o.bold = bold;
    o.fontName = "Arial";
    return o;
}

TTemplateObject Caption(const std::string& text, int left, int top, int width, int height,
                        int points = kCaptionPoints) {
    TTemplateObject o = Field(kKindTextBlock, left, top, width, height, points);
    o.cls = ocTextBlock;
    o.lines = {text};
    return o;
}

TTemplateObject Aligned(TTemplateObject o, int align) {
    o.align = static_cast<std::uint8_t>(align);
    return o;
}

// What sets a weighed goods' label apart from a piece goods' one.
struct TPriceKind {
    std::string fileName;
    std::string description;
    std::string quantityCaption;   // above the weight or the number of pieces
    std::string priceCaption;      // above the price per kilogram or per piece
    bool pieces;
};

// Name (two lines), packing and sale-by dates, the quantity and the price each under its
// caption, the cost framed, the sale's EAN-13 and the shop's name, on a 58 x 60 mm label.
TDemoTemplate PriceLabel(const TPriceKind& kind) {
    TTemplateDescription d;
    d.widthMm = 58;
    d.heightMm = 60;
    d.description = kind.description;
    // The cost sits 1 mm inside its frame, which a blank block draws, so that the digits
    // never touch the frame.
    TTemplateObject costFrame = Caption(" ", 19, 19, 34, 7);
    costFrame.frame = 1;
    costFrame.frameMode = 1;
    costFrame.frameShape = 1;
    costFrame.transparent = true;
    TTemplateObject cost = Aligned(Field(fkCost, 20, 20, 32, 5, kCostPoints, true), kAlignMiddleRight);
    cost.transparent = true;
    TTemplateObject ean = Field(kKindBarcode, 1, 27, 52, 24, 8);
    ean.align = 0;  // EAN-13
    ean.module = 3;
    ean.showText = true;
    d.objects = {Aligned(Field(fkName, 1, 1, 52, 7, kNamePoints, true), kAlignMiddleLeft),
                 Caption(std::string("Упаковано:"_cp1251), 1, 8, 14, 3),
                 Field(fkDate, 15, 8, 12, 3, kCaptionPoints),
                 Caption(std::string("Годен до:"_cp1251), 28, 8, 13, 3),
                 Field(fkValidityDate, 41, 8, 12, 3, kCaptionPoints),
                 Caption(kind.quantityCaption, 1, 12, 25, 3),
                 Field(fkWeight, 1, 15, 25, 4, kFigurePoints, true),
                 Aligned(Caption(kind.priceCaption, 27, 12, 26, 3), kAlignRight),
                 Aligned(Field(fkPrice, 27, 15, 26, 4, kFigurePoints, true), kAlignRight),
                 Caption(std::string("Стоимость:"_cp1251), 1, 21, 18, 3),
                 costFrame,
                 cost,
                 ean,
                 Aligned(Field(fkShopName, 1, 52, 52, 4, 12), kAlignCentre)};
    return {kind.fileName, d, kind.pieces};
}

// The basket's list: a heading, the PDF417 symbol, the total under its caption and the date
// and time of the sale.
TDemoTemplate List58x60() {
    TTemplateDescription d;
    d.widthMm = 58;
    d.heightMm = 60;
    d.description = std::string("Список покупки (PDF417) 58 x 60"_cp1251);
    TTemplateObject list = Field(kKindBarcode, 1, 6, 52, 36, 8);
    list.align = 4;       // PDF417
    list.frameMode = 2;   // error-correction level
    list.module = 2;
    d.objects = {Aligned(Field(fkStringMessage, 1, 1, 52, 4, kCaptionPoints, true), kAlignCentre),
                 list,
                 Caption(std::string("Итого:"_cp1251), 1, 45, 20, 4),
                 Aligned(Field(fkCost, 21, 43, 32, 6, kTotalPoints, true), kAlignMiddleRight),
                 Field(fkDate, 1, 51, 14, 4, kDatePoints),
                 Field(fkTime, 16, 51, 10, 4, kDatePoints)};
    return {"List58x60.lpr", d, false};
}

}  // namespace

std::vector<TDemoTemplate> DemoTemplates() {
    return {PriceLabel({"Price58x60.lpr", std::string("Ценник весового товара 58 x 60"_cp1251),
                        std::string("Вес:"_cp1251), std::string("Цена за кг:"_cp1251), false}),
            List58x60(),
            PriceLabel({"Piece58x60.lpr", std::string("Ценник штучного товара 58 x 60"_cp1251),
                        std::string("Количество:"_cp1251), std::string("Цена за шт:"_cp1251), true})};
}

}  // namespace etikon
