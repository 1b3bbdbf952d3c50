#pragma once

// A saved view state: how an editor or panel was left, so that a reopened
// project shows the same tabs, zooms and filters (see view_state_ids.h).

#include "archive/object_base.h"

#include <QString>

#include <cstdint>
#include <map>
#include <set>
#include <utility>

// The selections of the export wizard: a set of texts per key. Object 5.
class ExportWizardState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(264)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<ExportWizardState>(*this); }

    using Selections = std::map<std::uint32_t, std::set<QString>>;

    const Selections& getSelections() const { return m_selections; }
    void setSelections(Selections selections) { m_selections = std::move(selections); }
    // Empty when the key has none.
    std::set<QString> getSelection(std::uint32_t key) const;
    void setSelection(std::uint32_t key, std::set<QString> selection);

    // A map of uint32 key to a set of texts.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;

    static void loadSelections(Archive::InStream& in, Selections& selections);
    static void saveSelections(Archive::OutStream& out, const Selections& selections);

private:
    Selections m_selections;
};
