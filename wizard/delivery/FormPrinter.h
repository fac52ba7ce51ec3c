#pragma once

class FieldList;

// The printed-form method as the dispatch sees it: the print view, reached
// only while it exists.
class FormPrinter {
public:
    virtual ~FormPrinter() = default;
    // The record to print; not owned; nullptr once printing is over.
    virtual void SetFieldList(FieldList* list) = 0;
    // kind 1 is the self-mailer, 0 the fax form. True when the page printed.
    virtual bool PrintForm(int kind) = 0;
};
