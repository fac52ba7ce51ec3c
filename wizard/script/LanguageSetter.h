#pragma once
#include <cstdint>
#include <string>

// The wizard's language and the offset that moves a resource id to that
// language's resources.
class LanguageSetter {
public:
    static constexpr const char* kTable = "ENFRxxDEITNLxxxxESxxPT";

    LanguageSetter() { ResetStep(); }
    virtual ~LanguageSetter() = default;

    virtual int SetIndex(int index);
    virtual int GetOffset() const { return offset_; }
    virtual int ShiftWith(int id, int, int) const { return id + offset_; }
    virtual int Shift(int id) const { return id + offset_; }
    virtual void ClearText(std::string* out) const;
    // Position of the code in the table, or -1 leaving everything unchanged.
    virtual int SetLanguage(const char* code);
    virtual int SetLanguageFrom(const char* code, const char* table);
    virtual int GetIndex() const { return index_; }
    virtual int Zero() const { return 0; }
    virtual void GetLetters(char* out) const;
    virtual void GetLettersTerminated(char* out) const;
    virtual void ResetStep() { step_ = 200; }

    std::string Letters() const { return std::string(letters_, 2); }

private:
    std::int16_t index_ = 0;
    std::int16_t offset_ = 0;
    std::int16_t step_ = 200;
    char letters_[2] = {'E', 'N'};
};
