/*
 * Builds the centre's HTML pages as strings and reads the requests that ask for them. On the
 * request side ParseRequestHead yields a path, and PageOf turns it into the number of a page. On
 * the page side Head opens the document, Cell adds the values, and each page function closes what
 * Head opened. Strings from the store go through HtmlText on their way into a page; numbers made
 * with to_string go in directly. Nothing is kept between calls.
 */
#include "WebPages.h"

#include <cstdio>

namespace {
// Windows-1252's 0x80 to 0x9F; the five bytes it leaves undefined keep
// their C1 code points, as browsers read them.
const unsigned short k1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Appends code as one to three bytes, which covers code points up to 0xFFFF; HtmlText passes
// nothing above that. 0xE9 gives C3 A9, and 0x20AC gives E2 82 AC.
void Utf8(std::string& out, unsigned code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A printf format: its one %s takes the title, and a literal percent sign added to the style would
// have to be doubled. pre-wrap keeps a value's line breaks and tabs visible in its cell.
const char* const kHead =
    "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%s</title>\n"
    "<style>body{font-family:sans-serif;margin:1.5em}table{border-collapse:collapse}"
    "td,th{border:1px solid #999;padding:.25em .6em;text-align:left;vertical-align:top;white-space:pre-wrap}"
    "th{background:#eee}.ctl{color:#a00}</style></head><body>\n";

std::string Head(const std::string& title)
{
    // The filled head has to fit 1023 bytes. snprintf cuts a longer one, and the end of the style
    // block would go with it, so titles must be short.
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, kHead, HtmlText(title).c_str());
    return buffer;
}

std::string Cell(const std::string& value)
{
    return "<td>" + HtmlText(value) + "</td>";
}

std::string ValueOf(const CentreFields& fields, const char* tag)
{
    // The first field with the tag counts; a tag the registration lacks gives an empty cell in the
    // list.
    for (const CentreField& f : fields)
        if (f.tag == tag)
            return f.value;
    return std::string();
}
}  // namespace

std::string HtmlText(const std::string& windows1252)
{
    std::string out;
    // The unsigned type matters: as signed characters, bytes from 0x80 up would be negative, pass
    // for control bytes and miss the table.
    for (unsigned char c : windows1252) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default:
            // Line feed and tab pass through as they are; a CR shows as \x0D.
            if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F) {
                char hex[48];
                std::snprintf(hex, sizeof hex, "<span class=\"ctl\">\\x%02X</span>", c);
                out += hex;
            } else if (c >= 0x80 && c < 0xA0) {
                // 0x80 picks entry 0, the euro sign, and 0x9F the last one, entry 31.
                Utf8(out, k1252[c - 0x80]);
            } else {
                // What is left, plain ASCII and 0xA0 to 0xFF, has the same number in Windows-1252
                // and in Unicode.
                Utf8(out, c);
            }
        }
    }
    return out;
}

std::string ListPage(const std::vector<CentreStore::Row>& rows, const std::vector<CentreStore::RejectRow>& rejects)
{
    std::string page = Head("Registrations received");
    page += "<h1>Registrations received</h1>\n<p id=\"count\">" + std::to_string(rows.size()) +
            (rows.size() == 1 ? " registration" : " registrations") + "</p>\n";
    page += "<table id=\"registrations\"><tr><th>No.</th><th>Received</th><th>Method</th><th>Product</th>"
            "<th>First name</th><th>Last name</th><th>E-mail</th><th>Further deliveries</th></tr>\n";
    for (const auto& row : rows) {
        const std::string id = std::to_string(row.id);
        // The link has the form that PageOf reads back, so the two must change together.
        page += "<tr id=\"r" + id + "\"><td><a href=\"/registration/" + id + "\">" + id + "</a></td>" +
                Cell(row.received) + Cell(row.method) + Cell(row.product) + Cell(ValueOf(row.fields, "FNAM")) +
                Cell(ValueOf(row.fields, "LNAM")) + Cell(ValueOf(row.fields, "EMAL")) +
                "<td class=\"duplicates\">" + std::to_string(row.duplicates) + "</td></tr>\n";
    }
    page += "</table>\n<h2>Set aside</h2>\n";
    // The page ends here when there are no rejects, so a change to the closing tags has to be made
    // in both returns.
    if (rejects.empty())
        return page + "<p id=\"rejects\">Nothing was set aside.</p>\n</body></html>\n";
    page += "<table id=\"rejects\"><tr><th>Noted</th><th>Method</th><th>File</th><th>Reason</th><th>Kept at</th></tr>\n";
    for (const auto& r : rejects)
        page += "<tr>" + Cell(r.noted) + Cell(r.method) + Cell(r.source) + Cell(r.reason) + Cell(r.keptAt) + "</tr>\n";
    return page + "</table>\n</body></html>\n";
}

std::string RegistrationPage(const CentreStore::Row& row, const std::vector<CentreStore::DeliveryRow>& deliveries)
{
    const std::string id = std::to_string(row.id);
    std::string page = Head("Registration " + id);
    page += "<p><a href=\"/\">All registrations</a></p>\n<h1>Registration " + id + "</h1>\n";
    page += "<table id=\"about\"><tr><th>Product</th>" + Cell(row.product) + "</tr><tr><th>Received</th>" +
            Cell(row.received) + "</tr><tr><th>Method</th>" + Cell(row.method) + "</tr><tr><th>Source</th>" +
            Cell(row.source) + "</tr><tr><th>Further deliveries</th><td class=\"duplicates\">" +
            std::to_string(row.duplicates) + "</td></tr></table>\n";
    page += "<h2>Fields</h2>\n<table id=\"fields\"><tr><th>Tag</th><th>Value</th></tr>\n";
    for (const CentreField& f : row.fields)
        page += "<tr>" + Cell(f.tag) + Cell(f.value) + "</tr>\n";
    page += "</table>\n<h2>Deliveries</h2>\n<table id=\"deliveries\"><tr><th>Method</th><th>Received</th>"
            "<th>Source</th></tr>\n";
    for (const auto& d : deliveries)
        page += "<tr>" + Cell(d.method) + Cell(d.received) + Cell(d.source) + "</tr>\n";
    return page + "</table>\n</body></html>\n";
}

std::string ErrorPage(int status, const std::string& text)
{
    return Head(text) + "<h1>" + std::to_string(status) + " " + HtmlText(text) + "</h1>\n</body></html>\n";
}

bool ParseRequestHead(const std::string& head, HttpRequest& request)
{
    // Without a CR LF lineEnd is npos, and substr takes the whole head as the request line.
    const std::size_t lineEnd = head.find("\r\n");
    const std::string line = head.substr(0, lineEnd);
    const std::size_t first = line.find(' ');
    if (first == std::string::npos || first == 0)
        return false;
    const std::size_t second = line.find(' ', first + 1);
    if (second == std::string::npos)
        return false;
    // The version is all that follows the second space, so a third space makes it differ from both
    // names and the request is refused.
    const std::string version = line.substr(second + 1);
    if (version != "HTTP/1.0" && version != "HTTP/1.1")
        return false;
    // From here on a refusal can leave request.method set; request.path is written last, after the
    // tests have passed.
    request.method = line.substr(0, first);
    for (char c : request.method)
        if (c < 'A' || c > 'Z')
            return false;
    std::string target = line.substr(first + 1, second - first - 1);
    if (target.empty() || target[0] != '/')
        return false;
    for (char c : target)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            return false;
    // "GET /registration/12?x=1 HTTP/1.1" gives the path /registration/12. Percent escapes stay
    // undecoded.
    request.path = target.substr(0, target.find('?'));
    return true;
}

long long PageOf(const std::string& path)
{
    if (path == "/" || path == "/index.html")
        return 0;
    const std::string prefix = "/registration/";
    if (path.compare(0, prefix.size(), prefix) != 0)
        return -1;
    const std::string digits = path.substr(prefix.size());
    // Fifteen digits stay far below the limit of long long. Refusing a leading zero keeps 0 for
    // the list and gives a registration a single path: 12 is read, 012 is not.
    if (digits.empty() || digits.size() > 15 || digits[0] == '0')
        return -1;
    long long id = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        // "12" gives 1, then 1 * 10 + 2 = 12. Whether the store holds that registration is not
        // decided here.
        id = id * 10 + (c - '0');
    }
    return id;
}
