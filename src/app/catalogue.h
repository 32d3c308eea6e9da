#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The eleven calculators of the launcher list. The entry text is the key: the list stores
// nothing else.
enum class Calculator { Eta, Gamma, UI, GG, FC, GCS, BMI, PMA, QTc, RTSC, TIMI };

inline constexpr std::size_t calculatorCount = 11;

struct CatalogueEntry
{
    Calculator calculator;
    QStringView text;
};

// In the order in which the launcher adds them; its sorted list shows them alphabetically.
extern const std::array<CatalogueEntry, calculatorCount> catalogue;

// The calculator whose entry text equals `text`, character for character.
std::optional<Calculator> calculatorForEntry(const QString &text);
