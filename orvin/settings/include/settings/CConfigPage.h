// What every page of the settings dialog shares: a modeless child dialog over the live
// settings store that reads its keys into its controls when it opens and writes them back in
// Apply, cutting texts that are too long under the page's tab text.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <platform/dialog.h>
#include <storage/record.h>

class CZRConfig;

class CConfigPage : public platform::Dialog {
public:
    // A text field and the key it edits, with its longest text.
    struct TextField {
        int id;
        int key;
        std::size_t maximum;
    };
    // A check box and the key it writes as 0 or 1.
    struct CheckField {
        int id;
        int key;
    };

    CConfigPage(platform::UINT templateId, CZRConfig* config, const char* caption);

    // Takes the control values and writes the page's keys into the live store.
    virtual void Apply() = 0;

protected:
    CZRConfig* Config() const { return m_pConfig; }
    const char* Caption() const { return m_caption.c_str(); }
    // A table that could not be written told to the person: the text with the database code
    // put in for its "%d", under the dialog's caption.
    static void ShowTableFailure(const char* pattern, int code);
    // The caption of the messages and questions of the pages that edit tables: "Конфигурация".
    static const char* MessageCaption();

    // Control <- key.
    void ReadText(int id, int key);
    void ReadCheck(int id, int key);
    void ReadSelection(int id, int key);
    // Control -> key. A text longer than maximum is cut (in the control too) with the message.
    void WriteText(int id, int key, std::size_t maximum);
    void WriteCheck(int id, int key);
    // The control's text cut to maximum, the control showing the cut text.
    std::string TakeText(int id, std::size_t maximum);
    // The selection of a list written as its index; a list with no selection, or one beyond
    // its entries, is set to its first entry with a message under caption and writes 0.
    void WriteSelection(int id, int key, const char* caption);
    void FillList(int id, std::initializer_list<std::string_view> entries);
    void ReadFields(std::span<const TextField> texts, std::span<const CheckField> checks);
    void WriteFields(std::span<const TextField> texts, std::span<const CheckField> checks);

    // The rows of a table, stepped through in order up to the first whose number (column s00)
    // is 0; false when a step failed, with the rows read until then kept.
    template <class Record>
    static bool ReadRows(long rows, int (*step)(CZRRecord*, int), std::vector<Record>& out) {
        out.clear();
        for (long i = 0; i < rows; ++i) {
            Record row;
            if (!step(&row, i == 0 ? 1 : 0)) return false;
            if (std::strtol(row.Field(0).c_str(), nullptr, 10) == 0) break;
            out.push_back(row);
        }
        return true;
    }

    // The decimal digits at the start of text (blanks before them skipped), read up to the
    // first other character and kept from growing past 1000; -1 when there are none.
    static int LeadingNumber(const std::string& text);

    static bool IsEditChange(platform::UINT msg, platform::WPARAM wParam);
    static bool IsSelectionChange(platform::UINT msg, platform::WPARAM wParam);
    static bool IsClick(platform::UINT msg, platform::WPARAM wParam);
    static int CommandId(platform::WPARAM wParam);

private:
    CZRConfig* m_pConfig;
    std::string m_caption;
};
