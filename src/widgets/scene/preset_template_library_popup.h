#pragma once

// The pop-up of the preset-template chooser: a tool bar with the page
// selector ("Presets", "Scenes" and "Media", a segment only for a page with
// rows to show), Back, Filter... and Reset; one card list per page; a page
// of category tags whose checks narrow the effect presets; and a status line
// counting hidden presets or filter results. A release of the mouse or
// Return on a list takes its current row; a press outside closes the pop-up
// without reaching what lies under it. Tag checks go with every language
// change and every change of the chooser's rows.

#include "pellin_widgets/shrink_wrapped_list_view.h"
#include "pellin_widgets/translatable_widget.h"

#include <QPersistentModelIndex>
#include <QWidget>

class CheckedItemDelegate;
class QAction;
class QComboBox;
class QLabel;
class ShrinkWrappedStackedWidget;
class VeskoPresetLibrary;
class VeskoPresetLibrarySortFilterModel;
class VeskoSegmentedControl;
namespace PresetTemplates {
class TagModel;
} // namespace PresetTemplates

class PresetTemplateLibraryPopup : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    enum Page : int { PresetsPage = 0, ScenesPage = 1, MediaPage = 2, FilterPage = 3 };

    // A card list that keeps 30 pixels around the row it scrolls to.
    class ListView : public ShrinkWrappedListView
    {
    public:
        using ShrinkWrappedListView::ShrinkWrappedListView;
        void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    };

    // The chooser's combo box is the parent; its rows are the lists' source,
    // and taking a row or closing asks it to hide its pop-up.
    PresetTemplateLibraryPopup(VeskoPresetLibrary* library, QComboBox* combo);
    ~PresetTemplateLibraryPopup() override;

    int page() const { return m_page; }
    int hiddenCount() const { return m_hiddenCount; }
    bool timelineMode() const { return m_timelineMode; }
    void setTimelineMode(bool on) { m_timelineMode = on; }
    // Into the chooser's model.
    const QPersistentModelIndex& currentItem() const { return m_currentItem; }
    void setCurrentItem(const QModelIndex& index) { m_currentItem = index; }

    void setPage(int page);
    void updateSegments();
    void updateTags();
    void selectCurrentItem();
    void showCurrentItemPage();
    void activateCurrentItem();

    VeskoPresetLibrarySortFilterModel* presetsProxy() const { return m_presetsProxy; }
    VeskoPresetLibrarySortFilterModel* scenesProxy() const { return m_scenesProxy; }
    VeskoPresetLibrarySortFilterModel* mediaProxy() const { return m_mediaProxy; }
    PresetTemplates::TagModel* tagModel() const { return m_tagModel; }
    VeskoSegmentedControl* segments() const { return m_segments; }
    QAction* segmentAction() const { return m_segmentAction; }
    QAction* backAction() const { return m_back; }
    QAction* filterAction() const { return m_filter; }
    QAction* resetAction() const { return m_reset; }
    ListView* presetsView() const { return m_presetsView; }
    ListView* scenesView() const { return m_scenesView; }
    ListView* mediaView() const { return m_mediaView; }
    ShrinkWrappedListView* tagView() const { return m_tagView; }
    QLabel* statusLabel() const { return m_status; }

    void retranslate() override;

signals:
    void itemSelected(const QModelIndex& index);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    VeskoPresetLibrarySortFilterModel* makeProxy(int kinds);
    ListView* makeListView();
    void buildModels();
    void buildActions();
    void buildViews();
    void loadIcons();
    void applyPage();
    void applyRules();
    void onPresetRowsChanged();
    void showSegment(int data, bool shown, int index);
    ListView* pageView(int page) const;
    void selectIn(ListView* view, VeskoPresetLibrarySortFilterModel* proxy);

    VeskoPresetLibrary* m_library;
    QComboBox* m_combo;
    int m_page = PresetsPage;
    int m_hiddenCount = 0;
    bool m_timelineMode = false;
    VeskoPresetLibrarySortFilterModel* m_presetsProxy = nullptr;
    VeskoPresetLibrarySortFilterModel* m_scenesProxy = nullptr;
    VeskoPresetLibrarySortFilterModel* m_mediaProxy = nullptr;
    PresetTemplates::TagModel* m_tagModel = nullptr;
    QPersistentModelIndex m_currentItem;
    VeskoSegmentedControl* m_segments = nullptr;
    QAction* m_segmentAction = nullptr;
    QAction* m_back = nullptr;
    QAction* m_filter = nullptr;
    QAction* m_reset = nullptr;
    ListView* m_presetsView = nullptr;
    ListView* m_scenesView = nullptr;
    ListView* m_mediaView = nullptr;
    ShrinkWrappedListView* m_tagView = nullptr;
    ShrinkWrappedStackedWidget* m_pages = nullptr;
    CheckedItemDelegate* m_checkDelegate = nullptr;
    QLabel* m_status = nullptr;
};
