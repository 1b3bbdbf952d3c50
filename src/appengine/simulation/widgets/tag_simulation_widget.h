#pragma once

// Lets the user activate tags while the project is simulated, as a touch
// panel or a trigger would on site: the enabled tag sets as headings with
// their tags as chips, the active ones highlighted; clicking a tag or
// pressing Space on it activates it in the playback engine.

#include <QWidget>

class TagSetSimulationProxyModel;
class TagSimulationDelegate;
class TagsView;

class TagSimulationWidget : public QWidget
{
    Q_OBJECT

public:
    // The model is the application engine's and outlives the widget.
    explicit TagSimulationWidget(TagSetSimulationProxyModel& model, QWidget* parent = nullptr);

    // Room for a heading and a few chips beside it.
    QSize sizeHint() const override { return {420, 120}; }
    QSize minimumSizeHint() const override { return {240, 60}; }

    TagsView* view() const { return m_view; }
    TagSimulationDelegate* delegate() const { return m_delegate; }

protected:
    // Space and Select on the focused tag reach the delegate as a key press,
    // not the view's own activation.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TagsView* m_view;
    TagSimulationDelegate* m_delegate;
};
