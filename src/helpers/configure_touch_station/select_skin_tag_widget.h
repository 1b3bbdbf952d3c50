#pragma once

// The tags of the tag set that picks the stations' skin, each with the skin
// linked to it (or the default skin) as its second line; a click on a tag is
// reported. Without a skin tag set it shows the tag sets themselves.

#include <QModelIndex>
#include <QWidget>

#include <cstdint>

class QListView;
class ThemeModelCoordinator;

class SelectSkinTagWidget : public QWidget
{
    Q_OBJECT

public:
    SelectSkinTagWidget(ThemeModelCoordinator& coordinator, QWidget* parent = nullptr);
    ~SelectSkinTagWidget() override;

    void setRootIndex(const QModelIndex& index);
    QListView* view() const { return m_view; }

signals:
    void tagSelected(const QModelIndex& index);

private:
    void showTagSet(std::uint32_t tagSetId);

    ThemeModelCoordinator& m_coordinator;
    QListView* m_view = nullptr;
};
