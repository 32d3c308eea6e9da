#include "common/fieldreader.h"

#include "common/look.h"

#include <QLineEdit>

template <typename T>
std::optional<T> FieldReader::take(const QLineEdit *field, const numbers::Reading<T> &reading,
                                   const QString &beyond)
{
    if (failed())
        return std::nullopt;
    if (reading)
        return reading.value;
    const QString why = reading.error == numbers::ReadError::NotANumber
                            ? QStringLiteral("non è un numero") + decimalHint(field->text())
                            : QStringLiteral("è ") + beyond;
    message_ = clauses::typedValue(field->text(), field->accessibleName(), why);
    return std::nullopt;
}

QString FieldReader::decimalHint(const QString &typed) const
{
    const auto meant = numbers::decimalInsteadOfGroup(typed, conventions_);
    if (!meant)
        return {};
    QString hint =
        QStringLiteral(": per i decimali si usa %1").arg(look::decimalName(conventions_));
    if (meant->size() <= quotedLength)
        hint += QStringLiteral(", per esempio %1").arg(*meant);
    return hint;
}

std::optional<float> FieldReader::single(const QLineEdit *field)
{
    return take(field, numbers::readSingle(field->text(), conventions_), clauses::beyondSingle());
}

std::optional<qint16> FieldReader::int16(const QLineEdit *field)
{
    return take(field, numbers::readInt16(field->text(), conventions_), clauses::beyondInt16());
}
