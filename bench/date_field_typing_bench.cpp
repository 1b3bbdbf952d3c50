// A key typed into a date field to the text it shows and, for a key the
// field refuses, the reason shown beside it, against one 16 ms frame: each
// round one key of "31.12.2027" typed over the whole field under German
// formats, and the "." of "03.01.2027" typed under British ones, which the
// field refuses with its reason. Every key is timed to the field drawn
// again; selecting the text before each date is not timed.

#include "bench_main.h"
#include "pellin_widgets/input/input_rules_installer.h"
#include "pellin_widgets/input/refused_text.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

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

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
