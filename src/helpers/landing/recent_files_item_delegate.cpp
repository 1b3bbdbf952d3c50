#include "helpers/landing/recent_files_item_delegate.h"

#include "pellin_core/calendar_names.h"
#include "pellin_core/date_formats.h"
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
    // In the program's one locale, the names in the texts' language.
    card.subtitle = path + QLatin1Char('\n') + tr("Last modified") + QStringLiteral(": ")
                    + Pellin::dateWithNames(modified.date(), Pellin::shortDateFormat()) + QLatin1Char(' ')
                    + QLocale().toString(modified.time(), QLocale::LongFormat);
    // Why the last try to open it failed, until it opens.
    if (const QString failure = index.data(RecentFilesModel::FailureRole).toString(); !failure.isEmpty())
        card.subtitle += QLatin1Char('\n') + tr("Could not be opened: %1").arg(failure);
    card.elideMode = Qt::ElideMiddle;
}

int RecentFilesItemDelegate::preferredWidth(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return option.rect.width() > 0 ? option.rect.width() : 300;
}
