// CZRRecord: one row of the system's one table shape held in memory: 41 texts (columns s00
// to s40, code page 1251) and the record kind that says which table the row belongs to.
// Records are plain values, copied field by field and never shared.
#pragma once

#include <array>
#include <string>

// Record kinds (the table a record belongs to).
enum : int {
    kRecordResource = 1,
    kRecordProduct = 2,
    kRecordUser = 6,
    kRecordLabel = 7,
    kRecordHelp = 8,
    kRecordSale = 9,
    kRecordReport = 10,
    kRecordProductAdd = 12,
};

class CZRRecord {
public:
    static constexpr int kFieldCount = 41;
    static constexpr int kMaxGetLength = 254;   // GetString copies at most this many characters

    explicit CZRRecord(int kind = 0);
    CZRRecord(const CZRRecord& other);
    CZRRecord& operator=(const CZRRecord& other);
    virtual ~CZRRecord();

    // Integer read through GetDouble (rounded to 6 decimals), then truncated toward zero.
    virtual int GetInt(int* out, int index);
    // The column parsed as a decimal number (see ParseDecimal); an empty column reads 0.
    virtual int GetDouble(double* out, int index);
    // Copies at most 254 characters into a buffer of 256 bytes, always terminated.
    virtual int GetString(char* buffer, int index);
    // Stores the value written "%12.10f".
    virtual int SetDouble(double value, int index);
    // Stores the value written "%d".
    virtual int SetInt(int value, int index);
    virtual int SetString(const char* text, int index);

    // The column as it stands (no length limit); "" for an index outside 0 to 40.
    const std::string& Field(int index) const;
    // The 41 columns in their order.
    const std::array<std::string, kFieldCount>& Fields() const { return fields_; }
    // The text up to its first NUL, as the C string version stores it.
    int SetString(const std::string& text, int index);

    void Clear();
    // 1 when any of the 41 texts differs from the other's; the kind is not compared.
    int Differs(const CZRRecord& other) const;
    void Assign(const CZRRecord& other);

    int GetKind() const { return kind_; }
    void SetKind(int kind) { kind_ = kind; }

private:
    static bool ValidIndex(int index) { return index >= 0 && index < kFieldCount; }
    // Stores the first `length` characters of `text` (the field keeps its room).
    int Store(const char* text, std::size_t length, int index);
    int kind_;
    std::array<std::string, kFieldCount> fields_;
};

// The record kinds. The forwarding accessors of users, labels, help, sales and reports add
// nothing of their own: they keep the names the callers use.
class CZRRecordResource : public CZRRecord {
public:
    CZRRecordResource() : CZRRecord(kRecordResource) {}
};

class CZRRecordProduct : public CZRRecord {
public:
    CZRRecordProduct() : CZRRecord(kRecordProduct) {}
};

class CZRRecordProductAdd : public CZRRecord {
public:
    CZRRecordProductAdd() : CZRRecord(kRecordProductAdd) {}
};

// Read accessors named with "Field".
class CZRRecordFieldReader : public CZRRecord {
public:
    using CZRRecord::CZRRecord;
    virtual int GetFieldInt(int* out, int index) { return GetInt(out, index); }
    virtual int GetFieldDouble(double* out, int index) { return GetDouble(out, index); }
    virtual int GetFieldString(char* buffer, int index) { return GetString(buffer, index); }
};

// Read and write accessors named with "Field".
class CZRRecordFieldAccess : public CZRRecordFieldReader {
public:
    using CZRRecordFieldReader::CZRRecordFieldReader;
    virtual int SetFieldDouble(double value, int index) { return SetDouble(value, index); }
    virtual int SetFieldInt(int value, int index) { return SetInt(value, index); }
    virtual int SetFieldString(const char* text, int index) { return SetString(text, index); }
};

class CZRRecordUser : public CZRRecordFieldAccess {
public:
    CZRRecordUser() : CZRRecordFieldAccess(kRecordUser) {}
};

class CZRRecordLabel : public CZRRecordFieldReader {
public:
    CZRRecordLabel() : CZRRecordFieldReader(kRecordLabel) {}
};

class CZRRecordHelp : public CZRRecordFieldReader {
public:
    CZRRecordHelp() : CZRRecordFieldReader(kRecordHelp) {}
};

class CZRRecordSale : public CZRRecordFieldAccess {
public:
    CZRRecordSale() : CZRRecordFieldAccess(kRecordSale) {}
};

class CZRRecordReport : public CZRRecord {
public:
    CZRRecordReport() : CZRRecord(kRecordReport) {}
    virtual int GetFieldString(char* buffer, int index) { return GetString(buffer, index); }
    virtual int GetFieldInt(int* out, int index) { return GetInt(out, index); }
};
