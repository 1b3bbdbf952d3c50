#pragma once

// The painter panel: the lists of what can be added to the project (fixture
// models, spaces, scenes, stations), shown in the add action's popover. Its
// lists come with the painter tools; until then it is an empty panel.

#include <QUuid>
#include <QWidget>

#include <functional>

class QAbstractItemModel;
class QAbstractState;
class QListView;
class QToolButton;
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
    // The "Space" button that shows the space-painting entry.
    QToolButton* spacePainterButton() const { return m_spacePainterButton; }

    // The station models (their key under Qt::UserRole + 1): a click on one
    // hands its key to `choose`, which starts placing devices of it.
    void setStationModels(QAbstractItemModel* models, std::function<void(const QUuid&)> choose);
    QListView* stationModelList() const { return m_stationModels; }

private:
    StateAction* m_spacePainterAction = nullptr;
    QToolButton* m_spacePainterButton = nullptr;
    QListView* m_stationModels = nullptr;
};
