#include <QApplication>
#include <QWidget>
#include <clocale>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariable("XDG_SESSION_TYPE") == "wayland")
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QWidget w;
    w.setWindowFlags(Qt::FramelessWindowHint);
    w.resize(300, 128);
    w.show();
    return app.exec();
}
