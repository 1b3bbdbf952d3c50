#pragma once

// One page of the properties panel: the tool bar of a view's actions, the
// view's header widget when it has one, and the view, inside a vertical
// scroll area unless the view fills the page itself.

#include <QList>
#include <QWidget>

#include <memory>

class QAction;
class QToolBar;
class SemiScrollArea;

class PropertiesContainerWidget : public QWidget
{
    Q_OBJECT

public:
    // Reads the view's actions and header once.
    template <class View>
    PropertiesContainerWidget(View* view, bool scrolled, QWidget* parent = nullptr)
        : QWidget(parent)
    {
        build(view, view->primaryActions(), view->secondaryActions(), view->headerWidget(), scrolled);
    }
    ~PropertiesContainerWidget() override;

    QToolBar* toolBar() const { return m_toolBar; }
    QWidget* header() const { return m_header; }
    // Null for a view that is not scrolled.
    SemiScrollArea* scrollArea() const { return m_scrollArea; }
    QWidget* view() const { return m_view; }

private:
    void build(QWidget* view, const QList<QAction*>& primary, const QList<QAction*>& secondary,
               std::unique_ptr<QWidget> header, bool scrolled);

    QToolBar* m_toolBar = nullptr;
    QWidget* m_header = nullptr;
    SemiScrollArea* m_scrollArea = nullptr;
    QWidget* m_view = nullptr;
};
