#pragma once

// The tag editor every kind starts with: the tag's name and, except on a
// rotary dial, its number within its set; on a custom set also the "Set as
// default" button, shown while the tag is not its set's default, and the
// note naming the default tag while it is. Kinds with editors of their own
// file a widget of their own in its place.

#include "helpers/configure_tags/configure_tag_widget.h"

#include <memory>

class QGridLayout;
class QLabel;
class QLayout;
class QVBoxLayout;
class QPushButton;
class TagNameComponent;
class TagNumberComponent;

class CommonTagWidget : public ConfigureTagWidget
{
    Q_OBJECT

public:
    CommonTagWidget(std::uint8_t tagSetType, const ConfigureTagsServices& services, QWidget* parent = nullptr);
    ~CommonTagWidget() override;

    std::uint8_t tagSetType() const override { return m_type; }
    void retranslate() override;

    TagNameComponent* nameComponent() const { return m_name.get(); }
    TagNumberComponent* numberComponent() const { return m_number.get(); }
    QPushButton* setAsDefaultButton() const { return m_setAsDefault; }
    QLabel* defaultLabel() const { return m_defaultLabel; }

signals:
    void setAsDefault();

protected:
    // Where kinds with more to edit put their controls: the grid of the
    // name and number, and the column below it (before its closing stretch).
    QGridLayout* grid() const { return m_grid; }
    void addToColumn(QWidget* widget);
    void addToColumn(QLayout* layout);
    void applyTag(std::int64_t tagId) override;
    void load(std::int64_t tagId) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    std::uint8_t m_type;
    QGridLayout* m_grid = nullptr;
    QVBoxLayout* m_column = nullptr;
    std::unique_ptr<TagNameComponent> m_name;
    std::unique_ptr<TagNumberComponent> m_number;
    QPushButton* m_setAsDefault = nullptr;
    QLabel* m_defaultLabel = nullptr;
    QString m_displayName;
};
