#pragma once

// The progress of a long operation (opening, saving, activating a project)
// over the whole window it covers: a title, a text and a bar. Shown while
// work is under way, hidden once it is done; it paints at once, since the
// operation runs on the GUI thread. Like every overlay it keeps the window
// from closing while it is up, so it always hides at the end.

#include "style/vesko_overlay_widget.h"

class VeskoHeaderLabel;
class VeskoProgressBar;
class QProgressBar;

class VeskoProgressOverlayWidget : public VeskoOverlayWidget
{
    Q_OBJECT

public:
    explicit VeskoProgressOverlayWidget(QWidget* host);

    // Maximum 0 (with value 0): work of unknown length, a busy bar. A value at
    // or past the maximum ends the work: the overlay hides and its texts
    // clear.
    void setProgress(quint64 value, quint64 maximum);
    void setText(const QString& title, const QString& text);

    QProgressBar* bar() const;
    VeskoHeaderLabel* header() const { return m_header; }

private:
    VeskoHeaderLabel* m_header = nullptr;
    VeskoProgressBar* m_progressBar = nullptr;
};
