// The short value-to-text tables and the folder names.

#include "text_utils/text_tables.h"
#include "text_utils/text_utils.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/hardware.h"
#include "model/core/object_folder.h"
#include "model/interfaces/interface_control.h"
#include "model/output/controller.h"
#include "os/file_system.h"

#include <QCoreApplication>

#include <array>

namespace TextUtils {

namespace {

// Looks the text up at every call, so callers that keep no copy follow a change of language. A
// text without a translation comes back unchanged.
QString tr(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// Folders 0 to 3 are the roots of the media and preset browsers.
constexpr std::array<const char*, 4> RootFolderNames = {
    QT_TRANSLATE_NOOP("QObject", "Media"),
    QT_TRANSLATE_NOOP("QObject", "Custom Presets"),
    QT_TRANSLATE_NOOP("QObject", "Scenes"),
    QT_TRANSLATE_NOOP("QObject", "Recordings"),
};

} // namespace

QString folderName(std::int64_t folderId)
{
    // The parameter is wider than 32 bits, so "no folder" is refused both as -1 and as 0xFFFFFFFF,
    // before the casts below.
    if (folderId < 0 || folderId > 0xFFFFFFFE)
        return QString();
    // The roots are answered before the archive is touched, so their names are available without
    // an open project. The check above has already excluded negative values, which keeps the index
    // in range.
    if (folderId < std::int64_t(RootFolderNames.size()))
        return tr(RootFolderNames[std::size_t(folderId)]);
    Archive::ConstObjectPtr<ObjectFolder> folder;
    try {
        folder = Archive::getFromContext(ObjectFolder::_getArrayId(), static_cast<Archive::ObjectId>(folderId));
    } catch (const Archive::archive_exception&) {
        return QString(); // no project open
    }
    if (!folder)
        return QString();
    return folder->getUserName().isEmpty() ? tr("Unnamed Folder") : folder->getUserName();
}

QString buttonEventName(std::uint32_t event)
{
    static constexpr std::array<const char*, 5> names = {
        QT_TRANSLATE_NOOP("QObject", "Low"),      QT_TRANSLATE_NOOP("QObject", "High"),
        QT_TRANSLATE_NOOP("QObject", "Low Held"), QT_TRANSLATE_NOOP("QObject", "Low Repeat"),
        QT_TRANSLATE_NOOP("QObject", "Clicked"),
    };
    // The value is unsigned, so this one comparison covers everything outside the table: 4 gives
    // "Clicked", 5 the empty text.
    return event < names.size() ? tr(names[event]) : QString();
}

QString signalStateText(std::uint32_t state, bool lost, bool capitalised)
{
    QString text;
    if (state == 1)
        text = tr("Signal found");
    else if (state == 0)
        text = lost ? tr("Signal lost") : tr("No signal");
    // The case is changed after translation, so it applies to the translated words too. `lost`
    // matters only for state 0; an unknown state leaves the text empty, and lowering it changes
    // nothing.
    return capitalised ? text : text.toLower();
}

QString contentTargetPropertyName(std::int32_t property)
{
    // Translated together once; a later change of language keeps these.
    static const std::array<QString, 6> names = [] {
        const char* const context = "QObject";
        // The disambiguation lets a common word such as "None" have a different translation here
        // than elsewhere in the same context.
        const char* const disambiguation = "Content Target Property name";
        return std::array<QString, 6>{
            QCoreApplication::translate(context, "None", disambiguation),
            QCoreApplication::translate(context, "Rotation", disambiguation),
            QCoreApplication::translate(context, "X Position", disambiguation),
            QCoreApplication::translate(context, "Y Position", disambiguation),
            QCoreApplication::translate(context, "Blur", disambiguation),
            QCoreApplication::translate(context, "Unknown", disambiguation),
        };
    }();
    // The last entry is the fallback and not a property of its own: -1, 5 and 6 all end there. A
    // new property must go before it, and both the bound and the fallback index must move with it.
    return property >= 0 && property < 5 ? names[std::size_t(property)] : names[5];
}

QString targetKindName(std::uint32_t kind, std::uint8_t brand)
{
    switch (kind) {
    case 0:
        return tr("Groups");
    case 1:
        return tr("Pixel Matrix");
    case 2:
        return tr("Scene");
    case 3:
        return tr("DALI");
    case 4:
        // The only kind for which the brand matters; the others ignore it.
        return Hardware::hardwareTypeName(4, brand);
    default:
        return QString();
    }
}

QString controlEventText(const ControlEvent& controlEvent)
{
    // A default-constructed ControlEvent carries this id and so gives the empty text. The check
    // for an open database comes before the lookup.
    if (controlEvent.controlId == 0xFFFFFFFFu || !Archive::isDatabaseOpen(0))
        return QString();
    Archive::ConstObjectPtr<InterfaceControl> control;
    // A lookup that throws an archive exception is treated like an absent control, so that
    // exception does not reach the caller.
    try {
        control = Archive::findObject<InterfaceControl>(controlEvent.controlId);
    } catch (const Archive::archive_exception&) {
        return QString();
    }
    if (!control)
        return QString();
    // Only the verb is translated; the control's name is used as stored and comes first in every
    // language.
    switch (controlEvent.event) {
    case 1:
        return control->getName() + QLatin1Char(' ') + tr("pressed");
    case 2:
        return control->getName() + QLatin1Char(' ') + tr("increment");
    case 3:
        return control->getName() + QLatin1Char(' ') + tr("decrement");
    default:
        return control->getName();
    }
}

QString controllerUploadFileName(std::uint32_t controllerId, const QString& extension)
{
    if (controllerId == 0xFFFFFFFFu || !Archive::isDatabaseOpen(0))
        return QString();
    Archive::ConstObjectPtr<Controller> controller;
    try {
        controller = Archive::findObject<Controller>(controllerId);
    } catch (const Archive::archive_exception&) {
        return QString();
    }
    if (!controller)
        return QString();
    QString name = controller->getSerialNumber(0);
    // The display name stands in only when the serial number is empty, so the file name normally
    // does not depend on what the user called the controller.
    if (name.isEmpty())
        name = Controller::getDisplayName(controllerId, false, 6);
    // Only the name part is made safe; the extension is appended as passed and should come without
    // its own dot. A name of "12345" that needs no replacement gives ".12345.upload.zip" for the
    // extension "zip".
    return QLatin1Char('.') + FileSystem::makeSafeFileName(name, QLatin1Char('_')) + QStringLiteral(".upload.")
           + extension;
}

} // namespace TextUtils
