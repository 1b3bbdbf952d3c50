#pragma once

// "Unpatch some outputs": shown when the chosen controller cannot hold the
// channels the project patches to it. The project's universes are listed as
// check-marked cards with their channel counts; each checked universe is
// marked for unpatching in the assignment model, and the page is complete
// once the remaining channels fit. Above them the page names the fixtures
// that do not fit and offers to unpatch just those instead of whole
// universes. Nothing is unpatched before the helper commits.

#include "helpers/helper_page.h"

#include <cstdint>
#include <vector>

class AssignControllerHelperModel;
class CheckableUniverseModel;
class QAbstractItemModel;
class QCheckBox;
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
    // "These fixtures do not fit: ..." and the choice to unpatch only them.
    QLabel* overflowLabel() const { return m_overflow; }
    QCheckBox* unpatchOverflowBox() const { return m_unpatchOverflow; }
    // The fixtures' names, the first few and how many more.
    static QString overflowText(const std::vector<std::uint32_t>& fixtures);
    QAbstractItemModel* listModel() const;

private:
    void updateCount();
    void updateOverflow();

    AssignControllerHelperModel& m_model;
    VeskoHeaderLabel* m_header;
    QListView* m_list;
    QLabel* m_count;
    QLabel* m_overflow;
    QCheckBox* m_unpatchOverflow;
    CheckableUniverseModel* m_checkable;
    VeskoUniverseSortFilterModel* m_sorted;
    ValidatePatchUniverseItemDelegate* m_delegate;
};
