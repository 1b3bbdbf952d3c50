// The OpenGL probe the program starts beside itself (opengl_probe.h): makes
// an OpenGL context on the display its environment names, as the program's
// Quick scenes would, and ends with 0 when it could, 1 when not. The graphics
// drivers it loads (with Mesa's software renderer tens of megabytes and a
// thread or two per processor) end with it. It ends at once once it knows:
// nothing of it outlives the answer, so nothing is torn down. A fatal
// error of Qt's (no platform could be started) is a "no" as well, said and
// ended with 1, never an abort with its core dump.

#include <QGuiApplication>
#include <QOpenGLContext>

#include <cstdio>
#include <cstdlib>

namespace {

void endOnFatalErrors(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    if (type == QtFatalMsg)
        std::_Exit(EXIT_FAILURE);
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(endOnFatalErrors);
    const QGuiApplication application(argc, argv);
    QOpenGLContext context;
    std::_Exit(context.create() ? EXIT_SUCCESS : EXIT_FAILURE);
}
