// A key typed into a date field to the text it shows and, for a key the
// field refuses, the reason shown beside it, against one 16 ms frame: each
// round one key of "31.12.2027" typed over the whole field under German
// formats, and the "." of "03.01.2027" typed under British ones, which the
// field refuses with its reason. Every key is timed to the field drawn
// again; selecting the text before each date is not timed. Then, in each
// locale of the table, every key of the field's own text typed from the
// state the field opens in (its first part selected, as Tab leaves it):
// the date it takes, and 30 February, which it refuses with its reason;
// max_ms is the slowest key.

#include "bench_main.h"
#include "pellin_widgets/input/input_rules_installer.h"
#include "pellin_widgets/input/refused_text.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr double TargetMilliseconds = 16;

// A date field on a page of its own, with the program's input rules, made
// under `locale` (which it reads as it is made).
struct ShownDateField
{
    explicit ShownDateField(const char* locale)
    {
        const QLocale before;
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        auto* layout = new QVBoxLayout(&page);
        edit = new QDateEdit(QDate(2027, 1, 2));
        layout->addWidget(edit);
        layout->addWidget(new QLineEdit);
        page.resize(300, 100);
        page.show();
        QApplication::setActiveWindow(&page);
        edit->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QLocale::setDefault(before);
    }

    QWidget page;
    QDateEdit* edit = nullptr;
};

void typeKeys(benchmark::State& state, const char* locale, const QString& keys, bool refusedAtTheEnd)
{
    InputRulesInstaller rules;
    qApp->installEventFilter(&rules);
    ShownDateField field(locale);
    int next = 0;
    for (auto _ : state) {
        if (next == 0) {
            state.PauseTiming();
            QTest::keyClick(field.edit, Qt::Key_Escape);
            QTest::keyClick(field.edit, Qt::Key_A, Qt::ControlModifier);
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
        QTest::keyClick(field.edit, keys.at(next).toLatin1());
        QCoreApplication::processEvents();
        const bool last = next + 1 == int(keys.size());
        if (last && RefusedText::reasonOf(*field.edit).isEmpty() == refusedAtTheEnd) {
            state.SkipWithError(refusedAtTheEnd ? "the key was not refused" : "the date was refused");
            break;
        }
        next = last ? 0 : next + 1;
    }
    qApp->removeEventFilter(&rules);
    state.counters["target_ms"] = TargetMilliseconds;
}

void KeyIntoAGermanDateField(benchmark::State& state)
{
    typeKeys(state, "de-DE", QStringLiteral("31.12.2027"), false);
}
BENCHMARK(KeyIntoAGermanDateField)->Unit(benchmark::kMillisecond)->Iterations(500);

void RefusedKeyWithItsReason(benchmark::State& state)
{
    typeKeys(state, "en-GB", QStringLiteral("03."), true);
}
BENCHMARK(RefusedKeyWithItsReason)->Unit(benchmark::kMillisecond)->Iterations(300);

// A key as a keyboard of the locale gives it: a character outside ASCII
// ("۳") comes as text with no key of its own.
void typeKey(QWidget& widget, QChar key)
{
    if (key.unicode() < 0x80)
        QTest::keyClick(&widget, key.toLatin1());
    else
        QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, QString(key), Qt::NoModifier);
}

void typeFromOpeningState(benchmark::State& state, const char* locale, bool refused)
{
    InputRulesInstaller rules;
    qApp->installEventFilter(&rules);
    ShownDateField field(locale);
    const QLocale here{QString::fromLatin1(locale)};
    const QString format = field.edit->displayFormat();
    QString keys = here.toString(QDate(2027, refused ? 2 : 12, refused ? 28 : 31), format);
    if (refused)
        keys.replace(here.toString(28), here.toString(30));
    auto* other = field.page.findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    int next = 0;
    double slowest = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        if (next == 0) {
            state.PauseTiming();
            QTest::keyClick(field.edit, Qt::Key_Escape);
            field.edit->setDate(QDate(2027, 1, 2));
            if (other)
                other->setFocus(Qt::OtherFocusReason);
            field.edit->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
        timer.start();
        typeKey(*field.edit, keys.at(next));
        QCoreApplication::processEvents();
        slowest = std::max(slowest, double(timer.nsecsElapsed()) / 1e6);
        const bool last = next + 1 == int(keys.size());
        if (last && RefusedText::reasonOf(*field.edit).isEmpty() == refused) {
            state.SkipWithError(refused ? "30 February was not refused" : "the date was refused");
            break;
        }
        next = last ? 0 : next + 1;
    }
    qApp->removeEventFilter(&rules);
    state.counters["target_ms"] = TargetMilliseconds;
    state.counters["max_ms"] = slowest;
}

// The locales of the table, registered as the program starts.
const bool tableRegistered = [] {
    for (const char* locale :
         {"en-GB", "en-US", "de-DE", "fr-FR", "nl-NL", "el-GR", "fa-IR", "ar-EG", "ja-JP", "ko-KR"}) {
        for (const bool refused : {false, true}) {
            const std::string name =
                std::string(refused ? "RefusedDateFromOpeningState/" : "DateFromOpeningState/") + locale;
            benchmark::RegisterBenchmark(
                name.c_str(),
                [locale, refused](benchmark::State& state) { typeFromOpeningState(state, locale, refused); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(200);
        }
    }
    return true;
}();

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
