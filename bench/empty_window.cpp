// The floor Norvik is measured against: a Qt Widgets program that shows one empty window of the
// launcher's size and does nothing else. With --text the window shows one line of text, which
// is as far as any window with words in it can get: Qt then starts its fonts.
// Usage: empty_window [--text]
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const bool text = QApplication::arguments().contains(QStringLiteral("--text"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Finestra vuota"));
    window.resize(312, 266);
    if (text)
        (new QLabel(QStringLiteral("Seleziona una voce"), &window))->move(20, 20);
    window.show();
    return app.exec();
}
