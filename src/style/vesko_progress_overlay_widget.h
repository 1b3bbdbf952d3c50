#pragma once

// The progress of a long operation (opening, saving, activating a project)
// over the whole window it covers: a bar with its value and maximum, a text
// and a detail text. Shown while work is under way, hidden once it is done;
// it paints at once, since the operation runs on the GUI thread.

#include <QWidget>

class QLabel;
class QProgressBar;

class VeskoProgressOverlayWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VeskoProgressOverlayWidget(QWidget* parent);

    // total 0: work of unknown length. Done at or past total hides the overlay.
    void setProgress(unsigned long long done, unsigned long long total);
    void setText(const QString& text, const QString& detailText);

    QProgressBar* bar() const { return m_bar; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fitParent();

    QProgressBar* m_bar = nullptr;
    QLabel* m_text = nullptr;
    QLabel* m_detail = nullptr;
};
