#pragma once

// The page of one tag: it creates a new tag in a set when it is shown in
// create mode, or edits an existing one, through the tag editor filed for
// the kind of the tag's set. Its edits are recorded on its own: Create (or
// Commit) makes them one undo step, Cancel reverts them, a new tag
// included. It also makes a custom tag its set's default (its first tag),
// asking first when that deletes the tag's scheduled events.

#include "helpers/configure_tags/configure_tag_or_tag_set_page.h"

#include <cstdint>
#include <map>

class ConfigureTagWidget;
class TagNameComponent;
class QStackedWidget;
class VeskoTitleLabel;

class ConfigureTagPage : public ConfigureTagOrTagSetPage
{
    Q_OBJECT

public:
    ConfigureTagPage(HelperWidget& helper, const ConfigureTagsServices& services);

    // Files the editor for its kind; one filed already is replaced and deleted.
    void addTagWidget(ConfigureTagWidget* widget);
    // Create mode: the tag is made in the set when the page is shown.
    void createTag(std::uint32_t tagSetId);
    void setTag(std::uint32_t tagId);

    void retranslate() override;
    bool isComplete() const override;
    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;

    bool isCreating() const { return m_creating; }
    std::int64_t parentTagSetId() const { return m_parentTagSetId; }
    ConfigureTagWidget* currentWidget() const { return m_current; }
    ConfigureTagWidget* tagWidget(std::uint8_t kind) const;
    VeskoTitleLabel* titleLabel() const { return m_title; }

    // Moves the shown tag to the front of its set, asking first when it has
    // scheduled events (which the move deletes).
    void setShownTagAsDefault();

protected:
    void tagSetChanged(std::uint32_t tagSetId) override;
    void tagChanged(std::uint32_t tagId) override;
    bool hasTypingNotCommitted() const override;

private:
    // The name field of the tag shown; null for a kind without one.
    TagNameComponent* shownName() const;
    void loadTag(std::int64_t tagId);
    // The new tag's id; -1 after a failure (reported).
    std::int64_t makeTag();

    bool m_creating = false;
    std::int64_t m_parentTagSetId = -1;
    VeskoTitleLabel* m_title = nullptr;
    QStackedWidget* m_stack = nullptr;
    std::map<std::uint8_t, ConfigureTagWidget*> m_widgets;
    ConfigureTagWidget* m_current = nullptr;
};
