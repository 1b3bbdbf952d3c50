#pragma once

// "Date and time formats": the open project's date format (one of
// "dd/MM/yyyy" and "MM/dd/yyyy") and 12-hour clock, which every connected
// touch device uses. Edits change only the page's own working copy, which
// is reloaded from the project each time the page is shown; commit pushes
// them as one undo step "Set Locale" (nothing when unchanged).

#include "helpers/helper_page.h"
#include "model/core/locale_location.h"

class LocalePropertyModel;
class QComboBox;
class QLabel;
class SwitchControl;
class UndoFramework;
class VeskoHeaderLabel;

class ProjectLocaleEditPage : public HelperPage
{
    Q_OBJECT

public:
    ProjectLocaleEditPage(HelperWidget& helper, UndoFramework& undo);

    void retranslate() override;
    void onActivated() override;
    // True when a command was pushed.
    bool commit();
    // True when Commit would change the project: what Cancel would drop.
    bool hasUncommittedEdits() const;

    LocalePropertyModel& model() const { return *m_model; }
    QComboBox* dateFormatBox() const { return m_dateFormat; }
    SwitchControl* clockSwitch() const { return m_clock; }

private:
    void refresh();
    LocaleData edited(LocaleData stored) const;

    VeskoHeaderLabel* m_header = nullptr;
    QLabel* m_dateFormatLabel = nullptr;
    QComboBox* m_dateFormat = nullptr;
    QLabel* m_clockLabel = nullptr;
    SwitchControl* m_clock = nullptr;
    UndoFramework& m_undo;
    LocalePropertyModel* m_model = nullptr;
};
