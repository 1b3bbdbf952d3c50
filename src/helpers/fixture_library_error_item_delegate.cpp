/*
 * Draws fixture library errors as cards and opens the file behind one in the desktop's editor. A
 * mouse event goes through editorEvent() to the card's action, then to cardActionPressed(), which
 * asks mayOpen() before it hands the file over. Refusals and failures are reported through
 * openFailed(), so the view's owner decides how to show them.
 */
#include "helpers/fixture_library_error_item_delegate.h"

#include "models/fixture_library_errors_model.h"
#include "style/desktop_opener.h"
#include "style/icons.h"

#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QUrl>

FixtureLibraryErrorItemDelegate::FixtureLibraryErrorItemDelegate(const QStringList& libraryFolders, QObject* parent)
    : AbstractVeskoItemDelegate(parent)
{
    for (const QString& folder : libraryFolders) {
        if (!folder.isEmpty())
            m_folders.append(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + QLatin1Char('/'));
    }
    cardTemplate.flags |= CardStyle::HasSubtitle;
    subtitleRole = FixtureLibraryErrorsModel::MessageRole;
    reloadIcons();
}

void FixtureLibraryErrorItemDelegate::reloadIcons()
{
    m_editIcon = Icons::loadIcon(QStringLiteral("edit"), {{QIcon::Normal, QIcon::Off}});
}

void FixtureLibraryErrorItemDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    // Cutting in the middle keeps both the start and the end of a long text readable.
    card.elideMode = Qt::ElideMiddle;
    card.subtitle = index.data(FixtureLibraryErrorsModel::MessageRole).toString();
    // Internal errors get no edit button. The others get this single action, which is why
    // cardActionPressed() ignores the id.
    if (!index.data(FixtureLibraryErrorsModel::InternalRole).toBool())
        card.actions.push_back(CardAction{0, m_editIcon, QStyle::State_Enabled});
}

bool FixtureLibraryErrorItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                                  const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // The card is built anew for the event and tried first; the base class sees just what the card
    // did not take.
    if (isCardMouseEvent(event)
        && handleItemEvent(static_cast<QMouseEvent*>(event), cardForIndex(option, index), index))
        return true;
    return AbstractVeskoItemDelegate::editorEvent(event, model, option, index);
}

bool FixtureLibraryErrorItemDelegate::actionPressed(int id)
{
    const QModelIndex index = eventIndex();
    // Without a valid index there is no file to act on, and the press counts as handled.
    return !index.isValid() || cardActionPressed(id, index);
}

bool FixtureLibraryErrorItemDelegate::mayOpen(const QString& path) const
{
    if (path.isEmpty())
        return false;
    const QFileInfo file(path);
    // The last suffix decides, in either case: "par.TXT" passes, "par.txt.bak" does not.
    if (!file.isFile() || file.suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) != 0)
        return false;
    // The real place, so that a link cannot lead out of the library.
    const QString resolved = file.canonicalFilePath();
    for (const QString& folder : m_folders) {
        const QString root = QFileInfo(folder).canonicalFilePath();
        // A folder that does not exist has an empty canonical path and must be skipped, or the
        // bare "/" left over would match every absolute Unix path. The added slash keeps "/lib"
        // from matching "/library/par.txt".
        if (!root.isEmpty() && resolved.startsWith(root + QLatin1Char('/')))
            return true;
    }
    return false;
}

bool FixtureLibraryErrorItemDelegate::cardActionPressed(int, const QModelIndex& index)
{
    const QString path = index.data(FixtureLibraryErrorsModel::FileLocationRole).toString();
    const QString name = QFileInfo(path).fileName();
    if (!mayOpen(path)) {
        emit openFailed(tr("The file cannot be opened"),
                        tr("Only fixture definition files (.txt) inside the fixture library's folders are opened "
                           "from here; %1 is not one of them.")
                            .arg(name.isEmpty() ? path : name));
        // A refused file still counts as a handled press, since the user has been told.
        return true;
    }
    // Opens the resolved path, the same form that mayOpen() compared with the folders, and not the
    // path as listed.
    if (!DesktopOpener::open(QUrl::fromLocalFile(QFileInfo(path).canonicalFilePath())))
        emit openFailed(tr("No editor opened the file"),
                        tr("No program on this computer opens %1. Open it with a text editor: it is at %2.")
                            .arg(name, QDir::toNativeSeparators(QFileInfo(path).canonicalFilePath())));
    return true;
}
