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

std::optional<float> FieldReader::single(const QLineEdit *field, ranges::Quantity quantity)
{
    const auto value = single(field);
    if (value)
        judge(field, quantity, *value);
    return value;
}

std::optional<qint16> FieldReader::int16(const QLineEdit *field, ranges::Quantity quantity)
{
    const auto value = int16(field);
    if (value)
        judge(field, quantity, double(*value), numbers::showWhole(*value));
    return value;
}

void FieldReader::judge(const QLineEdit *field, ranges::Quantity quantity, float value)
{
    judge(field, quantity, double(value), numbers::showPlain(value, conventions_));
}

void FieldReader::judge(const QLineEdit *field, ranges::Quantity quantity, double value,
                        const QString &shown)
{
    values_.push_back({field, value, shown});
    const ranges::Verdict verdict = ranges::judge(quantity, value);
    if (verdict == ranges::Verdict::Usual)
        return;
    Judgement j{verdict,
                field,
                {},
                {},
                QStringLiteral("value %1 %2").arg(int(quantity)).arg(field->objectName()),
                {field}};
    const QString hint = quantity == ranges::Quantity::Age ? QString() : groupHint(field, quantity);
    if (verdict == ranges::Verdict::Impossible)
        j.refusal =
            clauses::typedValue(field->text(), field->accessibleName(),
                                ranges::impossibleValue(quantity, value, conventions_) + hint);
    else
        j.question =
            ranges::unusualValue(field->accessibleName(), quantity, shown, conventions_, hint);
    judgements_.push_back(std::move(j));
}

void FieldReader::judgeResult(const QString &resultName, ranges::Quantity quantity, float value)
{
    // A result has no possible range of its own: its inputs have theirs.
    if (values_.empty() || ranges::judge(quantity, value) == ranges::Verdict::Usual)
        return;
    Judgement j{ranges::Verdict::Unusual,
                values_.front().field,
                {},
                ranges::unusualValue(resultName, quantity, numbers::showPlain(value, conventions_),
                                     conventions_),
                QStringLiteral("result %1 %2").arg(int(quantity)).arg(resultName),
                {}};
    for (const Judged &v : values_)
        j.inputs.push_back(v.field);
    judgements_.push_back(std::move(j));
}

void FieldReader::lowerThan(const QLineEdit *lower, const QLineEdit *upper, bool refused)
{
    const Judged *low = judged(lower);
    const Judged *high = judged(upper);
    if (!low || !high || low->value < high->value)
        return;
    Judgement j{refused ? ranges::Verdict::Impossible : ranges::Verdict::Unusual,
                lower,
                {},
                {},
                QStringLiteral("order %1 %2").arg(lower->objectName(), upper->objectName()),
                {lower, upper}};
    if (refused)
        j.refusal = clauses::typedValue(lower->text(), lower->accessibleName(),
                                        ranges::qtBeyondBeat(upper->accessibleName(), high->shown));
    else
        j.question = ranges::swappedPressures(lower->accessibleName(), low->shown,
                                              upper->accessibleName(), high->shown);
    j.pair = true;
    judgements_.push_back(std::move(j));
}

QString FieldReader::groupHint(const QLineEdit *field, ranges::Quantity quantity) const
{
    // "2.500" is two thousand five hundred in Italian, and also a common way of typing 2,5:
    // where the decimal reading is a usual value, the message shows how to write it.
    const QString text = field->text().trimmed();
    if (conventions_.group.isEmpty() || text.count(conventions_.group) != 1)
        return {};
    QString replaced = text;
    replaced.replace(conventions_.group, conventions_.decimal);
    const auto meant = numbers::readSingle(replaced, conventions_);
    if (!meant || ranges::judge(quantity, double(*meant.value)) != ranges::Verdict::Usual)
        return {};
    QString hint =
        QStringLiteral("; per i decimali si usa %1").arg(look::decimalName(conventions_));
    if (replaced.size() <= quotedLength)
        hint += QStringLiteral(", per esempio %1").arg(replaced);
    return hint;
}

const FieldReader::Judged *FieldReader::judged(const QLineEdit *field) const
{
    for (const Judged &v : values_)
        if (v.field == field)
            return &v;
    return nullptr;
}
