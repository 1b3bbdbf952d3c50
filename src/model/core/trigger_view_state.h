#pragma once

// A saved view state: how an editor or panel was left, so that a reopened
// project shows the same tabs, zooms and filters (see view_state_ids.h).

#include "archive/object_base.h"
#include "model/core/abstract_tab_bar_state.h"
#include "model/core/source_code_editor_data.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// The open triggers and the state of their script editors. Object 9.
class TriggerViewState : public AbstractTabBarState
{
public:
    ARCHIVE_TYPE_CODE(268)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<TriggerViewState>(*this); }

    const std::vector<std::int32_t>& getValues() const { return m_values; }
    void setValues(std::vector<std::int32_t> values) { m_values = std::move(values); }

    const std::map<std::uint32_t, SourceCodeEditorData>& getAllScriptEditorData() const { return m_scriptEditorData; }
    // The defaults (0, -1, -1) when the key has none.
    SourceCodeEditorData getScriptEditorData(std::uint32_t key) const;
    void setScriptEditorData(std::uint32_t key, const SourceCodeEditorData& data);
    std::int32_t getScrollValue(std::uint32_t key) const;
    void setScrollValue(std::uint32_t key, std::int32_t value);
    std::int32_t getCursorLine(std::uint32_t key) const;
    void setCursor(std::uint32_t key, std::int32_t line, std::int32_t column);

    // The tab bar; int32 values; the editor records by uint32 key, framed by
    // tag 285 (from archive version 101).
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;

private:
    std::vector<std::int32_t> m_values;
    std::map<std::uint32_t, SourceCodeEditorData> m_scriptEditorData;
};
