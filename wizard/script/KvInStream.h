#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Sums and differences of rectangle edges stop at the limits of a 32-bit
// coordinate instead of wrapping: a script with absurd numbers gets an
// element far off the page, never an undefined value.
std::int32_t SaturatedCoordinate(std::int64_t value);

struct KRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::int32_t Width() const { return SaturatedCoordinate(std::int64_t(right) - left); }
    std::int32_t Height() const { return SaturatedCoordinate(std::int64_t(bottom) - top); }
    bool operator==(const KRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

// A read-only script source over bytes, with the state of an input stream:
// reading past the end sets the end mark, a read that finds nothing sets
// the failure mark, and either one ends the command loop. Every token read
// of the page-script language is here, so commands and elements share them.
class KvInStream {
public:
    KvInStream(const char* data, std::size_t size) : data_(data), size_(size) {}
    virtual ~KvInStream() = default;
    KvInStream(const KvInStream&) = delete;
    KvInStream& operator=(const KvInStream&) = delete;

    bool Good() const { return !eof_ && !fail_; }
    bool Eof() const { return eof_; }
    bool Failed() const { return fail_; }
    void SetFailed() { fail_ = true; }
    bool AtEnd() const { return pos_ >= size_; }
    std::size_t Position() const { return pos_; }

    // The next byte without taking it; -1 at the end (which sets no mark).
    int Peek() const { return pos_ < size_ ? static_cast<unsigned char>(data_[pos_]) : -1; }
    // Takes one byte; at the end sets both marks and gives -1.
    int Get();

    // Discards up to max bytes, stopping after the first delimiter.
    void Ignore(std::size_t max, char delimiter);
    void SkipWhite();
    void SkipBlanks();

    // Reads at most capacity - 1 bytes up to the delimiter, which is taken
    // and not stored; a longer line is cut and its rest discarded up to the
    // delimiter, so it never spills into the next read. With the line feed
    // as delimiter one trailing carriage return is removed.
    std::string GetLine(std::size_t capacity, char delimiter = '\n');

    // A run of non-white-space bytes after white space. A longer word is
    // taken whole and cut to maxChars, so the next read starts after it.
    std::string ReadWord(std::size_t maxChars);
    // Exactly the next four bytes after white space, raw; white space after
    // them is skipped. A short read fills with zero bytes.
    void ReadTag(char* tag);
    std::string ReadTag();
    // A tag followed by the rest of its own line: only blanks and tabs are
    // skipped after the tag, so an empty value cannot take the next line.
    std::string ReadTagAndLine(char* tag, std::size_t maxChars);
    // A signed integer in C notation (0x hex, 0 octal, decimal), clamped to
    // 32 bits; failOnClamp marks the source failed when it had to clamp.
    std::int32_t ReadNumber(bool failOnClamp = false);
    // The same into a 16-bit field; clamping always marks the source failed.
    std::int16_t ReadNumber16();
    // The rest of the line, at most maxChars bytes, carriage return removed.
    std::string ReadRestOfLine(std::size_t maxChars) { return GetLine(maxChars + 1, '\n'); }
    // A text argument: blanks before it skipped, then the rest of the line.
    // Line ends are not skipped, so an empty text never takes the next line.
    std::string ReadText(std::size_t maxChars)
    {
        SkipBlanks();
        return ReadRestOfLine(maxChars);
    }
    // x, y, w, h with the shared relative rule; updates the previous rectangle.
    KRect ReadRect();

    // The rectangle relative fields follow. A stream keeps its own until it
    // is given the one of the run it belongs to (the interpreter's), so that
    // every script a run reads follows the element placed last.
    void SharePreviousRect(KRect* previous) { sharedPrevious_ = previous; }
    KRect PreviousRect() const { return sharedPrevious_ ? *sharedPrevious_ : ownPrevious_; }
    void SetPreviousRect(const KRect& rect) { (sharedPrevious_ ? *sharedPrevious_ : ownPrevious_) = rect; }

protected:
    // Points the source at other bytes, from their start, with clear marks.
    void Attach(const char* data, std::size_t size)
    {
        data_ = data;
        size_ = size;
        pos_ = 0;
        eof_ = fail_ = false;
    }

private:
    std::int64_t ReadNumberRaw();

    const char* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool eof_ = false;
    bool fail_ = false;
    KRect ownPrevious_;
    KRect* sharedPrevious_ = nullptr;
};

bool IsScriptWhite(int c);

// The same line read for any script source.
inline std::string GetLine(KvInStream& in, std::size_t capacity, char delimiter = '\n')
{
    return in.GetLine(capacity, delimiter);
}

// A source over bytes that stay alive elsewhere (a mapped resource); the
// bytes are not copied.
class KvStrStream : public KvInStream {
public:
    KvStrStream(const char* data, std::size_t size) : KvInStream(data, size) {}
};

// A source that owns its text: a script file read in text mode, or a script
// text handed over at run time.
class KvTextStream : public KvInStream {
public:
    explicit KvTextStream(std::string text);
    // Text-mode view of file bytes: carriage return + line feed becomes line feed.
    static std::string FromFileBytes(const std::string& bytes);

private:
    std::string text_;
};
