#pragma once
#include "DataFile.h"
#include "FieldList.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The data file "Formwell.dat": the remembered values shared by all
// products and one block of fields per product, as a sequence of records.
// The lists live here between Load and Save; the file itself is reached
// only through the DataFile given at construction.
class RegFile {
public:
    static constexpr const char* kFileName = "Formwell.dat";
    static constexpr std::size_t kReadLimit = 60000;
    static constexpr std::uint16_t kFormatVersion = 256;

    enum class LoadResult {
        Read,       // every record read
        Damaged,    // stopped at a record that cannot be whole; those before it were taken
        NotOpened,  // the file could not be read; nothing changed
    };
    enum class SaveResult {
        Written,
        Missing,   // the file is gone; it is not recreated
        ReadOnly,  // the read-only attribute is set; nothing written
        Failed,    // the new content could not be put in place; the old one stays
    };

    // Checks the file and creates it empty when it does not exist.
    explicit RegFile(std::unique_ptr<DataFile> file);

    // Whether the file exists; writable becomes false exactly when it is
    // read-only.
    bool CheckStatus();
    // Adds the records of the file (at most its first kReadLimit bytes) to
    // what is held.
    LoadResult Load();
    SaveResult Save();

    // The codec: Parse adds the records in the bytes to what is held, Bytes
    // gives what Save writes.
    LoadResult Parse(const std::uint8_t* data, std::size_t size);
    LoadResult Parse(const std::string& bytes);
    std::string Bytes() const;

    FieldList* GetSharedFields() { return shared_.get(); }
    void MergeSharedFields(const FieldList& fields);
    // The block of this product (codes compared by their first four
    // characters), made and appended when there is none; it becomes the
    // current product.
    FieldList* FindProduct(const std::string& manufacturer, const std::string& product);
    // Sets every field of the list in the block its "MFGR" and "PROD" name;
    // without either nothing happens.
    void StoreProductFields(const FieldList& fields);
    // Whether the file was last saved for the current product.
    bool IsLastProduct() const { return storedProduct_ == currentProduct_; }

    bool Writable() const { return writable_; }
    std::uint16_t FormatVersion() const { return formatVersion_; }
    int ProductCount() const { return static_cast<int>(products_.size()); }
    const FieldList& Product(int index) const { return *products_[index]; }
    std::string StoredProduct() const { return std::string(storedProduct_.data(), 4); }
    std::string CurrentProduct() const { return std::string(currentProduct_.data(), 4); }

private:
    using Code = std::array<char, 4>;
    FieldList* FindProduct(const Code& manufacturer, const Code& product);

    std::unique_ptr<DataFile> file_;
    bool writable_ = true;
    std::unique_ptr<FieldList> shared_;
    std::uint16_t formatVersion_ = 0;
    std::vector<std::unique_ptr<FieldList>> products_;
    Code storedProduct_{{'?', '?', '?', '?'}};
    Code currentProduct_{{'?', '?', '?', '?'}};
};
