#include "pellin_widgets/accessibility/screen_placed_controls.h"

#include "pellin_widgets/accessibility/button_accessible.h"
#include "pellin_widgets/accessibility/calendar_accessible.h"
#include "pellin_widgets/accessibility/combo_box_accessible.h"
#include "pellin_widgets/accessibility/label_accessible.h"
#include "pellin_widgets/accessibility/line_edit_accessible.h"
#include "pellin_widgets/accessibility/progress_bar_accessible.h"
#include "pellin_widgets/accessibility/scroll_area_accessible.h"
#include "pellin_widgets/accessibility/slider_accessible.h"
#include "pellin_widgets/accessibility/spin_box_accessible.h"
#include "pellin_widgets/accessibility/text_edit_accessible.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDial>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QTextEdit>
#include <QToolBar>

#include <initializer_list>

namespace ScreenPlacedControls {

namespace {

bool isOneOf(const QString& className, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (className == QLatin1String(name))
            return true;
    return false;
}

} // namespace

QAccessibleInterface* create(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // Fields and spin boxes are heard through ours at every scale: Qt 6.4's
    // own never return when a reader asks for the word, sentence or line at
    // the end of their text (where the caret stands after typing), and the
    // program would freeze. A spin box's own field is heard through the spin
    // box alone, as Qt has it.
    if (className == QLatin1String("QLineEdit") && !qobject_cast<QAbstractSpinBox*>(widget->parentWidget()))
        if (auto* field = qobject_cast<QLineEdit*>(widget))
            return new LineEditAccessible(field);
    if (isOneOf(className, {"QSpinBox", "QDoubleSpinBox", "QAbstractSpinBox"}))
        if (auto* spinBox = qobject_cast<QAbstractSpinBox*>(widget))
            return new SpinBoxAccessible(spinBox);
    // Buttons too: Qt's own press a tool button (every card) inside the
    // reader's call, which then waits as long as the helper it opens stays
    // open; ours press after the call has returned.
    if (isOneOf(className, {"QPushButton", "QToolButton", "QCheckBox", "QRadioButton", "QAbstractButton"}))
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            return new ButtonAccessible(button);
    if (!ScreenPlacedWidgetAccessible::placesNeedScaling(*widget))
        return nullptr;
    if (className == QLatin1String("QComboBox"))
        if (auto* box = qobject_cast<QComboBox*>(widget))
            return new ComboBoxAccessible(box);
    if (isOneOf(className, {"QSlider", "QScrollBar", "QDial"}))
        if (qobject_cast<QSlider*>(widget) || qobject_cast<QScrollBar*>(widget) || qobject_cast<QDial*>(widget))
            return new SliderAccessible(static_cast<QAbstractSlider*>(widget));
    if (className == QLatin1String("QProgressBar"))
        if (auto* bar = qobject_cast<QProgressBar*>(widget))
            return new ProgressBarAccessible(bar);
    // Tool bars, splitters with their handles and frames: Qt's own
    // interfaces of these are its plain widget interface in their role (a
    // tool bar named by its title).
    if (className == QLatin1String("QToolBar") && qobject_cast<QToolBar*>(widget))
        return new ScreenPlacedWidgetAccessible(widget, QAccessible::ToolBar, widget->windowTitle());
    if (className == QLatin1String("QSplitter") && qobject_cast<QSplitter*>(widget))
        return new ScreenPlacedWidgetAccessible(widget, QAccessible::Splitter);
    if (className == QLatin1String("QSplitterHandle") && qobject_cast<QSplitterHandle*>(widget))
        return new ScreenPlacedWidgetAccessible(widget, QAccessible::Grip);
    if (className == QLatin1String("QFrame") && qobject_cast<QFrame*>(widget))
        return new ScreenPlacedWidgetAccessible(widget, QAccessible::Border);
    if (isOneOf(className, {"QScrollArea", "QAbstractScrollArea"}))
        if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
            return new ScrollAreaAccessible(area);
    if (className == QLatin1String("QCalendarWidget"))
        if (auto* calendar = qobject_cast<QCalendarWidget*>(widget))
            return new CalendarAccessible(calendar);
    if (className == QLatin1String("QLabel"))
        if (auto* label = qobject_cast<QLabel*>(widget))
            return new LabelAccessible(label);
    if (isOneOf(className, {"QTextEdit", "QPlainTextEdit"}))
        if (qobject_cast<QTextEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget))
            return new TextEditAccessible(static_cast<QAbstractScrollArea*>(widget));
    return nullptr;
}

} // namespace ScreenPlacedControls
