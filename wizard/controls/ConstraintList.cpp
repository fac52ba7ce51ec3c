/*
 * Owns the rules in the order added; a linear search finds them, so of two with one name the
 * earlier wins.
 */
#include "ConstraintList.h"

#include "Constraint.h"

ConstraintList& ConstraintList::Instance()
{
    static ConstraintList list;
    return list;
}

void ConstraintList::AddConstraint(std::unique_ptr<Constraint> constraint)
{
    rules_.push_back(std::move(constraint));
}

Constraint* ConstraintList::FindConstraint(const std::string& name) const
{
    for (const auto& r : rules_)
        if (r->Name() == name)
            return r.get();
    return nullptr;
}

void ConstraintList::DeleteAllConstraints()
{
    // Destroys the rules, so pointers FindConstraint gave out earlier dangle.
    rules_.clear();
}
