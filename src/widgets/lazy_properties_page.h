#pragma once

// A page of the properties panel (or of the context area) whose view is
// built the first time the page is shown or the view asked for: most views belong to modes or contexts a
// session may never reach, and building them all would slow every window's
// start. The page stands for its view until then.

#include <QWidget>

#include <functional>

class LazyPropertiesPage : public QWidget
{
    Q_OBJECT

public:
    // Builds the page's contents under the page and returns the view.
    using Builder = std::function<QWidget*(LazyPropertiesPage& page)>;

    explicit LazyPropertiesPage(Builder builder, QWidget* parent = nullptr);
    ~LazyPropertiesPage() override;

    bool isBuilt() const { return m_view != nullptr; }
    // The view, built first when it is not yet.
    QWidget* view();

signals:
    void built(QWidget* view);

private:
    Builder m_builder;
    QWidget* m_view = nullptr;
};
