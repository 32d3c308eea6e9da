#include "common/record.h"

#include <QStringList>

#include <algorithm>

namespace record {

namespace {

QString valueWithUnit(const Line &line)
{
    return line.unit.isEmpty() ? line.value : line.value + u' ' + line.unit;
}

bool holdsSomething(const Line &result)
{
    return !result.value.isEmpty() || !result.detail.isEmpty();
}

} // namespace

QString labelOf(const QString &caption)
{
    QString label = caption.simplified();
    while (label.endsWith(u':') || label.endsWith(u'='))
        label = label.chopped(1).trimmed();
    return label;
}

QString text(const Record &record)
{
    QStringList lines;
    lines << QStringLiteral("%1 – %2").arg(
        record.title, record.when.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    for (const Line &input : record.inputs)
        lines << input.label + QStringLiteral(": ") +
                     (input.value.isEmpty() ? QStringLiteral("(vuoto)") : valueWithUnit(input));
    if (std::none_of(record.results.cbegin(), record.results.cend(), holdsSomething)) {
        lines << QStringLiteral("Nessun risultato calcolato");
        return lines.join(u'\n');
    }
    for (const Line &result : record.results) {
        QString line = result.label + QStringLiteral(" = ") +
                       (result.value.isEmpty() ? QStringLiteral("non calcolato")
                                               : valueWithUnit(result));
        if (!result.detail.isEmpty())
            line += QStringLiteral(" (") + result.detail + u')';
        lines << line;
    }
    return lines.join(u'\n');
}

} // namespace record
