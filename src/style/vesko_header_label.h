#pragma once

// A two-line header: a title above a subtitle. Either line can be set to hide
// while its text is empty (bit 0 the title, bit 1 the subtitle), so the other
// moves up; otherwise an empty line keeps its place.

#include <QWidget>

class VeskoSubtitleLabel;
class VeskoTitleLabel;

class VeskoHeaderLabel : public QWidget
{
    Q_OBJECT

public:
    enum HideFlag
    {
        HideEmptyTitle = 1,
        HideEmptySubtitle = 2
    };

    explicit VeskoHeaderLabel(QWidget* parent = nullptr);

    void setTitle(const QString& text);
    void setSubtitle(const QString& text);
    void setHideWhenEmpty(int flags, bool on);
    int hideWhenEmpty() const { return m_hideWhenEmpty; }

    VeskoTitleLabel* titleLabel() const { return m_titleLabel; }
    VeskoSubtitleLabel* subtitleLabel() const { return m_subtitleLabel; }

private:
    void applyVisibility();

    VeskoTitleLabel* m_titleLabel;
    VeskoSubtitleLabel* m_subtitleLabel;
    int m_hideWhenEmpty = 0;
};
