#pragma once
#include "CentreStore.h"

#include <string>
#include <vector>

// The centre's read-only pages. Every value came from outside: each is
// turned from Windows-1252 into UTF-8 and HTML-escaped; control bytes show
// as \xNN.
std::string HtmlText(const std::string& windows1252);
// Every registration; then what was set aside, so nothing that arrived is
// out of sight.
std::string ListPage(const std::vector<CentreStore::Row>& rows,
                     const std::vector<CentreStore::RejectRow>& rejects = {});
std::string RegistrationPage(const CentreStore::Row& row, const std::vector<CentreStore::DeliveryRow>& deliveries);
std::string ErrorPage(int status, const std::string& text);

// What the server reads of a request: its method and path.
struct HttpRequest {
    std::string method;
    std::string path;   // without the query
};
// Reads the request line of a request head (everything up to the empty
// line); false for anything that is not "METHOD /path HTTP/1.x".
bool ParseRequestHead(const std::string& head, HttpRequest& request);
// What a path asks for: the list (0), one registration (its id), or
// nothing (-1).
long long PageOf(const std::string& path);
