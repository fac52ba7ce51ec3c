#pragma once
#include "CentreStore.h"

#include <string>
#include <vector>

// One CSV field: as it is, or in double quotes (inner quotes doubled) when
// it holds a comma, a quote or a line end.
std::string CsvField(const std::string& value);
// Every registration, one row each, with CR LF line ends: id, method,
// received, product, duplicates, source, then one column per tag in the
// order the tags were first met. Values are the bytes received
// (Windows-1252), unchanged.
std::string CsvOf(const std::vector<CentreStore::Row>& rows);
