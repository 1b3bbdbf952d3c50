#pragma once

// The words of a controller settings commit: what a commit changes (one line
// per changed value, as the user chose it), what the controller answered,
// and, for a new address, mask, gateway or DHCP choice, that the session
// ends and how the controller is found again; a clock commit likewise says
// the time sent and the answer. Texts only; the pages show them before and
// after they send.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdint>

struct ControllerSettings;

class ControllerSettingsReport
{
    Q_DECLARE_TR_FUNCTIONS(ControllerSettingsReport)

public:
    // One line per value that differs between the two records.
    static QStringList changes(const ControllerSettings& before, const ControllerSettings& sent);
    // The refresh interval's text ("Automatic", "5 minutes"), or its
    // seconds when it is not one the pages offer.
    static QString intervalText(std::uint32_t seconds);
    // A dotted IPv4 address of the records' form (first octet on top).
    static QString addressText(std::uint32_t address);
    // The DHCP choice, address, mask or gateway differ: the controller
    // takes another address and the session with it ends.
    static bool endsSession(const ControllerSettings& before, const ControllerSettings& sent);
    // How the controller is found again at the settings sent.
    static QString foundAgainText(const QString& controller, const ControllerSettings& sent);
    // Before Commit: the session ends, and how the controller is found again.
    static QString sessionWarning(const QString& controller, const ControllerSettings& sent);
    // After the answer: what was sent and what the controller said.
    static QString sentTitle(const QString& controller);
    static QString answerText(const QString& controller, const ControllerSettings& before,
                              const ControllerSettings& sent, int result);
    // After a clock commit: the controller's wall-clock time sent (its text
    // with the controller's zone), how it was chosen, and the answer.
    static QString clockSentTitle(const QString& controller);
    static QString clockAnswerText(const QString& controller, const QString& sentTime, bool typed, int result);
    // A refused or unanswered clock commit, said on the page that stays.
    static QString clockRefusalText(const QString& controller, int result);
    // A commit whose session named itself another controller meanwhile
    // (NodeController::AnsweredForAnotherController): `named` answered for
    // `serial`, so nothing it said is taken as confirmed.
    static QString foreignAnswerText(const QString& controller, const QString& named, const QString& serial);
};
