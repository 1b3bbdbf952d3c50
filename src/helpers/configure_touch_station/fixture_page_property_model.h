#pragma once

// Switches the five fixture page templates and their two options on and off
// for the spaces and groups selected on the fixture pages step. Property id
// t is "page t is enabled", t | bit << 16 "option bit of page t is on". Each
// switch is one undo step on the step's own stack; values read invalid while
// the selected keys disagree. Groups can only be given the three override
// pages, and no options.

#include "helpers/configure_touch_station/active_fixture_page_templates.h"
#include "pellin_widgets/property/abstract_property_model.h"

#include <QList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class QUndoStack;

class FixturePagePropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    FixturePagePropertyModel(ActiveFixturePageTemplates& templates, QUndoStack& undoStack, QObject* parent = nullptr);
    ~FixturePagePropertyModel() override;

    static unsigned propertyId(Touch::PageTemplateType type, std::optional<std::uint32_t> option = std::nullopt);
    static std::pair<Touch::PageTemplateType, std::optional<std::uint32_t>> decodePropertyId(unsigned id);

    void setSelection(const ActiveFixturePageTemplates::Keys& keys);
    const ActiveFixturePageTemplates::Keys& selection() const { return m_keys; }
    void refresh();

    QVariant value(unsigned propertyId) const override;
    bool setValue(unsigned propertyId, const QVariant& value) override;
    Flags flags(unsigned propertyId) const override;
    std::vector<unsigned> propertyIds() const override { return m_ids; }

    void commitPageTemplateActiveForSelection(Touch::PageTemplateType type, bool active);
    void commitPageTemplateOptionActiveForSelection(Touch::PageTemplateType type, std::uint32_t option, bool active);

private:
    enum class State { None, Uniform, Mixed };
    struct Summary
    {
        void merge(bool v);
        bool value = false;
        State state = State::None;
    };
    // A valid id of the fixed list, or nothing.
    const Summary* summaryOf(unsigned propertyId) const;

    ActiveFixturePageTemplates& m_templates;
    QUndoStack& m_stack;
    std::vector<unsigned> m_ids;
    ActiveFixturePageTemplates::Keys m_keys;
    bool m_hasGroup = false;
    // Per type: the page, option bit 1, option bit 2.
    Summary m_summaries[5][3];
};
