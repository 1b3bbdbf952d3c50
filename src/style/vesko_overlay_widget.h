#pragma once

// A cover laid over a host widget (a window, a page or another overlay): it
// dims the whole host, shows a rounded card in its middle and follows the
// host's size. While it is shown, open popups of the host close and the
// host's window refuses to close; when it hides, the keyboard focus goes back
// where it was. The overlay stays a child of its host.

#include <QPointer>
#include <QWidget>

class VeskoOverlayFrame;

class VeskoOverlayWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VeskoOverlayWidget(QWidget* host);

    void setFrameSizePolicy(QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical);
    VeskoOverlayFrame* frame() const { return m_frame; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    // Ends watching the host and its window and gives the focus back to the
    // widget that had it before the overlay took it.
    void uncoverHost();

private:
    void closeHostPopups();

    VeskoOverlayFrame* m_frame = nullptr;
    QPointer<QWidget> m_previousFocus;
};
