#pragma once
#include "KvList.h"

#include <string>

class KvInStream;

// A named list of texts, as LIST defines it.
class KvStringList : public KvList {
public:
    KvStringList();
    // Reads a LIST after its keyword: the name, then one item a line.
    explicit KvStringList(KvInStream& in);
    ~KvStringList() override;

    const std::string& GetName() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    // Appends a copy unless the text is empty.
    void AddText(const std::string& text);
    // Appends a copy, empty or not.
    void AddItem(const std::string& text);
    // Copies an item into a buffer of the given size; empty when out of range.
    void GetItemText(int index, char* buffer, std::size_t size) const;
    std::string GetItemText(int index) const;
    void SetItem(int index, const std::string& text);

    void RemoveAt(int index, int n = 1) override;
    void RemoveAll() override;

private:
    std::string* Item(int index) const;
    std::string name_;
};

// Turns "\xNN" into the byte NN; everything else is copied.
std::string DecodeListEscapes(const std::string& text);
