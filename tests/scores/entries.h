#pragma once

// The fixed texts of the score lists, as both the score tests and the window tests expect them.

#include <QString>
#include <QStringList>

using namespace Qt::StringLiterals;

// The Glasgow lists' entries, best response first.
inline const QStringList eyeEntries{u"Spontanea"_s, u"Alla chiamata"_s, u"Al dolore"_s,
                                    u"Nessuna"_s};
inline const QStringList verbalEntries{u"Orientata"_s, u"Confusa"_s, u"Parole improprie"_s,
                                       u"Suoni"_s, u"Nessuna"_s};
inline const QStringList motorEntries{
    u"Esegue ordini semplici"_s,          u"Localizza il dolore"_s,
    u"Flessione degli arti al dolore"_s,  u"Flessione anomala degli arti al dolore"_s,
    u"Estensione degli arti al dolore"_s, u"Nessuna"_s};

// The last entry of each Glasgow list: the response could not be tested.
inline const QString notTestable = u"Non valutabile (NT)"_s;

// What a trauma list shows before any choice.
inline const QString noChoice = u"Scegli un valore"_s;
