// The floor Norvik is measured against: a Qt Widgets program that shows one empty window of the
// launcher's size and does nothing else. Usage: empty_window [WIDTH HEIGHT] (pixels).
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Finestra vuota"));
    window.resize(args.size() == 3 ? QSize(args[1].toInt(), args[2].toInt()) : QSize(312, 266));
    window.show();
    return app.exec();
}
