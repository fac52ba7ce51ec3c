#include "CPrintMeDoc.h"

bool CPrintMeDoc::OnNewDocument()
{
    modified_ = false;
    return true;
}
