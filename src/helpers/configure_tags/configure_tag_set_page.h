#pragma once

// The page of one tag set: its name, number and colour at the top and,
// below, a "Tags" and a "Properties" view filled by the widgets filed for
// the set's kind (a kind with properties only shows them without the
// switch). Its edits are recorded on its own and become one undo step,
// "Configure" and the set's name, when it is committed; going back reverts
// them after a question.

#include "helpers/configure_tags/configure_tag_or_tag_set_page.h"

#include <cstdint>
#include <map>
#include <memory>

class ConfigureTagSetWidget;
class QStackedWidget;
class TagSetColourComponent;
class TagSetNameComponent;
class TagSetNumberComponent;
class VeskoSegmentedControl;
class VeskoTitleLabel;

class ConfigureTagSetPage : public ConfigureTagOrTagSetPage
{
    Q_OBJECT

public:
    enum Segment
    {
        TagsSegment = 0,
        PropertiesSegment = 1
    };

    ConfigureTagSetPage(HelperWidget& helper, const ConfigureTagsServices& services);
    ~ConfigureTagSetPage() override;

    // A widget already filed for the kind is replaced and deleted.
    void addTagsWidget(ConfigureTagSetWidget* widget);
    void addPropertiesWidget(ConfigureTagSetWidget* widget);
    void setTagSet(std::uint32_t tagSetId);
    std::int64_t tagSetId() const { return m_tagSetId; }

    void retranslate() override;
    bool isComplete() const override;
    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;

    ConfigureTagSetWidget* tagsWidget(std::uint8_t kind) const;
    ConfigureTagSetWidget* propertiesWidget(std::uint8_t kind) const;
    ConfigureTagSetWidget* currentTagsWidget() const { return m_currentTags; }
    ConfigureTagSetWidget* currentPropertiesWidget() const { return m_currentProperties; }
    TagSetNameComponent* nameComponent() const { return m_name.get(); }
    TagSetNumberComponent* numberComponent() const { return m_number.get(); }
    TagSetColourComponent* colourComponent() const { return m_colour.get(); }
    VeskoSegmentedControl* segments() const { return m_segments; }
    VeskoTitleLabel* titleLabel() const { return m_title; }

protected:
    void tagSetChanged(std::uint32_t tagSetId) override;
    void tagChanged(std::uint32_t tagId) override;
    bool hasTypingNotCommitted() const override;

private:
    using WidgetMap = std::map<std::uint8_t, ConfigureTagSetWidget*>;
    void createWidgets();
    void fileWidget(ConfigureTagSetWidget* widget, WidgetMap& map, QStackedWidget* stack,
                    ConfigureTagSetWidget*& current);
    void loadComponents();
    void applyTexts();

    std::int64_t m_tagSetId = -1;
    VeskoTitleLabel* m_title = nullptr;
    std::unique_ptr<TagSetNameComponent> m_name;
    std::unique_ptr<TagSetNumberComponent> m_number;
    std::unique_ptr<TagSetColourComponent> m_colour;
    VeskoSegmentedControl* m_segments = nullptr;
    QStackedWidget* m_views = nullptr;
    QStackedWidget* m_tagsStack = nullptr;
    QStackedWidget* m_propertiesStack = nullptr;
    WidgetMap m_tagsWidgets;
    WidgetMap m_propertiesWidgets;
    ConfigureTagSetWidget* m_currentTags = nullptr;
    ConfigureTagSetWidget* m_currentProperties = nullptr;
};
