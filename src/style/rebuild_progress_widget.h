#pragma once

// The spinner of the rebuild progress action: a quarter arc in the palette's
// link colour that turns clockwise once a second; hovering it tells how many
// build tasks remain.

#include <QSize>
#include <QWidget>

#include <functional>

class RebuildProgressWidget : public QWidget
{
    Q_OBJECT

public:
    // Sixteenths of a degree in one turn.
    static constexpr int FullTurn = 5760;

    explicit RebuildProgressWidget(QWidget* parent = nullptr);
    ~RebuildProgressWidget() override;

    QSize sizeHint() const override;
    int progress() const { return m_progress; }
    // The start angle of the arc, in sixteenths of a degree.
    int startAngle() const { return (7200 - m_progress) % FullTurn; }

    // The tool tip's text for a count of remaining tasks.
    static QString remainingText(int tasks);
    // Where the count comes from (the timeline builder; a test's count).
    static void setTaskCounter(std::function<int()> counter);

public slots:
    void setProgress(int progress);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_progress = 0;
    mutable QSize m_sizeHint;
};
