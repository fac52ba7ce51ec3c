#pragma once
#include <string>

class KvInStream;

// A named validation rule (CONSTRAINT) that elements are checked against
// when the user moves forward: required, length limits, e-mail form,
// digits only. A failing check tells the user why, once.
class Constraint {
public:
    // Rule flags.
    enum : unsigned {
        kRequired = 0x1,
        kEmail = 0x8,
        kDigitsOnly = 0x10,
        kMaskRule = 0x10000,
        kBlankIsEmpty = 0x20000,
    };
    static constexpr long kDefaultMaxLength = 32767;

    // maxLength 0 or less keeps the default maximum.
    explicit Constraint(std::string name = std::string(), unsigned flags = 0, long minLength = 0,
                        long maxLength = 0);
    // Reads a CONSTRAINT line after its keyword: name flags min max.
    explicit Constraint(KvInStream& in);
    virtual ~Constraint();
    Constraint(const Constraint&) = delete;
    Constraint& operator=(const Constraint&) = delete;

    // True when the text passes.
    virtual bool Check(const char* text);
    virtual unsigned GetFlags() const;
    // Mask rules give their mask and blank template; a plain rule none.
    virtual void GetMask(std::string* mask, std::string* blank) const;

    const std::string& Name() const { return name_; }
    long MaxLength() const { return maxLength_; }
    long MinLength() const { return minLength_; }

protected:
    // Shows the failure through the program's notifier.
    static void Notify(const std::string& text, const std::string& caption);
    // Text number of the rule messages' string table, or its default.
    static std::string Text(int number, const char* defaultText);

    std::string name_;
    unsigned flags_ = 0;
    long maxLength_ = kDefaultMaxLength;
    long minLength_ = 0;
};
