#pragma once

// Tags: the states of a tag set. Plain tags are switched by hand, by control
// panels or by the tag engine; the time-rule tags carry a rule from which the
// schedule builder makes the scheduling events that switch them.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/core/user_identified.h"

#include <QDate>
#include <QString>

#include <cstdint>

class Tag : public Archive::ObjectBase, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(443)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::ProjectValue; }

    // Where time rules take "today" from; the local date unless replaced.
    using TodayFunction = QDate (*)();
    static QDate today();
    // Installs a clock (null restores the local date) and returns the previous one.
    static TodayFunction setTodayFunction(TodayFunction function);

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    const QString& getExtraText() const { return extraText; }
    void setExtraText(const QString& text) { extraText = text; }

protected:
    // The link to the tag's scheduling event, stored from the version that
    // brought it; older tags keep the one they have and get new events.
    static void readEventId(Archive::InStream& in, std::uint32_t& eventId);

private:
    QString extraText;
};
