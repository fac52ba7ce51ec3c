#pragma once
#include "FieldList.h"

#include <string>

class RegistrationRecord;

// The text form a registration travels in by e-mail and by upload:
// ">BeginFields", one "tag:value" line per field, ">EndFields".

// Tags starting with ';', '_' or a lower-case letter are the wizard's own
// and never leave the program in a text export.
bool IsLeftOutOfText(const char* tag);
// The headers (as decoded from their packet), then the fields with the
// alternate values laid over them, then the blank values applied to all.
FieldList BuildTextList(const FieldList& headers, const RegistrationRecord& record);
// One line per field: tag, ':', value, the separator (a carriage return is
// followed by a line feed). With filter, the wizard's own tags are left out.
void WriteFieldLines(std::string& out, char separator, bool filter, const FieldList& list);
// The whole text with line feeds; the e-mail form starts with one more.
std::string RegistrationText(const FieldList& list, bool forMail);
// PROD, then month, day, hour, minute, second as two digits each, ".reg".
// A path separator, colon or control character of PROD becomes '_'.
std::string UploadFileName(const std::string& product, int month, int day, int hour, int minute, int second);
