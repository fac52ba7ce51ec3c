#pragma once

class DataFile;
class Displayer;
class FormPrinter;
class ModemRegistrar;
class RegistrationMail;
class RegistrationNetwork;
class ProfileStore;
class ProgramInstaller;
class WallClock;

// Everything the wizard reaches the system through, made once by the
// application object and given to the wizard when it is built; tests give
// in-memory ones. Services that join later are added here, each one the
// wizard is handed rather than one it makes.
struct WizardServices {
    ProfileStore& profile;   // reminders and the registration status
    WallClock& clock;        // when a reminder falls due
    DataFile& dataFile;      // "Formwell.dat", the answers kept between runs
    // Where progress and trace lines go; nothing is shown while it is null.
    Displayer* displayer = nullptr;
    // The printed fax form and self-mailer; those methods fail while null.
    FormPrinter* printer = nullptr;
    // The scheduler into the Startup folder, the program's own removal;
    // nothing is installed while it is null.
    ProgramInstaller* installer = nullptr;
    // The other delivery methods; a method whose service is missing fails.
    RegistrationNetwork* network = nullptr;   // Internet upload
    RegistrationMail* mail = nullptr;         // e-mail, or the saved file
    ModemRegistrar* modem = nullptr;          // the modem call
};
