/*
 * Passes the rows of an event details model through unchanged, adds the role names QML uses and
 * relays the validity signal.
 */
#include "touch/v1/qml_event_details_model.h"

#include "touch/event_details_model.h"

namespace Touch::V1 {

QmlEventDetailsModel::QmlEventDetailsModel(EventDetailsModel* details, QObject* parent)
    : QIdentityProxyModel(parent)
    , m_details(details)
{
    // Without details there is no source, so the proxy has no rows and the getters below give
    // false and an empty text.
    if (!m_details)
        return;
    setSourceModel(m_details);
    connect(m_details, &EventDetailsModel::validDetailsChanged, this, &QmlEventDetailsModel::validDetailsChanged);
}

QmlEventDetailsModel::~QmlEventDetailsModel() = default;

bool QmlEventDetailsModel::hasValidDetails() const
{
    return m_details && m_details->isValid();
}

QString QmlEventDetailsModel::getEventName() const
{
    return m_details ? m_details->getEventName() : QString();
}

QHash<int, QByteArray> QmlEventDetailsModel::roleNames() const
{
    QAbstractItemModel* source = sourceModel();
    // The source's own names stay available beside the two added below.
    QHash<int, QByteArray> names = source ? source->roleNames() : QAbstractItemModel::roleNames();
    names.insert(TitleRole, "title");
    names.insert(DescriptionRole, "description");
    return names;
}

} // namespace Touch::V1
