#pragma once

// The tag helper ("Configure Tag Sets"): the project's tag sets listed, a new
// set of a chosen kind created, a set configured on its own page with its
// tags, a tag created or configured on its own page, an open period of an
// opening-times set created or edited on its own page, and sets and tags
// deleted. Creation is refused with a notice when the project or the set is
// full. Finish on a set's or tag's page returns to the page before it and
// keeps that page's edits as one step; Finish on the list closes the helper
// and leaves everything as one undo step, "Configure tag sets"; Cancel
// reverts, after a question when there is something to lose.

#include "helpers/configure_tags/configure_tags_services.h"
#include "helpers/configure_tags/opening_times/time_range_in_week.h"
#include "helpers/helper_widget.h"

#include <cstdint>

class ConfigureOpenPeriodPage;
class ConfigureTagPage;
class ConfigureTagSetPage;
class SelectBehaviourPage;
class TagSetsPage;

class ConfigureTagsHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId
    {
        TagSetsPageId = 0,
        SelectBehaviourPageId = 1,
        ConfigureTagSetPageId = 2,
        ConfigureTagPageId = 3,
        OpenPeriodPageId = 4,
    };

    // The capacities of the project's arrays.
    static constexpr std::uint32_t TagSetCapacity = 40;
    static constexpr std::uint32_t TagCapacity = 800;

    explicit ConfigureTagsHelper(const ConfigureTagsServices& services, QWidget* parent = nullptr);
    ~ConfigureTagsHelper() override;

    void retranslate() override;
    QSize contentSizeHint() const override;
    // Refused without an open project.
    bool start() override;
    bool canFinish() override;
    bool canCancel() override;

    // Shows the notice and answers false when the project is full of sets.
    bool hasTagSetCapacity();
    // The new set's id; -1 after a failure (reported as "Create tags").
    std::int64_t createTagSet(std::uint8_t kind);

    TagSetsPage* tagSetsPage() const { return m_tagSets; }
    SelectBehaviourPage* selectBehaviourPage() const { return m_behaviour; }
    ConfigureTagSetPage* tagSetPage() const { return m_tagSetPage; }
    ConfigureTagPage* tagPage() const { return m_tagPage; }
    ConfigureOpenPeriodPage* openPeriodPage() const { return m_openPeriodPage; }

public slots:
    void createNewTag();
    void editTag(std::uint32_t tagId);
    // The open-period page, for a new period of the shown opening-times set
    // or for one of its periods.
    void addOpenPeriod(const TimeRangeInWeek& range);
    void editOpenPeriod(std::int64_t eventId);

private:
    void createPages();
    void createTagSetWidgets();
    void createOpeningTimesWidget();
    void onKindChosen(const QVariant& value);
    bool confirmEventDeletion();
    bool returnToTagSetPage(std::int64_t tagSetId);

    ConfigureTagsServices m_services;
    TagSetsPage* m_tagSets = nullptr;
    SelectBehaviourPage* m_behaviour = nullptr;
    ConfigureTagSetPage* m_tagSetPage = nullptr;
    ConfigureTagPage* m_tagPage = nullptr;
    ConfigureOpenPeriodPage* m_openPeriodPage = nullptr;
};
