#pragma once

// The scene editor's timeline rows: for the space of the scene that owns the
// shown timeline, one row per space reached from it through dependent
// sub-spaces (an independent sub-space and everything below it have none)
// and one per space group of that space or of any space inside it. Rows
// follow the space tree order, highest first; within a space its groups
// (higher user numbers first) come before the space's own row. Elements
// show the icon and name of their preset template, and elements that a
// command adds become the element editor's selection.

#include "editor/timeline_row_model.h"

#include <cstdint>
#include <vector>

class SpaceMetaData;
class TimelineElEditor;

namespace PresetTemplates {
class Library;
} // namespace PresetTemplates

class VeskoTimelineRowModel : public TimelineRowModel
{
    Q_OBJECT

public:
    static constexpr std::uint8_t GroupRow = 3;
    static constexpr std::uint8_t SpaceRow = 22;
    static constexpr int ElementIconSize = 24;

    explicit VeskoTimelineRowModel(QObject* parent = nullptr);
    ~VeskoTimelineRowModel() override;

    // None is owned; each outlives the model. Without space metadata every
    // space sorts as unknown; without a library elements have no icon or name.
    void setSpaceMetaData(const SpaceMetaData* spaces) { m_spaces = spaces; }
    void setPresetLibrary(const PresetTemplates::Library* library) { m_library = library; }
    void setElementEditor(TimelineElEditor* editor) { m_editor = editor; }

    static std::uint64_t spaceRowKey(std::uint32_t spaceId);
    static std::uint64_t groupRowKey(std::uint32_t groupId);

protected:
    std::vector<std::uint64_t> rows() const override;
    QIcon createElementIcon(std::uint32_t index) override;
    QString createElementName(std::uint32_t index) override;
    void selectAddedElements(const Pellin::Bitvector& elementIds) override;

private:
    std::uint32_t sortOrderOf(std::uint32_t spaceId) const;

    const SpaceMetaData* m_spaces = nullptr;
    const PresetTemplates::Library* m_library = nullptr;
    TimelineElEditor* m_editor = nullptr;
};
