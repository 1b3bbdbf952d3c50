// The OpenGL probe the program starts beside itself (opengl_probe.h): makes
// an OpenGL context on the display its environment names, as the program's
// Quick scenes would, and ends with 0 when it could, 1 when not. The graphics
// drivers it loads (with Mesa's software renderer tens of megabytes and a
// thread or two per processor) end with it. It ends at once once it knows:
// nothing of it outlives the answer, so nothing is torn down.

#include <QGuiApplication>
#include <QOpenGLContext>

#include <cstdlib>

int main(int argc, char** argv)
{
    const QGuiApplication application(argc, argv);
    QOpenGLContext context;
    std::_Exit(context.create() ? EXIT_SUCCESS : EXIT_FAILURE);
}
