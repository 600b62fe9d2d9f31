// Writes label templates: the 16-byte ".lpr" file and its ".dat" folder ("strings",
// "description", the ".par" header and object records, the pictures), from a description.
// Used by the tests and by the tool that makes the demonstration templates.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace etikon {

struct TTemplateObject {
    std::uint8_t cls = 0;         // 0 data field, 1 picture, 2 text block
    std::uint8_t kind = 0;        // field kind 0..17, 100 picture, 200 text block
    std::int16_t left = 0, top = 0, width = 0, height = 0;  // millimetres
    std::uint8_t align = 0;       // alignment 0..8, or a barcode's symbology
    std::uint8_t visible = 1;
    std::uint8_t transparent = 0;
    std::uint8_t frame = 0;
    std::uint8_t frameMode = 0;   // or a PDF417 error-correction level
    std::uint8_t frameShape = 0;
    std::string text;             // the record's string (a picture: its file name)
    bool noPicture = false;       // a picture with string index -1
    std::string fontName = "Arial";
    std::uint8_t charset = 204;
    std::uint32_t colour = 0;
    std::int32_t points = 10;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    // Barcodes.
    bool showText = true;
    int module = 2;
    bool option = false;
    // Pictures.
    bool stretch = false;
    // Text blocks.
    std::vector<std::string> lines;
};

struct TTemplateDescription {
    std::uint16_t widthMm = 58;   // as the header keeps them (the loader takes 3 mm off)
    std::uint16_t heightMm = 60;
    std::string description;
    std::vector<TTemplateObject> objects;
    struct Picture { std::string name; std::string bytes; };
    std::vector<Picture> pictures;
};

// The ".par" bytes and the strings of a description.
struct TTemplateFiles {
    std::string par;
    std::string strings;
};
TTemplateFiles EncodeTemplate(const TTemplateDescription& d);

// Writes lprPath (a native path ending in the template's name and extension) and its ".dat"
// folder. False when a file cannot be written.
bool WriteTemplate(const std::string& lprPath, const TTemplateDescription& d);

}  // namespace etikon
