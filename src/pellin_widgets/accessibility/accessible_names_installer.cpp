#include "pellin_widgets/accessibility/accessible_names_installer.h"

#include "pellin_widgets/accessibility/accessible_names.h"
#include "pellin_widgets/accessibility/chosen_row_description.h"
#include "pellin_widgets/accessibility/menu_accessible.h"

#include <QComboBox>
#include <QEvent>
#include <QWidget>

AccessibleNamesInstaller::AccessibleNamesInstaller(QObject* parent)
    : QObject(parent)
{
}

bool AccessibleNamesInstaller::eventFilter(QObject* watched, QEvent* event)
{
    // Every event of the program passes here: a widget's polish, its
    // showing (its layout is whole by then) and a change of its tool tip
    // are looked at.
    const QEvent::Type type = event->type();
    if ((type == QEvent::Polish || type == QEvent::Show || type == QEvent::ToolTipChange) && watched->isWidgetType()) {
        auto& widget = *static_cast<QWidget*>(watched);
        // A menu's interface before anything asks for Qt's own.
        if (type == QEvent::Polish) {
            MenuAccessible::take(widget);
            // A combo box of pictures says which it shows.
            if (auto* box = qobject_cast<QComboBox*>(&widget))
                ChosenRowDescription::follow(*box);
        }
        AccessibleNames::name(widget);
    }
    return false;
}
