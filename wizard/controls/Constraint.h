#pragma once
#include <string>

// A named validation rule that elements are checked against when the
// user moves forward.
class Constraint {
public:
    explicit Constraint(std::string name = std::string()) : name_(std::move(name)) {}
    virtual ~Constraint() = default;

    const std::string& Name() const { return name_; }
    // True when the text passes; a failing check tells the user why.
    virtual bool Check(const char* text) = 0;

private:
    std::string name_;
};
