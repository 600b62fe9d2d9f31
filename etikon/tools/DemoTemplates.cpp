// The demonstration label templates (see DemoTemplates.h). Texts are code page 1251.
#include "DemoTemplates.h"

#include "FieldTexts.h"
#include "TLabelObject.h"

#include "platform/text.h"

namespace etikon {
namespace {

using namespace platform::literals;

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

// The words are stored in the template itself as one line, unlike the sale's fields, whose text is
// set when a label is made. The text must already be in code page 1251.
TTemplateObject Caption(const std::string& text, int left, int top, int width, int height) {
    TTemplateObject o = Field(kKindTextBlock, left, top, width, height, 7);
    o.cls = ocTextBlock;
    o.lines = {text};
    return o;
}

TDemoTemplate Price58x60() {
    TTemplateDescription d;
    d.widthMm = 58;
    d.heightMm = 60;
    d.description = std::string("Ценник весового товара 58 x 60"_cp1251);
    TTemplateObject name = Field(fkName, 1, 1, 52, 9, 10, true);
    // The cost sits 1 mm inside its frame, which a blank block draws, so that the digits
    // never touch the frame.
    TTemplateObject costFrame = Caption(" ", 20, 23, 33, 7);
    costFrame.frame = 1;
    costFrame.frameMode = 1;
    costFrame.frameShape = 1;
    costFrame.transparent = true;
    // The frame covers 20 to 53 across and 23 to 30 down; the cost covers 21 to 52 and 24 to 29.
    // Move or resize the two together to keep the margin.
    TTemplateObject cost = Field(fkCost, 21, 24, 31, 5, 16, true);
    cost.align = 4;  // middle, right
    cost.transparent = true;
    TTemplateObject price = Field(fkPrice, 36, 17, 17, 5, 9);
    price.align = 1;
    TTemplateObject ean = Field(kKindBarcode, 1, 31, 52, 19, 8);
    // For a barcode align picks the symbology, while for text it is the alignment: the 4 given to
    // the cost above would mean PDF417 here.
    ean.align = 0;  // EAN-13
    ean.module = 3;
    ean.showText = true;
    TTemplateObject shop = Field(fkShopName, 1, 51, 52, 5, 7);
    shop.align = 2;
    d.objects = {name,
                 Caption(std::string("Упаковано:"_cp1251), 1, 11, 16, 4),
                 Field(fkDate, 17, 11, 12, 4, 7),
                 Caption(std::string("Годен до:"_cp1251), 29, 11, 14, 4),
                 Field(fkValidityDate, 43, 11, 12, 4, 7),
                 Caption(std::string("Вес:"_cp1251), 1, 17, 7, 5),
                 Field(fkWeight, 8, 17, 17, 5, 9, true),
                 Caption(std::string("Цена за кг:"_cp1251), 25, 17, 11, 5),
                 price,
                 Caption(std::string("Стоимость:"_cp1251), 1, 24, 19, 5),
                 costFrame,
                 cost,
                 ean,
                 shop};
    return {"Price58x60.lpr", d};
}

TDemoTemplate List58x60() {
    TTemplateDescription d;
    d.widthMm = 58;
    d.heightMm = 60;
    d.description = std::string("Список покупки (PDF417) 58 x 60"_cp1251);
    TTemplateObject heading = Field(fkStringMessage, 1, 1, 52, 5, 9, true);
    heading.align = 2;
    TTemplateObject list = Field(kKindBarcode, 1, 7, 52, 36, 8);
    list.align = 4;       // PDF417
    // For a barcode frameMode does not describe a frame, as it does for the cost frame of the
    // price label.
    list.frameMode = 2;   // error-correction level
    list.module = 2;
    TTemplateObject cost = Field(fkCost, 1, 45, 52, 7, 14, true);
    cost.align = 1;
    d.objects = {heading, list, Caption(std::string("Итого:"_cp1251), 1, 46, 20, 5), cost,
                 Field(fkDate, 1, 53, 20, 4, 7), Field(fkTime, 22, 53, 12, 4, 7)};
    return {"List58x60.lpr", d};
}

}  // namespace

// The order matters: the tests take the price label by index 0 and the list by index 1.
std::vector<TDemoTemplate> DemoTemplates() { return {Price58x60(), List58x60()}; }

}  // namespace etikon
