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

namespace ScreenPlacedControls {

namespace {

template <typename Control>
Control* as(QWidget& widget)
{
    return qobject_cast<Control*>(&widget);
}

QAccessibleInterface* field(QWidget& widget)
{
    // A spin box's own field is heard through the spin box alone, as Qt
    // has it.
    auto* edit = as<QLineEdit>(widget);
    return edit && !qobject_cast<QAbstractSpinBox*>(widget.parentWidget()) ? new LineEditAccessible(edit) : nullptr;
}

QAccessibleInterface* spinBox(QWidget& widget)
{
    auto* box = as<QAbstractSpinBox>(widget);
    return box ? new SpinBoxAccessible(box) : nullptr;
}

QAccessibleInterface* button(QWidget& widget)
{
    auto* pressed = as<QAbstractButton>(widget);
    return pressed ? new ButtonAccessible(pressed) : nullptr;
}

QAccessibleInterface* comboBox(QWidget& widget)
{
    auto* box = as<QComboBox>(widget);
    return box ? new ComboBoxAccessible(box) : nullptr;
}

QAccessibleInterface* slider(QWidget& widget)
{
    if (!as<QSlider>(widget) && !as<QScrollBar>(widget) && !as<QDial>(widget))
        return nullptr;
    return new SliderAccessible(static_cast<QAbstractSlider*>(&widget));
}

QAccessibleInterface* progressBar(QWidget& widget)
{
    auto* bar = as<QProgressBar>(widget);
    return bar ? new ProgressBarAccessible(bar) : nullptr;
}

// Tool bars, splitters with their handles and frames: Qt's own interfaces
// of these are its plain widget interface in their role (a tool bar named
// by its title).
QAccessibleInterface* toolBar(QWidget& widget)
{
    return as<QToolBar>(widget) ? new ScreenPlacedWidgetAccessible(&widget, QAccessible::ToolBar, widget.windowTitle())
                                : nullptr;
}

QAccessibleInterface* splitter(QWidget& widget)
{
    return as<QSplitter>(widget) ? new ScreenPlacedWidgetAccessible(&widget, QAccessible::Splitter) : nullptr;
}

QAccessibleInterface* splitterHandle(QWidget& widget)
{
    return as<QSplitterHandle>(widget) ? new ScreenPlacedWidgetAccessible(&widget, QAccessible::Grip) : nullptr;
}

QAccessibleInterface* frame(QWidget& widget)
{
    return as<QFrame>(widget) ? new ScreenPlacedWidgetAccessible(&widget, QAccessible::Border) : nullptr;
}

QAccessibleInterface* scrollArea(QWidget& widget)
{
    auto* area = as<QAbstractScrollArea>(widget);
    return area ? new ScrollAreaAccessible(area) : nullptr;
}

QAccessibleInterface* calendar(QWidget& widget)
{
    auto* month = as<QCalendarWidget>(widget);
    return month ? new CalendarAccessible(month) : nullptr;
}

QAccessibleInterface* label(QWidget& widget)
{
    auto* text = as<QLabel>(widget);
    return text ? new LabelAccessible(text) : nullptr;
}

QAccessibleInterface* textEdit(QWidget& widget)
{
    if (!as<QTextEdit>(widget) && !as<QPlainTextEdit>(widget))
        return nullptr;
    return new TextEditAccessible(static_cast<QAbstractScrollArea*>(&widget));
}

// Fields and spin boxes are heard through ours at every scale: Qt 6.4's
// own never return when a reader asks for the word, sentence or line at the
// end of their text (where the caret stands after typing), and the program
// would freeze. Buttons too: Qt's own press a tool button (every card)
// inside the reader's call, which then waits as long as the helper it opens
// stays open; ours press after the call has returned. The others only
// where the places need scaling.
const Row table[] = {
    {{"QLineEdit"}, AtEveryScale, &field},
    {{"QSpinBox", "QDoubleSpinBox", "QAbstractSpinBox"}, AtEveryScale, &spinBox},
    {{"QPushButton", "QToolButton", "QCheckBox", "QRadioButton", "QAbstractButton"}, AtEveryScale, &button},
    {{"QComboBox"}, WhereScaled, &comboBox},
    {{"QSlider", "QScrollBar", "QDial"}, WhereScaled, &slider},
    {{"QProgressBar"}, WhereScaled, &progressBar},
    {{"QToolBar"}, WhereScaled, &toolBar},
    {{"QSplitter"}, WhereScaled, &splitter},
    {{"QSplitterHandle"}, WhereScaled, &splitterHandle},
    {{"QFrame"}, WhereScaled, &frame},
    {{"QScrollArea", "QAbstractScrollArea"}, WhereScaled, &scrollArea},
    {{"QCalendarWidget"}, WhereScaled, &calendar},
    {{"QLabel"}, WhereScaled, &label},
    {{"QTextEdit", "QPlainTextEdit"}, WhereScaled, &textEdit},
};

} // namespace

std::span<const Row> rows()
{
    return table;
}

const Row* rowFor(const QString& className)
{
    for (const Row& row : table)
        for (const char* name : row.classNames)
            if (name && className == QLatin1String(name))
                return &row;
    return nullptr;
}

QAccessibleInterface* create(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const Row* row = rowFor(className);
    if (!row)
        return nullptr;
    auto& widget = *static_cast<QWidget*>(object);
    if (row->scale == WhereScaled && !ScreenPlacedWidgetAccessible::placesNeedScaling(widget))
        return nullptr;
    return row->make(widget);
}

} // namespace ScreenPlacedControls
