#pragma once

// The Selected view: the chosen fixture types as cards with a delete action,
// or "There are no fixture types selected." when there are none. The focused
// card's bin is pressed by Delete, Backspace, Return or Space as by a click.

#include "helpers/fixture_model_page_services.h"
#include "pellin_widgets/translatable_widget.h"

#include <QWidget>

class QListView;
class QStackedWidget;
class SelectedFixtureModelDelegate;
class SelectedFixtureModelProxyModel;
class VeskoSubtitleLabel;

class SelectedFixtureModelsView : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectedFixtureModelsView)

public:
    SelectedFixtureModelsView(const FixtureModelPageServices& services, QWidget* parent = nullptr);

    void retranslate() override;
    QListView* list() const { return m_list; }
    QStackedWidget* stack() const { return m_stack; }
    VeskoSubtitleLabel* emptyLabel() const { return m_emptyLabel; }
    SelectedFixtureModelDelegate* delegate() const { return m_delegate; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateCurrentWidget();

    FixtureModelPageServices m_services;
    VeskoSubtitleLabel* m_emptyLabel = nullptr;
    QWidget* m_empty = nullptr;
    QListView* m_list = nullptr;
    QStackedWidget* m_stack = nullptr;
    SelectedFixtureModelDelegate* m_delegate = nullptr;
    SelectedFixtureModelProxyModel* m_proxy = nullptr;
};
