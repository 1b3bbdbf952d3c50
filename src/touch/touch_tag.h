#pragma once

// A tag on a touch panel: its identity and whether it is the active tag of
// its tag set. Only the tag model changes the active flag, in answer to the
// active-tag lookup; the theme's request to activate it arrives as
// activateRequested.

// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "touch/touch_project_data.h"
#endif
#include "touch/touch_ids.h"

#include <QObject>
#include <QString>

#include <cstdint>

namespace Touch {

class Tag : public QObject
{
    Q_OBJECT

public:
    explicit Tag(const ProjectData::Tag& record, QObject* parent = nullptr);
    ~Tag() override;

    TagId getId() const { return m_id; }
    const QString& getName() const { return m_name; }
    std::uint32_t getUserNumber() const { return m_userNumber; }
    bool isActive() const { return m_active; }
    void setActive(bool active);

signals:
    void activeChanged();
    void activateRequested();

private:
    TagId m_id;
    QString m_name;
    std::uint32_t m_userNumber;
    bool m_active = false;
};

} // namespace Touch
