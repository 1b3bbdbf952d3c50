/*
 * Turns the counts and lists of a discovery or addressing run into one paragraph of translated
 * sentences. discoveryText and addressingText each gather sentences in a list, skip most of what
 * did not occur, and join the list with spaces, so the order of the tests is the order the
 * installer reads. The reports are only read and nothing is kept between calls. Short addresses
 * are raised by one wherever they are shown.
 */
#include "dali/dali_discovery_report.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace {

// Qt puts n in place of %n and picks the plural form by it; the default of -1 means that the text
// has no count.
QString tr(const char* text, int n = -1)
{
    return QCoreApplication::translate("Dali", text, nullptr, n);
}

// Short addresses as people read them, 1 to 64.
QString shownAddresses(const std::vector<int>& addresses)
{
    // The list {0, 63} gives "1, 64"; an empty list gives an empty string, so callers test for
    // that first.
    QStringList texts;
    for (const int address : addresses)
        texts << QString::number(address + 1);
    return texts.join(QStringLiteral(", "));
}

void sentence(QStringList& parts, const QString& text)
{
    parts << text;
}

// A reason as a sentence of its own: capital first, full stop last.
QString sentenceOf(QString text)
{
    // Trimming comes first so that the first character is the one to capitalise and a full stop
    // before trailing blanks is still found. An empty text has no first character and returns
    // early.
    text = text.trimmed();
    if (text.isEmpty())
        return text;
    text[0] = text[0].toUpper();
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

} // namespace

namespace Dali {

QString randomAddressText(std::uint32_t random)
{
    // Bits above the 24 of a random address are dropped and the digits padded to six: 0x12AB
    // becomes "0x0012AB". Only the digits go through toUpper, so the prefix keeps its small x.
    return QStringLiteral("0x") + QStringLiteral("%1").arg(random & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

QString discoveryText(const DiscoveryReport& report)
{
    QStringList parts;
    if (report.addressed == 0)
        sentence(parts, tr("No ballast answers at a short address of its own."));
    else
        sentence(parts, tr("%n ballast(s) answer at a short address of their own.", report.addressed));
    // The count has replaced %n by the time arg fills %1 with the list.
    if (!report.shared.empty())
        sentence(parts, tr("%n short address(es) answered for more than one ballast: %1. Click one to resolve "
                           "its clash.",
                           int(report.shared.size()))
                            .arg(shownAddresses(report.shared)));
    // The count has three states: 0 says that none answered, a positive count is reported, and -1,
    // not counted, matches neither branch, so the text claims nothing about it.
    if (report.unaddressed == 0) {
        sentence(parts, tr("No ballast answers without a short address."));
    } else if (report.unaddressed > 0) {
        sentence(parts, tr("%n ballast(s) answer without a short address.", report.unaddressed));
        // A shared address is taken once, however many ballasts answer at it. With 60 addressed
        // and 2 shared, 2 are free, so 5 unaddressed ballasts get the middle sentence and 2 get
        // the last. The lower bound of 0 keeps a negative number out of the text.
        const int free = std::max(0, BusShortAddresses - report.addressed - int(report.shared.size()));
        if (free == 0)
            sentence(parts, tr("A DALI bus holds 64 short addresses and all are in use: they must go on "
                               "another bus."));
        else if (free < report.unaddressed)
            sentence(parts, tr("A DALI bus holds 64 short addresses and %n are free: Address ballasts gives "
                               "them out, the others must go on another bus.",
                               free));
        else
            sentence(parts, tr("Address ballasts gives them a short address each."));
    }
    if (report.repeatedAnswers > 0)
        sentence(parts, tr("%n answer(s) arrived twice and were taken once.", report.repeatedAnswers));
    // The count is passed only to choose the plural form; the text itself shows the list and no
    // number.
    if (!report.cutShort.empty())
        sentence(parts, tr("The answer at short address(es) %1 arrived cut short and was not taken: discover "
                           "again to ask once more.",
                           int(report.cutShort.size()))
                            .arg(shownAddresses(report.cutShort)));
    if (report.stopped) {
        // stoppedAt is -1 when the stop came during the count of unaddressed ballasts, so it must
        // not be shown as an address.
        sentence(parts, report.stoppedAt >= 0
                            ? tr("Discovery stopped at short address %1.").arg(report.stoppedAt + 1)
                            : tr("Discovery stopped while the ballasts without a short address were counted."));
        if (!report.stopReason.isEmpty())
            sentence(parts, sentenceOf(report.stopReason));
        sentence(parts, tr("What was found before is kept."));
    }
    return parts.join(QLatin1Char(' '));
}

QString addressingText(const AddressingReport& report)
{
    QStringList parts;
    // The failure is part of the test because a run that broke off before finding a ballast cannot
    // say that none answered.
    if (report.given.empty() && report.left.empty() && report.shared.empty() && report.failure.isEmpty())
        sentence(parts, tr("No ballast without a short address answered."));
    if (!report.given.empty()) {
        QStringList given;
        for (const AddressingReport::Given& each : report.given) {
            QString text = tr("%1 to ballast %2").arg(each.shortAddress + 1).arg(randomAddressText(each.random));
            // The old address is shown only after a readdressing of all, and only if there was one
            // and it changed: previous 4 and shortAddress 9 read "10 to ballast 0x12AB34 (was 5)".
            if (report.all && each.previous >= 0 && each.previous != each.shortAddress)
                text += QLatin1Char(' ') + tr("(was %1)").arg(each.previous + 1);
            given << text;
        }
        sentence(parts, tr("%n ballast(s) got a short address: %1.", int(report.given.size()))
                            .arg(given.join(QStringLiteral(", "))));
    }
    if (!report.left.empty()) {
        QStringList left;
        for (const std::uint32_t random : report.left)
            left << randomAddressText(random);
        // The two texts differ because a readdressing of all took the old addresses off first, so
        // these ballasts now hold none and the 64 were given out by this run; otherwise addresses
        // held before the run count as in use too.
        if (report.all)
            sentence(parts, tr("%n ballast(s) got none and now hold no short address: %1. A DALI bus holds 64 "
                               "short addresses and all were given out: these ballasts must go on another bus.",
                               int(report.left.size()))
                                .arg(left.join(QStringLiteral(", "))));
        else
            sentence(parts, tr("%n ballast(s) got none: %1. A DALI bus holds 64 short addresses and all are in "
                               "use: these ballasts must go on another bus.",
                               int(report.left.size()))
                                .arg(left.join(QStringLiteral(", "))));
    }
    // Each clash gets a sentence of its own, since address and random address belong together.
    for (const AddressingReport::Given& each : report.shared)
        sentence(parts, tr("Short address %1 was given to ballast %2, and the answers to it garbled: more than one "
                           "ballast drew that random address and took the short address, or the answer was "
                           "damaged. It is listed as a clash: resolve it to give each ballast its own.")
                            .arg(each.shortAddress + 1)
                            .arg(randomAddressText(each.random)));
    if (report.repeatedAnswers > 0)
        sentence(parts, tr("%n answer(s) arrived twice and were taken once.", report.repeatedAnswers));
    if (!report.failure.isEmpty()) {
        sentence(parts, tr("Addressing stopped early."));
        sentence(parts, sentenceOf(report.failure));
        // After a partial readdressing of all, a ballast not yet reached may still hold the
        // address just given to another, so the installer is told to discover again. Without
        // readdressing, old addresses were not touched and the short sentence is enough.
        if (report.all)
            sentence(parts, tr("The short addresses given before are kept. The ballasts not reached keep their "
                               "old short address, which a ballast readdressed before may hold too: discover "
                               "again to see the bus as it is. The project's patch is unchanged."));
        else
            sentence(parts, tr("The short addresses given before are kept."));
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace Dali
