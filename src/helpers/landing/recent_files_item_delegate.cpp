#include "helpers/landing/recent_files_item_delegate.h"

#include "pellin_widgets/recent_files_model.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

RecentFilesItemDelegate::RecentFilesItemDelegate(QObject* parent)
    : AbstractVeskoItemDelegate(parent)
{
    // Large: the only layout that draws a subtitle of more than one line.
    cardTemplate.layout = CardStyle::Large;
    cardTemplate.flags |= CardStyle::HasSubtitle | CardStyle::HasDisclosureArrow;
}

void RecentFilesItemDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    const QString path = index.data(RecentFilesModel::PathRole).toString();
    // A file that is gone has no time: the line ends after the colon.
    const QDateTime modified = QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
    const QLocale locale = QLocale::system();
    card.subtitle = path + QLatin1Char('\n') + tr("Last modified") + QStringLiteral(": ")
                    + locale.toString(modified.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                    + locale.toString(modified.time(), QLocale::LongFormat);
    // Why the last try to open it failed, until it opens.
    if (const QString failure = index.data(RecentFilesModel::FailureRole).toString(); !failure.isEmpty())
        card.subtitle += QLatin1Char('\n') + tr("Could not be opened: %1").arg(failure);
    card.elideMode = Qt::ElideMiddle;
}

int RecentFilesItemDelegate::preferredWidth(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return option.rect.width() > 0 ? option.rect.width() : 300;
}
