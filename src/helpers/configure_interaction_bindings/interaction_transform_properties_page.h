#pragma once

// The page that edits the settings of the binding's transform on a working
// copy: it shows the transform's edit prompt under the waypoint strip, and
// the editing widget of the transform's kind once one is registered for it
// (a kind without one shows the prompt alone and counts as complete). Finish
// hands the copy back to the binding, Cancel throws it away; the page is
// never left any other way.

#include "helpers/helper_page.h"

#include <QMetaObject>

#include <map>

class InteractionBindingEditor;
class InteractionBindingWaypointWidget;
class InteractionTransformPropertiesWidget;
class QStackedWidget;
class VeskoTitleLabel;
struct InteractionTransformMetaData;

class InteractionTransformPropertiesPage : public HelperPage
{
    Q_OBJECT

public:
    InteractionTransformPropertiesPage(HelperWidget& helper, InteractionBindingEditor& editor);
    ~InteractionTransformPropertiesPage() override;

    void retranslate() override;
    bool isComplete() const override;
    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;

    // The widget that edits definitions of the class with that record; a
    // later one for the same record replaces the earlier.
    void registerEditor(const InteractionTransformMetaData& kind, InteractionTransformPropertiesWidget* editor);
    // The widget registered for the class with that record; null when none.
    InteractionTransformPropertiesWidget* editorFor(const InteractionTransformMetaData& kind) const;

    VeskoTitleLabel* prompt() const { return m_prompt; }
    InteractionBindingWaypointWidget* waypoints() const { return m_waypoints; }
    QStackedWidget* stack() const { return m_stack; }

private:
    InteractionTransformPropertiesWidget* editorForCopy() const;
    void createEditors();
    void updatePrompt();

    InteractionBindingEditor& m_editor;
    InteractionBindingWaypointWidget* m_waypoints = nullptr;
    VeskoTitleLabel* m_prompt = nullptr;
    QStackedWidget* m_stack = nullptr;
    std::map<const InteractionTransformMetaData*, InteractionTransformPropertiesWidget*> m_editors;
    // The shown widget's validityChanged to the page's, only while shown.
    QMetaObject::Connection m_validityLink;
};
