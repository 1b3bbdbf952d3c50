#pragma once

// The page of the "Control" tab: five large cards that start the helpers of
// the project's control side (tags, tagging of scenes, the schedule,
// interactions, the location), each with a summary of that part of the
// project under its title, and beside them the tag simulation panel, hidden
// while the "Tags" feature is disabled. The interactions card carries an
// attention mark while any interaction binding has an error.

#include "appengine/services/gui_feature_listener.h"
#include "pellin_widgets/translatable_widget.h"

#include <QWidget>

#include <array>

namespace VeskoItemModels {
class InteractionBindings;
} // namespace VeskoItemModels
class CardButton;
class GuiFeaturesManager;
class ProjectSummaryPropertyModel;
class QAction;
class QGridLayout;

class ControlContextWidget : public TranslatableWidget<QWidget, Ui::NoForm>, public GuiFeatureListener
{
    Q_OBJECT

public:
    enum Card : int { Tags = 0, TagScenes = 1, Schedule = 2, Location = 3, Interactions = 4 };

    // The helper-launch actions of the cards, in card order; a null one
    // leaves its card without an action.
    using Actions = std::array<QAction*, 5>;

    // The tag simulation panel is taken over; without one an empty panel
    // holds its place.
    ControlContextWidget(ProjectSummaryPropertyModel& summary, VeskoItemModels::InteractionBindings* bindings,
                         GuiFeaturesManager& features, const Actions& actions, QWidget* tagSimulation,
                         QWidget* parent = nullptr);
    ~ControlContextWidget() override;

    void retranslate() override;
    void onWatchedFeaturesChanged() override;

    CardButton* card(Card card) const { return m_cards[std::size_t(card)]; }
    QWidget* tagSimulation() const { return m_tagSimulation; }
    QGridLayout* grid() const { return m_grid; }

protected:
    bool event(QEvent* event) override;

private:
    // The summary of one card (0 to 4) as its second line; other indexes none.
    void setSummary(unsigned index, const QVariant& value);
    void updateBindingErrors();

    ProjectSummaryPropertyModel& m_summary;
    VeskoItemModels::InteractionBindings* m_bindings;
    std::array<CardButton*, 5> m_cards{};
    QWidget* m_tagSimulation = nullptr;
    QGridLayout* m_grid = nullptr;
};
