#pragma once

// A title above a subtitle, both centred. Either line may be set to give up
// its room while its text is empty (flag 1 the title, 2 the subtitle);
// otherwise an empty line keeps its place.

#include <QWidget>

class VeskoSubtitleLabel;
class VeskoTitleLabel;

class VeskoHeaderLabel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int TitleFlag = 1;
    static constexpr int SubtitleFlag = 2;

    explicit VeskoHeaderLabel(QWidget* parent = nullptr);

    void setTitle(const QString& text);
    void setSubtitle(const QString& text);
    // Sets (on) or clears the flags, then applies them to both lines.
    void setHideWhenEmpty(int flags, bool on);
    int hideWhenEmpty() const { return m_hideWhenEmpty; }

    VeskoTitleLabel* titleLabel() const { return m_title; }
    VeskoSubtitleLabel* subtitleLabel() const { return m_subtitle; }

private:
    void applyVisibility();

    VeskoTitleLabel* m_title = nullptr;
    VeskoSubtitleLabel* m_subtitle = nullptr;
    int m_hideWhenEmpty = 0;
};
