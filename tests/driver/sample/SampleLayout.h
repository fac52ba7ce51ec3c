#pragma once
// What driver_sample.exe shows, shared with the driver's tests so that they
// check the driver's reads against what the program really placed.

namespace sample {

const char kClassName[] = "FwDriverSample";
const char kTitle[] = "Driver Sample";
// After the n-th press of Apply the title is kTitle + kPressedTitle + n.
const char kPressedTitle[] = " - pressed ";
const char kDetailsTitle[] = "Driver Sample Details";

// The main window's place on the screen and its background.
const int kLeft = 560;
const int kTop = 380;
const int kClientWidth = 420;
const int kClientHeight = 300;
const unsigned char kBackRed = 0x2E, kBackGreen = 0x6F, kBackBlue = 0xA8;

// WM_COMMAND ids the window answers besides its controls'.
const int kShowDetails = 200;

struct Child {
    int id;
    const char* tag;
    const char* className;
    const char* text;
    int x, y, width, height;  // in the main window's client area
};

enum : int {
    kNameLabel = 100,
    kName = 101,
    kNews = 102,
    kMail = 103,
    kCountry = 104,
    kHint = 105,
    kApply = 106,
    kStatus = 107,
    kDirectory = 108,
    kArguments = 109,
};

// In creation order, which is also the tab order.
const Child kChildren[] = {
    {kNameLabel, "-LNM", "Static", "Name:", 12, 15, 90, 18},
    {kName, "FNAM", "Edit", "", 110, 12, 200, 22},
    {kNews, "NEWS", "Button", "Send me news", 110, 42, 200, 20},
    {kMail, "MAIL", "Edit", "", 110, 68, 200, 22},
    {kCountry, "CTRY", "ComboBox", "", 110, 98, 200, 120},
    {kHint, "-HNT", "Static", "Choose a country", 110, 126, 200, 18},
    {kApply, "-APL", "Button", "&Apply", 110, 150, 90, 26},
    {kStatus, "-STA", "Static", "Ready", 12, 190, 396, 18},
    {kDirectory, "CWDR", "Static", "", 12, 214, 396, 18},
    {kArguments, "ARGS", "Static", "", 12, 238, 396, 18},
};

// The combo's items; the third has a Windows-1252 letter (o circumflex).
const char* const kCountries[] = {"Austria", "Belgium", "C\xF4te d'Ivoire", "Denmark"};

// A point of the client area no control covers.
const int kBackgroundX = 400;
const int kBackgroundY = 280;

// Status texts.
const char kStatusPressed[] = "Pressed ";  // + the count
const char kStatusCancelled[] = "Cancelled";
const char kStatusCountry[] = "Country: ";  // + the item
const char kStatusNewsOn[] = "News on";
const char kStatusNewsOff[] = "News off";

}  // namespace sample
