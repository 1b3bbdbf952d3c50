#pragma once

// The suggestions of the guidance framework that the user ignored or marked as
// done, per project (object 13 of array 35).

#include "archive/object_base.h"
#include "model/core/project_arrays.h"

#include <QUuid>

#include <vector>

class OnboardingState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(517)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::UserInterfaceState; }
    static constexpr Archive::ObjectId SingletonId = 13;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    bool isSuggestionIgnored(const QUuid& suggestion) const;
    bool isSuggestionMarkedAsDone(const QUuid& suggestion) const;
    // True appends the suggestion unless it is listed; false removes it, keeping the order of the others.
    void setSuggestionIgnored(const QUuid& suggestion, bool ignored);
    void setSuggestionMarkedAsDone(const QUuid& suggestion, bool done);

    const std::vector<QUuid>& getIgnoredSuggestions() const { return m_ignored; }
    const std::vector<QUuid>& getDoneSuggestions() const { return m_done; }

private:
    std::vector<QUuid> m_ignored;
    std::vector<QUuid> m_done;
};
