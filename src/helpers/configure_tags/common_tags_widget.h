#pragma once

// The "Tags" view every kind with tags of its own starts with: the set's
// tags in a tag list, from which tags are added, edited and deleted. Kinds
// with editors of their own file a widget of their own in its place. A
// rotary dial's positions are fixed: its list offers Edit only. The kinds
// whose schedule is made from their tags say so above the list.

#include "helpers/configure_tags/configure_tag_set_widget.h"

#include <cstdint>

class TagListWidget;

class CommonTagsWidget : public ConfigureTagSetWidget
{
    Q_OBJECT

public:
    CommonTagsWidget(std::uint8_t tagSetType, const ConfigureTagsServices& services, QWidget* parent = nullptr);

    std::uint8_t getTagSetType() const override { return m_type; }
    void retranslate() override;
    TagListWidget* tagList() const { return m_list; }

signals:
    void createNewTag();
    void editTag(std::uint32_t tagId);

protected:
    void loadTagSet(std::uint32_t tagSetId) override;
    void refresh(std::uint32_t tagSetId) override;

private:
    std::uint8_t m_type;
    TagListWidget* m_list;
};
