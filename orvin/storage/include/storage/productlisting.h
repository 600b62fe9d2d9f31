// CZRProductListing: the columns that the product lists of the screens show (code, barcode,
// name, type, PLU) and the group path of every row of one product query, read in one pass and
// kept as one block of text, in the order of the query. Filled by the database module's listings (DbListGroup,
// DbListByCode and the others); a listing of a level of 100,000 products takes about the size
// of its texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CZRProductListing {
public:
    // The listed columns and the table column each holds.
    enum Column : int { kCode, kBarcode, kName, kType, kPlu, kGroup1, kGroup2, kGroup3, kGroup4, kColumns };
    static constexpr int kTableColumn[kColumns] = {0, 1, 2, 3, 10, 5, 6, 7, 8};

    long Size() const { return static_cast<long>(order_.size()); }
    std::string_view Field(long row, int column) const;
    // The same as a NUL-terminated text ("" outside the listing).
    const char* Text(long row, int column) const;
    // The column read as a whole number, as a record reads it (0 when it is not a number).
    int Number(long row, int column) const;

    void Clear();
    // Appends the next field; every kColumns fields make a row, in the order of Column.
    void AddField(std::string_view text);
    // Appends a row of another listing.
    void AddRow(const CZRProductListing& from, long row);
    // Orders the rows by a column as the engine's ORDER BY does (letters compared without
    // regard to case, Cyrillic included); rows that compare equal keep their order, or, with
    // `equalBackwards` and descending, take the reverse of it.
    void SortBy(int column, bool descending, bool equalBackwards = false);

private:
    std::string_view Stored(std::uint32_t row, int column) const;

    std::string texts_;                // every field with a NUL after it, one after the other
    std::vector<std::uint32_t> ends_;  // end of each field in texts_ (at its NUL), row by row
    std::vector<std::uint32_t> order_; // stored row of each listed row
};
