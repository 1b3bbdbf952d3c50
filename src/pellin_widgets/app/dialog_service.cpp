#include "pellin_widgets/app/dialog_service.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

QMessageBox::StandardButton DialogService::ask(const QString& title, const QString& text, const QString& informative,
                                               QMessageBox::StandardButtons buttons)
{
    QMessageBox box(QMessageBox::Question, title, text, buttons, QApplication::activeWindow());
    box.setInformativeText(informative);
    const int answer = box.exec();
    return answer < 0 ? QMessageBox::Cancel : QMessageBox::StandardButton(answer);
}

void DialogService::inform(const QString& title, const QString& text, const QString& informative)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.setInformativeText(informative);
    box.exec();
}

QString DialogService::chooseFileToOpen(const QString& caption, const QString& filter, const QString& settingsKey)
{
    const QString path =
        QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, startLocation(settingsKey), filter);
    if (!path.isEmpty())
        rememberLocation(settingsKey, path);
    return path;
}

QString DialogService::chooseFileToSave(const QString& caption, const QString& description, const QString& extension,
                                        const QString& proposedName, const QString& settingsKey)
{
    QString start = startLocation(settingsKey);
    if (!proposedName.isEmpty())
        start = QFileInfo(proposedName).isAbsolute() ? proposedName : QFileInfo(start).absolutePath() + '/' + proposedName;
    const QString filter = description.isEmpty() ? QStringLiteral("*.%1").arg(extension)
                                                 : QStringLiteral("%1 (*.%2)").arg(description, extension);
    QString path = QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, start, filter);
    if (path.isEmpty())
        return path;
    if (!path.endsWith(QLatin1Char('.') + extension))
        path += QLatin1Char('.') + extension;
    // Stored before any overwrite question, so a declined overwrite still
    // starts the next dialog here.
    rememberLocation(settingsKey, path);
    return path;
}

QString DialogService::startLocation(const QString& settingsKey)
{
    const QString stored = QSettings().value(settingsKey).toString();
    if (!stored.isEmpty() && QFileInfo::exists(QFileInfo(stored).absolutePath()))
        return stored;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void DialogService::rememberLocation(const QString& settingsKey, const QString& path)
{
    QSettings().setValue(settingsKey, path);
}
