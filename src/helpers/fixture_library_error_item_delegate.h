#pragma once

// The card of one fixture library load error: the failing file's path
// (shortened in the middle, so both ends stay readable) over the message,
// and for an error in a file an edit action that opens the file in the
// desktop's editor. Only definition files (".txt") inside the library's own
// folders are opened, through the program's desktop opener; a file that is
// not opened, refused or with no editor for it, is said (openFailed).

#include "style/abstract_vesko_item_delegate.h"
#include "style/card_action_event_handler.h"

#include <QIcon>
#include <QPersistentModelIndex>
#include <QStringList>

class FixtureLibraryErrorItemDelegate : public AbstractVeskoItemDelegate,
                                        public CardActionEventHandler<QModelIndex const&>
{
    Q_OBJECT

public:
    // The folders whose definition files may be opened.
    explicit FixtureLibraryErrorItemDelegate(const QStringList& libraryFolders, QObject* parent = nullptr);

    void reloadIcons();
    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    bool actionPressed(int id) override;
    bool actionReleased(int) override { return true; }
    bool actionToolTip(const QPoint&, QWidget*, const QRect&, int) override { return false; }
    // Opens the row's file when it may be opened.
    bool cardActionPressed(int id, const QModelIndex& index);
    // An existing ".txt" file inside one of the library folders.
    bool mayOpen(const QString& path) const;

signals:
    // The pencil was pressed and the file did not open: why, in the user's words.
    void openFailed(const QString& title, const QString& reason);

private:
    QStringList m_folders;
    QIcon m_editIcon;
};
