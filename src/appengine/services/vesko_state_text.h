#pragma once

// The title and tip of a user-interface mode, as the state tool bar shows
// them. Setting a text that is already there tells nobody.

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
    void setTitleText(const QString& text);
    void setTipText(const QString& text);

signals:
    void titleTextChanged(const QString& text);
    void tipTextChanged(const QString& text);

private:
    QString m_titleText;
    QString m_tipText;
};
