#pragma once

// "Unpatch some outputs": shown when the chosen controller cannot hold the
// channels the project patches to it. The project's universes are listed as
// check-marked cards with their channel counts; each checked universe is
// marked for unpatching in the assignment model, and the page is complete
// once the remaining channels fit. Nothing is unpatched before the helper
// commits.

#include "helpers/helper_page.h"

class AssignControllerHelperModel;
class CheckableUniverseModel;
class QAbstractItemModel;
class QLabel;
class QListView;
class ValidatePatchUniverseItemDelegate;
class VeskoHeaderLabel;
class VeskoUniverseSortFilterModel;

class ValidatePatchHelperPage : public HelperPage
{
    Q_OBJECT

public:
    // universes: the universe list with its display names.
    ValidatePatchHelperPage(HelperWidget& helper, QAbstractItemModel& universes, AssignControllerHelperModel& model);
    ~ValidatePatchHelperPage() override;

    void retranslate() override;
    bool isComplete() const override;
    void onActivated() override;

    VeskoHeaderLabel* header() const { return m_header; }
    QListView* list() const { return m_list; }
    QLabel* countLabel() const { return m_count; }
    QAbstractItemModel* listModel() const;

private:
    void updateCount();

    AssignControllerHelperModel& m_model;
    VeskoHeaderLabel* m_header;
    QListView* m_list;
    QLabel* m_count;
    CheckableUniverseModel* m_checkable;
    VeskoUniverseSortFilterModel* m_sorted;
    ValidatePatchUniverseItemDelegate* m_delegate;
};
