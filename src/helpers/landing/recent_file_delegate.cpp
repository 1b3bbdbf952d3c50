#include "helpers/landing/recent_file_delegate.h"

#include "pellin_widgets/recent_files_model.h"

#include <QDir>
#include <QFileInfo>

RecentFileDelegate::RecentFileDelegate(QObject* parent)
    : AbstractVeskoItemDelegate(parent)
{
    cardTemplate.layout = CardStyle::Medium;
    cardTemplate.flags |= CardStyle::HasSubtitle | CardStyle::SingleLineSubtitle;
    // One line per file: the folder to the right of the name.
    cardTemplate.subtitlePlacement = CardStyle::Beside;
    subtitleRole = RecentFilesModel::PathRole;
}

void RecentFileDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    const QString path = index.data(RecentFilesModel::PathRole).toString();
    if (path.isEmpty()) {
        // The browse row.
        card.flags &= ~(CardStyle::HasSubtitle | CardStyle::SingleLineSubtitle);
        card.subtitle.clear();
        return;
    }
    card.subtitle = QDir::toNativeSeparators(QFileInfo(path).path());
    card.elideMode = Qt::ElideMiddle;
}

int RecentFileDelegate::preferredWidth(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return option.rect.width() > 0 ? option.rect.width() : 300;
}
