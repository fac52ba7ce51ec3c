#pragma once
#include "Constraint.h"

// A rule (MASK) whose values must fit a character mask; masked entry
// fields take their mask and blank template from it.
class MaskConstraint : public Constraint {
public:
    MaskConstraint(std::string name, unsigned flags, std::string mask, std::string blank);
    // Reads a MASK line after its keyword: name flags mask blank.
    explicit MaskConstraint(KvInStream& in);

    bool Check(const char* text) override;
    void GetMask(std::string* mask, std::string* blank) const override;

private:
    std::string mask_;
    std::string blank_;
};
