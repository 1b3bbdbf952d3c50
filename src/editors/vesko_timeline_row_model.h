#pragma once

// The scene editor's timeline rows: one per space of the edited scene's
// space tree (its own space and every space inside it) and one per space
// group of those spaces, groups before their space, higher ids first.

#include "editor/timeline_row_model.h"

#include <cstdint>
#include <vector>

class VeskoTimelineRowModel : public TimelineRowModel
{
    Q_OBJECT

public:
    static constexpr std::uint8_t GroupRow = 3;
    static constexpr std::uint8_t SpaceRow = 22;

    explicit VeskoTimelineRowModel(QObject* parent = nullptr);
    ~VeskoTimelineRowModel() override;

    // The space of the scene whose timeline is shown; -1 for none. Takes
    // effect with the next timeline set or reload.
    void setSceneSpace(std::int32_t spaceId) { m_space = spaceId; }

    static std::uint64_t spaceRowKey(std::uint32_t spaceId);
    static std::uint64_t groupRowKey(std::uint32_t groupId);

protected:
    std::vector<std::uint64_t> rows() const override;

private:
    std::int32_t m_space = -1;
};
