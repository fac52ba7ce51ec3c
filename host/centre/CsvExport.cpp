/*
 * Turns the store's registrations into one CSV text in two passes over the rows: the first settles
 * the tag columns, the second writes the lines.
 */
#include "CsvExport.h"

#include <map>

std::string CsvField(const std::string& value)
{
    if (value.find_first_of(",\"\r\n") == std::string::npos)
        return value;
    // The value say "hi" comes out as "say ""hi""".
    std::string out = "\"";
    for (char c : value) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

std::string CsvOf(const std::vector<CentreStore::Row>& rows)
{
    std::vector<std::string> tags;
    std::map<std::string, std::size_t> column;
    // emplace succeeds just for a tag not met before, and tags.size() is then its index: FNAM,
    // LNAM, FNAM give columns 0 and 1.
    for (const auto& row : rows)
        for (const CentreField& f : row.fields)
            if (column.emplace(f.tag, tags.size()).second)
                tags.push_back(f.tag);
    std::string out = "id,method,received,product,duplicates,source";
    for (const std::string& tag : tags)
        out += "," + CsvField(tag);
    out += "\r\n";
    for (const auto& row : rows) {
        // A tag the row lacks keeps its empty string, so the line still has as many columns as the
        // heading.
        std::vector<std::string> values(tags.size());
        for (const CentreField& f : row.fields)
            values[column[f.tag]] = f.value;
        out += std::to_string(row.id) + "," + CsvField(row.method) + "," + CsvField(row.received) + "," +
               CsvField(row.product) + "," + std::to_string(row.duplicates) + "," + CsvField(row.source);
        for (const std::string& v : values)
            out += "," + CsvField(v);
        out += "\r\n";
    }
    return out;
}
