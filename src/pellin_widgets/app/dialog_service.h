#pragma once

// The one way the application shell asks the user something: message boxes
// and file dialogs. The default shows the real Qt dialogs on the active
// window; a test installs its own answers so that no question ever blocks in
// a nested event loop.

#include <QMessageBox>
#include <QString>

class DialogService
{
public:
    virtual ~DialogService() = default;

    // A modal box; the button pressed, or QMessageBox::Cancel when closed.
    virtual QMessageBox::StandardButton ask(const QString& title, const QString& text, const QString& informative,
                                            QMessageBox::StandardButtons buttons);
    // A modal box with only an OK button.
    virtual void inform(const QString& title, const QString& text, const QString& informative);
    // An existing file; empty when cancelled. The folder of the choice is
    // remembered under settingsKey.
    virtual QString chooseFileToOpen(const QString& caption, const QString& filter, const QString& settingsKey);
    // A path to write, ending in "." + extension; empty when cancelled. The
    // choice is remembered under settingsKey. Never deletes an existing file:
    // the caller replaces it with an atomic save.
    virtual QString chooseFileToSave(const QString& caption, const QString& description, const QString& extension,
                                     const QString& proposedName, const QString& settingsKey);

    // Where a dialog starts: the remembered location, else the documents folder.
    static QString startLocation(const QString& settingsKey);
    static void rememberLocation(const QString& settingsKey, const QString& path);
};
