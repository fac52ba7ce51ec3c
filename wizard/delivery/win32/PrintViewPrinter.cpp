/*
 * Passes each call to the live print view, looked up anew so that no stale pointer is kept.
 */
#include "PrintViewPrinter.h"

#include "CPrintMeView.h"

void PrintViewPrinter::SetFieldList(FieldList* list)
{
    if (CPrintMeView* view = CPrintMeView::Live())
        view->SetFieldList(list);
}

bool PrintViewPrinter::PrintForm(int kind)
{
    CPrintMeView* view = CPrintMeView::Live();
    return view && view->PrintForm(kind);
}
