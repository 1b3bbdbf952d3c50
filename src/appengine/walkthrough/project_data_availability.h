#pragma once

// Available in the selection mode while one array of the open project holds
// objects (fixture models for adding fixtures, fixture instances for
// patching): it watches that array from the project's opening to its close.

#include "appengine/walkthrough/select_state_availability.h"

#include <cstdint>
#include <memory>

namespace Archive {
class ArrayTransponder;
} // namespace Archive

class ProjectDataAvailability : public SelectStateAvailability
{
    Q_OBJECT

public:
    ProjectDataAvailability(unsigned arrayId, QAbstractState* projectOpen, QAbstractState* select);
    ~ProjectDataAvailability() override;

    bool isAvailable() const override;

private:
    void onProjectOpened();
    void onProjectClosed();

    unsigned m_arrayId;
    std::int32_t m_databaseId = -1;
    std::unique_ptr<Archive::ArrayTransponder> m_watcher;
};
