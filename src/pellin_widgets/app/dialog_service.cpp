/*
 * Shows Qt's modal dialogs and turns their results into plain values: paths, button indexes or
 * standard buttons. The calls that remember a location go through FileDialogs, which calls back
 * into this object for the dialog itself, so an override of the simple calls also takes effect
 * there. The simple calls take their parent from the caller, while the questions and remembered
 * choices use the active window.
 */
#include "pellin_widgets/app/dialog_service.h"

#include "pellin_widgets/app/file_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QPushButton>

QString DialogService::getOpenFileName(QWidget* parent, const QString& caption, const QString& start,
                                       const QString& filter, QString* selectedFilter)
{
    return QFileDialog::getOpenFileName(parent, caption, start, filter, selectedFilter);
}

QStringList DialogService::getOpenFileNames(QWidget* parent, const QString& caption, const QString& start,
                                            const QString& filter, QString* selectedFilter)
{
    return QFileDialog::getOpenFileNames(parent, caption, start, filter, selectedFilter);
}

QString DialogService::getExistingDirectory(QWidget* parent, const QString& caption, const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, caption, start, QFileDialog::ShowDirsOnly);
}

QString DialogService::getSaveFileName(QWidget* parent, const QString& caption, const QString& start,
                                       const QString& filter)
{
    // Qt's own overwrite question is switched off because the caller may still clean the name or
    // add an extension; asked here, it could be about a path other than the final one.
    return QFileDialog::getSaveFileName(parent, caption, start, filter, nullptr, QFileDialog::DontConfirmOverwrite);
}

std::optional<QString> DialogService::choosePath(QWidget* parent, const PathRequest& request)
{
    // A dialog object is used because the static calls return an empty path for a cancel, which
    // could not be told from an accepted dialog without a path.
    QFileDialog dialog(parent, request.caption);
    switch (request.kind) {
    case PathRequest::ExistingFile:
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case PathRequest::ExistingFolder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    case PathRequest::AnyFile:
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
    }
    if (!request.nameFilters.isEmpty())
        dialog.setNameFilters(request.nameFilters);
    dialog.setDirectory(request.folder);
    // Selected after the folder is set, so that a bare file name refers to that folder.
    if (!request.selectedFile.isEmpty())
        dialog.selectFile(request.selectedFile);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

int DialogService::showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                               const QString& informative, const QList<Button>& buttons)
{
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    box.setInformativeText(informative);
    QList<QAbstractButton*> made;
    for (const Button& button : buttons) {
        // A reject button without text becomes Qt's standard Cancel button, which brings its own
        // translated label. askOverwrite relies on this.
        if (button.text.isEmpty() && button.role == QMessageBox::RejectRole)
            made.append(box.addButton(QMessageBox::Cancel));
        else
            made.append(box.addButton(button.text, button.role));
    }
    // This button is not added to the list, so a box shown without buttons of the caller's answers
    // -1.
    if (buttons.isEmpty())
        box.addButton(QMessageBox::Ok);
    box.exec();
    // The answer is the position in the caller's list: with Overwrite, Skip and Cancel, a click on
    // Skip gives 1.
    return static_cast<int>(made.indexOf(box.clickedButton()));
}

QMessageBox::StandardButton DialogService::ask(const QString& title, const QString& text, const QString& informative,
                                               QMessageBox::StandardButtons buttons)
{
    QMessageBox box(QMessageBox::Question, title, text, buttons, QApplication::activeWindow());
    box.setInformativeText(informative);
    const int answer = box.exec();
    // A negative result is no button value and is read as Cancel.
    return answer < 0 ? QMessageBox::Cancel : QMessageBox::StandardButton(answer);
}

void DialogService::inform(const QString& title, const QString& text, const QString& informative)
{
    // The empty button list makes showMessage add the OK button; its answer carries nothing and is
    // dropped.
    showMessage(QApplication::activeWindow(), QMessageBox::Warning, title, text, informative, {});
}

QString DialogService::chooseFileToOpen(const QString& caption, const QString& filter,
                                        const RememberedLocation& location)
{
    // The empty start path makes the dialog start at the remembered location.
    return FileDialogs::chooseFileToOpen(*this, QApplication::activeWindow(), location, QString(), caption, filter);
}

QString DialogService::chooseFileToSave(const QString& caption, const QString& description, const QString& extension,
                                        const QString& proposedName, const RememberedLocation& location)
{
    // RemoveExisting is not passed, so an existing file stays on disk after the user agrees. No
    // status is asked for either: a cancel, a declined overwrite and a file held elsewhere all
    // come back as an empty path.
    return FileDialogs::chooseFileToSave(*this, QApplication::activeWindow(), caption, description, extension,
                                         proposedName, location, FileDialogs::ConfirmOverwrite);
}
