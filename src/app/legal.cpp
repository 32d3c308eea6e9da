#include "app/legal.h"

#include "common/contact.h"
#include "common/version.h"

#include <QStringList>

QString legalNotice()
{
    const QStringList lines = {
        nameAndVersion(),
        copyrightLine(),
        contactAddress(),
        QStringLiteral("----------------------------"),
        QString(),
        QStringLiteral("Questo software viene fornito dall'autore \"cosi com'è\","),
        QStringLiteral("senza nessuna garanzia esplicita od implicita."),
        QStringLiteral("E' destinato ad un uso assolutamente didattico/educativo,"),
        QStringLiteral("e non per fare diagnosi medica e/o infermieristica."),
        QStringLiteral("Pertanto si rifiuta qualsiasi responsabilità per eventuali danni a cose"),
        QStringLiteral("e/o persone, o perdite di dati, causati dall'uso di questo software."),
        QStringLiteral("Il singolo utente usa il prodotto sotto la sua diretta responsabilità."),
        QString(),
        QString(),
        QStringLiteral("nonchè segnalazioni di eventuali errori a questa email."),
        QString(),
        QStringLiteral("il vostro nome, cognome e città di provenienza."),
        QString(),
    };
    QString text;
    for (const QString &line : lines)
        text += line + u'\r';
    return text;
}
