#pragma once
#include "Field.h"

#include <memory>
#include <vector>

// An ordered list of owned fields. Filled through Set, a tag occurs once and
// keeps the position where it was first added.
class FieldList {
public:
    FieldList() = default;
    FieldList(const FieldList& other);
    FieldList& operator=(const FieldList& other);
    FieldList(FieldList&&) = default;
    FieldList& operator=(FieldList&&) = default;
    virtual ~FieldList() = default;

    void Set(const char* tag, const char* chars, std::size_t count);
    void Set(const char* tag, const char* text);
    void Set(const char* tag, const KString& value);
    void Set(const char* tag, const std::string& value) { Set(tag, value.data(), value.size()); }
    void SetField(const Field& field);

    // The first field with the tag, or null; position gets its 1-based index.
    Field* Find(const char* tag, int* position = nullptr) const;
    // The length-prefixed value, or a shared empty value when absent.
    const KString& GetRaw(const char* tag) const;
    // Copies the value, terminated, into a buffer of 256 bytes.
    void GetValue(const char* tag, char* buffer) const;
    std::string GetValue(const char* tag) const;
    void Merge(const FieldList& other);
    void DeleteAll() { fields_.clear(); }

    int Count() const { return static_cast<int>(fields_.size()); }
    const Field& At(int index) const { return *fields_[index]; }
    Field& At(int index) { return *fields_[index]; }

private:
    std::vector<std::unique_ptr<Field>> fields_;
};
