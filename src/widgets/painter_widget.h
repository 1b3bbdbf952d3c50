#pragma once

// The painter panel: the lists of what can be added to the project (fixture
// models, spaces, scenes, stations), shown in the add action's popover. Its
// lists come with the painter tools; until then it is an empty panel.

#include <QWidget>

class QAbstractState;
class StateAction;

class PainterWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PainterWidget(QWidget* parent = nullptr);
    ~PainterWidget() override;

    // A project is shown: the lists start at their tops.
    void onProjectShown();

    // The space-painting entry: checking it enters the machine's space
    // painter, unchecking it leaves; it follows the state either way.
    void setSpacePainterState(QAbstractState* spacePainter);
    StateAction* spacePainterAction() const { return m_spacePainterAction; }

private:
    StateAction* m_spacePainterAction = nullptr;
};
