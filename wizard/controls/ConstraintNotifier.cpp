/*
 * Holds the one program-wide notifier pointer; Install returns the previous one so that a caller
 * can put it back.
 */
#include "ConstraintNotifier.h"

namespace {
ConstraintNotifier* gNotifier = nullptr;
}

ConstraintNotifier* ConstraintNotifier::Current()
{
    return gNotifier;
}

ConstraintNotifier* ConstraintNotifier::Install(ConstraintNotifier* notifier)
{
    ConstraintNotifier* was = gNotifier;
    gNotifier = notifier;
    return was;
}
