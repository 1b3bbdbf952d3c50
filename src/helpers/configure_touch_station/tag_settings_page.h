#pragma once

// The touch-station helper's options of the Tags page: whether tag sets are
// shown in a pop-over or page by page, and which tag sets are shown.

#include "helpers/helper_page.h"

class QAbstractItemModel;
class QLabel;
class TagSetViewWidget;
class TouchStationPropertyModel;
class VeskoSegmentedControl;
class VeskoTitleLabel;

class TagSettingsPage : public HelperPage
{
    Q_OBJECT

public:
    TagSettingsPage(HelperWidget& helper, TouchStationPropertyModel& model, QAbstractItemModel& tagSets);
    ~TagSettingsPage() override;

    void retranslate() override;

    VeskoSegmentedControl* displayMode() const { return m_displayMode; }
    TagSetViewWidget* tagSetView() const { return m_view; }

private:
    void showDisplayMode(const QVariant& value);

    TouchStationPropertyModel& m_model;
    VeskoTitleLabel* m_title;
    QLabel* m_modeLabel;
    VeskoSegmentedControl* m_displayMode;
    TagSetViewWidget* m_view;
};
