#pragma once

// A tab widget with a tool bar to the right of its tabs and a separator line
// above its pages. Actions added to the widget itself show in the tool bar.

#include <QWidget>

class QAction;
class QStackedWidget;
class QTabBar;
class ProppedUpToolBar;

class VeskoTabWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VeskoTabWidget(QWidget* parent = nullptr);

    int addTab(QWidget* page, const QString& label);
    int insertTab(int index, QWidget* page, const QString& label);
    int indexOf(QWidget* page) const;
    QWidget* widget(int index) const;
    QWidget* currentWidget() const;
    // The page is taken out, not deleted.
    void removeTab(int index);
    // Nothing for a widget that is not a page.
    void setCurrentWidget(QWidget* page);
    void setTabText(int index, const QString& text);
    void setTabToolTip(int index, const QString& text);

    QAction* addToolBarWidget(QWidget* widget);
    QAction* addToolBarSeparator();
    void addToolBarStretch();
    void clearToolBar();

    QTabBar* tabBar() const { return m_tabBar; }
    ProppedUpToolBar* toolBar() const { return m_toolBar; }
    QStackedWidget* stack() const { return m_stack; }

signals:
    void currentChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QTabBar* m_tabBar;
    ProppedUpToolBar* m_toolBar;
    QStackedWidget* m_stack;
};
