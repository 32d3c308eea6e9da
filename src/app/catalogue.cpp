#include "app/catalogue.h"

const std::array<CatalogueEntry, calculatorCount> catalogue = {{NORVIK_CATALOGUE_ROWS}};

std::optional<Calculator> calculatorForEntry(const QString &text)
{
    for (const CatalogueEntry &entry : catalogue)
        if (entry.text == text)
            return entry.calculator;
    return std::nullopt;
}
