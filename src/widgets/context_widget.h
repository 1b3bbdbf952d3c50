#pragma once

// The context area of the main window: the panel of what the user does on the
// plan. It shows the selection's panel while objects are selected and
// arranged, the effect-order editor's panel while an effect order is edited,
// the scene editor's panel while a scene is edited and a blank page while
// fixture arrays are drawn or a space's pixel grid is edited. Until the first
// of these modes is entered or a project is activated it is blank. Leaving
// the effect-order editor, the scene editor or the pixel-grid editor changes
// nothing by itself; finishing an array brings the selection's panel back.

#include <QWidget>

class QAbstractState;
class QStackedWidget;

class ContextWidget : public QWidget
{
    Q_OBJECT

public:
    enum Page : int { BlankPage = 0, SelectionPage = 1, FixtureOrderPage = 2, SceneEditorPage = 3 };

    // The modes the page follows; null states are skipped.
    struct ModeStates
    {
        QAbstractState* select = nullptr;
        QAbstractState* fixtureArrayPainter = nullptr;
        QAbstractState* spaceFixtureSampler = nullptr;
        QAbstractState* fixtureOrder = nullptr;
        QAbstractState* editScene = nullptr;
    };

    // Each page is taken over; a null page is blank. A page that builds its
    // view when first shown (LazyPropertiesPage) has it built as it is shown.
    ContextWidget(QWidget* selectionPage, QWidget* fixtureOrderPage, QWidget* sceneEditorPage,
                  QWidget* parent = nullptr);
    ~ContextWidget() override;

    void followModes(const ModeStates& states);
    // A project was activated: its selection's panel, whatever mode comes first.
    void projectActivated();

    QStackedWidget* stack() const { return m_stack; }
    int currentPage() const;
    QWidget* page(Page page) const;

signals:
    // Another page shows, or the page shown asks for another least size
    // (the scene editor's page fills as its scene opens): the window gives
    // the area the room it needs again.
    void leastSizeChanged();

protected:
    bool event(QEvent* event) override;

private:
    void showPage(Page page);
    void showOn(QAbstractState* state, bool onEntry, Page page);

    QStackedWidget* m_stack;
};
