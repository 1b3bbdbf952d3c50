#pragma once

// The kinds whose automatic tag change happens at a time of day.

#include "model/core/tag_set.h"

#include <QTime>

#include <chrono>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class UpdateTimeTagSet : public TagSet
{
public:
    static constexpr std::chrono::minutes defaultFadeTime{5};

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    bool isCalendarEditable() const override { return true; }
    bool hasDefaultTag() const override { return false; }

    QTime getUpdateTime() const { return updateTime; }
    void setUpdateTime(const QTime& time) { updateTime = time; }

protected:
    UpdateTimeTagSet();

private:
    QTime updateTime{0, 0};
};
