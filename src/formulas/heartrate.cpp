#include "formulas/heartrate.h"

#include "common/clauses.h"
#include "common/numbers.h"

#include <cmath>

namespace formulas {

std::variant<qint16, RateError> heartRate(float rr, RrUnit unit)
{
    if (rr == 0.0f)
        return RateError{RateError::Kind::ZeroInterval, 0.0};
    const double interval = rr;
    double rate = 0.0;
    switch (unit) {
    case RrUnit::Squares25:
        rate = 300.0 / interval;
        break;
    case RrUnit::Squares50:
        rate = (300.0 / interval) * 2.0;
        break;
    case RrUnit::Seconds:
        rate = 60.0 / interval;
        break;
    }
    if (const auto whole = numbers::toInt16(rate))
        return *whole;
    return RateError{RateError::Kind::OutOfRange, rate};
}

namespace {

// The quotient of `unit` on the interval `rr`, a name or a value.
QString quotient(RrUnit unit, const QString &rr)
{
    switch (unit) {
    case RrUnit::Squares25:
        return QStringLiteral("300 ÷ %1").arg(rr);
    case RrUnit::Squares50:
        return QStringLiteral("(300 ÷ %1) × 2").arg(rr);
    case RrUnit::Seconds:
        return QStringLiteral("60 ÷ %1").arg(rr);
    }
    return {};
}

} // namespace

QString explain(const RateError &error, float rr, RrUnit unit, const QString &intervalName,
                const numbers::Conventions &c)
{
    const QString rate = quotient(unit, clauses::field(intervalName));
    const QString why =
        error.kind == RateError::Kind::ZeroInterval
            ? clauses::zeroDivisor(intervalName, rate)
            : clauses::worthBeyondInt16(rate, quotient(unit, numbers::showPlain(rr, c)) +
                                                  QStringLiteral(" = ") +
                                                  numbers::showPlain(std::rint(error.rate), c));
    return clauses::impossible(QStringLiteral("calcolare la frequenza cardiaca"), why);
}

} // namespace formulas
