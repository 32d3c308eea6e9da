#include "app/catalogue.h"

const std::array<CatalogueEntry, calculatorCount> catalogue = {{
    {Calculator::BMI, u"Peso ideale - BMI"},
    {Calculator::Gamma, u"Calcolo Gamma"},
    {Calculator::UI, u"Calcolo Unità Internazionali (U.I.)"},
    {Calculator::GG, u"Conversione gocce in millilitri (gtt-ml)"},
    {Calculator::Eta, u"Calcolo Età"},
    {Calculator::FC, u"Frequenza Cardiaca"},
    {Calculator::GCS, u"GCS - Glasgow Coma Scale"},
    {Calculator::PMA, u"Pressione Media Arteriosa"},
    {Calculator::QTc, u"QTc - QT corretto"},
    {Calculator::TIMI, u"TIMI Risk Score"},
    {Calculator::RTSC, u"Revised Trauma Score di Champion"},
}};

std::optional<Calculator> calculatorForEntry(const QString &text)
{
    for (const CatalogueEntry &entry : catalogue)
        if (entry.text == text)
            return entry.calculator;
    return std::nullopt;
}
