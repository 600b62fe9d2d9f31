// The label barcode: the product's own barcode or the scale's layouts of prefix, code and
// value, the code's check digit, the EAN-13 check digit, and what the field shows when the
// barcode cannot be built.
#include <gtest/gtest.h>

#include "costing_fixture.h"

namespace {

// COLORREF holds its bytes as 0x00BBGGRR, so 0x0000FF is pure red, not blue.
constexpr platform::COLORREF kWhite = 0xFFFFFF, kRed = 0x0000FF;

// The barcode settings of one case; the defaults are the layout "prefix 21, code of 5 digits,
// weight" of EAN-13 for both kinds of goods.
struct Layout {
    // "1" bypasses the prefix, code and value layout: the product's own barcode is used, which for
    // EAN-13 is cut or zero-padded to 12 characters before the check digit is added.
    const char* fromProduct = "0";  // key 39
    // With "0" (EAN-13) a 13th check digit is appended; the cases with "1" and "2" expect the
    // composed characters without one.
    const char* type = "0";         // key 301
    // "0" takes the first two characters of the product's barcode instead, and a longer prefix is
    // cut to two, so "219" gives "21".
    const char* weighedPrefix = "21";
    const char* piecePrefix = "22";
    // 0 is code then weight, 1 code then cost, 2 weight then code, 3 cost then code, 4 code, "00"
    // and a value of five digits. Format 4 makes 14 characters with a two-character prefix and n =
    // 5, so it is an error for EAN-13.
    const char* weighedFormat = "0";
    const char* pieceFormat = "0";
    // This is n: in formats 0 to 3 the value gets the remaining 10 - n digits, so that prefix,
    // code and value make the 12 digits an EAN-13 needs.
    const char* codeDigits = "5";
    // "1" gives the last of the n digits to a check digit over the code: with n = 5, code 123
    // becomes 0123 plus 6, and a code of five digits no longer fits.
    const char* codeCheck = "0";
};

// Figures are text, as the window's fields hold them. For piece goods the weight field carries the
// quantity.
struct Sale {
    const char* code = "123";
    const char* barcode = "4601234567890";
    bool pieceGoods = false;
    const char* weight = "1.234";
    const char* cost = "56.70";
};

class CostingBarcode : public CostingCommodity {
protected:
    // Writes all eight settings each time, so nothing from an earlier case in the same loop
    // carries over, and returns what the barcode field shows afterwards.
    std::string Compose(const Layout& layout, const Sale& sale) {
        const std::pair<int, const char*> keys[] = {
            {39, layout.fromProduct},     {301, layout.type},        {303, layout.weighedPrefix},
            {304, layout.piecePrefix},    {305, layout.weighedFormat}, {306, layout.pieceFormat},
            {307, layout.codeDigits},     {308, layout.codeCheck}};
        for (const auto& [key, value] : keys) core->m_Config.SetString(key, value);
        SetProduct(sale.code, sale.barcode, sale.pieceGoods);
        Put(txtWeight, sale.weight);
        Put(txtCost, sale.cost);
        // A field that UpdateBarcode leaves untouched would still read "stale" and fail the
        // comparison, including where an empty text is expected.
        Put(txtBarcode, "stale");
        core->UpdateBarcode();
        return Text(txtBarcode);
    }
};

// Starts from the default layout and changes only what a case is about. The parameter is a plain
// function pointer, so the lambdas passed in cannot capture anything.
Layout With(void (*change)(Layout&)) {
    Layout layout;
    change(layout);
    return layout;
}

}  // namespace

// The default case traced: prefix 21, code 00123 and weight 1.234 as 01234 give 210012301234. The
// digits in odd places sum to 10, those in even places to 9, and 10 + 3 * 9 = 37 needs 3 to reach
// 40, hence the final 3.
TEST_F(CostingBarcode, ScaleLayoutsWithTheirCheckDigits) {
    struct Case {
        const char* what;
        Layout layout;
        Sale sale;
        const char* barcode;
    };
    // Decimal points are dropped and values zero-padded: cost 56.70 becomes 05670. With n = 3 the
    // code 7 becomes 007 and 0.002 fills seven digits as 0000002.
    const Case cases[] = {
        {"code-weight", Layout{}, Sale{}, "2100123012343"},
        {"code check digit", With([](Layout& l) { l.codeCheck = "1"; }), Sale{}, "2101236012343"},
        {"code-cost", With([](Layout& l) { l.weighedFormat = "1"; }), Sale{}, "2100123056705"},
        {"weight-code", With([](Layout& l) { l.weighedFormat = "2"; }), Sale{}, "2101234001233"},
        {"cost-code", With([](Layout& l) { l.weighedFormat = "3"; }), Sale{}, "2105670001239"},
        {"piece goods: own prefix and format, the quantity", With([](Layout& l) { l.weighedFormat = "2"; }),
         Sale{.pieceGoods = true, .weight = "3"}, "2200123000033"},
        {"prefix 0: the product barcode's first two", With([](Layout& l) { l.weighedPrefix = "0"; }),
         Sale{.barcode = "2512345678901"}, "2500123012341"},
        {"prefix cut to two characters", With([](Layout& l) { l.weighedPrefix = "219"; }), Sale{}, "2100123012343"},
        {"fewer code digits, wider value", With([](Layout& l) { l.codeDigits = "3"; }),
         Sale{.code = "7", .weight = "0.002"}, "2100700000022"},
        {"code of 5 digits fills n = 5", Layout{}, Sale{.code = "12345", .weight = "0.500"}, "2112345005003"},
        {"weight of 10 - n digits fills its field", Layout{}, Sale{.weight = "12.345"}, "2100123123452"},
        {"cost of 10 - n digits fills its field", With([](Layout& l) { l.weighedFormat = "1"; }),
         Sale{.cost = "123.45"}, "2100123123452"},
        {"format 4 value of 5 digits fills its field", With([](Layout& l) { l.type = "2"; l.weighedFormat = "4"; }),
         Sale{.weight = "12.345"}, "21001230012345"},
        {"other type: no check digit", With([](Layout& l) { l.type = "2"; }), Sale{}, "210012301234"},
        {"code-00-weight(5) for Code 128", With([](Layout& l) { l.type = "2"; l.weighedFormat = "4"; }), Sale{},
         "21001230001234"},
        {"one-character prefix outside EAN-13", With([](Layout& l) { l.type = "1"; l.weighedPrefix = "7"; }), Sale{},
         "70012301234"},
        {"no product: code of zeros", Layout{}, Sale{.code = "", .barcode = ""}, "2100000012343"},
        {"product barcode", With([](Layout& l) { l.fromProduct = "1"; }), Sale{.barcode = "460123456789"},
         "4601234567893"},
        {"product barcode cut to 12", With([](Layout& l) { l.fromProduct = "1"; }), Sale{.barcode = "46012345678901"},
         "4601234567893"},
        {"product barcode padded to 12", With([](Layout& l) { l.fromProduct = "1"; }), Sale{.barcode = "123"},
         "0000000001236"},
        {"product barcode with format 4 and EAN-13",
         With([](Layout& l) { l.fromProduct = "1"; l.weighedFormat = "4"; }), Sale{.barcode = "460123456789"},
         "4601234567893"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Compose(c.layout, c.sale), c.barcode) << c.what;
        EXPECT_EQ(Colour(txtBarcode), kWhite) << c.what;
        EXPECT_EQ(Back(txtBarcode), kWhite) << c.what;
    }
}

// Crosses each unusable layout with each platform state: the red error appears only with goods on
// the platform, otherwise the field is emptied and stays white.
TEST_F(CostingBarcode, LayoutsThatCannotBeBuiltShowAnErrorOnlyWhileGoodsAreWeighed) {
    struct Case {
        const char* what;
        Layout layout;
        const char* code;
    };
    const Case cases[] = {
        {"code longer than n", Layout{}, "123456"},
        {"code check digit leaves n - 1", With([](Layout& l) { l.codeCheck = "1"; }), "12345"},
        {"no code digits", With([](Layout& l) { l.codeDigits = "0"; }), "1"},
        {"nine code digits", With([](Layout& l) { l.codeDigits = "9"; }), "1"},
        {"negative code digits", With([](Layout& l) { l.codeDigits = "-2000000000"; }), "1"},
        {"unknown format", With([](Layout& l) { l.weighedFormat = "5"; }), "123"},
        {"format 4 is no EAN-13", With([](Layout& l) { l.weighedFormat = "4"; }), "123"},
        {"one-character prefix in EAN-13", With([](Layout& l) { l.weighedPrefix = "7"; }), "123"},
        {"letters in an EAN-13", With([](Layout& l) { l.weighedPrefix = "AB"; l.type = "0"; }), "123"},
    };
    struct Platform {
        bool pieceGoods;
        const char* weight;
        bool goods;
    };
    // Goods count from the smallest step shown: 0.0004 kg is below a gram and half a piece below
    // one piece, so both are expected to behave like an empty platform.
    const Platform platforms[] = {
        {false, "1.234", true}, {false, "0.000", false}, {false, "", false}, {false, "0.0004", false},
        {true, "1", true},      {true, "0", false},      {true, "-2", false},  {true, "0.5", false},
    };
    for (const Case& c : cases) {
        for (const Platform& p : platforms) {
            // Piece goods take the same layout through their own keys.
            Layout layout = c.layout;
            layout.piecePrefix = layout.weighedPrefix;
            layout.pieceFormat = layout.weighedFormat;
            Sale sale{.code = c.code, .barcode = "AB", .pieceGoods = p.pieceGoods, .weight = p.weight};
            EXPECT_EQ(Compose(layout, sale), p.goods ? "ОШИБКА!" : "") << c.what << " / " << p.weight;
            EXPECT_EQ(Colour(txtBarcode), p.goods ? kRed : kWhite) << c.what << " / " << p.weight;
        }
    }
}

// The default sale has goods on the platform, so the error must show. 123.456 becomes the six
// digits 123456, one more than the five left by n = 5; it must not be cut to fit, as that would
// encode a wrong weight.
TEST_F(CostingBarcode, ValuesWiderThanTheirFieldAreErrors) {
    struct Case {
        const char* what;
        Layout layout;
        Sale sale;
    };
    const Case cases[] = {
        {"weight wider than 10 - n", Layout{}, Sale{.weight = "123.456"}},
        {"cost wider than 10 - n", With([](Layout& l) { l.weighedFormat = "3"; }), Sale{.cost = "1234.56"}},
        {"format 4 value over 5 digits", With([](Layout& l) { l.type = "2"; l.weighedFormat = "4"; }),
         Sale{.weight = "123.456"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Compose(c.layout, c.sale), "ОШИБКА!") << c.what;
}

// Unlike the scale's layouts, this error does not wait for goods. The barcode is exactly 12
// characters long, so neither cutting nor padding plays a part and only the X prevents an EAN-13.
TEST_F(CostingBarcode, ProductBarcodeThatCannotBeBuiltShowsTheErrorEvenOnAnEmptyPlatform) {
    Layout layout = With([](Layout& l) { l.fromProduct = "1"; });
    EXPECT_EQ(Compose(layout, Sale{.barcode = "46012345678X", .weight = ""}), "ОШИБКА!");
    EXPECT_EQ(Colour(txtBarcode), kRed);
    // Other types carry the characters as they are.
    layout.type = "1";
    EXPECT_EQ(Compose(layout, Sale{.barcode = "46012345678X", .weight = ""}), "46012345678X");
}
