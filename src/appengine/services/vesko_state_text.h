#pragma once

// The title and tip of a user-interface mode, as the state tool bar shows
// them. A mode worked on the plan with the pointer or with the keys has a
// tip for each: the keys' tip is shown while the user works by keys, the
// pointer's otherwise and wherever a mode has no keys' tip. Setting a text
// that is already there tells nobody.

#include <QObject>
#include <QString>

class VeskoStateText : public QObject
{
    Q_OBJECT

public:
    explicit VeskoStateText(QObject* parent = nullptr);
    ~VeskoStateText() override;

    const QString& titleText() const { return m_titleText; }
    const QString& tipText() const { return m_tipText; }
    const QString& keyTipText() const { return m_keyTipText; }
    // The tip to show, for the keys or for the pointer.
    const QString& shownTip(bool byKeys) const;
    void setTitleText(const QString& text);
    void setTipText(const QString& text);
    void setKeyTipText(const QString& text);

signals:
    void titleTextChanged(const QString& text);
    void tipTextChanged(const QString& text);
    void keyTipTextChanged(const QString& text);

private:
    QString m_titleText;
    QString m_tipText;
    QString m_keyTipText;
};
