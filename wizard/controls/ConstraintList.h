#pragma once
#include <memory>
#include <string>
#include <vector>

class Constraint;

// The program-wide list of named validation rules.
class ConstraintList {
public:
    static ConstraintList& Instance();

    void AddConstraint(std::unique_ptr<Constraint> constraint);
    // The first rule of the name, or null.
    Constraint* FindConstraint(const std::string& name) const;
    void DeleteAllConstraints();
    int Count() const { return static_cast<int>(rules_.size()); }

private:
    std::vector<std::unique_ptr<Constraint>> rules_;
};
