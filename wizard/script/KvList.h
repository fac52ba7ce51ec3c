#pragma once
#include <cstddef>
#include <memory>
#include <stdexcept>

// Thrown when a list cannot grow; it ends the current action.
class KvOutOfMemory : public std::runtime_error {
public:
    KvOutOfMemory() : std::runtime_error("You are out of memory") {}
};

// Shows "You are out of memory" to the user; the Win32 side installs a
// message box, the core default says nothing.
using OutOfMemoryNotice = void (*)(const char* text);
void SetOutOfMemoryNotice(OutOfMemoryNotice notice);

// A growable array of fixed-size elements stored by value.
class KvList {
public:
    explicit KvList(int elementSize = 0) { Init(elementSize); }
    virtual ~KvList() = default;
    KvList(const KvList&) = delete;
    KvList& operator=(const KvList&) = delete;

    virtual int Add(const void* element) { return SetAt(count_, element) ? count_ - 1 : -1; }
    // Copies element index to out and gives its address; null when out of range.
    virtual void* GetAt(int index, void* out = nullptr) const;
    virtual bool SetAt(int index, const void* element);
    virtual void RemoveAt(int index, int n = 1);
    virtual int GetCount() const { return count_; }
    virtual void RemoveAll() { count_ = 0; }
    virtual void Init(int elementSize);
    virtual void Reserve(int n);

private:
    int count_ = 0;
    int capacity_ = 0;
    int elementSize_ = 0;
    int growth_ = 4;
    std::unique_ptr<unsigned char[]> data_;
};
