#pragma once

// The fixture library page of the painter panel: the open project's fixture
// types as cards (see FixtureLibraryView), or the message "The fixture
// library is empty." while the project holds none.

#include "pellin_widgets/translatable_widget.h"

#include <QWidget>

class FixtureLibraryProxyModel;
class FixtureLibraryView;
class FixturePainter;
class QAbstractItemModel;
class QLabel;
class QStackedWidget;

class FixtureLibraryWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    enum Page : int { EmptyPage = 0, ListPage = 1 };

    // `fixtureModels`: the project's fixture models, role 258 the key.
    FixtureLibraryWidget(QAbstractItemModel& fixtureModels, FixturePainter& painter, QWidget* parent = nullptr);
    ~FixtureLibraryWidget() override;

    void retranslate() override;
    void scrollToTop();

    FixtureLibraryView* view() const { return m_view; }
    FixtureLibraryProxyModel* proxy() const { return m_proxy; }
    QLabel* emptyLabel() const { return m_emptyLabel; }
    int currentPage() const;

private:
    void updatePage();

    QAbstractItemModel& m_source;
    FixtureLibraryProxyModel* m_proxy = nullptr;
    FixtureLibraryView* m_view = nullptr;
    QWidget* m_emptyPage = nullptr;
    QLabel* m_emptyLabel = nullptr;
    QStackedWidget* m_stack = nullptr;
};
