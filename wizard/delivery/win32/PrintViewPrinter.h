#pragma once
#include "FormPrinter.h"

// The printer the dispatch is given: it reaches the live print view, and
// fails to print when there is none (the hidden frame was not made).
class PrintViewPrinter : public FormPrinter {
public:
    void SetFieldList(FieldList* list) override;
    bool PrintForm(int kind) override;
};
