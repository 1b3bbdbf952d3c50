#pragma once

// The chooser a SpaceOrTagSetComboBox opens: segments "Ignore", "Spaces" and,
// when the project had tag sets when it was built, "Tag Sets", over the list
// of that kind. Choosing "Ignore" reports (-1, -1) at once; a release or
// Return in a list reports its current item (45 a space, 46 a tag set); a
// list without a current item reports nothing. A press outside closes it
// without a report and is not passed to the widget under the pointer.

#include "pellin_widgets/translatable_widget.h"

#include <cstdint>

class QAbstractItemModel;
class QComboBox;
class QSortFilterProxyModel;
class ShrinkWrappedListView;
class ShrinkWrappedStackedWidget;
class SpaceChildSortModel;
class VeskoSegmentedControl;

class SpaceOrTagSetComboBoxPopup : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SpaceOrTagSetComboBoxPopup)

public:
    // The space model's rows answer the space roles; the tag model lists tag
    // sets. The combo box (the SpaceOrTagSetComboBox that opens it) is the
    // parent, and its hidePopup closes the chooser.
    SpaceOrTagSetComboBoxPopup(QAbstractItemModel& spaces, QAbstractItemModel& tagSets, QComboBox* comboBox);

    void setCurrent(std::int32_t arrayId, std::int32_t objectId);
    void setMode(int mode);
    int mode() const { return m_mode; }
    bool hasMode() const { return m_hasMode; }
    void retranslate() override;
    void emitSelection();

    VeskoSegmentedControl* segments() const { return m_segments; }
    ShrinkWrappedListView* spacesView() const { return m_spacesView; }
    ShrinkWrappedListView* tagSetsView() const { return m_tagSetsView; }
    ShrinkWrappedStackedWidget* stack() const { return m_stack; }

signals:
    void itemSelected(std::int32_t arrayId, std::int32_t objectId);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildUi(QAbstractItemModel& spaces, QAbstractItemModel& tagSets);
    ShrinkWrappedListView* createListView();
    void updateView();
    void selectObject(std::int32_t arrayId, std::int32_t objectId);

    int m_mode = 0;
    bool m_hasMode = false;
    QComboBox* m_comboBox;
    VeskoSegmentedControl* m_segments = nullptr;
    QWidget* m_emptyPage = nullptr;
    ShrinkWrappedListView* m_spacesView = nullptr;
    SpaceChildSortModel* m_spacesProxy = nullptr;
    ShrinkWrappedListView* m_tagSetsView = nullptr;
    QAbstractItemModel* m_tagModel = nullptr;
    ShrinkWrappedStackedWidget* m_stack = nullptr;
};
