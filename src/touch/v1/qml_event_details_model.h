#pragma once

// The summary rows of the event a theme's schedule page has selected, each
// with a caption ("title") and its value text ("description"), whether the
// details are valid, and the event's name.

#include <QIdentityProxyModel>

namespace Touch {
class EventDetailsModel;
}

namespace Touch::V1 {

class QmlEventDetailsModel : public QIdentityProxyModel
{
    Q_OBJECT
    Q_PROPERTY(bool hasValidDetails READ hasValidDetails NOTIFY validDetailsChanged)

public:
    static constexpr int TitleRole = Qt::UserRole + 1;
    static constexpr int DescriptionRole = Qt::UserRole + 2;

    // The details model outlives the wrapper.
    explicit QmlEventDetailsModel(EventDetailsModel* details, QObject* parent = nullptr);
    ~QmlEventDetailsModel() override;

    bool hasValidDetails() const;
    // Empty when no event is shown.
    Q_INVOKABLE QString getEventName() const;

    QHash<int, QByteArray> roleNames() const override;

signals:
    void validDetailsChanged(bool valid);

private:
    EventDetailsModel* m_details;
};

} // namespace Touch::V1
