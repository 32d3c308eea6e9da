#pragma once

#include <variant>

namespace dosing {

// Why a bolus could not be computed: a zero in the solution, or a step whose value single
// precision cannot hold (beyond its range, or a non-zero value too small to be held).
enum class BolusFault {
    VolumeZero,    // units ÷ volume divides by zero
    UnitsZero,     // the concentration is zero, and the bolus divides by it
    Concentration, // units ÷ volume
    Needed,        // weight × dose
    Bolus,         // needed ÷ concentration
};

// Volume to inject, ml, for `dose` U.I./kg of a solution of `units` U.I. in `volume` ml. Each
// step is rounded to single precision: concentration = units ÷ volume, needed = weight × dose,
// bolus = needed ÷ concentration.
std::variant<float, BolusFault> bolusVolume(float weight, float volume, float units, float dose);

// Why an infusion rate could not be computed. A solution of no volume has no concentration: its
// rate would read 0 ml/h whatever the prescription.
enum class InfusionFault {
    VolumeZero,
    UnitsZero, // hourly × volume ÷ units divides by zero
    Hourly,    // weight × dose
    Rate,      // hourly × volume ÷ units
};

// Infusion rate, ml/h, for `dose` U.I./kg/h of a solution of `units` U.I. in `volume` ml:
// hourly = weight × dose rounded to single precision, then hourly × volume ÷ units in extended
// precision, rounded once to single precision.
std::variant<float, InfusionFault> infusionRate(float weight, float volume, float units,
                                                float dose);

} // namespace dosing
