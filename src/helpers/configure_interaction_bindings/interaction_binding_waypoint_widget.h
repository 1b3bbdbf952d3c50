#pragma once

// The strip across the top of the binding pages: Input, Properties and
// Output cards joined by arrows, each with what has been chosen so far under
// its title, the step the page is about outlined. The Properties card and its
// arrow show only once both ends are chosen.

#include "pellin_widgets/translatable_widget.h"

#include <array>

class InteractionBindingEditor;
class QLabel;
class WaypointLabel;

class InteractionBindingWaypointWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    enum Waypoint : int { Input = 0, Properties = 1, Output = 2 };

    // The editor is not owned and outlives the widget.
    explicit InteractionBindingWaypointWidget(InteractionBindingEditor& editor, QWidget* parent = nullptr);
    ~InteractionBindingWaypointWidget() override;

    void setCurrentWaypoint(int waypoint);
    void retranslate() override;

    WaypointLabel* label(int waypoint) const;
    QLabel* arrow(int index) const { return index == 0 || index == 1 ? m_arrows[std::size_t(index)] : nullptr; }

protected:
    bool event(QEvent* event) override;

private:
    void updateArrows();
    void refreshInput();
    void refreshProperties();
    void refreshOutput();
    static void setDetail(WaypointLabel& label, const QString& detail);

    InteractionBindingEditor& m_editor;
    std::array<WaypointLabel*, 3> m_labels{};
    std::array<QLabel*, 2> m_arrows{};
};
