#pragma once

// The card of one integration protocol on the protocols page: drawn checked
// only while its protocol is the project's active one, and then, unless it
// is "None", with a small settings action at its right. A press on that
// action asks for the protocol's settings (configureClicked) without
// switching; a press elsewhere switches on release, through clicked. By
// keyboard, Return on the active card asks for its settings, on another
// card it switches.

#include "style/card_action_event_handler.h"
#include "style/card_button.h"

#include <QIcon>
#include <QString>

class IntegrationMetaData;

class IntegrationProtocolButton : public CardButton, public CardActionEventHandler<>
{
    Q_OBJECT

public:
    // The protocols by the numbers the active integration is stored as.
    IntegrationProtocolButton(int protocol, IntegrationMetaData* metaData, QWidget* parent = nullptr);

    int protocol() const { return m_protocol; }
    void setDescription(const QString& description);
    const QString& description() const { return m_description; }
    // The card as it is painted now.
    CardStyle paintedCard() const;

    bool actionPressed(int id) override;
    bool actionReleased(int) override { return true; }
    bool actionToolTip(const QPoint&, QWidget*, const QRect&, int) override { return false; }

signals:
    void configureClicked(int protocol);

protected:
    void initCardStyleOption(CardStyle& card) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The card is the active protocol's, not "None": it shows the settings
    // action.
    bool hasSettings() const;
    void loadIcons();

    int m_protocol;
    IntegrationMetaData* m_metaData;
    QString m_description;
    QIcon m_checkIcon;
    QIcon m_settingsIcon;
};
