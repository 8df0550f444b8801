// The yardstick of bench/startup.sh: the least a Qt Widgets program does to show one frameless window of the size
// of Zelvio's main window.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(480, 146);
    window.show();
    return app.exec();
}
