#pragma once

// Made from app/catalogue.tsv, the one list of the calculators, when the build is configured.
#include "app/catalogue-rows.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The calculators of the launcher list, one for each row of app/catalogue.tsv and in its order.
// The entry text is the key: the list stores nothing else.
enum class Calculator { NORVIK_CALCULATOR_IDS };

inline constexpr std::size_t calculatorCount = NORVIK_CALCULATOR_COUNT;

struct CatalogueEntry
{
    Calculator calculator;
    QStringView text;
};

// In the order in which the launcher adds them; its sorted list shows them alphabetically.
extern const std::array<CatalogueEntry, calculatorCount> catalogue;

// The calculator whose entry text equals `text`, character for character.
std::optional<Calculator> calculatorForEntry(const QString &text);
