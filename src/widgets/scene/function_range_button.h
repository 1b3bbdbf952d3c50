#pragma once

// One named range of a fixture function in a function card's column: its
// colours say whether no (state 0), some (1) or all (2) selected fixtures
// are in the range; a press picks it. The caption wraps to the width.

#include <QString>
#include <QWidget>

class FunctionRangeButton : public QWidget
{
    Q_OBJECT

public:
    enum State : int { Unused = 0, Mixed = 1, Common = 2 };

    explicit FunctionRangeButton(QWidget* parent = nullptr);
    ~FunctionRangeButton() override;

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    int state() const { return m_state; }
    void setState(int state);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_text;
    int m_state = Unused;
};
