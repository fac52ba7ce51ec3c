/*
 * Reads and writes a file of typed, length-prefixed records: a block of fields for each product
 * and one list of shared fields. Parse walks the records with a target list: a product start
 * switches it to that product's block, a product end back to the shared list, and field records go
 * wherever it points. Bytes writes the same layout from memory, and Save hands it to the DataFile
 * as one replacement. FindProduct serves both parsing and storing; it creates a block on first use
 * and notes the current product, which Bytes writes into the mark.
 */
#include "RegFile.h"

#include "LittleEndian.h"

#include <cstring>

namespace {
enum RecordType : std::uint16_t {
    kFieldRecord = 1,
    kVersionRecord = 2,
    kProductStart = 3,
    kProductEnd = 4,
    kProductMark = 5,
};

// A record begins with a two-byte type and a two-byte length, and that length includes these four
// bytes.
constexpr std::uint16_t kHeaderSize = 4;
// Four header bytes plus the four-byte tag; a value of 5 characters makes a record of 13.
constexpr std::uint16_t kFieldHeaderSize = 8;
constexpr std::uint16_t kMarkSize = 24;

// The fewest bytes a record of this type needs to be read; anything
// shorter is damage.
std::uint16_t MinimumLength(std::uint16_t type)
{
    switch (type) {
    case kFieldRecord:
        return kFieldHeaderSize;
    case kVersionRecord:
        return 6;
    case kProductStart:
        return 12;
    case kProductMark:
        return 8;
    // Product ends and unknown types need only the header, so Parse still advances by at least
    // four bytes per record.
    default:
        return kHeaderSize;
    }
}

// A code is the first four characters of a value, zero-filled when shorter.
std::array<char, 4> CodeOf(const char* chars, std::size_t count)
{
    std::array<char, 4> code{};
    std::memcpy(code.data(), chars, count < 4 ? count : 4);
    return code;
}

std::array<char, 4> CodeOf(const std::string& text)
{
    return CodeOf(text.data(), text.size());
}

std::array<char, 4> CodeOf(const Field& field)
{
    return CodeOf(field.Chars(), static_cast<std::size_t>(field.Length()));
}

// A code as a field value: up to its first zero byte.
std::size_t CodeLength(const std::array<char, 4>& code)
{
    std::size_t n = 0;
    while (n < 4 && code[n] != '\0')
        ++n;
    return n;
}

void AppendHeader(std::string& out, std::uint16_t type, std::uint16_t length)
{
    AppendU16(out, type);
    AppendU16(out, length);
}

void AppendFields(std::string& out, const FieldList& list)
{
    for (int i = 0; i < list.Count(); ++i) {
        const Field& f = list.At(i);
        AppendHeader(out, kFieldRecord, static_cast<std::uint16_t>(kFieldHeaderSize + f.Length()));
        out.append(f.Tag(), 4);
        out.append(f.Chars(), static_cast<std::size_t>(f.Length()));
    }
}
}  // namespace

RegFile::RegFile(std::unique_ptr<DataFile> file) : file_(std::move(file)), shared_(std::make_unique<FieldList>())
{
    // Save returns Missing rather than create a file, so one is put in place here.
    if (!CheckStatus())
        file_->CreateEmpty();
}

bool RegFile::CheckStatus()
{
    const DataFile::Status status = file_->Check();
    writable_ = status != DataFile::Status::ReadOnly;
    return status != DataFile::Status::Missing;
}

RegFile::LoadResult RegFile::Load()
{
    std::string bytes;
    if (!file_->Read(kReadLimit, &bytes))
        return LoadResult::NotOpened;
    if (bytes.size() > kReadLimit)
        bytes.resize(kReadLimit);
    return Parse(bytes);
}

RegFile::SaveResult RegFile::Save()
{
    // Checked again on each save, since the file may have been removed or made read-only in the
    // meantime.
    if (!CheckStatus())
        return SaveResult::Missing;
    if (!writable_)
        return SaveResult::ReadOnly;
    return file_->Replace(Bytes()) ? SaveResult::Written : SaveResult::Failed;
}

RegFile::LoadResult RegFile::Parse(const std::string& bytes)
{
    return Parse(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

RegFile::LoadResult RegFile::Parse(const std::uint8_t* data, std::size_t size)
{
    FieldList* target = shared_.get();
    std::size_t pos = 0;
    while (pos < size) {
        if (size - pos < kHeaderSize)
            return LoadResult::Damaged;
        const std::uint8_t* record = data + pos;
        const std::uint16_t type = GetU16(record);
        const std::uint16_t length = GetU16(record + 2);
        // The length must suit the type and fit the bytes left; without the second test the reads
        // below could pass the end. Records already applied stay in the lists when this returns.
        if (length < MinimumLength(type) || length > size - pos)
            return LoadResult::Damaged;
        const char* body = reinterpret_cast<const char*>(record + kHeaderSize);
        switch (type) {
        case kFieldRecord:
            target->Set(body, body + 4, length - kFieldHeaderSize);
            break;
        case kVersionRecord:
            formatVersion_ = GetU16(record + kHeaderSize);
            break;
        case kProductStart:
            target = FindProduct(CodeOf(body, 4), CodeOf(body + 4, 4));
            break;
        case kProductEnd:
            target = shared_.get();
            break;
        case kProductMark:
            storedProduct_ = CodeOf(body, 4);
            break;
        default:
            break;  // unknown records are skipped by their length
        }
        pos += length;
    }
    return LoadResult::Read;
}

std::string RegFile::Bytes() const
{
    std::string out;
    AppendHeader(out, kVersionRecord, 6);
    AppendU16(out, kFormatVersion);

    AppendHeader(out, kProductMark, kMarkSize);
    out.append(currentProduct_.data(), 4);
    out.append(kMarkSize - kHeaderSize - 4, '\0');

    for (const auto& block : products_) {
        const Field* manufacturer = block->Find("MFGR");
        const Field* product = block->Find("PROD");
        if (!manufacturer || !product)
            continue;
        AppendHeader(out, kProductStart, 12);
        out.append(CodeOf(*manufacturer).data(), 4);
        out.append(CodeOf(*product).data(), 4);
        AppendFields(out, *block);
        AppendHeader(out, kProductEnd, kHeaderSize);
    }
    // Shared fields follow the last product end; inside a block they would be read back as that
    // product's own.
    AppendFields(out, *shared_);
    return out;
}

void RegFile::MergeSharedFields(const FieldList& fields)
{
    shared_->Merge(fields);
}

FieldList* RegFile::FindProduct(const std::string& manufacturer, const std::string& product)
{
    return FindProduct(CodeOf(manufacturer), CodeOf(product));
}

FieldList* RegFile::FindProduct(const Code& manufacturer, const Code& product)
{
    // Set even when the block already exists, and during Parse too, so after a load it holds the
    // product of the last start record read.
    currentProduct_ = product;
    for (const auto& block : products_) {
        const Field* m = block->Find("MFGR");
        const Field* p = block->Find("PROD");
        // Only four bytes are compared, so values with the same first four characters, such as
        // Formal and Format, lead to the same block.
        if (m && p && CodeOf(*m) == manufacturer && CodeOf(*p) == product)
            return block.get();
    }
    auto block = std::make_unique<FieldList>();
    // The filler zeros are left off: a code of A, B and two zeros is stored as a value of length
    // 2.
    block->Set("MFGR", manufacturer.data(), CodeLength(manufacturer));
    block->Set("PROD", product.data(), CodeLength(product));
    products_.push_back(std::move(block));
    return products_.back().get();
}

void RegFile::StoreProductFields(const FieldList& fields)
{
    const Field* manufacturer = fields.Find("MFGR");
    const Field* product = fields.Find("PROD");
    if (!manufacturer || !product)
        return;
    // Merge also replaces the short MFGR and PROD of a new block with the full values; their first
    // four characters are the same, so the block is still found.
    FindProduct(CodeOf(*manufacturer), CodeOf(*product))->Merge(fields);
}
