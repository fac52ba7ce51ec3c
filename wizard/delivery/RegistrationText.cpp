#include "RegistrationText.h"

#include "RegistrationRecord.h"

#include <cstdio>

bool IsLeftOutOfText(const char* tag)
{
    return !IsExportedTag(tag);
}

FieldList BuildTextList(const FieldList& headers, const RegistrationRecord& record)
{
    FieldList list = headers;
    list.Merge(record.Compose());
    // A header sent empty takes its blank value as a field does.
    record.ApplyBlankValues(list);
    return list;
}

void WriteFieldLines(std::string& out, char separator, bool filter, const FieldList& list)
{
    for (int i = 0; i < list.Count(); ++i) {
        const Field& f = list.At(i);
        if (filter && IsLeftOutOfText(f.Tag()))
            continue;
        f.WriteLine(out, separator);
        if (separator == '\r')
            out += '\n';
    }
}

std::string RegistrationText(const FieldList& list, bool forMail)
{
    std::string text = forMail ? "\n>BeginFields\n" : ">BeginFields\n";
    WriteFieldLines(text, '\n', true, list);
    text += ">EndFields\n";
    return text;
}

std::string UploadFileName(const std::string& product, int month, int day, int hour, int minute, int second)
{
    // The product code may come from the command line or an external field
    // file: it names one file in the drop, never a path elsewhere on the
    // server nor a second line of the FTP command.
    std::string name = product;
    for (char& c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F)
            c = '_';
    }
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "%.2d%.2d%.2d%.2d%.2d", month % 100, day % 100, hour % 100, minute % 100,
                  second % 100);
    return name + stamp + ".reg";
}
