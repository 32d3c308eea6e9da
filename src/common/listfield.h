#pragma once

#include <QFont>
#include <QGuiApplication>

// Runs `make`, which makes an editable list's field (a QLineEdit), with the application's font
// set to `font` until it returns. A new QLineEdit lays out its empty text once in the
// application's font before it takes its own widget's font: in a window that draws nothing in
// that font, this one layout would load a face of its own (a font match, its file and a sorted
// list of fallbacks; a twentieth of the launcher's start-up). The application's font is back
// before this returns, so tool tips, menus and message boxes keep theirs; QGuiApplication's
// setter leaves the fonts that the platform theme gives each kind of widget as they are.
template <typename Make>
void makeInFont(const QFont &font, Make make)
{
    const QFont application = QGuiApplication::font();
    if (application == font) {
        make();
        return;
    }
    QGuiApplication::setFont(font);
    make();
    QGuiApplication::setFont(application);
}
