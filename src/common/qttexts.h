#pragma once

class QCoreApplication;

// Qt draws a few texts of its own: the menu of every text field (Annulla, Copia, Incolla, …),
// the steps of a date field, the titles of its standard dialogs. They come in English unless
// Qt's Italian catalogue is loaded, and Norvik speaks Italian whatever the desktop's language.
namespace qttexts {

// Loads Qt's Italian catalogue from Qt's own translations folder (never from the working
// directory) and installs it on the application. False when the catalogue is not installed:
// Qt's texts then stay English.
bool installItalian(QCoreApplication &app);

} // namespace qttexts
