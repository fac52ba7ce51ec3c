#pragma once
// The launcher's settings from "brightvale.ini": the window ("Configs") and
// one entry per product ("Install1" ...), with each product's state.
#include "LauncherValues.h"

#include <string>

struct LauncherConfig {
    int numberOfInstalls = 0;
    std::string windowTitle;
    Pair buttonSize;
    bool backgroundArt = false;
    std::string backgroundArtPath;
    Pair exitPosition;
    std::string text;
    Triple textColor;
    int textSize = 0;
    std::string textFont;
    Pair textPosition;
    Pair textBoxSize;
    bool catalog = false;
    std::string catalogText;
    std::string catalogFile;
    Pair catalogPosition;
    bool manual = false;
    std::string manualText;
    std::string manualFile;
    Pair manualPosition;
    bool registration = false;
    std::string registrationText;
    std::string registrationLink;
    Pair registrationPosition;
    Pair windowSize;
};

struct InstallEntry {
    bool install = false;
    bool installKey = false;
    std::string installPath;
    std::string installExe;
    std::string exeName;
    std::string installKeyPath;
    std::string installKeyName;
    bool run = false;
    bool runByPath = false;
    std::string installButtonText;
    std::string runButtonText;
    // The product's folder: "runpath", or the folder read from the registry.
    std::string runPath;
    bool uninstall = false;
    bool uninstallKey = false;
    std::string uninstallKeyPath;
    std::string uninstallKeyName;
    std::string uninstallButtonText;
    bool uninstallByPath = false;
    std::string uninstallPath;
    std::string uninstallExe;
    bool eula = false;
    std::string eulaText;
    Pair installPosition;
    Pair uninstallPosition;
    Pair runPosition;
    Pair buttonSize;

    // State.
    bool accepted = false;
    bool installed = false;
    std::string installCommand;
    std::string programPath;
    std::string licenceText;

    // Installed-ness known only from the launcher's own "doneinstall".
    bool SelfTracked() const { return install && !installKey && !runByPath; }
};
